// DOS names on Windows, where they are real paths, and the three kinds of file
// over the Windows file API: one replaced whole, one kept commit by commit,
// one read. A name such as c:\tests\oven1.dat is the file
// oven1.dat in the folder tests at the root of drive C:; c:\.\oven1.dat is in
// the current folder of drive C: (the folder the program was started in, when
// it was started on that drive or on none). Letter case is the file system's
// business.
#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cctype>
#include <cwctype>
#include <mutex>
#include <optional>
#include <random>

#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/files/files_windows.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path& startDirectory() {
  static fs::path directory = fs::current_path();
  return directory;
}

bool badCharacter(char c) {
  return c == '\0' || c == '*' || c == '?' || c == '<' || c == '>' || c == '|' || c == '"';
}

// Names are UTF-8, as typed; one that is not cannot name a file.
std::wstring wide(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, nullptr, 0);
  if (length <= 0) fail("Bad file name");
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), size, out.data(), length);
  return out;
}

// The drive letter of `path`, upper-cased ("c:\\lab" -> 'C'), or 0 for none.
wchar_t driveOf(const fs::path& path) {
  const std::wstring& text = path.native();
  if (text.size() < 2 || text[1] != L':' || !std::iswalpha(text[0])) return 0;
  return static_cast<wchar_t>(std::towupper(text[0]));
}

// The current folder of `drive`: the start directory on its own drive,
// otherwise whatever Windows keeps as that drive's current folder. A start
// directory on no drive (a network folder such as \\server\lab) can be named
// by no letter, so there every letter stands for it.
fs::path currentFolderOf(wchar_t drive) {
  const wchar_t startDrive = driveOf(startDirectory());
  if (drive == 0 || startDrive == 0 || drive == startDrive) return startDirectory();
  return fs::path(std::wstring{drive, L':', L'.'});
}

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(_get_osfhandle(fd)); }

// The handle as a C runtime descriptor, which the file classes keep.
int descriptorOf(HANDLE handle) {
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    fail("Device I/O error");
  }
  return fd;
}

[[noreturn]] void failWithLastError() { fail(messageForWindowsError(GetLastError())); }

// Every byte of `text` at the file's position; the Windows error, or 0.
DWORD writeAll(HANDLE handle, std::string_view text) {
  while (!text.empty()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(handle, text.data(), chunk, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_DISK_FULL;
    text.remove_prefix(written);
  }
  return 0;
}

// CON, NUL, COM1, LPT1, ... name devices in every folder, with any extension.
bool namesDevice(const fs::path& path) {
  std::wstring stem = path.filename().wstring();
  stem = stem.substr(0, stem.find(L'.'));
  for (wchar_t& c : stem) c = static_cast<wchar_t>(std::towupper(c));
  if (stem == L"CON" || stem == L"PRN" || stem == L"AUX" || stem == L"NUL" || stem == L"CONIN$" ||
      stem == L"CONOUT$") {
    return true;
  }
  return stem.size() == 4 && (stem.starts_with(L"COM") || stem.starts_with(L"LPT")) &&
         stem[3] >= L'1' && stem[3] <= L'9';
}

// What is at `path`: nothing, a regular file, a symbolic link (or other
// reparse point), or something else (a folder, a device).
enum class Entry { absent, regular, link, other };
Entry entryAt(const fs::path& path, DWORD& attributes) {
  if (namesDevice(path)) return Entry::other;
  attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return Entry::absent;
    fail(messageForWindowsError(error));
  }
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return Entry::link;
  if (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) return Entry::other;
  return Entry::regular;
}

// An existing file may be replaced only where it may be written.
void requireWritable(DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) fail("Path/File access error");
}

// A name for a temporary in `target`'s folder: the target's name behind a
// dot, with six letters or digits after it: "REF.rep" -> ".REF.rep.k3Zq9a".
// The export threads make their temporaries at once: the generator is theirs
// in turn.
fs::path temporaryName(const fs::path& target) {
  static std::mutex inUse;
  static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(GetCurrentProcessId()));
  static constexpr std::wstring_view letters =
      L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::wstring name = L"." + target.filename().wstring().substr(0, 200) + L".";
  const std::lock_guard<std::mutex> lock(inUse);
  for (int i = 0; i < 6; ++i) name.push_back(letters[random() % letters.size()]);
  return target.parent_path() / name;
}

