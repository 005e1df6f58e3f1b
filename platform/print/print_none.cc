// A build without cairo (the Windows build) draws no print figures: the
// stages ask printFiguresBuilt() and leave them out.
#include "platform/failure.h"
#include "platform/print/print_page.h"

namespace platform {

namespace {

[[noreturn]] void notBuilt() {
  throw Failure{"Internal error", "in print figures: this build draws none"};
}

}  // namespace

bool printFiguresBuilt() { return false; }

void writePdf(std::string_view, PrintSize, int, const std::function<void(PrintPage&, int)>&,
              const PrintInfo&) {
  notBuilt();
}

void writeSvg(std::string_view, PrintSize, const std::function<void(PrintPage&)>&) { notBuilt(); }

std::unique_ptr<PrintPage> measuringPage() { notBuilt(); }

void loadPrintFonts() {}

}  // namespace platform
