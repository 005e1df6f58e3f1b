// The floor tieval's exports are measured against: a program that makes the
// print documents of a recorded run (print_record) again, one after another
// in one process: the same pages, fonts, marks, lines and text through the
// same cairo page and the same files, the measures the layout took included,
// and no analysis at all. The documents it writes are the recorded run's,
// byte for byte (make measure compares them). Built statically, as floor.cc.
//
//     print_floor REF-graph.svg.record REF-graph.pdf.record REF.pdf.record
#include <cstdio>

#include "platform/failure.h"
#include "platform/print/print_record.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: print_floor RECORD...\n", stderr);
    return 2;
  }
  try {
    for (int i = 1; i < argc; ++i) platform::replayDocument(argv[i]);
  } catch (const platform::Failure& failure) {
    std::fprintf(stderr, "print_floor: %s\n", platform::failureLine(failure).c_str());
    return 1;
  }
  return 0;
}
