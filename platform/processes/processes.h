// Jobs run side by side in processes of their own: on POSIX systems each in
// a child forked for it, so that the jobs share no state of a library that is
// unsafe from two threads at once (cairo's caches) and none waits for another.
// Windows has no fork: there the jobs run on threads of this process, as they
// would share it anyway.
#pragma once

#include <functional>
#include <span>
#include <string>

namespace platform {

struct ApartJob {
  std::string name;           // what it does, as its failure says: "writing REF.pdf"
  std::function<void()> run;  // what it leaves is its files; nothing it changes in memory is seen here
};

// Runs every job and returns once all have ended. The failure of the first
// job that failed, in the order given, is thrown as the job threw it (a
// Failure with its message, note and hint, a std::bad_alloc, or another
// std::exception as a std::runtime_error of the same text); the other jobs
// run to their end all the same. A child ended by a signal fails with
// "Internal error: writing REF.pdf ended by signal 11 (Segmentation
// fault)". Where no process can be had (fork refused), a job runs in this
// one.
//
// On POSIX systems it is called only while no other thread of this process
// runs and no output of it is being written: a child is a copy of this
// process with the calling thread alone. A signal that ends this process
// while the children run ends them too, and waits for them, so that they
// remove their temporaries and none goes on writing.
void runApart(std::span<const ApartJob> jobs);

}  // namespace platform
