// The workspace: provisional bounds, zero filling and lazily stored arrays.
#include "tieval/workspace/workspace.h"

#include <gtest/gtest.h>

#include "tests/failure_of.h"

namespace tieval {
namespace {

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
  EXPECT_THROW(ws.knownCount(2), platform::Failure);
  EXPECT_THROW(ws.propertyValue.get(0, 0, 2), platform::Failure);
}

TEST(Workspace, HugeBoundsStoreOnlyWhatIsSet) {
  Workspace ws;
  ws.propertyValue.redim(32767, 32767, 32767);
  ws.logTime.redim(32767, 32767L * 32767L);
  ws.propertyValue.set(32767, 32767, 32767, 2.5);
  ws.logTime.set(1, 10, 1.5);
  EXPECT_EQ(2.5, ws.propertyValue.get(32767, 32767, 32767));
  EXPECT_EQ(0, ws.propertyValue.get(1, 2, 3));
  EXPECT_EQ(1.5, ws.logTime.get(1, 10));
}

}  // namespace
}  // namespace tieval
