// Records of documents: a document made again from its record is the one
// recorded, byte for byte, whatever calls drew it.
#include "platform/print/print_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/failure.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace platform {
namespace {

// Every call a page has, dashes and fills of each kind among them.
void drawEverything(PrintPage& page, int n) {
  const Pen solid{0.6}, dashed{0.8, Dash::dashed, 0.3}, dotted{1, Dash::dotted, 0.5};
  page.rectangle({10, 10}, 180, 100, solid, 0.9);
  page.clip({10, 10}, 180, 100);
  // The end point moves with n, to y 21 for page 1, so pages differ in their drawing as well as in
  // their page label.
  page.line({10, 20}, {190, 20.0 + n}, dashed);
  page.polyline({{10, 30}, {50, 60}, {90, 40}, {190, 100}}, dotted);
  page.circle({40, 40}, 3, solid, noFill);
  page.circles({{60, 60}, {62, 63}, {120, 80}}, 1.7, solid, 1);
  page.circles({{70, 50}, {80, 55}}, 2, dashed, 0.5);
  page.unclip();
  // Measured on the page being drawn, and the result feeds the next call: starting at 100 - width
  // / 2 with left alignment centres the text on x = 100.
  const double width = page.textWidth("Temperature, °C", Font::sans, 9);
  page.text({100 - width / 2, 118}, "Temperature, °C", Font::sans, 9, Align::left);
  page.text({6, 60}, "Time to end point, h", Font::sansBold, 8, Align::centre, true);
  page.text({190, 8}, "page " + std::to_string(n), Font::mono, 7, Align::right);
}

TEST(PrintRecords, ADocumentMadeAgainFromItsRecordIsTheOneRecorded) {
  if (!printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  testing_support::TempDirectory dir;
  // Comes before the first measure, since only what happens from here on is recorded.
  recordDocumentsIn(dir.path());
  // Taken outside any document, so it belongs to the record of the next one made, PAGES.PDF.
  measuringPage()->textWidth("measured for the layout first", Font::sans, 10);
  writePdf("c:\\.\\PAGES.PDF", {200, 120}, 2, drawEverything,
           {"Pages of REF.DAT", "tieval 1.0.0", "2026-12-24T10:30:00"});
  writeSvg("c:\\.\\PAGE.SVG", {200, 120}, [](PrintPage& page) { drawEverything(page, 1); });
  for (const char* name : {"PAGES.PDF", "PAGE.SVG"}) {
    SCOPED_TRACE(name);
    const std::string made = dir.read(name);
    // Two empty reads would compare equal below, so an empty original has to stop the test here.
    ASSERT_FALSE(made.empty());
    // With the original gone, the second read can only find what the replay wrote.
    std::filesystem::remove(dir.path() / name);
    replayDocument(dir.path() / (std::string(name) + ".record"));
    EXPECT_EQ(made, dir.read(name));
  }
}

TEST(PrintRecords, AFileThatIsNoRecordIsRefused) {
  testing_support::TempDirectory dir;
  // The file exists under a record's name, so it is its content that gets refused.
  dir.write("REF.DAT.record", " 3 \r\n 5 \r\n");
  EXPECT_EQ("Bad file name",
            testing_support::failureOf([&] { replayDocument(dir.path() / "REF.DAT.record"); }));
  // Nothing was written under this name: a missing record is told apart from a malformed one.
  EXPECT_EQ("File not found",
            testing_support::failureOf([&] { replayDocument(dir.path() / "NONE.record"); }));
}

}  // namespace
}  // namespace platform
