// Files under DOS-style names. On Linux a name such as c:\tests\oven1.dat maps
// onto the host like this: every drive letter stands for the directory the
// program was started in; "." is that directory; backslashes separate
// components; a component that starts with "/" begins an absolute host path;
// where the exact name does not exist, an existing entry whose name differs only
// in letter case is used. On Windows the name is the path drive:\directory\name,
// the directory counted from the drive's root; an empty directory (".") is the
// folder the program was started in, when that folder is on the drive named.
// On Linux any other name is a path of this computer, taken as it is (relative
// to that directory): a file named on the command line, where "c:REF.DAT" is
// the file of that name and "a\b.DAT" one name with a backslash in it.
//
// Only regular files are read, written or replaced, and none is written into
// /dev or /proc. Every failure of the host ends the program with the system's
// message; a name that is a directory, a device, a FIFO or a socket is
// "Path/File access error" at once (nothing blocks), a loop of symbolic links
// "Path not found".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/text_channel.h"

namespace platform {

// True when the program started with standard output closed. No file the
// program opens takes the place of a closed standard input, output or error
// (reads and writes meant for them would go to that file): before main, each
// closed one is opened on the null device.
bool standardOutputClosedAtStart();

// Fixes the start directory (the current one by default): the directory every
// drive letter stands for on Linux, the folder "." names on its drive on Windows.
void setStartDirectory(const std::filesystem::path& directory);

// The host path that `dosName` names; "Bad file name" when it names no file.
std::filesystem::path hostPath(std::string_view dosName);

// The name under which a file named on the command line is handled: the path
// itself, or, where it begins as the dialogue's DOS names do, the same path
// behind "./" ("c:\x.dat" -> "./c:\x.dat"), so that it is never taken for one.
// Windows paths are DOS names already: there the path itself.
std::string commandLinePath(std::string_view path);

// The name to show the user for `dosName`: the DOS name itself, or the host
// path when a directory in it is one of this computer's ("c:\/srv/lab\REF.int"
// -> "/srv/lab/REF.int"), where the DOS form would be half of each.
std::string shownName(std::string_view dosName);

// Whether `dosName` names an existing file (not a directory).
bool fileExists(std::string_view dosName);

// The whole contents of a file read as by InputFile, with its failures.
std::string wholeFile(std::string_view dosName);

// Whether two names name one existing file of this computer, however they
// name it (letter case, links, another directory): "t.csv" and "T.CSV" where
// only t.csv exists; a file and a hard link to it. False where either names
// no file.
bool sameFile(std::string_view dosName, std::string_view otherDosName);

// The text of a file as it is written: lines end in CR LF, and the text is
// held until the file kind below puts it on disk.
class BufferedFileText : public TextChannel {
 public:
  void put(std::string_view text) override {
    buffer_.append(text);
    column_ += static_cast<int>(text.size());
  }
  void endLine() override {  // CR LF
    buffer_.append("\r\n");
    column_ = 1;
  }
  int column() const override { return column_; }
  bool limitedWidth() const override { return false; }

 protected:
  std::string buffer_;  // written since the file last put its text on disk

 private:
  int column_ = 1;
};

// A file replaced whole: the text is written beside the target under a
// temporary name (".REF.rep.k3Zq9a" for "REF.rep"), and close() renames it
// over the target, so that the name holds the old file or the complete new
// one, never a part, whatever happens meanwhile (a crash, a full disk,
// another run writing the same name). A symbolic link named as the target is
// replaced itself; its target is never touched. Destroyed without close(),
// the temporary goes and the old file stays; so it does when a signal ends
// the process, and a temporary that a killed or crashed run left is removed
// by the next run that writes its target (POSIX: temporaries_posix.h).
// Nothing is forced to disk: after a power cut the name may hold the old file.
class OutputFile : public BufferedFileText {
 public:
  // "Path not found", "Path/File access error" (the target is no regular
  // file, or one that may not be written), ... at once.
  explicit OutputFile(std::string_view dosName);
  // A file replaced whole whose old version is kept: the existing regular
  // file found under `dosName` now becomes `backupDosName` (an older file of
  // that name replaced) when close() puts the new one in its place, and not
  // before. At every moment the name holds the old file or the whole new one,
  // and the old one is under the target's name or the backup's. The new file
  // is on disk before it takes the name. A symbolic link named as the file,
  // or anything but a regular file, is "Path/File access error"; the backup
  // named as the file itself "Bad file name". When another program has
  // replaced the file since it was found here, close() changes nothing and
  // fails with "File replaced meanwhile by another program".
  OutputFile(std::string_view dosName, std::string_view backupDosName);
  ~OutputFile() override;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes the text put so far into the new file, so that a long one is
  // never held whole; the target keeps its old file until close(). A failure
  // ("Disk full", ...) removes the new file, as one of close() does.
  void flush();
  // Writes the text and puts the file in the target's place ("Disk full", ...).
  void close();
  // True when close() kept an existing file under the backup name.
  bool keptBackup() const { return keptBackup_; }

 private:
  void discard();
  void forget();
  void replaceKeepingBackup();  // close() of a file with a backup name

  int fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int lock_ = -1;    // POSIX: holds the temporary's lock once fd_ is closed
  int listed_ = -1;  // POSIX: the temporary's place in the list the signal handlers remove
  // With a backup: its host path, and the file found under the target's name
  // when the file was opened (none: nothing was there), which close() keeps.
  std::filesystem::path backup_;
  bool foundExisting_ = false;
  std::uint64_t foundVolume_ = 0;  // device or volume of the file found
  std::uint64_t foundIndex_ = 0;   // its inode or file index there
  bool keptBackup_ = false;
};

// A file created anew and kept commit by commit: each commit() puts what was
// written since on disk before it returns, so that it survives a kill or a
// power cut. The file only ever holds whole commits (lines, when each commit
// ends a line): when one fails (a full disk), the file is cut back to what the
// commits before it wrote, and the failure's message ends the program.
class RecordFile : public BufferedFileText {
 public:
  // Creates `dosName`. An existing regular file of that name is first renamed
  // to `backupDosName` (an older file of that name is replaced). A symbolic
  // link named as the file, or anything but a regular file, is "Path/File
  // access error"; a link to a directory on the way is followed.
  RecordFile(std::string_view dosName, std::string_view backupDosName);
  ~RecordFile() override;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // True when an existing file was renamed to the backup name.
  bool keptBackup() const { return keptBackup_; }
  // Writes what was written since the last commit and waits until it is on
  // disk ("Disk full", ...).
  void commit();
  void close();

 private:
  int fd_ = -1;  // the host's file descriptor
  bool keptBackup_ = false;
  std::uint64_t committed_ = 0;  // bytes of the file that commits wrote
};

// A regular file opened for sequential reading, in pieces.
class InputFile {
 public:
  explicit InputFile(std::string_view dosName);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  // Reads up to `most` bytes into `into`; how many it read, 0 at the end of
  // the file.
  std::size_t read(char* into, std::size_t most);
  // The rest of the file, whole.
  std::string readToEnd();
  void close();

 private:
  int fd_ = -1;
};

}  // namespace platform
