// DOS-style names on the host file system, and the two kinds of text file.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <vector>

#include "platform/failure.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Set from the current directory at the first call and kept, so a later change of the process's
// directory does not move the drive letters.
fs::path& startDirectory() {
  static fs::path directory = fs::current_path();
  return directory;
}

// Gives at least one part, even for empty text, so back() on the result is valid. Empty parts are
// kept: "\a\" split at the backslash gives "", "a", "".
std::vector<std::string> splitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// `directory / name`, or the entry of `directory` whose name differs from
// `name` only in letter case when the exact one does not exist.
fs::path resolve(const fs::path& directory, const std::string& name) {
  fs::path exact = directory / name;
  std::error_code error;
  // symlink_status does not follow links, so a dangling link counts as an existing name.
  if (name == "." || name == ".." || fs::exists(fs::symlink_status(exact, error))) return exact;
  // A directory that cannot be read ends the loop through error; the exact name is then returned
  // and opening it reports the failure.
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (sameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return exact;
}

bool badCharacter(char c) {
  return c == '\0' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

// The system's message for a host error while opening or writing a file.
std::string messageFor(int error, const fs::path& path, bool reading) {
  switch (error) {
    case ENOENT: {
      std::error_code ignored;
      // ENOENT does not tell a missing file from a missing directory, so the parent is looked at.
      // Output gets "Path not found" either way.
      bool directoryExists = fs::is_directory(path.parent_path(), ignored);
      return reading && directoryExists ? "File not found" : "Path not found";
    }
    case ENOTDIR: return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return "Path/File access error";
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "Disk full";
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return "Bad file name";
    default: return "Device I/O error";
  }
}

}  // namespace

void setStartDirectory(const fs::path& directory) { startDirectory() = directory; }

// For c:\tests\oven1.dat the drive is dropped, the rest splits into "", "tests" and "oven1.dat",
// and each is resolved below the start directory, so a later part is looked up in the entry found
// for the one before.
fs::path hostPath(std::string_view dosName) {
  if (std::any_of(dosName.begin(), dosName.end(), badCharacter)) fail("Bad file name");
  std::string_view rest = dosName;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(rest[0]))) fail("Bad file name");
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest[0] == ':') {
    rest.remove_prefix(1);  // an empty drive answer: the current drive
  }
  std::vector<std::string> components = splitAt(rest, '\\');
  // An empty last component means no file is named: "", "c:" and "c:\tests\" all end here.
  if (components.back().empty()) fail("Bad file name");
  fs::path path = startDirectory();
  for (const std::string& component : components) {
    if (component.empty()) continue;
    // Discards what was resolved so far: c:\tests\/tmp/x becomes /tmp/x.
    if (component[0] == '/') path = "/";
    for (const std::string& part : splitAt(component, '/')) {
      if (!part.empty() && part != ".") path = resolve(path, part);
    }
  }
  return path;
}

OutputFile::OutputFile(std::string_view dosName) {
  fs::path path = hostPath(dosName);
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(messageFor(errno, path, false));
}

// Closes without flushing, since a failure could not be thrown from here; text still buffered is
// written by flush() or close().
OutputFile::~OutputFile() {
  if (fd_ >= 0) ::close(fd_);
}

// Text stays in memory until flush(). The column is 1-based and counts bytes: 4 after "abc" on a
// new line.
void OutputFile::put(std::string_view text) {
  buffer_.append(text);
  column_ += static_cast<int>(text.size());
}

void OutputFile::endLine() {
  buffer_.append("\r\n");
  column_ = 1;
}

void OutputFile::flush() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    // write may take fewer bytes than offered, so the loop goes on from done.
    ssize_t n = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      int error = errno;
      // Drops what the host already took, so that a later flush does not write it twice.
      buffer_.erase(0, done);
      fail(messageFor(error, fs::path(), false));
    }
    done += static_cast<std::size_t>(n);
  }
  buffer_.clear();
}

void OutputFile::close() {
  if (fd_ < 0) return;
  flush();
  int result = ::close(fd_);
  // Cleared before any failure is thrown, so the destructor does not close the descriptor again.
  // If flush() throws above, it is still set and the destructor closes it.
  fd_ = -1;
  if (result != 0 && errno != EINTR) fail(messageFor(errno, fs::path(), false));
}

InputFile::InputFile(std::string_view dosName) {
  fs::path path = hostPath(dosName);
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) fail(messageFor(errno, path, true));
  struct stat info {};
  // A directory can be opened read-only without an error, so it is refused here.
  if (::fstat(fd_, &info) == 0 && S_ISDIR(info.st_mode)) {
    // A constructor that throws gets no destructor call, so the descriptor is closed by hand.
    close();
    fail("Path/File access error");
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

// True when an unread character is at position_. The buffer is refilled, up to 64 KiB at a time,
// once it is used up; ended_ stops further reads after the end.
bool InputFile::fill() {
  if (position_ < buffer_.size()) return true;
  if (ended_ || fd_ < 0) return false;
  buffer_.resize(1 << 16);
  for (;;) {
    ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("Device I/O error");
    buffer_.resize(static_cast<std::size_t>(n));
    position_ = 0;
    if (n == 0) ended_ = true;
    return n > 0;
  }
}

int InputFile::get() {
  if (!fill()) return -1;
  // Through unsigned char, byte 0xff is returned as 255 and not confused with the -1 for the end.
  return static_cast<unsigned char>(buffer_[position_++]);
}

int InputFile::peek() {
  if (!fill()) return -1;
  return static_cast<unsigned char>(buffer_[position_]);
}

void InputFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform
