// The exports written while the dialogue goes on: the property plots of the
// temperatures chosen so far stand beside the data file at each selection.
#include "tieval/output/result_exports.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/exports/exports_test_support.h"

namespace tieval {
namespace {

// The pages of a PDF file as cairo writes its page tree ("/Type /Pages ...
// /Count 3"); 0 for no file.
int pdfPages(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return 0;
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t tree = bytes.find("/Type /Pages");
  const std::size_t count = bytes.find("/Count ", tree);
  if (tree == std::string::npos || count == std::string::npos) return -1;
  return std::stoi(bytes.substr(count + 7));
}

// The stream front end, noting at each question for a first group how many
// pages the property plots then hold.
class SelectionWatcher : public platform::StreamFrontend {
 public:
  SelectionWatcher(platform::Screen& screen, std::istream& in, std::ostream& out,
                   std::filesystem::path plots)
      : StreamFrontend(screen, in, out), plots_(std::move(plots)) {}
  std::optional<std::string> readLine(platform::Screen& screen) override {
    if (screen.rowText(screen.row()).starts_with("Enter the first property set for selection")) {
      pagesAsked.push_back(pdfPages(plots_));
    }
    return StreamFrontend::readLine(screen);
  }
  std::vector<int> pagesAsked;

 private:
  std::filesystem::path plots_;
};

TEST_F(ExportsTest, PropertyPlotsStandBesideTheDataAtEverySelection) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  const struct {
    const char* name;
    const char* script;
    bool exports;
    std::vector<int> pagesAsked;
  } cases[] = {
      {"every choice accepted", destructiveRun.script, true, {1, 2, 3}},
      // A rejected attempt is asked again over the same pages.
      {"a choice rejected", "Y\n3\n4\n7.51\nY\n3\n4\n7.70\nN\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\x1b\nk\n", true,
       {1, 2, 2, 3}},
      {"no exports", destructiveRun.script, false, {0, 0, 0}},
  };
  const std::filesystem::path plots = dir_.path() / "DESTRUCT-property.pdf";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(plots);
    std::filesystem::copy_file(std::string(EXAMPLES) + "/DESTRUCT.DAT", dir_.path() / "DESTRUCT.DAT",
                               std::filesystem::copy_options::overwrite_existing);
    std::istringstream in(std::string("c\n\nDESTRUCT.DAT\n") + c.script);
    std::ostringstream out;
    platform::Screen screen(platform::Adapter::vga);
    SelectionWatcher watcher(screen, in, out, plots);
    platform::Console console(screen, watcher);
    Workspace ws;
    AnalysisRequest request;
    request.exports = c.exports;
    ASSERT_TRUE(analysisDriver(ws, console, request));
    EXPECT_EQ(c.pagesAsked, watcher.pagesAsked);
    EXPECT_EQ(c.exports ? 3 : 0, pdfPages(plots));
  }
}

}  // namespace
}  // namespace tieval
