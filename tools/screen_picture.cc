// screen_picture: the pictures of the documentation, made by tieval itself.
// Each picture runs a scripted analysis of an example file, as the stream
// front end of tieval does, and takes the screen at one key wait: a graphics
// screen as the program composes it for its own PNG files, the text screen
// drawn cell by cell in the 8x16 glyphs of a VGA text mode.
//
//   screen_picture EXAMPLES_DIRECTORY OUTPUT_DIRECTORY
//
// writes report-screen.png, property-plot.png, endurance-graph.png (the
// REF.png that the analysis writes on showing the graph),
// destructive-report.png and rte-graph.png (the OVEN1-vs-REF-rte.png of rte's worked
// example, after tieval has written the two RTE data files).
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "platform/terminal/console.h"
#include "platform/files/files.h"
#include "platform/raster/font.h"
#include "platform/raster/frame.h"
#include "platform/raster/png.h"
#include "platform/terminal/stream_frontend.h"
#include "rte/rte_driver.h"
#include "tieval/control/run_tieval.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
  const char* file;      // written in the output directory
  const char* dataFile;  // the example analysed
  const char* script;    // the answers and keys, as for tieval's standard input
  int keyWait;           // the key wait (from 1) whose screen is taken; 0: none
  const char* written;   // a file the analysis writes, copied to `file` instead
  bool rte = false;      // the script is rte's, after tieval analysed REF.DAT and OVEN1.DAT
};

// The key waits of a run, in order: the kind question, then (destructive) the
// accept question of each temperature, then the report, the graph, the RTE message.
const Picture pictures[] = {
    {"report-screen.png", "REF.DAT", "c\n\nREF.DAT\nN\n\033\nk\n", 2, nullptr},
    {"property-plot.png", "DESTRUCT.DAT",
     "c\n\nDESTRUCT.DAT\nY\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\033\nk\n", 2, nullptr},
    {"endurance-graph.png", "REF.DAT", "c\n\nREF.DAT\nN\ng\n\033\nk\n", 0, "REF.png"},
    {"destructive-report.png", "DESTRUCT.DAT",
     "c\n\nDESTRUCT.DAT\nY\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\033\nk\n", 5, nullptr},
    {"rte-graph.png", "REF.DAT", "c\n\nREF\nc\n\nOVEN1\n180\ng\n\033\nk\n", 0, "OVEN1-vs-REF-rte.png", true},
};

constexpr int cellWidth = 8;
constexpr int cellHeight = 16;

// The text screen as a VGA text mode shows it: light grey on black, 8x16 cells.
platform::IndexedFrame textFrame(const platform::Screen& screen) {
  const int rows = screen.rows();
  platform::IndexedFrame frame;
  frame.width = platform::screenColumns * cellWidth;
  frame.height = rows * cellHeight;
  frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height, 0);
  frame.palette = {{0, 0, 0}, {170, 170, 170}};
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= platform::screenColumns; ++column) {
      auto glyph = platform::glyphRows(screen.cell(row, column), cellWidth, cellHeight);
      for (int y = 0; y < static_cast<int>(glyph.size()); ++y) {
        for (int x = 0; x < cellWidth; ++x) {
          if (!platform::glyphPixel(glyph, x, y)) continue;
          const std::size_t at = static_cast<std::size_t>((row - 1) * cellHeight + y) * frame.width +
                                 static_cast<std::size_t>((column - 1) * cellWidth + x);
          frame.pixels[at] = 1;
        }
      }
    }
  }
  return frame;
}

// The screen as a picture: composed like the program's own PNG files in a
// graphics mode, drawn from the text cells in text mode.
platform::IndexedFrame screenFrame(const platform::Screen& screen) {
  return screen.mode() == platform::textMode ? textFrame(screen) : platform::composeFrame(screen);
}

// The stream front end over a script, taking the screen at one key wait.
class CapturingFrontend : public platform::Frontend {
 public:
  CapturingFrontend(platform::Screen& screen, std::istream& in, std::ostream& out, int keyWait)
      : stream_(screen, in, out), keyWait_(keyWait) {}

