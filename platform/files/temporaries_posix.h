// The temporaries of the outputs on POSIX systems. An output is written
// beside its target under the target's name behind a dot, with six letters or
// digits after it ("REF.rep" -> ".REF.rep.k3Zq9a", the names of every earlier
// version). While it is written:
// - it is locked (flock) by the run writing it, and so told from the
//   temporary of a run that has ended, which nothing holds: a run that writes
//   an output first removes the temporaries of that output that ended runs
//   (killed, crashed, or of a version before the locks) left behind, and never
//   one that a live run holds;
// - it is listed for the ending signals (ending_signals_posix.h), whose
//   handler removes every listed temporary on the way out.
#pragma once

#include <filesystem>

namespace platform {

struct Temporary {
  int fd = -1;       // open for writing; -1 when none could be made (errno says why)
  int lock = -1;     // holds the lock while `fd` is closed, until forgetTemporary
  int listed = -1;   // its place in the list the handlers remove, -1 for none
  std::filesystem::path path;
};

// The stale temporaries of `target` removed, a new one made, locked and
// listed. Safe from any thread.
Temporary createTemporary(const std::filesystem::path& target);

// A fresh name for a temporary of `target`, nothing made under it: for a
// link to an existing file. Safe from any thread.
std::filesystem::path temporaryName(const std::filesystem::path& target);

// Takes the lock of the file at `path`, a temporary this run made under
// temporaryName, so that no other run removes it as one an ended run left:
// the descriptor that holds it, to be closed once the name is gone, or -1
// where no lock could be taken.
int lockTemporary(const std::filesystem::path& path);

// Takes `temporary` off the list and lets its lock go, once it has been
// renamed over its target or removed.
void forgetTemporary(Temporary& temporary);

}  // namespace platform
