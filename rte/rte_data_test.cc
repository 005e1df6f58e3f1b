// Reading RTE data files: the eight values, and every refusal naming its line.
#include "rte/rte_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace rte {
namespace {

using testing_support::failureOf;

// Copies the .int files of TESTDATA into a fresh temporary directory for each test. The tests then
// name them the DOS way, c:\.\NAME, and expect that name to reach the copy in dir_.
class RteDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : std::filesystem::directory_iterator(TESTDATA)) {
      // The comparison is exact, so a data file ending in .INT would not be copied.
      if (entry.path().extension() == ".int") {
        std::filesystem::copy_file(entry.path(), dir_.path() / entry.path().filename());
      }
    }
  }
  testing_support::TempDirectory dir_;
};

TEST_F(RteDataTest, ReadsTheEightValuesTievalWrites) {
  // All three names must give the same eight values: CR LF or LF line ends make no difference, and
  // ref.INT has to find REF.int although the case differs.
  for (const char* name : {"c:\\.\\REF.int", "c:\\.\\lf_only.int", "c:\\.\\ref.INT"}) {
    SCOPED_TRACE(name);
    const RteData d = loadRteData(name);
    // EXPECT_EQ compares doubles without a tolerance, so the reader must arrive at the very double
    // that the compiler makes of the literal.
    EXPECT_EQ(2.03000772900701e-03, d.meanInvTemp);
    EXPECT_EQ(4.52606112385821e-09, d.invTempVariance);
    EXPECT_EQ(8.08062412759919, d.grandMeanLogTime);
    EXPECT_EQ(1.95484022445084e-02, d.regressionVariance);
    EXPECT_EQ(15, d.totalKnown);
    EXPECT_EQ(13814.7781609871, d.regressionSlope);
    EXPECT_EQ(-19.9634823137218, d.regressionIntercept);
    EXPECT_EQ(9995.83653455423, d.longestMeanTime);
  }
}

// One file for each way a line can be wrong. The message has to carry the DOS-style name just as
// it was passed in, followed by the first wrong line.
TEST_F(RteDataTest, MalformedFilesNameTheFileAndTheLine) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"seven_numbers.int", "line 8: missing, the file holds 7 numbers, not 8"},
      {"nine_numbers.int", "line 9: a ninth line, the file holds more than 8 numbers"},
      {"fractional_count.int", "line 5: the count 15.5 is not a whole number"},
      {"zero_slope.int", "line 6: the slope is zero"},
      {"comma_decimal.int", "line 3: '8,08' is not a number"},
      {"empty_line.int", "line 2: no number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string name = std::string("c:\\.\\") + c.file;
    EXPECT_EQ("Bad RTE data: " + name + " " + c.message, failureOf([&] { loadRteData(name); }));
  }
}

