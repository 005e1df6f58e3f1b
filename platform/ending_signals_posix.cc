// The one handler of the signals that end the process: the registered steps,
// then the signal's own default action.
#include "platform/ending_signals_posix.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <mutex>

namespace platform {

namespace {

constexpr std::size_t mostSteps = 8;
// Filled in order, never emptied: a handler reads them while another thread
// may add one.
std::atomic<EndingStep> steps[mostSteps];
std::atomic<bool> keptInChildren[mostSteps];
std::atomic<bool (*)()> interruptTaker{nullptr};

// The signals whose default action ends the process, real-time ones aside.
const int endingSignals[] = {
    SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGBUS,  SIGFPE,    SIGILL,  SIGABRT, SIGTRAP,
    SIGSYS,  SIGXCPU, SIGXFSZ, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// Ends the process of `signal` as if no handler had been there: the default
// action back, the signal raised on this thread and let through.
void dieOf(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
  ::raise(signal);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);  // the raised one is delivered here
}

extern "C" void onEndingSignal(int signal) {
  if (signal == SIGINT) {
    const int saved = errno;
    bool (*take)() = interruptTaker.load();
    if (take != nullptr && take()) {
      errno = saved;
      return;
    }
  }
  runEndingSteps();
  dieOf(signal);
}

void nothing() {}

void install(int signal) {
  struct sigaction previous {};
  if (::sigaction(signal, nullptr, &previous) != 0) return;
  if ((previous.sa_flags & SA_SIGINFO) || previous.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = onEndingSignal;
  // Every signal waits while the steps run, so that none runs them twice over
  // itself on one thread; no SA_RESTART, so that a wait for keys sees Ctrl-C.
  sigfillset(&action.sa_mask);
  ::sigaction(signal, &action, nullptr);
}

void installHandlers() {
  for (int signal : endingSignals) install(signal);
#ifdef SIGRTMIN
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) install(signal);
#endif
}

}  // namespace

void runOnEndingSignals(EndingStep step, InForkedChildren children) {
  static std::mutex adding;
  const std::lock_guard<std::mutex> lock(adding);
  std::size_t free = 0;
  while (free < mostSteps && steps[free].load() != nullptr) {
    if (steps[free].load() == step) return;
    ++free;
  }
  if (free == mostSteps) return;
  keptInChildren[free].store(children == InForkedChildren::kept);
  steps[free].store(step);
  if (free == 0) installHandlers();
}

void runEndingSteps() {
  for (std::atomic<EndingStep>& step : steps) {
    EndingStep run = step.load();
    if (run == nullptr) return;
    run();
  }
}

void takeInterruptsWith(bool (*take)()) { interruptTaker.store(take); }

// A dropped step's place holds a step that does nothing: the list is never
// emptied, and a step added later still finds its place after them.
void startForkedChild() {
  for (std::size_t i = 0; i < mostSteps; ++i) {
    if (steps[i].load() != nullptr && !keptInChildren[i].load()) steps[i].store(nothing);
  }
  interruptTaker.store(nullptr);
}

}  // namespace platform
