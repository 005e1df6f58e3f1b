// The outputs' temporaries: made under a fresh name, locked, listed for the
// signal handlers; those that ended runs left behind removed.
#include "platform/files/temporaries_posix.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "platform/ending_signals_posix.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------------------
// The list of the temporaries being written, for the signal handlers: a
// fixed table, since a handler may not allocate. A place is free, taken (its
// owner fills it or a handler removes its file: nobody else reads it), or
// holds the path of a temporary. A temporary whose path does not fit, or
// that finds every place held, is not listed: a signal leaves it, and the
// next run that writes its output removes it.

constexpr int placeCount = 64;
constexpr std::size_t longestPath = 4096;
enum : int { freePlace, takenPlace, heldPlace };

struct Place {
  std::atomic<int> state{freePlace};
  char path[longestPath]{};
};
constinit Place places[placeCount];  // made at compile time: no page of it is touched before a temporary is listed

// Once a signal ends the process no temporary is made any more: the handler
// sets `ending`, waits until none is being made, and only then removes the
// listed ones, so that a thread still at work cannot leave one behind it.
std::atomic<bool> ending{false};
std::atomic<int> making{0};  // temporaries being created and listed now

// A free place taken for `path`, or -1. The caller blocks the signals on
// its thread while it holds the place taken.
int takePlace(const fs::path& path) {
  const std::string& text = path.native();
  if (text.size() >= longestPath) return -1;
  for (int i = 0; i < placeCount; ++i) {
    int expected = freePlace;
    if (places[i].state.compare_exchange_strong(expected, takenPlace)) {
      std::memcpy(places[i].path, text.c_str(), text.size() + 1);
      return i;
    }
  }
  return -1;
}

// The ending step: every listed temporary removed. What is being made on
// another thread (for the moment of an open) is waited for, a second at most.
void removeListedTemporaries() {
  const timespec millisecond{0, 1000000};
  ending.store(true);
  for (int waited = 0; making.load() != 0 && waited < 1000; ++waited) ::nanosleep(&millisecond, nullptr);
  for (Place& place : places) {
    for (int waited = 0;; ++waited) {
      int expected = heldPlace;
      if (place.state.compare_exchange_strong(expected, takenPlace)) {
        ::unlink(place.path);
        place.state.store(freePlace);
        break;
      }
      if (expected == freePlace || waited == 1000) break;
      ::nanosleep(&millisecond, nullptr);
    }
  }
}

// The signals blocked on this thread for as long as it lives, so that no
// handler runs here while a place of this thread is taken.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t all;
    sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, &old_);
  }
  ~SignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// ---------------------------------------------------------------------------
// Names.

constexpr std::size_t suffixLength = 6;

// ".REF.rep.": what every temporary of "REF.rep" begins with.
std::string temporaryStem(const fs::path& target) {
  return "." + target.filename().string().substr(0, 200) + ".";
}

// Six letters or digits, at random. The export threads make their temporaries
// at once: the generator is theirs in turn.
std::string randomLetters() {
  static std::mutex inUse;
  static std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(::getpid()));
  static constexpr std::string_view letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const std::lock_guard<std::mutex> lock(inUse);
  std::string six;
  for (std::size_t i = 0; i < suffixLength; ++i) six.push_back(letters[random() % letters.size()]);
  return six;
}

// ".REF.rep.k3Zq9a": a dot, a name, a dot, six letters or digits.
bool isTemporaryName(const std::string& name) {
  if (name.size() < suffixLength + 3 || name[0] != '.') return false;
  if (name[name.size() - suffixLength - 1] != '.') return false;
  for (std::size_t i = name.size() - suffixLength; i < name.size(); ++i) {
    if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Stale temporaries.

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporary at `path` unless a live run holds its lock. The lock
// is held while the file goes, so that its maker, if it came meanwhile, finds
// it taken or gone and makes another.
void removeIfStale(const fs::path& path) {
  struct stat named {};
  if (::lstat(path.c_str(), &named) != 0 || !S_ISREG(named.st_mode)) return;
  constexpr int how = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDONLY | how);
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | how);  // a temporary of a write-only target
  if (fd < 0) return;
  struct stat opened {};
  if (::fstat(fd, &opened) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(path.c_str(), &named) == 0 && sameFile(named, opened)) {
    ::unlink(path.c_str());
  }
  ::close(fd);
}

