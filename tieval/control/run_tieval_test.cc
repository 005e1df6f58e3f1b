// One run of tieval: its exit status and the failure form, for failures the
// stages report and for errors no stage expected, with the stage they
// happened in.
#include "tieval/control/run_tieval.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <sstream>
#include <stdexcept>

#include "platform/terminal/stream_frontend.h"
#include "tests/temp_directory.h"

namespace tieval {
namespace {

// A stream front end whose answer "!bad_alloc" or "!runtime" throws that
// exception instead of being typed, as an exhausted memory or a broken
// library would throw it from wherever the program happens to be.
class ThrowingFrontend : public platform::Frontend {
 public:
  ThrowingFrontend(platform::Screen& screen, const std::string& script)
      : in_(script), stream_(screen, in_, out_) {}
  std::optional<std::string> readLine(platform::Screen& screen) override {
    std::optional<std::string> line = stream_.readLine(screen);
    if (line == "!bad_alloc") throw std::bad_alloc();
    if (line == "!runtime") throw std::runtime_error("the library broke");
    return line;
  }
  std::optional<int> readKey(platform::Screen& screen) override { return stream_.readKey(screen); }
  void present(const platform::Screen& screen) override { stream_.present(screen); }
  std::string transcript() const { return out_.str(); }
  std::string unread() {
    std::string rest;
    std::getline(in_, rest, '\0');
    return rest;
  }

 private:
  std::istringstream in_;
  std::ostringstream out_;
  platform::StreamFrontend stream_;
};

// Three temperatures, the first incomplete (6 specimens, 4 known times).
const char* const incompleteData =
    "3\r\n6\r\n180\r\n6\r\n4\r\n12900\r\n13800\r\n14500\r\n15900\r\n"
    "200\r\n6\r\n6\r\n4400\r\n4700\r\n4900\r\n5200\r\n5600\r\n4800\r\n"
    "220\r\n6\r\n6\r\n1590\r\n1650\r\n1730\r\n1820\r\n1900\r\n1700\r\n";

// The last two lines of a transcript.
std::string lastTwoLines(const std::string& transcript) {
  std::size_t end = transcript.size();
  if (end > 0 && transcript[end - 1] == '\n') --end;
  std::size_t at = transcript.rfind('\n', end - 1);
  at = at == std::string::npos ? 0 : transcript.rfind('\n', at - 1);
  return transcript.substr(at == std::string::npos ? 0 : at + 1);
}

class RunTievalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(std::string(TESTDATA) + "/REF.DAT", dir_.path() / "REF.DAT");
    dir_.write("INCOMPL.DAT", incompleteData);
  }
  testing_support::TempDirectory dir_;
};

TEST_F(RunTievalTest, ExitStatusAndFailureForm) {
  const struct {
    const char* name;
    platform::Adapter adapter;
    std::string script;
    int status;
    std::string ending;  // the transcript's last two lines
  } cases[] = {
      {"a complete analysis", platform::Adapter::vga, "c\n\nREF.DAT\nN\n\x1b\nk\n", 0,
       "c:\\.\\REF.int\nPress any key to finish\n"},
      {"a failure in a stage", platform::Adapter::vga, "c\n\nNONE.DAT\nN\nk\n", 1,
       "File not found in test data loading\nHit any key to return to system\n"},
      {"the input ends in the coefficient prompts", platform::Adapter::vga,
       "c\n\nINCOMPL.DAT\nN\n0.5\n", 1,
       "Input past end of file in group statistics\nHit any key to return to system\n"},
      {"no graphics mode", platform::Adapter::text, "k\n", 1,
       "You must have a graphics card, EGA, VGA or HERCULES\n"
       "If you have a HERCULES card, you must run MSHERC before this program\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryConsole memory(c.script, c.adapter);
    EXPECT_EQ(c.status, runTieval(memory.console(), tieval::Options{}));
    EXPECT_EQ(c.ending, lastTwoLines(memory.transcript()));
    EXPECT_EQ("", memory.unread());
  }
}

TEST_F(RunTievalTest, AnyOtherErrorIsAnInternalErrorOfItsStage) {
  const struct {
    const char* name;
    std::string script;
    std::string failureLine;
  } cases[] = {
      {"out of memory in the coefficient prompts", "c\n\nINCOMPL.DAT\nN\n0.5\n!bad_alloc\n",
       "Internal error: std::bad_alloc in group statistics"},
      {"a library error in the coefficient prompts", "c\n\nINCOMPL.DAT\nN\n!runtime\n",
       "Internal error: the library broke in group statistics"},
      {"out of memory in the file-name dialogue, before any stage", "c\n!bad_alloc\n",
       "Internal error: std::bad_alloc"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Screen screen;
    ThrowingFrontend frontend(screen, c.script + "k\n");
    platform::Console console(screen, frontend);
    platform::Failure shown;
    EXPECT_EQ(1, runTieval(console, tieval::Options{}, &shown));
    EXPECT_EQ(c.failureLine, platform::failureLine(shown));
    EXPECT_EQ(c.failureLine + "\nHit any key to return to system\n",
              lastTwoLines(frontend.transcript()));
    EXPECT_EQ("", frontend.unread());  // the key of the failure form was read
  }
}

}  // namespace
}  // namespace tieval
