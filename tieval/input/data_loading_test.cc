// Loading both kinds of test data file, and refusing malformed ones.
#include "tieval/input/data_loading.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/files/files.h"
#include "tests/failure_of.h"

namespace tieval {
namespace {

// Each test gets the test data directory as the start directory before it runs. load returns the
// workspace as the chosen loader leaves it, with none of the later analysis steps applied, so the
// tests see only what loading itself fills.
class LoadingTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::setStartDirectory(TESTDATA); }
  Workspace load(const char* name, bool destructive, bool hoursKept = true) {
    Workspace ws;
    // Set before the loader runs, since the non-destructive loader looks at exportsAhead while it
    // reads each known time and can't add the hours afterwards.
    ws.exportsAhead = hoursKept;
    ws.dataFileName = std::string("c:\\.\\") + name;
    destructive ? loadDestructiveData(ws) : loadNonDestructiveData(ws);
    return ws;
  }
  // Runs the same load for its failure alone and drops the workspace. A load that succeeds is
  // expected to give an empty message, as the last case of the table of malformed files shows.
  std::string failureOf(const char* name, bool destructive) {
    return testing_support::failureOf([&] { load(name, destructive); }).message;
  }
};

TEST_F(LoadingTest, NonDestructiveFileFillsTimesAndLogarithms) {
  for (const char* name : {"non_destructive_example.dat", "NON_DESTRUCTIVE_LF_ONLY.DAT"}) {
    SCOPED_TRACE(name);
    Workspace ws = load(name, false);
    EXPECT_EQ(2, ws.groupCount);
    EXPECT_EQ(3, ws.maxPerTemperature);
    EXPECT_EQ(2, ws.temperatureC.upper());
    EXPECT_EQ(200, ws.temperatureC(2));
    // 453.15 is 180 + 273.15. The comparison is exact, so a change in how storeTemperature rounds
    // the sum or the quotient shows up here.
    EXPECT_EQ(1 / 453.15, ws.invTemp(1));
    EXPECT_EQ(3, ws.specimenCount(2));
    EXPECT_EQ(2, ws.knownCount(2));
    EXPECT_EQ(450, ws.ageTime.get(2, 2));
    // Temperature 2 has 2 known times under a declared maximum of 3, so its third cell is never
    // stored and must read zero.
    EXPECT_EQ(0, ws.ageTime.get(2, 3));
    EXPECT_EQ(std::log(990.0), ws.logTime.get(1, 3));
    // A non-destructive file has no end point, so the workspace keeps its initial 0.
    EXPECT_EQ(0, ws.endPointValue);
    EXPECT_EQ(1, ws.propertyValue.upper1());  // destructive arrays keep their provisional size
    EXPECT_EQ(1, ws.ageingTimeCount.upper());
  }
}

// Without the exports the known times are not kept in hours: their
// logarithms are the same, their rows read zero, a bad one fails alike; in
// short rows (one block) and long ones (m = 20).
TEST_F(LoadingTest, KnownTimesInHoursAreKeptOnlyWhenAsked) {
  const struct {
    const char* name;
    long i, j;
    double hours;
  } cases[] = {{"non_destructive_example.dat", 1, 3, 990}, {"long_rows.dat", 1, 3, 990}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Workspace kept = load(c.name, false);
    // The third argument turns exportsAhead off, so the loader skips ageTime and stores only the
    // logarithms.
    const Workspace notKept = load(c.name, false, false);
    EXPECT_EQ(c.hours, kept.ageTime.get(c.i, c.j));
    EXPECT_EQ(0, notKept.ageTime.get(c.i, c.j));
    // Starts at 0, a column the loader never stores into, and runs to the declared maximum, so
    // unfilled cells must agree between the two loads as well.
    for (long j = 0; j <= kept.maxPerTemperature; ++j) {
      EXPECT_EQ(kept.logTime.get(c.i, j), notKept.logTime.get(c.i, j)) << j;
    }
    EXPECT_EQ(std::log(c.hours), notKept.logTime.get(c.i, c.j));
  }
  // The failure comes from taking the logarithm of 0, which happens whether or not the hours are
  // kept.
  EXPECT_EQ("Illegal function call",
            testing_support::failureOf([&] { load("zero_known_time.dat", false, false); }).message);
}

