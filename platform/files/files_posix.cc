// DOS-style names on the host file system, and the three kinds of file: one
// replaced whole, one kept commit by commit, one read.
#include "platform/files/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/failure.h"
#include "platform/files/temporaries_posix.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path& startDirectory() {
  static fs::path directory = fs::current_path();
  return directory;
}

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

// `directory / name` when it exists, else the entry of `directory` whose name
// differs from `name` only in letter case; nothing when neither exists.
std::optional<fs::path> existing(const fs::path& directory, const std::string& name) {
  fs::path exact = directory / name;
  std::error_code error;
  if (fs::exists(fs::symlink_status(exact, error))) return exact;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    if (sameIgnoringCase(it->path().filename().string(), name)) return it->path();
  }
  return std::nullopt;
}

bool badCharacter(char c) {
  return c == '\0' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

// The system's message for a host error while opening or writing a file.
std::string messageFor(int error, const fs::path& path, bool reading) {
  switch (error) {
    case ENOENT: {
      std::error_code ignored;
      bool directoryExists = fs::is_directory(path.parent_path(), ignored);
      return reading && directoryExists ? "File not found" : "Path not found";
    }
    case ENOTDIR:
    case ELOOP: return "Path not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case EBUSY:
    case ENXIO:
    case ENODEV:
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

// Opens the null device on each closed standard stream; true when standard
// output was one of them. open() takes the lowest free descriptor, so going
// up from 0 puts each on its own number.
bool guardStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) outputClosed = true;
    int opened = ::open("/dev/null", O_RDWR);
    if (opened >= 0 && opened != fd) ::close(opened);
  }
  return outputClosed;
}

const bool outputClosedAtStart = guardStandardStreams();

}  // namespace

bool standardOutputClosedAtStart() { return outputClosedAtStart; }

void setStartDirectory(const fs::path& directory) { startDirectory() = directory; }

namespace {

// "c:\tests\oven1.dat", ":\.\x.dat": what the dialogue makes of its three
// answers (the drive letter's answer may be any character or none).
bool dialogueForm(std::string_view name) {
  return name.starts_with(":\\") || (name.size() >= 3 && name.substr(1, 2) == ":\\");
}

}  // namespace

fs::path hostPath(std::string_view dosName) {
  if (!dialogueForm(dosName)) {
    if (dosName.empty() || dosName.find('\0') != std::string_view::npos) fail("Bad file name");
    return startDirectory() / fs::path(dosName);
  }
  if (std::any_of(dosName.begin(), dosName.end(), badCharacter)) fail("Bad file name");
  std::string_view rest = dosName;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(rest[0]))) fail("Bad file name");
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest[0] == ':') {
    rest.remove_prefix(1);  // an empty drive answer: the current drive
  }
  std::vector<std::string> components = splitAt(rest, '\\');
  if (components.back().empty()) fail("Bad file name");
  // Below a name that does not exist nothing exists either: the rest is
  // appended as given, without looking, so that a name of many parts takes
  // time in proportion to its length.
  fs::path path = startDirectory();
  bool lookingUp = true;
  for (const std::string& component : components) {
    if (component.empty()) continue;
    if (component[0] == '/') {
      path = "/";
      lookingUp = true;
    }
    for (const std::string& part : splitAt(component, '/')) {
      if (part.empty() || part == ".") continue;
      std::optional<fs::path> found;
      if (lookingUp && part != "..") found = existing(path, part);
      if (found) {
        path = std::move(*found);
      } else {
        path /= part;
        if (part != "..") lookingUp = false;
      }
    }
  }
  return path;
}

std::string commandLinePath(std::string_view path) {
  return dialogueForm(path) ? "./" + std::string(path) : std::string(path);
}

std::string shownName(std::string_view dosName) {
  if (!dialogueForm(dosName)) return std::string(dosName);
  for (const std::string& component : splitAt(dosName, '\\')) {
    if (!component.empty() && component[0] == '/') return hostPath(dosName).string();
  }
  return std::string(dosName);
}

