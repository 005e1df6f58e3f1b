// What the tests of the exports share: whole scripted analyses of the
// examples and of the recorded cases, and a page that records where every
// text of a drawing lies.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/print/print_page.h"
#include "platform/terminal/stream_frontend.h"
#include "tests/documented_files.h"
#include "tests/temp_directory.h"
#include "tieval/control/analysis_driver.h"
#include "tieval/output/export_info.h"
#include "figures/figure_axes.h"
#include "tieval/statistics/censored_fit.h"

namespace tieval {

using figures::Occupied;

// A whole scripted analysis of an example with the exports on, in a scratch
// directory; the workspace as the run left it.
struct ExampleRun {
  const char* file;
  const char* script;  // after the file name
};

inline const ExampleRun referenceRun{"REF.DAT", "N\n\x1b\nk\n"};
inline const ExampleRun incompleteRun{"INCOMPL.DAT", "N\n0.1\n0.05\n0.8\n1.2\n\x1b\nk\n"};
inline const ExampleRun destructiveRun{"DESTRUCT.DAT",
                                       "Y\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\x1b\nk\n"};
// The same with the first groups chosen, so that groups not chosen follow them.
inline const ExampleRun destructiveEarlyRun{"DESTRUCT.DAT",
                                            "Y\n1\n3\n7.51\nY\n1\n3\n7.70\nY\n1\n3\n7.51\nY\n\x1b\nk\n"};

class ExportsTest : public ::testing::Test {
 protected:
  Workspace run(const ExampleRun& example) {
    std::filesystem::copy_file(std::string(EXAMPLES) + "/" + example.file, dir_.path() / example.file,
                               std::filesystem::copy_options::overwrite_existing);
    return analyse(example);
  }
  // The same for a file already in the scratch directory.
  Workspace analyse(const ExampleRun& example) {
    platform::MemoryConsole memory(std::string("c\n\n") + example.file + "\n" + example.script);
    Workspace ws;
    AnalysisRequest request;
    request.exports = true;
    EXPECT_TRUE(analysisDriver(ws, memory.console(), request));
    return ws;
  }
  testing_support::TempDirectory dir_;
};

// What the figures say about the run in these tests.
inline const ExportInfo figureInfo{"tieval 1.0.0", "REF.DAT", "2026-12-24", "2026-12-24T10:30:00"};

// Records where every text of a drawing lies, measured with the real fonts.
class TextRecorder : public platform::PrintPage {
 public:
  struct Placed {
    std::string text;
    Occupied::Box box;
    double size = 0;  // points
  };
  TextRecorder() : measure_(platform::measuringPage()) {}
  void line(platform::PagePoint, platform::PagePoint, const platform::Pen&) override {}
  void polyline(const std::vector<platform::PagePoint>&, const platform::Pen&) override {}
  void circle(platform::PagePoint, double, const platform::Pen&, double) override {}
  void rectangle(platform::PagePoint, double, double, const platform::Pen&, double) override {}
  void text(platform::PagePoint at, std::string_view utf8, platform::Font font, double size,
            platform::Align align, bool upwards) override {
    const double w = textWidth(utf8, font, size);
    const double shift = align == platform::Align::left ? 0 : align == platform::Align::centre ? w / 2 : w;
    // From the baseline up by the cap height, down by the descent.
    Occupied::Box box = upwards ? Occupied::Box{at.x - 0.75 * size, at.y - w + shift, at.x + 0.2 * size, at.y + shift}
                                : Occupied::Box{at.x - shift, at.y - 0.75 * size, at.x - shift + w, at.y + 0.2 * size};
    placed.push_back({std::string(utf8), box, size});
  }
  double textWidth(std::string_view utf8, platform::Font font, double size) override {
    return measure_->textWidth(utf8, font, size);
  }
  void clip(platform::PagePoint, double, double) override {}
  void unclip() override {}

  std::vector<Placed> placed;

 private:
  std::unique_ptr<platform::PrintPage> measure_;
};

inline bool overlap(const Occupied::Box& a, const Occupied::Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

inline void expectApartAndOnThePage(const TextRecorder& page, platform::PrintSize size) {
  for (std::size_t a = 0; a < page.placed.size(); ++a) {
    const auto& p = page.placed[a];
    EXPECT_GE(p.box.left, 0) << p.text;
    EXPECT_LE(p.box.right, size.width) << p.text;
    EXPECT_GE(p.box.top, 0) << p.text;
    EXPECT_LE(p.box.bottom, size.height) << p.text;
    for (std::size_t b = a + 1; b < page.placed.size(); ++b) {
      EXPECT_FALSE(overlap(p.box, page.placed[b].box)) << p.text << " | " << page.placed[b].text;
    }
  }
}

inline bool drawn(const TextRecorder& page, const std::string& part) {
  for (const auto& p : page.placed) {
    if (p.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// Runs `check` on the workspace of every recorded analysis that reaches its
// report (tests/golden/cases), with the maximum-likelihood cross-check, each
// under a trace of its case.
inline void forEachRecordedAnalysis(const std::function<void(const Workspace& ws)>& check) {
  namespace fs = std::filesystem;
  int analysed = 0;
  for (const auto& entry : fs::directory_iterator(GOLDEN_CASES)) {
    const fs::path folder = entry.path();
    SCOPED_TRACE(folder.filename().string());
    testing_support::TempDirectory dir;
    fs::copy_file(folder / "DATA.DAT", dir.path() / "DATA.DAT");
    std::string args = testing_support::fileText((folder / "args").string());
    platform::Adapter adapter = platform::Adapter::vga;
    if (auto at = args.find("--adapter="); at != std::string::npos) {
      std::string name = args.substr(at + 10);
      name = name.substr(0, name.find_first_of(" \n"));
      adapter = platform::adapterNamed(name).value_or(platform::Adapter::vga);
    }
    platform::MemoryConsole memory(testing_support::fileText((folder / "script").string()), adapter);
    Workspace ws;
    try {
      if (!analysisDriver(ws, memory.console())) continue;
    } catch (const platform::Failure&) {
      continue;  // a failing analysis writes no exports
    }
    ++analysed;
    // The cross-check as the exports run it, censored at the longest times.
    ws.likelihoodFit = censoredFit(censoredGroups(ws, {}));
    check(ws);
  }
  EXPECT_GE(analysed, 60);
}

}  // namespace tieval
