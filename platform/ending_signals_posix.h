// The ways out by a signal, on POSIX systems. Every signal whose default
// action ends the process (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGUSR1,
// SIGALRM, the real-time signals, the crash signals SIGSEGV, SIGBUS, SIGFPE,
// SIGILL, SIGABRT, ...) has one handler, which runs the steps registered here
// and then ends the process as the signal would have ended it without the
// handler (so that the parent sees the signal). The terminal is given back and
// the temporaries of the outputs are removed this way.
//
// Handlers are only installed for signals whose action is the default one
// when the first step is registered: a signal the program's caller chose to
// ignore stays ignored, and a handler of a sanitizer stays in place.
#pragma once

namespace platform {

// A step of every way out by a signal. It runs inside the signal handler, on
// whichever thread the signal came to, with every other signal blocked: it
// makes async-signal-safe calls only (write, unlink, tcsetattr, ...).
using EndingStep = void (*)();

// Whether a step is also a step of the child processes forked after it was
// added (platform/processes/processes.h): the temporaries a child made are
// its own to remove, but the terminal is the parent's alone to give back.
enum class InForkedChildren { dropped, kept };

// Adds `step` to the steps (once, however often it is added; at most eight
// steps in all) and installs the handlers the first time. Safe from any thread.
void runOnEndingSignals(EndingStep step, InForkedChildren children = InForkedChildren::dropped);

// In a child just forked, before it lets any signal through: the steps that
// are the parent's alone are dropped, and the user's interrupt ends the child
// as the other signals do (no front end of its own takes it).
void startForkedChild();

// Runs every step now: for the way out of a handler of the program's own
// that ends the process itself. Async-signal-safe.
void runEndingSteps();

// The user's interrupt (SIGINT, Ctrl-C) goes to `take` first, where one is
// given: when it returns true the interrupt is taken and the process goes on,
// otherwise the process ends as for the other signals. For the terminal,
// which ends the program itself while it reads keys. nullptr for none.
void takeInterruptsWith(bool (*take)());

}  // namespace platform