namespace {

// Every byte of `text` at the file's offset; the errno of the failure, or 0.
int writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return ENOSPC;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

// What lstat says `path` is, without following a link; a failure other than
// its absence ends the program.
enum class Entry { absent, regular, link, other };
Entry entryAt(const fs::path& path, struct stat& info) {
  if (::lstat(path.c_str(), &info) != 0) {
    if (errno == ENOENT) return Entry::absent;
    fail(messageFor(errno, path, false));
  }
  if (S_ISLNK(info.st_mode)) return Entry::link;
  return S_ISREG(info.st_mode) ? Entry::regular : Entry::other;
}

// An existing regular file may be replaced only where it may be written.
void requireWritable(const fs::path& path) {
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) fail(messageFor(errno, path, false));
}

// The directory's entries on disk, so that a file just created or renamed in it
// survives a power cut.
void syncDirectory(const fs::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail(messageFor(errno, directory, false));
  int result = ::fsync(fd);
  int error = errno;
  ::close(fd);
  // Some file systems keep no directory to sync (EINVAL).
  if (result != 0 && error != EINVAL) fail(messageFor(error, directory, false));
}

// The system's devices and processes are no place for a file: "/dev/stdin"
// as the data file would put its report at "/dev/stdin.rep". The directory is
// taken as its links lead, so that a link to /dev is refused as /dev.
void refuseSystemDirectory(const fs::path& file) {
  char* real = ::realpath(file.parent_path().c_str(), nullptr);
  if (real == nullptr) return;  // no such directory: the file's own failure says so
  const std::string_view directory(real);
  auto within = [&](std::string_view top) {
    return directory.starts_with(top) && (directory.size() == top.size() || directory[top.size()] == '/');
  };
  const bool system = within("/dev") || within("/proc");
  std::free(real);
  if (system) fail("Path/File access error: outputs are never written into /dev or /proc");
}

// The temporary that will replace `target`, found as `entry` (`info`): made,
// locked and listed (temporaries_posix.h).
Temporary openReplacement(const fs::path& target, Entry entry, const struct stat& info) {
  refuseSystemDirectory(target);
  if (entry == Entry::regular) requireWritable(target);
  Temporary temporary = createTemporary(target);
  if (temporary.fd < 0) fail(messageFor(errno, target, false));
  // The new file keeps the permissions of the one it replaces.
  if (entry == Entry::regular) (void)::fchmod(temporary.fd, info.st_mode & 07777);
  return temporary;
}

}  // namespace

OutputFile::OutputFile(std::string_view dosName) : target_(hostPath(dosName)) {
  struct stat info {};
  Entry entry = entryAt(target_, info);
  if (entry == Entry::other) fail("Path/File access error");
  Temporary temporary = openReplacement(target_, entry, info);
  fd_ = temporary.fd;
  lock_ = temporary.lock;
  listed_ = temporary.listed;
  temporary_ = std::move(temporary.path);
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  forget();
}

// The temporary is renamed or removed: off the signal handlers' list, its
// lock let go.
void OutputFile::forget() {
  Temporary temporary{-1, lock_, listed_, {}};
  forgetTemporary(temporary);
  lock_ = listed_ = -1;
  temporary_.clear();
}

void OutputFile::flush() {
  if (fd_ < 0 || buffer_.empty()) return;
  const int error = writeAll(fd_, buffer_);
  buffer_.clear();
  if (error != 0) {
    discard();
    fail(messageFor(error, target_, false));
  }
}

// The lock outlives the descriptor closed here (whose close may report a
// failed write), until the rename.
void OutputFile::close() {
  if (fd_ < 0) return;
  if (!backup_.empty()) {
    replaceKeepingBackup();
    return;
  }
  int error = writeAll(fd_, buffer_);
  buffer_.clear();
  if (::close(fd_) != 0 && error == 0 && errno != EINTR) error = errno;
  fd_ = -1;
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    discard();
    fail(messageFor(error, target_, false));
  }
  forget();
}