  std::optional<std::string> readLine(platform::Screen& screen) override {
    return stream_.readLine(screen);
  }
  std::optional<int> readKey(platform::Screen& screen) override {
    if (++waits_ == keyWait_) taken_ = screenFrame(screen);
    return stream_.readKey(screen);
  }
  void present(const platform::Screen& screen) override { stream_.present(screen); }

  const std::optional<platform::IndexedFrame>& taken() const { return taken_; }

 private:
  platform::StreamFrontend stream_;
  int keyWait_;
  int waits_ = 0;
  std::optional<platform::IndexedFrame> taken_;
};

// One scripted analysis of tieval, its script in the front end.
void analyse(CapturingFrontend& frontend, platform::Screen& screen) {
  platform::Console console(screen, frontend);
  // A failure, or no graphics mode, shows in the transcript.
  if (tieval::runTieval(console, tieval::Options{}) != 0) {
    throw platform::Failure{"the analysis failed", ""};
  }
}

// rte's worked example: tieval writes REF.int and OVEN1.int, then rte runs
// the script of the picture.
void compare(const fs::path& examples, const fs::path& scratch, CapturingFrontend& frontend,
             platform::Screen& screen) {
  fs::copy_file(examples / "OVEN1.DAT", scratch / "OVEN1.DAT");
  for (const char* script : {"c\n\nREF.DAT\nN\n\033\nk\n", "c\n\nOVEN1.DAT\nN\n\033\nk\n"}) {
    platform::Screen analysisScreen(platform::Adapter::vga);
    std::istringstream in(script);
    std::ostringstream ignored;
    CapturingFrontend analysisFrontend(analysisScreen, in, ignored, 0);
    analyse(analysisFrontend, analysisScreen);
  }
  platform::Console console(screen, frontend);
  rte::RteRun run;
  rte::RteRequest request;
  rte::rteDialogue(run, request, console);
}

// Runs the picture's analysis in a scratch copy of its example, so that the
// report and the other files it writes stay out of the examples.
bool makePicture(const Picture& picture, const fs::path& examples, const fs::path& output) {
  const fs::path scratch = fs::temp_directory_path() / ("screen_picture_" + std::string(picture.file));
  fs::remove_all(scratch);
  fs::create_directories(scratch);
  fs::copy_file(examples / picture.dataFile, scratch / picture.dataFile);
  platform::setStartDirectory(scratch);

  platform::Screen screen(platform::Adapter::vga);
  std::istringstream in(picture.script);
  std::ostringstream transcript;
  CapturingFrontend frontend(screen, in, transcript, picture.keyWait);
  try {
    if (picture.rte) {
      compare(examples, scratch, frontend, screen);
    } else {
      analyse(frontend, screen);
    }
  } catch (const platform::Failure& failure) {
    std::cerr << platform::failureLine(picture.file, failure) << "\n"
              << transcript.str();
    return false;
  }

  const fs::path target = output / picture.file;
  if (picture.written) {
    fs::copy_file(scratch / picture.written, target, fs::copy_options::overwrite_existing);
  } else if (frontend.taken()) {
    platform::writePng(*frontend.taken(), target.string());
  } else {
    std::cerr << picture.file << ": the run had no key wait " << picture.keyWait << "\n";
    return false;
  }
  fs::remove_all(scratch);
  std::cout << target.string() << "\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: screen_picture EXAMPLES_DIRECTORY OUTPUT_DIRECTORY\n";
    return 2;
  }
  const fs::path examples = fs::absolute(argv[1]);
  const fs::path output = fs::absolute(argv[2]);
  try {
    fs::create_directories(output);
    bool allMade = true;
    for (const Picture& picture : pictures) allMade = makePicture(picture, examples, output) && allMade;
    return allMade ? 0 : 1;
  } catch (const fs::filesystem_error& error) {
    std::cerr << "screen_picture: " << error.what() << "\n";
    return 1;
  } catch (const platform::Failure& failure) {
    std::cerr << platform::failureLine("screen_picture", failure) << "\n";
    return 1;
  }
}
