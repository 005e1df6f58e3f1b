// The workspace: provisional bounds, zero filling and lazily stored arrays.
#include "tieval/workspace/workspace.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "tests/failure_of.h"

namespace tieval {
namespace {

// Bounds run from 0 to an inclusive upper. An array has upper 1 until it is re-dimensioned, which
// the constructor does only for resultFlag.
TEST(Workspace, StartsWithProvisionalBoundsAllZero) {
  Workspace ws;
  EXPECT_EQ(1, ws.temperatureC.upper());
  EXPECT_EQ(0, ws.temperatureC(1));
  EXPECT_EQ(9, ws.resultFlag.upper());
  for (int f = 0; f <= 9; ++f) EXPECT_EQ(0, ws.resultFlag(f));
  EXPECT_EQ(1, ws.logTime.upper2());
  EXPECT_EQ(1, ws.propertyValue.upper3());
  EXPECT_EQ(0, ws.selectionRecord(1).firstGroup);
  EXPECT_TRUE(ws.dataFileName.empty());
}

TEST(Workspace, RedimensioningDiscardsEveryValue) {
  Workspace ws;
  ws.ageTime.set(1, 1, 5);
  ws.knownCount(1) = 3;
  ws.ageTime.redim(3, 4);
  ws.knownCount.redim(3);
  // Element (1, 1) lies within both the old and the new bounds, so its zero shows that redim keeps
  // nothing. Bounds must therefore be set before values are filled in.
  EXPECT_EQ(0, ws.ageTime.get(1, 1));
  EXPECT_EQ(0, ws.knownCount(1));
  EXPECT_EQ(0, ws.ageTime.get(3, 4));
}

TEST(Workspace, IndicesOutsideTheBoundsFail) {
  Workspace ws;
  ws.logTime.redim(2, 30);
  EXPECT_NO_THROW(ws.logTime.set(2, 30, 1.0));
  EXPECT_EQ("Subscript out of range",
            testing_support::failureOf([&] { ws.logTime.set(2, 31, 1.0); }));
  // knownCount still has its provisional bounds 0..1, so 2 is the first index past the end. In the
  // next check index 0 is valid twice and only the third index fails.
  EXPECT_THROW(ws.knownCount(2), platform::Failure);
  EXPECT_THROW(ws.propertyValue.get(0, 0, 2), platform::Failure);
}

TEST(Workspace, HugeBoundsStoreOnlyWhatIsSet) {
  Workspace ws;
  // Stored in full, 32767 cubed doubles would need about 281 terabytes, so the test can pass only
  // if redim does not allocate by bounds.
  ws.propertyValue.redim(32767, 32767, 32767);
  ws.logTime.redim(32767, 32767L * 32767L);
  ws.propertyValue.set(32767, 32767, 32767, 2.5);
  ws.logTime.set(1, 10, 1.5);
  EXPECT_EQ(2.5, ws.propertyValue.get(32767, 32767, 32767));
  EXPECT_EQ(0, ws.propertyValue.get(1, 2, 3));
  EXPECT_EQ(1.5, ws.logTime.get(1, 10));
}

// Short rows (one block for the array) and long ones (rows kept apart) hold
// the same: values where set, zero elsewhere, copies apart from their source,
// every value gone on re-dimensioning.
TEST(Workspace, ShortAndLongRowsHoldTheSame) {
  // Each bound is at least 2, because the checks below use (1, 2), (1, 2, 1) and (1, 1, 2), and
  // the far corner must differ from the other elements set.
  const struct {
    long upper1, upper2, upper3;
  } cases[] = {{3, 2, 2}, {10000, 15, 2}, {4, 16, 15}, {3, 40, 16}, {2, 5, 32767}, {32767, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.upper1 << " x " << c.upper2 << " x " << c.upper3);
    Array2<double> two;
    Array3<double> three;
    two.redim(c.upper1, c.upper2);
    three.redim(c.upper1, c.upper2, c.upper3);
    two.set(c.upper1, c.upper2, 1.5);
    two.set(1, 1, 2.5);
    three.set(c.upper1, c.upper2, c.upper3, 3.5);
    three.set(1, 2, 1, 4.5);
    const Array2<double> twoCopy = two;
    Array3<double> threeCopy = three;
    // Written after the copy is made, so 9 here and 4.5 in the source show that they share no
    // storage.
    threeCopy.set(1, 2, 1, 9);
    EXPECT_EQ(1.5, twoCopy.get(c.upper1, c.upper2));
    EXPECT_EQ(2.5, two.get(1, 1));
    EXPECT_EQ(0, two.get(1, 2));
    EXPECT_EQ(0, two.get(0, 0));
    EXPECT_EQ(3.5, three.get(c.upper1, c.upper2, c.upper3));
    EXPECT_EQ(4.5, three.get(1, 2, 1));
    EXPECT_EQ(9, threeCopy.get(1, 2, 1));
    EXPECT_EQ(0, three.get(1, 1, 2));
    EXPECT_THROW(two.get(c.upper1, c.upper2 + 1), platform::Failure);
    EXPECT_THROW(three.set(c.upper1 + 1, 1, 1, 1.0), platform::Failure);
    // The bounds stay the same, so redim must clear the values even when the size does not change.
    two.redim(c.upper1, c.upper2);
    three.redim(c.upper1, c.upper2, c.upper3);
    EXPECT_EQ(0, two.get(c.upper1, c.upper2));
    EXPECT_EQ(0, three.get(1, 2, 1));
  }
}

// A row started for j elements and appended to in order holds the values
// appended, zero in the rest of it, in one block or kept apart; a row
// started again holds only what is appended after; more than j fail.
TEST(Workspace, AppendedRowsHoldWhatWasAppended) {
  for (long upper2 : {4L, 40L}) {
    SCOPED_TRACE(upper2);
    Array2<double> two;
    two.redim(3, upper2);
    two.set(2, 1, 9);
    two.startRow(2, 3);
    EXPECT_EQ(0, two.get(2, 1));
    two.append(1.5);
    two.append(2.5);
    EXPECT_EQ(1.5, two.get(2, 1));
    EXPECT_EQ(2.5, two.get(2, 2));
    EXPECT_EQ(0, two.get(2, 3));
    two.append(3.5);
    EXPECT_EQ("Subscript out of range", testing_support::failureOf([&] { two.append(4.5); }));
    EXPECT_EQ(0, two.get(2, 0));
    EXPECT_EQ(0, two.get(2, 4));
    EXPECT_EQ(3.5, two.get(2, 3));
    two.startRow(2, 1);
    two.append(7);
    EXPECT_EQ(7, two.get(2, 1));
    EXPECT_EQ(0, two.get(2, 2));
    EXPECT_EQ("Subscript out of range", testing_support::failureOf([&] { two.startRow(2, upper2 + 1); }));
    two.redim(3, upper2);
    EXPECT_EQ("Subscript out of range", testing_support::failureOf([&] { two.append(1); }));
  }
}

// A row as a span holds what get reads, zero where nothing was set, and
// what is written through it get reads back.
TEST(Workspace, ARowAsASpanReadsAsGetDoes) {
  for (long upper2 : {4L, 40L}) {
    SCOPED_TRACE(upper2);
    Array2<double> two;
    two.redim(3, upper2);
    two.set(3, 2, 2.5);
    const std::span<double> row = two.row(3, 4);
    ASSERT_EQ(5u, row.size());
    EXPECT_EQ((std::vector<double>{0, 0, 2.5, 0, 0}), std::vector<double>(row.begin(), row.end()));
    row[4] = 6.5;
    EXPECT_EQ(6.5, two.get(3, 4));
    EXPECT_EQ(0, two.get(3, 3));
    EXPECT_EQ(0u + 1, two.row(1, 0).size());
    EXPECT_EQ("Subscript out of range", testing_support::failureOf([&] { two.row(3, upper2 + 1); }));
    EXPECT_EQ("Subscript out of range", testing_support::failureOf([&] { two.row(4, 1); }));
  }
}

}  // namespace
}  // namespace tieval
