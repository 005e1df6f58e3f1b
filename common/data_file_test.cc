// The reading rules of a test data file and the walk of its value order.
#include "common/data_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/failure_of.h"

namespace common {
namespace {

// Hands out a text in pieces of at most `piece` bytes, so that values
// straddle the reader's buffer.
class StringReader {
 public:
  // A piece of 0 would look like the end of the file at the first read, so it must be at least 1.
  explicit StringReader(std::string text, std::size_t piece = 1 << 16)
      : text_(std::move(text)), piece_(piece) {}
  // The reader's byte source holds this object's address and moves its position, so the
  // StringReader must stay alive and in place while the reader is used. A second reader would go
  // on where the first stopped taking bytes.
  ValueReader reader(std::size_t bufferSize = 1 << 16) {
    return ValueReader(
        [this](char* into, std::size_t most) {
          // The smallest of the three limits wins. Once the text is used up the third is 0, which
          // is how a ByteSource reports the end of the file.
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
  // Offset of the first byte not yet handed out; it never passes the end of the text, so the
  // subtraction above cannot wrap around.
  std::size_t at_ = 0;
};

// Reads exactly `count` values from a fresh source and leaves whatever follows them unread.
std::vector<double> readReals(const std::string& text, int count, std::size_t bufferSize = 1 << 16,
                              std::size_t piece = 1 << 16) {
  StringReader source(text, piece);
  ValueReader reader = source.reader(bufferSize);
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
    // The length of the expected list decides how many reads are made.
    EXPECT_EQ(c.values, readReals(c.text, static_cast<int>(c.values.size())));
  }
}

// Values that straddle the buffer, or are longer than it, read as they do
// from one buffer holding the whole file, whatever size the host's reads are.
TEST(ValueReader, EveryBufferSizeReadsTheSameValues) {
  // Longer than every buffer below but the largest, so the digits that matter lie far from the
  // start of the value. In the last case of zeros after the point, the 1 is the 501st decimal,
  // giving 1e-501 times 1e503, or 100: the exponent alone would overflow and has to be combined
  // with the zeros first.
  const std::string zeros(500, '0');
  const struct {
    const char* name;
    std::string text;
    std::vector<double> values;
  } cases[] = {
      {"CR LF lines", " 180 \r\n 3 \r\n-2.5 \r\n 12345.678 \r\n", {180, 3, -2.5, 12345.678}},
      {"blanks, commas and tabs", "1 2,3 , 4\r\n\t5\t,,6", {1, 2, 3, 4, 5, 0, 6}},
      {"exponents and text after the number", " 1D-16 \r\n 1E+07x \r\n12abc 7", {1e-16, 1e7, 12, 7}},
      {"leading zeros", zeros + "200\r\n-" + zeros + "1.5\r\n", {200, -1.5}},
      {"zeros after the point", "0.9" + zeros + "E+4 \r\n." + zeros + "1e503\r\n", {9000, 100}},
      {"a long text that is no number", "x" + zeros + " 5", {0, 5}},
      {"a long text after a number", "7x" + zeros + "\r\n8", {7, 8}},
      {"a NUL byte between values", std::string("1 \0 2\r", 6), {1, 0, 2}},
      {"a lone CR at the end", "1\r", {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int count = static_cast<int>(c.values.size());
    for (std::size_t bufferSize : {3, 4, 7, 64, 1 << 16}) {
      // Pieces of 1 byte make each refill bring a single byte, while the largest piece leaves the
      // buffer's size as the only limit.
      for (std::size_t piece : {1, 5, 1 << 16}) {
        SCOPED_TRACE(std::to_string(bufferSize) + " byte buffer, " + std::to_string(piece) + " byte reads");
        EXPECT_EQ(c.values, readReals(c.text, count, bufferSize, piece));
      }
    }
  }
}

// Each value takes its blanks and its separator with it, and no more: the
// bytes taken after each value are the same whatever the buffer's size (a
// CR whose LF lies beyond the buffer, blanks up to its end).
TEST(ValueReader, EachValueTakesTheSameBytesWithEveryBufferSize) {
  // Each expected number is a running total from the start of the text. In the first case " 180 "
  // with its CR LF is 7 bytes, "-2.5 " with its own is 7 more, giving 14, and " 7" ends at 16. The
  // texts with a NUL byte pass their length, since a plain literal would end at the NUL.
  const struct {
    const char* name;
    std::string text;
    std::vector<std::uint64_t> taken;
  } cases[] = {
      {"CR LF lines", " 180 \r\n-2.5 \r\n 7", {7, 14, 16}},
      {"a lone CR, then an empty line", "1\r2 \r\n\r\n3", {2, 6, 8, 9}},
      {"commas and blanks", "1 , 2,,3  4", {3, 6, 7, 10, 11}},
      {"LF lines with tabs", "5\t\n\t6\n", {3, 6}},
      {"a NUL byte after a value's blank, a CR at the end", std::string("1 \0 2\r", 6), {2, 4, 6}},
      {"a comma, then a lone LF", "3,\n4\r\n", {2, 3, 6}},
      {"a CR, then a NUL byte", std::string("3\r\0", 3), {2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (std::size_t bufferSize : {3, 4, 5, 7, 1 << 16}) {
      for (std::size_t piece : {1, 3, 1 << 16}) {
        SCOPED_TRACE(std::to_string(bufferSize) + " byte buffer, " + std::to_string(piece) + " byte reads");
        StringReader source(c.text, piece);
        ValueReader reader = source.reader(bufferSize);
        std::vector<std::uint64_t> taken;
        for (std::size_t n = 0; n < c.taken.size(); ++n) {
          reader.readReal();
          taken.push_back(reader.taken());
        }
        EXPECT_EQ(c.taken, taken);
      }
    }
  }
}

// Numbers of every length and point position, around 2^53 and 10^22 and
// past them, read as std::from_chars reads them, to the bit, at every buffer
// size: the short ones are computed without it, the rest by it.
TEST(ValueReader, PlainNumbersReadAsFromCharsReadsThem) {
  // The fixed list holds the edges: 9007199254740993 is 2^53 + 1, halfway between two doubles, and
  // goes to the even one, 2^53. 12345678901234567890 is too large for a signed 64-bit integer but
  // fits an unsigned one.
  std::vector<std::string> numbers = {
      "17756.17", "0.1", "0.3", "-0", "-0.0", "5.", ".5", "-.5", "000123", "9007199254740992",
      "9007199254740993", "900719925474099.3", "4503599627370497.5", "1234567890123456789",
      "12345678901234567890", "9999999999999999999", "0.0000000000000000000001",
      "0.00000000000000000000001", "1.7976931348623157", "2.2250738585072014", "1e5", "1E-3",
      "2.5e+2", "0." + std::string(30, '0') + "1",
  };
  // A fixed seed and plain remainders, rather than a library distribution, give the same numbers
  // on every platform, so a failure can be repeated.
  std::mt19937_64 random(2027);
  for (int n = 0; n < 20000; ++n) {
    std::string digits;
    const int length = 1 + static_cast<int>(random() % 24);
    for (int d = 0; d < length; ++d) digits += static_cast<char>('0' + random() % 10);
    // For "123" the draw is 0 to 4: 0 gives ".123", 3 gives "123." and 4 leaves the number without
    // a point.
    const std::size_t point = random() % (digits.size() + 2);  // past the end: no point
    if (point <= digits.size()) digits.insert(point, ".");
    if (digits == ".") digits = "0";
    numbers.push_back((random() % 3 == 0 ? "-" : "") + digits);
  }
  // All numbers go into one text, longer than even the largest buffer, so that they meet the
  // buffer's end at many different offsets.
  std::string text;
  for (const std::string& number : numbers) text += " " + number + " \r\n";
  for (std::size_t bufferSize : {7, 64, 1 << 16}) {
    SCOPED_TRACE(std::to_string(bufferSize) + " byte buffer");
    StringReader source(text);
    ValueReader reader = source.reader(bufferSize);
    for (const std::string& number : numbers) {
      double expected = 0;
      std::from_chars(number.data(), number.data() + number.size(), expected);
      // The bits are compared because == holds -0.0 and 0.0 to be equal, which would hide a lost
      // sign.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(expected), std::bit_cast<std::uint64_t>(reader.readReal()))
          << number;
    }
  }
}

TEST(ValueReader, AByteOrderMarkIsSkippedOnlyAtTheStart) {
  // Kept apart from the text that follows: a hex escape takes in every hex digit after it, so a
  // "1" written straight after \xBF would become part of the escape.
  const std::string mark = "\xEF\xBB\xBF";
  for (std::size_t bufferSize : {3, 4, 1 << 16}) {
    for (std::size_t piece : {1, 2, 1 << 16}) {
      SCOPED_TRACE(std::to_string(bufferSize) + " " + std::to_string(piece));
      // The second mark is ordinary text that is no number, so its line reads 0 even though a 1
      // follows the mark.
      EXPECT_EQ((std::vector<double>{2, 0, 3}), readReals(mark + " 2 \r\n" + mark + "1\r\n3", 3, bufferSize, piece));
      // Two of the mark's three bytes are not a mark: they are kept and read as a value of 0,
      // ended by the blank.
      EXPECT_EQ((std::vector<double>{0, 4}), readReals("\xEF\xBB 4", 2, bufferSize, piece));
    }
  }
  StringReader onlyMark(mark);
  ValueReader reader = onlyMark.reader();
  EXPECT_EQ("Input past end of file", testing_support::failureOf([&] { reader.readReal(); }));
}

TEST(ValueReader, AValueBeyondADoubleIsOverflowAndTakenWithItsSeparator) {
  for (std::size_t bufferSize : {4, 1 << 16}) {
    SCOPED_TRACE(bufferSize);
    // One value overflows through its exponent, the other through its 401 digits, which do not fit
    // the 4 byte buffer. The 5 and the 6 show that a failed read leaves the reader at the next
    // value.
    StringReader source("1e400 , 5\r\n1" + std::string(400, '0') + ",6");
    ValueReader reader = source.reader(bufferSize);
    EXPECT_EQ("Overflow", testing_support::failureOf([&] { reader.readReal(); }));
    EXPECT_EQ(5, reader.readReal());
    EXPECT_EQ("Overflow", testing_support::failureOf([&] { reader.readReal(); }));
    EXPECT_EQ(6, reader.readReal());
  }
}

TEST(ValueReader, CountsRoundHalfToEvenAndFailOutsideTheRange) {
  // 2.5 and 3.5 tell the rounding rules apart: halves to even give 2 and 4, halves upwards would
  // give 3 and 4.
  StringReader source("2.5\r\n3.5\r\n-32768\r\n40000\r\n");
  ValueReader reader = source.reader();
  EXPECT_EQ(2, reader.readInt16());
  EXPECT_EQ(4, reader.readInt16());
  EXPECT_EQ(-32768, reader.readInt16());
  EXPECT_EQ("Overflow", testing_support::failureOf([&] { reader.readInt16(); }));
}

TEST(ValueReader, TheEndOfTheFileBeforeAValueIsInputPastEnd) {
  // Blanks after the last separator do not make a value, unlike an empty line, which reads 0.
  for (std::string text : {"", "1\r\n", "1\r\n  "}) {
    SCOPED_TRACE(text);
    StringReader source(text);
    ValueReader reader = source.reader();
    EXPECT_EQ("Input past end of file", testing_support::failureOf([&] {
                // The empty text fails at the first read, the other two at the second, after their
                // 1.
                for (int n = 0; n < 2; ++n) reader.readReal();
              }));
  }
}

// Supplies counts from a list and records the order of the fields asked for.
class ScriptedSource : public ValueSource {
 public:
  explicit ScriptedSource(std::vector<int> counts) : counts_(std::move(counts)) {}
  // The field is not logged, so k, m and cap all appear as "c00"; only the order and the position
  // are checked.
  std::int16_t count(Field, Position at) override {
    log.push_back("c" + std::to_string(at.i) + std::to_string(at.j));
    // The list needs an entry for every count the walk asks for, including those that drive no
    // loop, because the index is not checked.
    return static_cast<std::int16_t>(counts_[next_++]);
  }
  double real(Field, Position at) override {
    log.push_back("r" + std::to_string(at.i) + std::to_string(at.j) + std::to_string(at.s));
    // The walks ignore the real values, so any number would do.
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
  // With k = 0 the walk still asks for m, cap and the end point; the two 5s start no loop.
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
