// The reading rules of a test data file and the walk of its value order.
#include "common/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/failure.h"

namespace common {
namespace {

// Hands out a text in pieces of at most `piece` bytes, so that values
// straddle the reader's buffer.
class StringReader {
 public:
  explicit StringReader(std::string text, std::size_t piece = 1 << 16)
      : text_(std::move(text)), piece_(piece) {}
  ValueReader reader(std::size_t bufferSize = 1 << 16) {
    return ValueReader(
        [this](char* into, std::size_t most) {
          std::size_t n = std::min({most, piece_, text_.size() - at_});
          text_.copy(into, n, at_);
          at_ += n;
          return n;
        },
        bufferSize);
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

std::vector<double> readReals(const std::string& text, int count) {
  StringReader source(text);
  ValueReader reader = source.reader();
  std::vector<double> values;
  for (int n = 0; n < count; ++n) values.push_back(reader.readReal());
  return values;
}

TEST(ValueReader, LinesBlanksAndCommasSeparateValues) {
  const struct {
    const char* name;
    std::string text;
    std::vector<double> values;
  } cases[] = {
      {"CR LF lines", " 180 \r\n 3 \r\n-2.5 \r\n", {180, 3, -2.5}},
      {"LF lines", "180\n3\n", {180, 3}},
      {"blanks and commas", "1 2,3 , 4\r\n5", {1, 2, 3, 4, 5}},
      {"tabs", "\t7\t\t8\r\n", {7, 8}},
      {"not a number reads 0", "abc\r\n5\r\n", {0, 5}},
      {"characters after the number are ignored", "12abc 7\r\n", {12, 7}},
      {"an empty line reads 0", "1\r\n\r\n2\r\n", {1, 0, 2}},
      {"plain exponent forms", " 1D-16 \r\n 1E+07 \r\n", {1e-16, 1e7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.values, readReals(c.text, static_cast<int>(c.values.size())));
  }
}

TEST(ValueReader, CountsRoundHalfToEvenAndFailOutsideTheRange) {
  StringReader source("2.5\r\n3.5\r\n-32768\r\n40000\r\n");
  ValueReader reader = source.reader();
  EXPECT_EQ(2, reader.readInt16());
  EXPECT_EQ(4, reader.readInt16());
  EXPECT_EQ(-32768, reader.readInt16());
  try {
    reader.readInt16();
    FAIL();
  } catch (const platform::Failure& failure) {
    EXPECT_EQ("Overflow", failure.message);
  }
}

TEST(ValueReader, TheEndOfTheFileBeforeAValueIsInputPastEnd) {
  for (std::string text : {"", "1\r\n", "1\r\n  "}) {
    SCOPED_TRACE(text);
    StringReader source(text);
    ValueReader reader = source.reader();
    try {
      for (int n = 0; n < 2; ++n) reader.readReal();
      FAIL();
    } catch (const platform::Failure& failure) {
      EXPECT_EQ("Input past end of file", failure.message);
    }
  }
}

// Supplies counts from a list and records the order of the fields asked for.
class ScriptedSource : public ValueSource {
 public:
  explicit ScriptedSource(std::vector<int> counts) : counts_(std::move(counts)) {}
  std::int16_t count(Field, Position at) override {
    log.push_back("c" + std::to_string(at.i) + std::to_string(at.j));
    return static_cast<std::int16_t>(counts_[next_++]);
  }
  double real(Field, Position at) override {
    log.push_back("r" + std::to_string(at.i) + std::to_string(at.j) + std::to_string(at.s));
    return 0;
  }
  std::vector<std::string> log;

 private:
  std::vector<int> counts_;
  std::size_t next_ = 0;
};

TEST(WalkData, DestructiveOrderWithSkippedLoops) {
  // k = 1, m = 2, cap = 2; two ageing times with 2 and 1 specimens.
  ScriptedSource source({1, 2, 2, 2, 2, 1});
  walkDestructiveData(source);
  EXPECT_EQ((std::vector<std::string>{"c00", "c00", "c00", "r100", "c10", "r110", "c11", "r111",
                                      "r112", "r120", "c12", "r121", "r000"}),
            source.log);
  ScriptedSource empty({0, 5, 5});
  walkDestructiveData(empty);
  EXPECT_EQ((std::vector<std::string>{"c00", "c00", "c00", "r000"}), empty.log);
}

TEST(WalkData, NonDestructiveOrderWithNegativeCounts) {
  // k = 2: the first temperature has 3 specimens, 2 known; the second -1 known.
  ScriptedSource source({2, 3, 3, 2, 3, -1});
  walkNonDestructiveData(source);
  EXPECT_EQ((std::vector<std::string>{"c00", "c00", "r100", "c10", "c10", "r110", "r120", "r200",
                                      "c20", "c20"}),
            source.log);
}

}  // namespace
}  // namespace common