// A temporary that no other file has yet, created for writing.
HANDLE createTemporary(const fs::path& target, fs::path& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = temporaryName(target);
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

// `path` with the name its file already has, where one exists: a file named
// OLD.DAT and rewritten as old.dat keeps its name, as when Windows overwrites it.
fs::path existingName(const fs::path& path) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW(path.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return path;
  FindClose(search);
  return path.parent_path() / found.cFileName;
}

// Whether two paths name the same file, as the file system compares names.
bool sameFile(const fs::path& a, const fs::path& b) {
  std::wstring x = fs::absolute(a).lexically_normal().wstring();
  std::wstring y = fs::absolute(b).lexically_normal().wstring();
  return CompareStringOrdinal(x.c_str(), static_cast<int>(x.size()), y.c_str(),
                              static_cast<int>(y.size()), TRUE) == CSTR_EQUAL;
}

// Each missing standard stream (a program started without one) is opened on
// the null device, so that no file the program opens takes its place; true
// when standard output was missing. Every stream carries its bytes unchanged,
// as on every other system: no CR LF for LF on the way out, no CR LF pair
// taken as LF and no Ctrl-Z taken as the end on the way in. Set before main
// runs, so that --help is written so too.
bool guardStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (_get_osfhandle(fd) == -1) {
      if (fd == 1) outputClosed = true;
      const int opened = _open("NUL", _O_RDWR | _O_BINARY);
      if (opened >= 0 && opened != fd) {
        _dup2(opened, fd);
        _close(opened);
      }
    }
    _setmode(fd, _O_BINARY);
  }
  return outputClosed;
}

const bool outputClosedAtStart = guardStandardStreams();

}  // namespace

bool standardOutputClosedAtStart() { return outputClosedAtStart; }

std::string messageForWindowsError(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return "File not found";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME: return "Path not found";
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_CURRENT_DIRECTORY: return "Path/File access error";
    case ERROR_NOT_READY: return "Disk not ready";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "Disk full";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY: return "Bad file name";
    default: return "Device I/O error";
  }
}

void setStartDirectory(const fs::path& directory) { startDirectory() = directory; }

fs::path hostPath(std::string_view dosName) {
  if (std::any_of(dosName.begin(), dosName.end(), badCharacter)) fail("Bad file name");
  std::string_view rest = dosName;
  wchar_t drive = 0;
  if (rest.size() >= 2 && rest[1] == ':') {
    if (!std::isalpha(static_cast<unsigned char>(rest[0]))) fail("Bad file name");
    drive = static_cast<wchar_t>(std::toupper(static_cast<unsigned char>(rest[0])));
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest[0] == ':') {
    rest.remove_prefix(1);  // an empty drive answer: the current drive
  }
  if (rest.empty() || rest.back() == '\\' || rest.back() == '/') fail("Bad file name");
  // c:\.\oven1.dat -> oven1.dat in the current folder of drive C:
  constexpr std::string_view currentFolder = "\\.\\";
  if (rest.substr(0, currentFolder.size()) == currentFolder) {
    return currentFolderOf(drive) / wide(rest.substr(currentFolder.size()));
  }
  // in\OUT.DAT (a name given on the command line) -> in the start directory
  if (drive == 0 && rest.front() != '\\' && rest.front() != '/') return startDirectory() / wide(rest);
  // c:\tests\oven1.dat -> itself
  std::wstring path = drive == 0 ? std::wstring() : std::wstring{drive, L':'};
  return fs::path(path + wide(rest));
}

OutputFile::OutputFile(std::string_view dosName) : target_(existingName(hostPath(dosName))) {
  DWORD attributes = 0;
  const Entry entry = entryAt(target_, attributes);
  if (entry == Entry::other) fail("Path/File access error");
  if (entry == Entry::regular) requireWritable(attributes);
  HANDLE handle = createTemporary(target_, temporary_);
  if (handle == INVALID_HANDLE_VALUE) {
    temporary_.clear();
    failWithLastError();
  }
  fd_ = descriptorOf(handle);
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::discard() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
  temporary_.clear();
}

void OutputFile::flush() {
  if (fd_ < 0 || buffer_.empty()) return;
  const DWORD error = writeAll(handleOf(fd_), buffer_);
  buffer_.clear();
  if (error != 0) {
    discard();
    fail(messageForWindowsError(error));
  }
}

