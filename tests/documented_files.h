// The files a help text or a manual page names, for the tests that hold them
// to a program's table of outputs.
#pragma once

#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>

namespace testing_support {

// The section of `text` from the line that starts with `heading` to the next
// line that starts with `next` (or the end).
inline std::string section(const std::string& text, std::string_view heading, std::string_view next) {
  const std::size_t start = text.find("\n" + std::string(heading));
  if (start == std::string::npos) return "";
  const std::size_t end = text.find("\n" + std::string(next), start + 1 + heading.size());
  return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// The suffix of every NAME.ext or NAME-ext that `text` names, roff's "\-" and
// ".IR NAME .rep" read as "-" and "NAME.rep": "NAME.rep  the report" -> ".rep".
inline std::set<std::string> namedSuffixes(std::string text) {
  for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.replace(at, 2, "-");
  }
  const std::regex named(R"(NAME\s*([.-][A-Za-z0-9.-]*[A-Za-z0-9]))");
  std::set<std::string> suffixes;
  for (auto m = std::sregex_iterator(text.begin(), text.end(), named); m != std::sregex_iterator(); ++m) {
    suffixes.insert((*m)[1]);
  }
  return suffixes;
}

inline std::string fileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace testing_support