TEST(ParseRteData, CountsAndNotations) {
  const std::string head = " .002 \r\n 5D-09 \r\n 8 \r\n .02 \r\n";
  const std::string tail = " 13000 \r\n-20 \r\n 9000 \r\n";
  const struct {
    std::string count;
    std::string message;  // "" when accepted
  } cases[] = {
      {" 15 ", ""},
      {"1.5D+01", ""},  // a whole number in another notation
      {"  32767  ", ""},
      {"32768", "line 5: the count 32768 is not 1 to 32767"},
      {"0", "line 5: the count 0 is not 1 to 32767"},
      {"-3", "line 5: the count -3 is not 1 to 32767"},
      {"15.0001", "line 5: the count 15.0001 is not a whole number"},
      {"15 16", "line 5: '15 16' is not a number"},
      {"1D+999", "line 5: 1D+999 is beyond the range of a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    std::string text = head + c.count + "\r\n" + tail;
    // An accepted text has to leave the message empty, which is why "" stands for acceptance in
    // the table.
    std::string failure = failureOf([&] { parseRteData(text, "X.int"); }).message;
    EXPECT_EQ(c.message.empty() ? "" : "Bad RTE data: X.int " + c.message, failure);
  }
  EXPECT_EQ("Bad RTE data: X.int line 4: the variance -.02 is negative",
            failureOf([&] { parseRteData(" .002 \r\n 5D-09 \r\n 8 \r\n-.02 \r\n 15\n" + tail, "X.int"); }));
  EXPECT_EQ("Bad RTE data: X.int line 2: the variance -5D-09 is negative",
            failureOf([&] { parseRteData(" .002 \r\n-5D-09 \r\n 8 \r\n .02 \r\n 15\n" + tail, "X.int"); }));
  // 32767 is the largest value of the std::int16_t that holds N, so the upper limit must come
  // through the conversion unchanged.
  EXPECT_EQ(32767, parseRteData(head + "32767\n" + tail, "X.int").totalKnown);
  // The two extra line ends make ten lines, of which the last two are blank. They must be dropped
  // before the check for a ninth line, or the text would be refused.
  EXPECT_EQ(-20, parseRteData(head + "15\n" + tail + "\r\n\r\n", "X.int").regressionIntercept);
  // An empty text has no lines, so the very first one asked for is reported missing, with a count
  // of 0.
  EXPECT_EQ("Bad RTE data: X.int line 1: missing, the file holds 0 numbers, not 8",
            failureOf([&] { parseRteData("", "X.int"); }));
}

// What no material's regression can hold: a time to end point of 0 hours or
// less, a temperature at or below absolute zero (1/T not above 0).
TEST(ParseRteData, ImpossibleValuesAreRefusedByLineAndValue) {
  const std::string middle = " 5D-09 \r\n 8 \r\n .02 \r\n 15 \r\n 13000 \r\n-20 \r\n";
  // 1D-300 is accepted on either line because the limit is zero itself and not some smallest
  // sensible value.
  const struct {
    std::string meanInvTemp, longestMeanTime;
    std::string message;  // "" when accepted
  } cases[] = {
      {" .002 ", " 9000 ", ""},
      {" .002 ", " 1D-300 ", ""},
      {" .002 ", "-5000", "line 8: the longest mean time -5000 is not above 0"},
      {" .002 ", " 0 ", "line 8: the longest mean time 0 is not above 0"},
      {" 1D-300 ", " 9000 ", ""},
      {" 0", " 9000 ", "line 1: the mean 1/T 0 is not above 0"},
      {"-2.03D-03 ", " 9000 ", "line 1: the mean 1/T -2.03D-03 is not above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const std::string text = c.meanInvTemp + "\r\n" + middle + c.longestMeanTime + "\r\n";
    std::string failure = failureOf([&] { parseRteData(text, "X.int"); }).message;
    EXPECT_EQ(c.message.empty() ? "" : "Bad RTE data: X.int " + c.message, failure);
  }
}

// tieval skips a byte-order mark at the start of a file; a lone CR ends a
// line as CR LF and LF do.
TEST_F(RteDataTest, AByteOrderMarkAndEveryKindOfLineEndReadAlike) {
  // The values of REF.int are the measure for the other texts. lf_only.int can stand in for it
  // because both hold the same eight numbers.
  const RteData expected = loadRteData("c:\\.\\REF.int");
  std::string lfOnly = dir_.read("lf_only.int");
  std::string crOnly = lfOnly;
  // Every LF becomes a CR, which leaves the text without a single CR LF pair, so each line must be
  // ended by the CR alone.
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + dir_.read("REF.int")},
      {"CR only", crOnly},
      {"CR only, blank lines after", crOnly + "\r\r"},
      {"byte-order mark, LF only", "\xEF\xBB\xBF" + lfOnly},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RteData d = parseRteData(c.text, "X.int");
    EXPECT_EQ(expected.meanInvTemp, d.meanInvTemp);
    EXPECT_EQ(expected.invTempVariance, d.invTempVariance);
    EXPECT_EQ(expected.totalKnown, d.totalKnown);
    EXPECT_EQ(expected.longestMeanTime, d.longestMeanTime);
  }
  EXPECT_EQ("Bad RTE data: X.int line 2: '\xEF\xBB\xBF 5D-09' is not a number",
            failureOf([&] { parseRteData(" .002\n\xEF\xBB\xBF 5D-09\n", "X.int"); }));
}

// The lines are read in order, so the first that is wrong is named, also in
// a file too short.
TEST(ParseRteData, TheFirstWrongLineIsNamed) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {" 2.03D-03 4.5D-09\r\n 8 \r\n .02 \r\n 15 \r\n 13000 \r\n-20 \r\n 9000 \r\n",
       "line 1: '2.03D-03 4.5D-09' is not a number"},
      {" .002 \r\n-5D-09 \r\n 8 \r\n", "line 2: the variance -5D-09 is negative"},
      {" .002 \r\n 5D-09 \r\n 8 \r\n", "line 4: missing, the file holds 3 numbers, not 8"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ("Bad RTE data: X.int " + c.message, failureOf([&] { parseRteData(c.text, "X.int"); }));
  }
}

// These failures come from opening the file, before any line is read, so they carry neither the
// "Bad RTE data" prefix nor a line number. A missing directory is told apart from a missing file.
TEST_F(RteDataTest, HostErrorsKeepTheSystemsMessage) {
  EXPECT_EQ("File not found", failureOf([] { loadRteData("c:\\.\\NONE.int"); }));
  EXPECT_EQ("Path not found", failureOf([] { loadRteData("c:\\nodir\\REF.int"); }));
}

}  // namespace
}  // namespace rte