// ---- A file replaced whole with a backup ----

namespace {

const char* const replacedMeanwhile = "File replaced meanwhile by another program";

// Where the file system keeps no hard links (FAT, some network shares).
bool noHardLinks(int error) {
  return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EMLINK || error == EXDEV;
}

// `file` linked under a temporary name beside `target`, locked as the
// temporaries are (`lock` holds it, -1 where none could be taken), so that
// another run writing beside it does not remove it as one a killed run left;
// 0, or the errno.
int linkTemporary(const fs::path& file, const fs::path& target, fs::path& link, int& lock) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    link = temporaryName(target);
    if (::link(file.c_str(), link.c_str()) != 0) {
      if (errno != EEXIST) return errno;
      continue;
    }
    lock = lockTemporary(link);
    struct stat info {};
    if (::lstat(link.c_str(), &info) == 0) return 0;
    if (lock >= 0) ::close(lock);  // removed before the lock was taken: another name
    lock = -1;
  }
  return EEXIST;
}

bool isFile(const fs::path& path, std::uint64_t volume, std::uint64_t index) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && info.st_dev == volume && info.st_ino == index;
}

// After the names changed: so that they survive a power cut, where the
// system allows; the files are in place whatever it says.
void syncDirectoryIfPossible(const fs::path& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

OutputFile::OutputFile(std::string_view dosName, std::string_view backupDosName)
    : target_(hostPath(dosName)) {
  struct stat info {};
  Entry entry = entryAt(target_, info);
  if (entry == Entry::link || entry == Entry::other) fail("Path/File access error");
  fs::path backup = hostPath(backupDosName);
  if (entry == Entry::regular) {
    if (backup == target_) fail("Bad file name");
    struct stat backupInfo {};
    if (entryAt(backup, backupInfo) == Entry::other) fail("Path/File access error");
    foundExisting_ = true;
    foundVolume_ = info.st_dev;
    foundIndex_ = info.st_ino;
  }
  Temporary temporary = openReplacement(target_, entry, info);
  fd_ = temporary.fd;
  lock_ = temporary.lock;
  listed_ = temporary.listed;
  temporary_ = std::move(temporary.path);
  backup_ = std::move(backup);
}

// The old file is first linked under a temporary name and checked to be the
// one found at the start, then that link becomes the backup, then the new
// file takes the target's name: the target's name never stands empty, and a
// backup is only ever the file this run found. Where there are no hard links
// the old file is renamed to the backup name just before the new one takes
// its place.
void OutputFile::replaceKeepingBackup() {
  int error = writeAll(fd_, buffer_);
  buffer_.clear();
  if (error == 0 && ::fdatasync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0 && errno != EINTR) error = errno;
  fd_ = -1;
  if (error != 0) {
    discard();
    fail(messageFor(error, target_, false));
  }
  fs::path held;
  int heldLock = -1;
  if (!foundExisting_) {
    // Nothing was there: the new file takes the name only while it is free.
    error = ::link(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    if (error == 0) {
      discard();
    } else if (noHardLinks(error)) {
      error = ::rename(temporary_.c_str(), target_.c_str()) == 0 ? 0 : errno;
    }
    if (error == EEXIST) {
      discard();
      fail(replacedMeanwhile);
    }
  } else if ((error = linkTemporary(target_, target_, held, heldLock)) == 0) {
    if (!isFile(held, foundVolume_, foundIndex_)) {
      ::unlink(held.c_str());
      if (heldLock >= 0) ::close(heldLock);
      discard();
      fail(replacedMeanwhile);
    }
    if (::rename(held.c_str(), backup_.c_str()) != 0) error = errno;
    // Where the backup is that file already, under another link, rename()
    // leaves both names.
    if (isFile(held, foundVolume_, foundIndex_)) ::unlink(held.c_str());
    if (heldLock >= 0) ::close(heldLock);
    if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  } else if (noHardLinks(error)) {
    if (!isFile(target_, foundVolume_, foundIndex_)) {
      discard();
      fail(replacedMeanwhile);
    }
    error = ::rename(target_.c_str(), backup_.c_str()) == 0 ? 0 : errno;
    if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) {
      error = errno;
      (void)::rename(backup_.c_str(), target_.c_str());  // the old file back in its place
    }
  } else if (error == ENOENT) {
    discard();
    fail(replacedMeanwhile);  // renamed away since
  }
  if (error != 0) {
    discard();
    fail(messageFor(error, target_, false));
  }
  forget();
  keptBackup_ = foundExisting_;
  syncDirectoryIfPossible(target_.parent_path());
}

RecordFile::RecordFile(std::string_view dosName, std::string_view backupDosName) {
  fs::path path = hostPath(dosName);
  struct stat info {};
  Entry entry = entryAt(path, info);
  if (entry == Entry::link || entry == Entry::other) fail("Path/File access error");
  refuseSystemDirectory(path);
  if (entry == Entry::regular) {
    requireWritable(path);
    fs::path backup = hostPath(backupDosName);
    if (backup == path) fail("Bad file name");
    struct stat backupInfo {};
    if (entryAt(backup, backupInfo) == Entry::other) fail("Path/File access error");
    if (::rename(path.c_str(), backup.c_str()) != 0) fail(messageFor(errno, path, false));
    keptBackup_ = true;
  }
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd_ < 0) fail(messageFor(errno, path, false));
  syncDirectory(path.parent_path());
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::commit() {
  if (fd_ < 0 || buffer_.empty()) return;
  int error = writeAll(fd_, buffer_);
  if (error == 0 && ::fdatasync(fd_) != 0) error = errno;
  if (error != 0) {
    // A value is on disk whole or not at all.
    buffer_.clear();
    if (::ftruncate(fd_, static_cast<off_t>(committed_)) == 0) {
      (void)::lseek(fd_, static_cast<off_t>(committed_), SEEK_SET);
    }
    fail(messageFor(error, fs::path(), false));
  }
  committed_ += buffer_.size();
  buffer_.clear();
}

void RecordFile::close() {
  if (fd_ < 0) return;
  commit();
  int result = ::close(fd_);
  fd_ = -1;
  if (result != 0 && errno != EINTR) fail(messageFor(errno, fs::path(), false));
}

// The file is opened without waiting (a FIFO without a writer would block
// here for good) and refused unless it is a regular file.
InputFile::InputFile(std::string_view dosName) {
  fs::path path = hostPath(dosName);
  fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) fail(messageFor(errno, path, true));
  struct stat info {};
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    close();
    fail("Path/File access error");
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
}

InputFile::~InputFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t InputFile::read(char* into, std::size_t most) {
  if (fd_ < 0) return 0;
  for (;;) {
    ssize_t n = ::read(fd_, into, most);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("Device I/O error");
    return static_cast<std::size_t>(n);
  }
}

void InputFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool fileExists(std::string_view dosName) {
  std::error_code error;
  try {
    return fs::is_regular_file(hostPath(dosName), error);
  } catch (const Failure&) {
    return false;  // a bad name names no file
  }
}

bool sameFile(std::string_view dosName, std::string_view otherDosName) {
  struct stat one {}, other {};
  try {
    return ::stat(hostPath(dosName).c_str(), &one) == 0 &&
           ::stat(hostPath(otherDosName).c_str(), &other) == 0 && one.st_dev == other.st_dev &&
           one.st_ino == other.st_ino;
  } catch (const Failure&) {
    return false;  // a bad name names no file
  }
}

}  // namespace platform