// The names of the temporaries in `directory`.
std::vector<std::string> temporariesIn(const fs::path& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (isTemporaryName(name)) names.push_back(std::move(name));
  }
  return names;
}

// Removes the temporaries of `target` that ended runs left. Each directory
// is read once in a run, at its first output, so that a batch of many files
// in one directory does not read it for every output; a temporary left there
// later is removed by the next run.
void removeStaleTemporaries(const fs::path& target) {
  static std::mutex reading;
  static std::map<fs::path, std::vector<std::string>> seen;  // directory -> temporaries in it
  const fs::path directory = target.parent_path();
  const std::string stem = temporaryStem(target);
  std::vector<std::string> ours;
  {
    const std::lock_guard<std::mutex> lock(reading);
    auto [found, first] = seen.try_emplace(directory);
    if (first) found->second = temporariesIn(directory);
    std::vector<std::string>& names = found->second;
    for (auto name = names.begin(); name != names.end();) {
      if (name->size() == stem.size() + suffixLength && name->starts_with(stem)) {
        ours.push_back(std::move(*name));
        name = names.erase(name);
      } else {
        ++name;
      }
    }
  }
  for (const std::string& name : ours) removeIfStale(directory / name);
}

// ---------------------------------------------------------------------------
// A new temporary.

enum class Made { made, again, failed };

// Creates `temporary.path` (listing it), then locks it. Again when the name
// is taken, or when a run removing stale temporaries got at the file before
// its lock did.
Made make(Temporary& temporary) {
  int error = 0;
  {
    const SignalsBlocked blocked;
    making.fetch_add(1);
    if (ending.load()) {
      // The process ends on another thread: this one waits for it.
      making.fetch_sub(1);
      for (;;) ::pause();
    }
    temporary.listed = takePlace(temporary.path);
    temporary.fd = ::open(temporary.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    error = errno;
    if (temporary.listed >= 0) {
      places[temporary.listed].state.store(temporary.fd >= 0 ? heldPlace : freePlace);
      if (temporary.fd < 0) temporary.listed = -1;
    }
    making.fetch_sub(1);
  }
  if (temporary.fd < 0) {
    errno = error;
    return error == EEXIST ? Made::again : Made::failed;
  }
  // Where the file system keeps no locks (ENOLCK, EOPNOTSUPP) no run can take
  // one either, and so none removes this temporary.
  const bool locked = ::flock(temporary.fd, LOCK_EX | LOCK_NB) == 0;
  const bool takenFromUs = !locked && errno == EWOULDBLOCK;
  struct stat opened {}, named {};
  const bool stillNamed = ::fstat(temporary.fd, &opened) == 0 &&
                          ::lstat(temporary.path.c_str(), &named) == 0 && sameFile(opened, named);
  if (takenFromUs || !stillNamed) {
    ::close(temporary.fd);
    temporary.fd = -1;
    forgetTemporary(temporary);
    return Made::again;
  }
  temporary.lock = ::fcntl(temporary.fd, F_DUPFD_CLOEXEC, 0);
  if (temporary.lock < 0) {
    error = errno;
    ::close(temporary.fd);
    temporary.fd = -1;
    ::unlink(temporary.path.c_str());
    forgetTemporary(temporary);
    errno = error;
    return Made::failed;
  }
  return Made::made;
}

}  // namespace

Temporary createTemporary(const fs::path& target) {
  static const bool removedOnTheWayOut = (runOnEndingSignals(removeListedTemporaries, InForkedChildren::kept), true);
  (void)removedOnTheWayOut;
  removeStaleTemporaries(target);
  Temporary temporary;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary.path = temporaryName(target);
    switch (make(temporary)) {
      case Made::made: return temporary;
      case Made::failed: return temporary;
      case Made::again: break;
    }
  }
  errno = EEXIST;
  return temporary;
}

fs::path temporaryName(const fs::path& target) {
  return target.parent_path() / (temporaryStem(target) + randomLetters());
}

int lockTemporary(const fs::path& path) {
  constexpr int how = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), O_RDONLY | how);
  if (fd < 0) fd = ::open(path.c_str(), O_WRONLY | how);
  if (fd < 0) return -1;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

void forgetTemporary(Temporary& temporary) {
  if (temporary.listed >= 0) {
    int expected = heldPlace;
    places[temporary.listed].state.compare_exchange_strong(expected, freePlace);
    temporary.listed = -1;
  }
  if (temporary.lock >= 0) ::close(temporary.lock);
  temporary.lock = -1;
}

}  // namespace platform
