// Names beside a data file, made from its name.
#include "common/sibling_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/failure.h"
#include "platform/files/files.h"

namespace common {

namespace {

// Where the extension of the file name begins (its last "." but one that
// begins the file name), npos when it has none. Both separators count, since a
// slash inside an answer separates directories too.
std::size_t extensionStart(std::string_view name) {
  std::size_t lastSeparator = name.find_last_of("\\/");
  std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot <= nameStart) return std::string_view::npos;
  return dot;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// Host paths alike but for the letter case of ASCII letters (a path is UTF-8
// on POSIX systems, UTF-16 on Windows).
bool samePathIgnoringCase(const std::filesystem::path& a, const std::filesystem::path& b) {
  const auto lower = [](auto c) {
    return c >= 'A' && c <= 'Z' ? static_cast<decltype(c)>(c - 'A' + 'a') : c;
  };
  const auto& x = a.native();
  const auto& y = b.native();
  return x.size() == y.size() &&
         std::equal(x.begin(), x.end(), y.begin(), [&](auto p, auto q) { return lower(p) == lower(q); });
}

// Where the file name begins: after the last separator or drive colon.
std::size_t fileNameStart(std::string_view name) {
  std::size_t cut = name.find_last_of("\\/:");
  return cut == std::string_view::npos ? 0 : cut + 1;
}

}  // namespace

std::string plainFileName(std::string_view name) { return std::string(name.substr(fileNameStart(name))); }

std::string fileNameStem(std::string_view name) {
  const std::size_t start = fileNameStart(name);
  const std::size_t extension = extensionStart(name);
  return std::string(name.substr(start, extension == std::string_view::npos ? std::string_view::npos
                                                                              : extension - start));
}

std::string siblingName(std::string_view dataFileName, std::string_view extension) {
  return std::string(dataFileName.substr(0, extensionStart(dataFileName))) + std::string(extension);
}

std::string withDefaultExtension(std::string_view fileName, std::string_view extension) {
  if (extensionStart(fileName) != std::string_view::npos) return std::string(fileName);
  return std::string(fileName) + std::string(extension);
}

bool hasExtension(std::string_view fileName, std::string_view extension) {
  std::size_t start = extensionStart(fileName);
  return start != std::string_view::npos && sameIgnoringCase(fileName.substr(start), extension);
}

bool writtenOver(std::string_view output, std::string_view input) {
  if (sameIgnoringCase(output, input)) return true;
  try {
    return samePathIgnoringCase(platform::hostPath(output).lexically_normal(),
                                platform::hostPath(input).lexically_normal());
  } catch (const platform::Failure&) {
    return false;  // said where the file is opened
  }
}

}  // namespace common