// MoveFileEx replaces the target in one step, a symbolic link itself.
void OutputFile::close() {
  if (fd_ < 0) return;
  if (!backup_.empty()) {
    replaceKeepingBackup();
    return;
  }
  DWORD error = writeAll(handleOf(fd_), buffer_);
  buffer_.clear();
  if (_close(fd_) != 0 && error == 0) error = ERROR_WRITE_FAULT;
  fd_ = -1;
  if (error == 0 && !MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error = GetLastError();
  }
  if (error != 0) {
    discard();
    fail(messageForWindowsError(error));
  }
  temporary_.clear();
}

// ---- A file replaced whole with a backup ----

namespace {

const char* const replacedMeanwhile = "File replaced meanwhile by another program";

// The volume and index that tell one file from every other; nothing where
// `path` names no file. A link is itself unless `throughLinks`.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
};
std::optional<FileIdentity> identityOf(const fs::path& path, bool throughLinks = false) {
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (throughLinks ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, flags, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info;
  const bool known = GetFileInformationByHandle(handle, &info);
  CloseHandle(handle);
  if (!known) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool isFile(const fs::path& path, std::uint64_t volume, std::uint64_t index) {
  const std::optional<FileIdentity> identity = identityOf(path);
  return identity && identity->volume == volume && identity->index == index;
}

// `file` linked under a temporary name beside `target`; 0, or the error.
DWORD linkTemporary(const fs::path& file, const fs::path& target, fs::path& link) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    link = temporaryName(target);
    if (CreateHardLinkW(link.c_str(), file.c_str(), nullptr)) return 0;
    const DWORD error = GetLastError();
    if (error != ERROR_ALREADY_EXISTS && error != ERROR_FILE_EXISTS) return error;
  }
  return ERROR_ALREADY_EXISTS;
}

// Where the file system keeps no hard links (FAT, some network shares).
bool noHardLinks(DWORD error) {
  return error == ERROR_INVALID_FUNCTION || error == ERROR_NOT_SUPPORTED || error == ERROR_TOO_MANY_LINKS ||
         error == ERROR_NOT_SAME_DEVICE;
}

DWORD moved(const fs::path& from, const fs::path& to, DWORD flags) {
  return MoveFileExW(from.c_str(), to.c_str(), flags | MOVEFILE_WRITE_THROUGH) ? 0 : GetLastError();
}

}  // namespace

OutputFile::OutputFile(std::string_view dosName, std::string_view backupDosName)
    : target_(existingName(hostPath(dosName))) {
  DWORD attributes = 0;
  const Entry entry = entryAt(target_, attributes);
  if (entry == Entry::link || entry == Entry::other) fail("Path/File access error");
  fs::path backup = existingName(hostPath(backupDosName));
  if (entry == Entry::regular) {
    requireWritable(attributes);
    if (sameFile(backup, target_)) fail("Bad file name");
    DWORD backupAttributes = 0;
    if (entryAt(backup, backupAttributes) == Entry::other) fail("Path/File access error");
    const std::optional<FileIdentity> identity = identityOf(target_);
    if (!identity) failWithLastError();
    foundExisting_ = true;
    foundVolume_ = identity->volume;
    foundIndex_ = identity->index;
  }
  HANDLE handle = createTemporary(target_, temporary_);
  if (handle == INVALID_HANDLE_VALUE) {
    temporary_.clear();
    failWithLastError();
  }
  fd_ = descriptorOf(handle);
  backup_ = std::move(backup);
}

// As on every system: the old file is linked under a temporary name and
// checked to be the one found, that link becomes the backup, then the new
// file takes the name. Where there are no hard links the old file is renamed
// to the backup name just before.
void OutputFile::replaceKeepingBackup() {
  HANDLE handle = handleOf(fd_);
  DWORD error = writeAll(handle, buffer_);
  buffer_.clear();
  if (error == 0 && !FlushFileBuffers(handle)) error = GetLastError();
  if (_close(fd_) != 0 && error == 0) error = ERROR_WRITE_FAULT;
  fd_ = -1;
  if (error != 0) {
    discard();
    fail(messageForWindowsError(error));
  }
  fs::path held;
  if (!foundExisting_) {
    // Nothing was there: the new file takes the name only while it is free.
    error = moved(temporary_, target_, 0);
    if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
      discard();
      fail(replacedMeanwhile);
    }
  } else if ((error = linkTemporary(target_, target_, held)) == 0) {
    if (!isFile(held, foundVolume_, foundIndex_)) {
      DeleteFileW(held.c_str());
      discard();
      fail(replacedMeanwhile);
    }
    error = moved(held, backup_, MOVEFILE_REPLACE_EXISTING);
    if (isFile(held, foundVolume_, foundIndex_)) DeleteFileW(held.c_str());
    if (error == 0) error = moved(temporary_, target_, MOVEFILE_REPLACE_EXISTING);
  } else if (noHardLinks(error)) {
    if (!isFile(target_, foundVolume_, foundIndex_)) {
      discard();
      fail(replacedMeanwhile);
    }
    error = moved(target_, backup_, MOVEFILE_REPLACE_EXISTING);
    if (error == 0 && (error = moved(temporary_, target_, MOVEFILE_REPLACE_EXISTING)) != 0) {
      moved(backup_, target_, 0);  // the old file back in its place
    }
  } else if (error == ERROR_FILE_NOT_FOUND) {
    discard();
    fail(replacedMeanwhile);  // renamed away since
  }
  if (error != 0) {
    discard();
    fail(messageForWindowsError(error));
  }
  temporary_.clear();
  keptBackup_ = foundExisting_;
}

