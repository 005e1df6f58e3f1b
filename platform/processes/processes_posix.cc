// The jobs in forked children, on POSIX systems: each child runs its job,
// says how it failed through a pipe of its own and leaves by _exit, so that
// nothing of the parent's (its stdio buffers, the terminal, atexit) is done
// twice; the parent waits for every child in turn.
#include "platform/processes/processes.h"

#include <signal.h>
#include <string.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ending_signals_posix.h"
#include "platform/failure.h"

namespace platform {

namespace {

// ---------------------------------------------------------------------------
// The live children, for the ending step: a fixed table, since a handler may
// not allocate. A place holds a child's pid from the fork until the child
// has ended and is about to be reaped, and 0 otherwise.

constexpr int mostChildren = 64;
std::atomic<pid_t> children[mostChildren];

// The ending step of the parent: every live child is asked to end and waited
// for, so that its own handler removes its temporaries before this process is
// gone. They are sent SIGTERM whatever signal ends this one: a crash of the
// parent is none of theirs, and SIGTERM runs their steps as any signal would.
// A child that has not ended within two seconds (stopped, say) is killed.
void endChildren() {
  for (std::atomic<pid_t>& child : children) {
    const pid_t pid = child.load();
    if (pid > 0) ::kill(pid, SIGTERM);
  }
  const timespec millisecond{0, 1000000};
  for (std::atomic<pid_t>& child : children) {
    const pid_t pid = child.load();
    if (pid <= 0) continue;
    int waited = 0;
    while (::waitpid(pid, nullptr, WNOHANG) == 0) {
      if (++waited == 2000) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        break;
      }
      ::nanosleep(&millisecond, nullptr);
    }
  }
}

// A free place of the table, or -1.
int freePlace() {
  for (int i = 0; i < mostChildren; ++i) {
    if (children[i].load() == 0) return i;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// The report of a failed job: its kind, then its texts, each as four bytes of
// length and the bytes.

enum class Kind : char { failure = 'F', outOfMemory = 'M', error = 'E', unknown = 'U' };

void appendText(std::string& report, const std::string& text) {
  const auto length = static_cast<std::uint32_t>(text.size());
  report.append(reinterpret_cast<const char*>(&length), sizeof length);
  report += text;
}

void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Runs the job in the child and leaves it: status 0 when it ended, 1 when it
// failed, after its report is written. A report that cannot be made for want
// of memory is the one byte of outOfMemory.
[[noreturn]] void runChild(const ApartJob& job, int report) {
  std::string said;
  try {
    job.run();
    ::_exit(0);
  } catch (const Failure& failure) {
    try {
      said = static_cast<char>(Kind::failure);
      appendText(said, failure.message);
      appendText(said, failure.where);
      appendText(said, failure.hint);
    } catch (const std::bad_alloc&) {
      said.clear();
    }
  } catch (const std::bad_alloc&) {
  } catch (const std::exception& error) {
    try {
      said = static_cast<char>(Kind::error);
      appendText(said, error.what());
    } catch (const std::bad_alloc&) {
      said.clear();
    }
  } catch (...) {
    said = static_cast<char>(Kind::unknown);
  }
  if (said.empty()) {
    const char none = static_cast<char>(Kind::outOfMemory);
    writeAll(report, &none, 1);
  } else {
    writeAll(report, said.data(), said.size());
  }
  ::_exit(1);
}

// Everything the child wrote, up to its end.
std::string readAll(int fd) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// The texts after the kind; false where the report is cut short.
bool readTexts(const std::string& report, std::vector<std::string>& texts, std::size_t count) {
  std::size_t at = 1;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    if (report.size() - at < sizeof length) return false;
    report.copy(reinterpret_cast<char*>(&length), sizeof length, at);
    at += sizeof length;
    if (report.size() - at < length) return false;
    texts.push_back(report.substr(at, length));
    at += length;
  }
  return true;
}

// "Internal error: writing REF.pdf ended by signal 11 (Segmentation fault)".
Failure endedBy(const ApartJob& job, const std::string& how) {
  return Failure{"Internal error: " + job.name + " " + how, ""};
}

// The job's failure as it was thrown in the child, from its report; a
// report cut short as a child that ended without one.
std::exception_ptr reported(const ApartJob& job, const std::string& report, int code) {
  std::vector<std::string> texts;
  switch (static_cast<Kind>(report.empty() ? '\0' : report[0])) {
    case Kind::failure:
      if (readTexts(report, texts, 3))
        return std::make_exception_ptr(Failure{texts[0], texts[1], texts[2]});
      break;
    case Kind::outOfMemory: return std::make_exception_ptr(std::bad_alloc());
    case Kind::error:
      if (readTexts(report, texts, 1)) return std::make_exception_ptr(std::runtime_error(texts[0]));
      break;
    case Kind::unknown:
      return std::make_exception_ptr(std::runtime_error("an exception of no known type"));
  }
  return std::make_exception_ptr(endedBy(job, "ended with exit status " + std::to_string(code)));
}

// The job's failure from its report and how the child ended; none where the
// job ended well.
std::exception_ptr failureOf(const ApartJob& job, const std::string& report, int status) {
  if (WIFSIGNALED(status)) {
    const int signal = WTERMSIG(status);
    const char* name = ::strsignal(signal);
    return std::make_exception_ptr(endedBy(job, "ended by signal " + std::to_string(signal) + " (" +
                                                    (name ? name : "unknown") + ")"));
  }
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code == 0 && report.empty()) return nullptr;
  return reported(job, report, code);
}

// The job run here, its failure caught.
std::exception_ptr runHere(const ApartJob& job) {
  try {
    job.run();
  } catch (...) {
    return std::current_exception();
  }
  return nullptr;
}

// The signals this process handles as the terminal's own (a resize, Ctrl-Z,
// the continue after it) are the parent's: a child takes their default
// action, stopping with its process group and ignoring a resize.
void defaultTerminalSignals() {
  for (int signal : {SIGWINCH, SIGTSTP, SIGCONT}) {
    struct sigaction action {};
    if (::sigaction(signal, nullptr, &action) != 0 || action.sa_handler == SIG_IGN) continue;
    action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

struct Child {
  pid_t pid = -1;              // -1: the job ran here
  int place = -1;              // its place in the table of live children
  int report = -1;             // the read end of its pipe
  std::exception_ptr failure;  // of a job that ran here
};

// Forks the child of `job`, every signal held back meanwhile, so that a
// handler never sees a child that is not in the table yet, nor runs in the
// child before it has dropped the parent's steps. Where no child can be had
// the job runs here.
// The fuzzing build runs every job in this process: forking a process under
// the sanitizers and libFuzzer costs some 10 ms a child, which a script of
// many showings of the report multiplies past the fuzzer's time limit, and
// the sanitizers see a fault of the job's code here, not in a child.
#ifdef TIE_JOBS_IN_THIS_PROCESS
constexpr bool jobsInThisProcess = true;
#else
constexpr bool jobsInThisProcess = false;
#endif

Child start(const ApartJob& job) {
  Child child;
  const int place = freePlace();
  int ends[2];
  if (jobsInThisProcess || place < 0 || ::pipe(ends) != 0) {
    child.failure = runHere(job);
    return child;
  }
  sigset_t all, old;
  sigfillset(&all);
  ::pthread_sigmask(SIG_BLOCK, &all, &old);
  const pid_t pid = ::fork();
  if (pid == 0) {
    startForkedChild();
    for (std::atomic<pid_t>& other : children) other.store(0);
    defaultTerminalSignals();
    ::close(ends[0]);
    ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
    runChild(job, ends[1]);
  }
  if (pid > 0) children[place].store(pid);
  ::pthread_sigmask(SIG_SETMASK, &old, nullptr);
  ::close(ends[1]);
  if (pid < 0) {
    ::close(ends[0]);
    child.failure = runHere(job);
    return child;
  }
  child.pid = pid;
  child.place = place;
  child.report = ends[0];
  return child;
}

// The child's report once it has ended, and its status; the child is taken
// off the table before it is reaped, so that the handler never signals a pid
// that another process may have been given since.
std::exception_ptr finish(const ApartJob& job, Child& child) {
  if (child.pid < 0) return child.failure;
  const std::string report = readAll(child.report);
  ::close(child.report);
  siginfo_t info{};
  while (::waitid(P_PID, static_cast<id_t>(child.pid), &info, WEXITED | WNOWAIT) != 0 &&
         errno == EINTR) {
  }
  children[child.place].store(0);
  int status = 0;
  while (::waitpid(child.pid, &status, 0) < 0) {
    // Reaped unseen (SIGCHLD ignored after all): the report alone tells.
    if (errno != EINTR) return report.empty() ? nullptr : reported(job, report, 1);
  }
  return failureOf(job, report, status);
}

}  // namespace

void runApart(std::span<const ApartJob> jobs) {
  runOnEndingSignals(endChildren);
  // A caller that ignored SIGCHLD would have the children reaped unseen.
  struct sigaction noticed {
  }, previous{};
  noticed.sa_handler = SIG_DFL;
  sigemptyset(&noticed.sa_mask);
  const bool changed = ::sigaction(SIGCHLD, &noticed, &previous) == 0;
  std::vector<Child> started;
  started.reserve(jobs.size());
  for (const ApartJob& job : jobs) started.push_back(start(job));
  std::exception_ptr first;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    std::exception_ptr failure = finish(jobs[i], started[i]);
    if (failure && !first) first = failure;
  }
  if (changed) ::sigaction(SIGCHLD, &previous, nullptr);
  if (first) std::rethrow_exception(first);
}

}  // namespace platform