TEST_F(LoadingTest, AByteOrderMarkAtTheStartIsSkipped) {
  Workspace ws = load("byte_order_mark.dat", false);
  EXPECT_EQ(2, ws.groupCount);
  EXPECT_EQ(180, ws.temperatureC(1));
  EXPECT_EQ(450, ws.ageTime.get(2, 2));
}

// A temperature of 450 zeros and 180, and 0.9 with 397 zeros and E+3.
TEST_F(LoadingTest, LongValuesAreReadWhole) {
  Workspace ws = load("long_values.dat", false);
  EXPECT_EQ(180, ws.temperatureC(1));
  EXPECT_EQ(900, ws.ageTime.get(1, 1));
  // 950 comes after the 900 written with 397 zeros, so it also shows that the reader goes on at
  // the right place after a long value.
  EXPECT_EQ(950, ws.ageTime.get(1, 2));
}

TEST_F(LoadingTest, DestructiveFileKeepsRawValuesInFileOrder) {
  Workspace ws = load("destructive_example.dat", true);
  EXPECT_EQ(1, ws.groupCount);
  EXPECT_EQ(150, ws.temperatureC(1));
  EXPECT_EQ(2, ws.ageingTimeCount(1));
  EXPECT_EQ(900, ws.ageTime.get(1, 2));
  EXPECT_EQ(2, ws.specimensAged.get(1, 1));
  EXPECT_EQ(78, ws.propertyValue.get(1, 1, 2));
  EXPECT_EQ(61, ws.propertyValue.get(1, 2, 1));
  EXPECT_EQ(50, ws.endPointValue);
  EXPECT_EQ(4, ws.logTime.upper2());  // cap 2 times m 2
  EXPECT_EQ(2, ws.propertyValue.upper3());
  // The destructive loader sizes knownCount but stores nothing in it, so it stays 0 after loading.
  EXPECT_EQ(0, ws.knownCount(1));
}

// 32767 is the largest 16-bit count. The width capacity times m is worked out in long and gives
// 1,073,676,289, which 16 bits could not hold. As doubles that would be over 8 GB for one
// temperature, so sizing an array must not cost what its declared extent suggests.
TEST_F(LoadingTest, HugeDeclaredMaximaWithFewValuesLoad) {
  Workspace ws = load("huge_maxima_few_values.dat", true);
  EXPECT_EQ(32767L * 32767L, ws.logTime.upper2());
  EXPECT_EQ(78, ws.propertyValue.get(1, 1, 2));
}

// Messages are compared whole. Those starting with "Bad test data" are put together in readCount
// from the refusal of a count; the others come up while the file is opened, a value is read or a
// logarithm is taken.
TEST_F(LoadingTest, MalformedFilesAreRefusedWithAMessage) {
  const struct {
    const char* name;
    bool destructive;
    const char* message;
  } cases[] = {
      {"truncated_after_count.dat", false, "Input past end of file"},
      {"known_count_above_maximum.dat", false,
       "Bad test data: Number of known times 4 at temperature 1 exceeds the declared maximum 3"},
      {"specimens_above_capacity.dat", true,
       "Bad test data: Number of specimens 3 for ageing time 1 at temperature 1 exceeds the "
       "declared maximum 2"},
      {"negative_group_count.dat", false, "Bad test data: Number of test temperatures -3 is negative"},
      {"negative_known_count.dat", false,
       "Bad test data: Number of known times -1 at temperature 2 is negative"},
      {"negative_specimen_count.dat", false,
       "Bad test data: Number of specimens -3 at temperature 1 is negative"},
      {"negative_ageing_time_count.dat", true,
       "Bad test data: Number of ageing times -1 at temperature 2 is negative"},
      {"negative_specimens_aged.dat", true,
       "Bad test data: Number of specimens -2 for ageing time 2 at temperature 1 is negative"},
      {"zero_known_time.dat", false, "Illegal function call"},
      {"count_overflow.dat", false, "Overflow"},
      {"no_such_file.dat", false, "File not found"},
      // A destructive file read as non-destructive: cap 2 is taken for the first
      // temperature, 150 for n_1, 2 known times of 500 and 2.
      {"destructive_example.dat", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.message, failureOf(c.name, c.destructive));
  }
}

}  // namespace
}  // namespace tieval