RecordFile::RecordFile(std::string_view dosName, std::string_view backupDosName) {
  const fs::path path = existingName(hostPath(dosName));
  DWORD attributes = 0;
  const Entry entry = entryAt(path, attributes);
  if (entry == Entry::link || entry == Entry::other) fail("Path/File access error");
  if (entry == Entry::regular) {
    requireWritable(attributes);
    const fs::path backup = existingName(hostPath(backupDosName));
    if (sameFile(backup, path)) fail("Bad file name");
    DWORD backupAttributes = 0;
    if (entryAt(backup, backupAttributes) == Entry::other) fail("Path/File access error");
    if (!MoveFileExW(path.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING)) failWithLastError();
    keptBackup_ = true;
  }
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) failWithLastError();
  fd_ = descriptorOf(handle);
}

RecordFile::~RecordFile() {
  if (fd_ >= 0) _close(fd_);
}

void RecordFile::commit() {
  if (fd_ < 0 || buffer_.empty()) return;
  HANDLE handle = handleOf(fd_);
  DWORD error = writeAll(handle, buffer_);
  if (error == 0 && !FlushFileBuffers(handle)) error = GetLastError();
  if (error != 0) {
    // A value is on disk whole or not at all.
    buffer_.clear();
    LARGE_INTEGER end;
    end.QuadPart = static_cast<LONGLONG>(committed_);
    if (SetFilePointerEx(handle, end, nullptr, FILE_BEGIN)) SetEndOfFile(handle);
    fail(messageForWindowsError(error));
  }
  committed_ += buffer_.size();
  buffer_.clear();
}

void RecordFile::close() {
  if (fd_ < 0) return;
  commit();
  const int result = _close(fd_);
  fd_ = -1;
  if (result != 0) fail("Device I/O error");
}

// Only a file on a disk is read: a device or a pipe is refused at once.
InputFile::InputFile(std::string_view dosName) {
  const fs::path path = hostPath(dosName);
  if (namesDevice(path)) fail("Path/File access error");
  HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) failWithLastError();
  fd_ = descriptorOf(handle);
  if (GetFileType(handle) != FILE_TYPE_DISK) {
    close();
    fail("Path/File access error");
  }
}

InputFile::~InputFile() {
  if (fd_ >= 0) _close(fd_);
}

std::size_t InputFile::read(char* into, std::size_t most) {
  if (fd_ < 0) return 0;
  DWORD got = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(most, 1u << 30));
  if (!ReadFile(handleOf(fd_), into, chunk, &got, nullptr)) fail("Device I/O error");
  return got;
}

void InputFile::close() {
  if (fd_ >= 0) _close(fd_);
  fd_ = -1;
}

// DOS names are this computer's own names here.
std::string commandLinePath(std::string_view path) { return std::string(path); }

std::string shownName(std::string_view dosName) { return std::string(dosName); }

bool fileExists(std::string_view dosName) {
  try {
    DWORD attributes = 0;
    return entryAt(hostPath(dosName), attributes) == Entry::regular;
  } catch (const Failure&) {
    return false;  // a bad name names no file
  }
}

bool sameFile(std::string_view dosName, std::string_view otherDosName) {
  try {
    const std::optional<FileIdentity> one = identityOf(hostPath(dosName), true);
    const std::optional<FileIdentity> other = identityOf(hostPath(otherDosName), true);
    return one && other && one->volume == other->volume && one->index == other->index;
  } catch (const Failure&) {
    return false;  // a bad name names no file
  }
}

}  // namespace platform
