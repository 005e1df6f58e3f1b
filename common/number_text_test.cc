// The plain and template forms of numbers, and how items and their separators
// land on a file and on the screen.
#include "common/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/memory_text.h"
#include "platform/raster/screen.h"
#include "tests/failure_of.h"

namespace common {
namespace {

// Rows come back from the screen padded with blanks, so the tests cut the padding before they
// compare. For a row of blanks alone, find_last_not_of gives npos; npos + 1 wraps to 0, and the
// result is the empty string.
std::string trimmed(const std::string& row) { return row.substr(0, row.find_last_not_of(' ') + 1); }

// Runs templateText for its failure alone and hands back the message. The values come as a vector
// so that a table can list them in braces, an empty list included; the vector then converts to the
// span templateText takes.
std::string failureOf(std::string_view format, std::vector<Number> values) {
  return testing_support::failureOf([&] { templateText(format, values); }).message;
}

// ---- Plain form ----

TEST(PlainForm, Int16HasSignPositionDigitsAndOneBlank) {
  // The sign position holds a blank or a minus, so 5 and -5 take the same width of three
  // characters. The two ends of the int16 range are in the table because the magnitude of -32768
  // does not itself fit an int16.
  const struct {
    std::int16_t value;
    const char* text;
  } cases[] = {
      {5, " 5 "}, {-5, "-5 "}, {0, " 0 "}, {-32768, "-32768 "}, {32767, " 32767 "}, {1000, " 1000 "},
  };
  for (const auto& c : cases) {
    // EXPECT_EQ lets the loop run on after a mismatch, so the trace is what tells which row of the
    // table failed.
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.text, plainForm(int16Number(c.value)));
  }
}

// Rounding falls on the fifteenth significant digit: 2/3 ends in 7, and 9.209923938735319, which
// has sixteen digits, loses its last one and becomes 9.20992393873532. A fraction has no zero in
// front of its point, trailing zeros are dropped, and negative zero is written like zero.
TEST(PlainForm, DoubleKeepsFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {9000, " 9000 "},
      {0.5, " .5 "},
      {-12.5, "-12.5 "},
      {1.0 / 3, " .333333333333333 "},
      {2.0 / 3, " .666666666666667 "},
      {273.15, " 273.15 "},
      {1.25E-3, " .00125 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {9.209923938735319, " 9.20992393873532 "},
      {123456789012345, " 123456789012345 "},
      // a carry through all fifteen digits
      {0.9999999999999999, " 1 "},
      {-2.5, "-2.5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.text, plainForm(realNumber(c.value)));
  }
}

// Each limit is tried from both sides. 1E14 needs fifteen places in front of the point and stays
// plain, while 1E15 needs sixteen and takes an exponent. For small values the place of the last
// digit counts, not the size: 1E-15 fits in fifteen places, but the larger 1.5E-15 needs sixteen
// and becomes 1.5D-15.
TEST(PlainForm, DoubleNotationThresholds) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      // the first digit at most 15 places in front of the point
      {999999999999999, " 999999999999999 "},
      {1E14, " 100000000000000 "},
      {1E15, " 1D+15 "},
      {1234567890123456, " 1.23456789012346D+15 "},
      // the last digit at most 15 places behind the point
      {1E-15, " .000000000000001 "},
      {1E-16, " 1D-16 "},
      {1.5E-15, " 1.5D-15 "},
      {-1.5E-14, "-.000000000000015 "},
      // two exponent digits, three from 100 on
      {1E99, " 1D+99 "},
      {1E100, " 1D+100 "},
      {1E-100, " 1D-100 "},
      {-2.5E-300, "-2.5D-300 "},
      {1.7976931348623157E308, " 1.79769313486232D+308 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.text, plainForm(realNumber(c.value)));
  }
}

// The rules for doubles hold with seven digits in place of fifteen, and the exponent letter is E.
// 10000000 would need eight places in front of the point, so it becomes 1E+07; 0.00000015 would
// need eight behind it and becomes 1.5E-07. Rounding to seven digits also hides the binary error
// of 0.1f, which comes out as .1.
TEST(PlainForm, SingleKeepsSevenDigits) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1000000.0f, " 1000000 "},
      {9999999.0f, " 9999999 "},
      {10000000.0f, " 1E+07 "},
      {12345678.0f, " 1.234568E+07 "},
      {-12345678.0f, "-1.234568E+07 "},
      {1.0f / 3, " .3333333 "},
      {0.1f, " .1 "},
      {123.456f, " 123.456 "},
      {0.0000001f, " .0000001 "},
      {0.00000015f, " 1.5E-07 "},
      {1E-8f, " 1E-08 "},
      {0.0f, " 0 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(c.text, plainForm(singleNumber(c.value)));
  }
}

// HUGE_VAL is positive infinity in IEEE arithmetic. It has no digits to write, so a failure is
// expected in place of a text.
TEST(PlainForm, NonFiniteValueIsOverflow) {
  EXPECT_EQ("Overflow", testing_support::failureOf([&] { plainForm(realNumber(HUGE_VAL)); }));
}

// ---- Template fields ----

struct FieldCase {
  // A single field without literal text around it, so the expected text is the output of that
  // field alone.
  const char* format;
  // The kind matters as well as the value, since it picks the exponent letter: 12345678 in "###.#"
  // ends in D+06 as a real and in E+06 as a single.
  Number value;
  const char* text;
};

// Checks a table of single fields. The one-element array gives the span something to refer to,
// because a span does not own its elements and they must live until templateText returns.
void expectFields(const std::vector<FieldCase>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " with " + std::to_string(c.value.value));
    const Number values[] = {c.value};
    EXPECT_EQ(c.text, templateText(c.format, values));
  }
}

// The number stands at the right end of its field: "###.#" is five positions wide, so 5.25 is
// rounded to 5.3 and gets two blanks in front. A minus uses up one of the '#' positions, which is
// why -32768 overflows five of them and just fits six. A field that ends in '.' keeps its point
// without decimals, as in " 13.".
TEST(TemplateField, FillsItsPositions) {
  expectFields({
      {"###.#", realNumber(189.3937), "189.4"},
      {"###.#", realNumber(5.25), "  5.3"},
      {"###.#", realNumber(-5.25), " -5.3"},
      {"###.#", realNumber(0.05), "  0.1"},
      {"###.#", realNumber(0), "  0.0"},
      {"###.#", realNumber(-0.5), " -0.5"},
      {"###.####", realNumber(0.418136), "  0.4181"},
      {"#.####", realNumber(0.210549), "0.2105"},
      {"###", int16Number(5), "  5"},
      {"###", realNumber(200.0000001), "200"},
      {"#######", realNumber(9995.84), "   9996"},
      {"#######", realNumber(4123.6), "   4124"},
      {"###.#", realNumber(189.394), "189.4"},
      {"###.#", realNumber(10.9897), " 11.0"},
      {"###.#", realNumber(999.94), "999.9"},
      {"##.#", realNumber(99.94), "99.9"},
      {"#####", int16Number(-32768), "%-32768"},
      {"######", int16Number(-32768), "-32768"},
      {"###.", realNumber(12.5), " 13."},
  });
}

// The rounding starts from decimal digits, not from the binary value, which would turn 2.675 into
// 2.67. 0.125 is exact in binary and so shows the rule for a true half: it goes away from zero
// with either sign, to 0.13 and -.13.
TEST(TemplateField, RoundsFromTheSixteenDigitForm) {
  expectFields({
      // 2.675 is 2.67499999999999982... in binary, 2.675000000000000 in 16 digits
      {"#.##", realNumber(2.675), "2.68"},
      {"#.##", realNumber(0.125), "0.13"},
      {"#.##", realNumber(-0.125), "-.13"},
      // a carry through all digits adds one in front
      {"###.#", realNumber(99.96), "100.0"},
      {"#.###", realNumber(0.9995), "1.000"},
      // digits wholly beyond the last place round to nothing
      {"#.#", realNumber(0.001), "0.0"},
      {"##.#", realNumber(0.00999), " 0.0"},
      // a first dropped digit of 5 just behind the last place rounds up
      {"#", realNumber(0.5), "1"},
      {"#", realNumber(0.4), "0"},
      {"###", realNumber(0.3), "  0"},
      // a single is widened exactly: 0.1f is 0.100000001490116...
      {"#.#########", singleNumber(0.1f), "0.100000001"},
      // decimals past the sixteen digits are zeros
      {"#.##################", realNumber(1.0 / 3), "0.333333333333333300"},
  });
}

// The zero in front of the point is written when a position is left for it. In "#.####" the one
// position goes to the minus of -0.5, which gives -.5000, while "##.#" has room for the minus and
// the zero. ".##" has no position in front of the point, so its text starts with the point.
TEST(TemplateField, LeadingZeroTakesASparePosition) {
  expectFields({
      {"#.####", realNumber(0.5), "0.5000"},
      {"#.####", realNumber(-0.5), "-.5000"},
      {"##.#", realNumber(-0.5), "-0.5"},
      {".##", realNumber(0.5), ".50"},
      {".##", realNumber(0.004), ".00"},
      // a negative value rounding to zero keeps its sign
      {"###.#", realNumber(-0.04), " -0.0"},
      {"#.####", realNumber(-0.04), "-.0400"},
      {"#.#", realNumber(-0.001), "-.0"},
  });
}

// The overflow is the number of characters beyond the width of the field, without the '%' itself.
// 1234567.0 needs nine characters where "###.#" has five, so it is four over and still written in
// full. A minus counts too: -12345 needs six where "##" has two. The width is judged after
// rounding, so 99.96 overflows "##.#" because it has become 100.0.
TEST(TemplateField, OverflowByUpToFourIsMarked) {
  expectFields({
      {"##.#", realNumber(99.96), "%100.0"},
      {"###", int16Number(1000), "%1000"},
      {"##", int16Number(100), "%100"},
      {"##", int16Number(-10), "%-10"},
      {"###.#", realNumber(1234), "%1234.0"},
      {"###.#", realNumber(999.96), "%1000.0"},
      {"#", realNumber(9.5), "%10"},
      {".##", realNumber(-0.5), "%-.50"},
      // by four: still the number in its needed width
      {"###.#", realNumber(1234567), "%1234567.0"},
      {"###.#", realNumber(-123456), "%-123456.0"},
      {"#", int16Number(12345), "%12345"},
      {"##", realNumber(-12345), "%-12345"},
  });
}

// 12345678.0 needs ten characters where "###.#" has five, one more than the limit allows. The
// mantissa then fills the field, with the first position kept for the sign: a blank or minus, two
// digits and one decimal, so 12.3 with exponent 6. In "#.##" the sign takes the single position in
// front of the point, which leaves .12 and exponent 7.
TEST(TemplateField, OverflowByMoreThanFourTakesExponentForm) {
  expectFields({
      {"###.#", realNumber(12345678), "% 12.3D+06"},
      {"###.#", singleNumber(12345678.0f), "% 12.3E+06"},
      {"###.#", realNumber(-1234567), "%-12.3D+05"},
      // the mantissa carries into a new first digit
      {"###.#", realNumber(99999999), "% 10.0D+07"},
      {"###", realNumber(12345678), "% 12D+06"},
      {"#.##", realNumber(1234567), "% .12D+07"},
      {"###.#", realNumber(1E200), "% 10.0D+199"},
      // a field with one position still shows one mantissa digit
      {"#", int16Number(-12345), "%-1E+04"},
  });
}

// 1E63 has 64 digits and stays plain, with six blanks filling the 70 positions. 1E64 has 65 and
// changes form although the field is wide enough. Its mantissa takes the 69 positions behind the
// sign, a 1 and 68 zeros, which is 1E68, so the exponent must be 64 - 68 = -4.
TEST(TemplateField, MoreThanSixtyFourIntegerDigitsTakeExponentForm) {
  const std::string field(70, '#');
  const Number values64[] = {realNumber(1E63)};
  EXPECT_EQ(std::string(6, ' ') + "1" + std::string(63, '0'), templateText(field, values64));
  const Number values65[] = {realNumber(1E64)};
  EXPECT_EQ("% 1" + std::string(68, '0') + "D-04", templateText(field, values65));
}

// ---- Whole templates ----

TEST(TemplateText, FillsFieldsInOrderBetweenLiteralText) {
  // A comma beside a field is written "_," in these templates and comes out as a plain comma. The
  // one in "(nn, nd)" stands among literal text and comes out the same without the underscore. The
  // '%' in "95%" is literal text as well, unlike the '%' that marks an overflow.
  const struct {
    const char* format;
    // Values go to the fields from left to right, whatever their kinds: with 180 and 4123.6 the
    // first fills "###" and the second is rounded to 4124 and set at the right end of "#######".
    std::vector<Number> values;
    const char* text;
  } cases[] = {
      {"For the values ### and ### of m and n:", {int16Number(5), int16Number(3)},
       "For the values   5 and   3 of m and n:"},
      {"Enter temperature ## ", {int16Number(1)}, "Enter temperature  1 "},
      {"Enter time ##_,###  ", {int16Number(1), int16Number(1)}, "Enter time  1,  1  "},
      {"Enter time ##_,### ", {int16Number(12), int16Number(105)}, "Enter time 12,105 "},
      {"Enter the number of specimens aged for time ##### at temperature ### ",
       {realNumber(500), realNumber(180)},
       "Enter the number of specimens aged for time   500 at temperature 180 "},
      {"Enter the Table value of F995_,###_,#### ", {int16Number(3), int16Number(36)},
       "Enter the Table value of F995,  3,  36 "},
      {"F (nn, nd) ###.### (##_,####)", {realNumber(1.234), int16Number(2), int16Number(36)},
       "F (nn, nd)   1.234 ( 2,  36)"},
      {"Chi-Squared (DF) ###.#### (####)", {realNumber(2.3017), int16Number(3)},
       "Chi-Squared (DF)   2.3017 (   3)"},
      {"Chi-Squared (DF) ###.#### (####)", {realNumber(0.418136), int16Number(2)},
       "Chi-Squared (DF)   0.4181 (   2)"},
      {"Temperature ####_, F (nn_,nd) ###.### (##_,####)",
       {realNumber(180), realNumber(1.5), int16Number(1), int16Number(10)},
       "Temperature  180, F (nn,nd)   1.500 ( 1,  10)"},
      {"The result is TIg = ###.#_, HICg = ###.#", {realNumber(154.26), realNumber(11.73)},
       "The result is TIg = 154.3, HICg =  11.7"},
      {"The result is TI (HIC): ###.# (###.#)", {realNumber(189.394), realNumber(10.9897)},
       "The result is TI (HIC): 189.4 ( 11.0)"},
      {"Lower 95% confidence limit of TI ###.#", {realNumber(142.9)},
       "Lower 95% confidence limit of TI 142.9"},
      {"Lowest ageing temperature ###: longest mean time to endpoint #######",
       {realNumber(180), realNumber(4123.6)},
       "Lowest ageing temperature 180: longest mean time to endpoint    4124"},
      {"Extrapolation = #.####_, F = ##.###: F95_,##_,### = ###.####: accept Y/N?",
       {realNumber(0.25), realNumber(1.5), int16Number(1), int16Number(10), realNumber(4.964603)},
       "Extrapolation = 0.2500, F =  1.500: F95, 1, 10 =   4.9646: accept Y/N?"},
      {"Extrapolation  #.####", {realNumber(0.1234)}, "Extrapolation  0.1234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(c.text, templateText(c.format, c.values));
  }
}

TEST(TemplateText, SpecialCharactersAndLiterals) {
  // In the first case "_.", "_#" and "_." each give their second character, and the last '_' has
  // nothing behind it, so it is written itself. In "a__##" the first underscore makes the second
  // one literal, and the field begins after the pair. In "##.#." the field already has its point,
  // so the second point is text.
  const struct {
    const char* format;
    std::vector<Number> values;
    const char* text;
  } cases[] = {
      // '_' makes the next character literal, '#' and '.' included
      {"No_. ## _#_._", {int16Number(7)}, "No.  7 #._"},
      {"a__##", {int16Number(7)}, "a_ 7"},
      // a '.' not followed by '#' and not behind a field is text
      {"Temp. ##", {int16Number(5)}, "Temp.  5"},
      // a field ends at the first character that cannot continue it
      {"##.#.", {realNumber(1.25)}, " 1.3."},
      // other characters are copied unchanged
      {"100% -=?/:() ##", {int16Number(1)}, "100% -=?/:()  1"},
      {"x.##y", {realNumber(0.5)}, "x.50y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(c.text, templateText(c.format, c.values));
  }
}

// Writing stops at the first field for which no value is left. "a ## b ## c" with three values
// gives "a  1 b  2 c" on the first pass and "a  3 b " on the second, which ends before the second
// field and so without " c". When the values run out exactly at the last field, the text behind it
// is still written, as the closing bracket of "(1)(2)" shows.
TEST(TemplateText, ValuesAndFieldsInDifferentNumbers) {
  const struct {
    const char* format;
    std::vector<Number> values;
    const char* text;
  } cases[] = {
      // values left over start the template again, its literal text included
      {"x=## ", {int16Number(1), int16Number(2), int16Number(3)}, "x= 1 x= 2 x= 3 "},
      {"(#)", {int16Number(1), int16Number(2)}, "(1)(2)"},
      {"a ## b ## c", {int16Number(1), int16Number(2), int16Number(3)}, "a  1 b  2 ca  3 b "},
      // text behind a field that gets no value is not written
      {"For the values ### and ### of m and n:", {int16Number(5)}, "For the values   5 and "},
      {"a ## b", {}, "a "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(c.text, templateText(c.format, c.values));
  }
}

// The failure does not depend on the values: "Full stop." fails with none. An escaped "_#" is a
// literal '#' and does not count as a field. Without this rule a template that uses up no value
// could be started again without end.
TEST(TemplateText, TemplateWithoutFieldIsIllegalFunctionCall) {
  const struct {
    const char* format;
    std::vector<Number> values;
  } cases[] = {
      {"Excessive data dispersion", {realNumber(1)}},
      {"", {realNumber(1)}},
      {"No _# field_._#", {realNumber(1)}},
      {"Full stop.", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ("Illegal function call", failureOf(c.format, c.values));
  }
}

// ---- Separators and line fit ----

TEST(Separator, NextZoneInAFileAlwaysWritesBlanks) {
  // Zones start every 14 columns, at 1, 15, 29 and so on. The next start lies strictly beyond the
  // current column, so column 14 moves by one and column 15 by a whole zone. A file has no right
  // edge: column 79 goes on to 85.
  const struct {
    int startColumn;
    int nextColumn;
  } cases[] = {
      {1, 15}, {11, 15}, {14, 15}, {15, 29}, {28, 29}, {29, 43}, {57, 71}, {70, 71}, {79, 85}, {100, 113},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startColumn);
    platform::MemoryText file;
    // Columns count from 1, so startColumn - 1 characters bring the file to startColumn.
    file.put(std::string(static_cast<std::size_t>(c.startColumn - 1), 'x'));
    // The empty text adds no characters, so any movement comes from the separator.
    printText(file, "", Separator::nextZone);
    EXPECT_EQ(c.nextColumn, file.column());
    EXPECT_EQ(std::string::npos, file.text().find('\n'));
  }
}

// The zone from 57 to 70 is the last that fits on a line of 80 columns; the one at 71 would run to
// 84. From column 57 on, the separator therefore ends the line, and the cursor goes to column 1 of
// row 2.
TEST(Separator, NextZoneOnTheScreenNeedsRoomForAWholeZone) {
  const struct {
    int startColumn;
    int nextRow;
    int nextColumn;
  } cases[] = {
      {1, 1, 15}, {11, 1, 15}, {15, 1, 29}, {43, 1, 57}, {56, 1, 57},
      // zone 71 would end past column 80
      {57, 2, 1}, {70, 2, 1}, {71, 2, 1}, {80, 2, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startColumn);
    platform::Screen screen;
    screen.locate(1, c.startColumn);
    printText(screen, "", Separator::nextZone);
    EXPECT_EQ(c.nextRow, screen.row());
    EXPECT_EQ(c.nextColumn, screen.column());
  }
}

// "Temperature " has 12 characters and " 180 " has 5, which leaves the file at column 18; eleven
// blanks then reach the zone at 29. The trailing blank of a number stays in front of the line end.
TEST(Separator, PlainItemsWithEachSeparator) {
  platform::MemoryText file;
  printText(file, "Temperature ", Separator::none);
  printPlain(file, realNumber(180), Separator::nextZone);
  printPlain(file, realNumber(500), Separator::none);
  printPlain(file, realNumber(1000), Separator::lineEnd);
  printPlain(file, int16Number(-3), Separator::lineEnd);
  // the times start at the third zone, column 29
  EXPECT_EQ("Temperature  180 " + std::string(11, ' ') + " 500  1000 \n-3 \n", file.text());
  // find counts from 0 and columns from 1, hence the + 1. The blank it finds is the sign position
  // of 500, the first character of that item.
  EXPECT_EQ(29, static_cast<int>(file.text().find(" 500")) + 1);
}

// An item fits when its last character lands in column 80 or before. " 123456 " has eight
// characters: from column 73 it ends in 80, from 74 it would end in 81 and moves down.
TEST(LineFit, ScreenItemThatDoesNotFitStartsANewLine) {
  const struct {
    int startColumn;
    const char* text;
    bool newLine;
  } cases[] = {
      {73, " 123456 ", false},  // ends in column 80
      {74, " 123456 ", true},
      {78, "abc", false},
      {78, "abcd", true},
      // at the start of a line nothing is gained by a new line
      {1, "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.startColumn) + " " + c.text);
    platform::Screen screen;
    screen.locate(1, c.startColumn);
    printText(screen, c.text, Separator::none);
    const std::string row1 = screen.rowText(1);
    const std::string row2 = screen.rowText(2);
    if (c.newLine) {
      // The item moves as a whole, so row 1 must stay blank from end to end.
      EXPECT_EQ(std::string(80, ' '), row1);
      EXPECT_EQ(c.text, row2.substr(0, std::string(c.text).size()));
    } else {
      EXPECT_EQ(c.text, row1.substr(static_cast<std::size_t>(c.startColumn - 1),
                                    std::string(c.text).size()));
    }
  }
}

// The blank behind the digits counts although it cannot be seen. From column 76 the digits of "
// 1234 " would end in column 80, but the blank would fall in 81, so the number goes to row 2.
TEST(LineFit, PlainNumberCountsItsTrailingBlank) {
  const struct {
    int startColumn;
    double value;
    int row;  // where the number went
  } cases[] = {
      {75, 1234, 1},  // " 1234 " fills columns 75 to 80
      {76, 1234, 2},
      {77, 0.5, 1},  // " .5 " needs four columns
      {78, 0.5, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.startColumn);
    platform::Screen screen;
    screen.locate(1, c.startColumn);
    printPlain(screen, realNumber(c.value), Separator::none);
    const std::string text = plainForm(realNumber(c.value));
    if (c.row == 1) {
      // In both cases that stay on row 1 the number ends in column 80, so the rest of the row
      // equals its text without padding.
      EXPECT_EQ(text, screen.rowText(1).substr(static_cast<std::size_t>(c.startColumn - 1)));
    } else {
      EXPECT_EQ(text, screen.rowText(2).substr(0, text.size()));
      EXPECT_EQ("", trimmed(screen.rowText(1)));
    }
  }
}

// After 79 characters neither item would fit a screen line, yet in a file both follow on the same
// line.
TEST(LineFit, FilesAreNeverBrokenByWidth) {
  platform::MemoryText file;
  file.put(std::string(79, 'x'));
  printPlain(file, realNumber(123456), Separator::none);
  printText(file, "abc", Separator::none);
  EXPECT_EQ(std::string(79, 'x') + " 123456 abc", file.text());
}

// At column 1 a new line would give no more room, so the text goes out as it is and runs over the
// right edge: 80 characters in row 1 and the other 5 in row 2.
TEST(LineFit, TextLongerThanALineAtColumnOneIsWrittenWhole) {
  platform::Screen screen;
  const std::string text(85, 'y');
  printText(screen, text, Separator::none);
  EXPECT_EQ(std::string(80, 'y'), screen.rowText(1));
  EXPECT_EQ("yyyyy", trimmed(screen.rowText(2)));
}

// The filled template "value   5" has nine characters. Six of them reach from column 75 to 80 and
// the last three go to row 2, which leaves the cursor at column 4. With the line-fit rule the
// whole text would have moved to row 2.
TEST(PrintTemplate, WrittenAsOnePieceWithoutLineFit) {
  platform::Screen screen;
  screen.locate(1, 75);
  printTemplate(screen, "value ###", {int16Number(5)}, Separator::none);
  EXPECT_EQ("value ", screen.rowText(1).substr(74));
  EXPECT_EQ("  5", trimmed(screen.rowText(2)));
  EXPECT_EQ(4, screen.column());
}

// The first template writes 19 characters and leaves the file at column 20, where the second goes
// on. "TI 189.4" has eight characters, so six blanks take it from column 9 to the next zone at 15.
TEST(PrintTemplate, FinalSeparator) {
  platform::MemoryText file;
  printTemplate(file, "Enter time ##_,###  ", {int16Number(1), int16Number(1)}, Separator::none);
  EXPECT_EQ(20, file.column());
  printTemplate(file, "For the values ### and ### of m and n:", {int16Number(5), int16Number(3)},
                Separator::lineEnd);
  printTemplate(file, "TI ###.#", {realNumber(189.394)}, Separator::nextZone);
  EXPECT_EQ("Enter time  1,  1  For the values   5 and   3 of m and n:\nTI 189.4" +
                std::string(6, ' '),
            file.text());
  EXPECT_EQ(15, file.column());
}

TEST(PrintTemplate, ReportLinesOnTheScreen) {
  platform::Screen screen;
  printTemplate(screen, "The result is TIg = ###.#_, HICg = ###.#",
                {realNumber(154.26), realNumber(11.73)}, Separator::lineEnd);
  // An empty text with a line end makes the blank row 2.
  printText(screen, "", Separator::lineEnd);
  printTemplate(screen, "Lower 95% confidence limit of TI ###.#", {realNumber(142.9)},
                Separator::lineEnd);
  printTemplate(screen, "Chi-Squared (DF) ###.#### (####)", {realNumber(2.3017), int16Number(3)},
                Separator::lineEnd);
  printTemplate(screen, "F (nn, nd) ###.### (##_,####)",
                {realNumber(1.234), int16Number(2), int16Number(36)}, Separator::lineEnd);
  printTemplate(screen, "Lowest ageing temperature ###: longest mean time to endpoint #######",
                {realNumber(180), realNumber(4123.6)}, Separator::lineEnd);
  const char* expected[] = {
      "The result is TIg = 154.3, HICg =  11.7",
      "",
      "Lower 95% confidence limit of TI 142.9",
      "Chi-Squared (DF)   2.3017 (   3)",
      "F (nn, nd)   1.234 ( 2,  36)",
      "Lowest ageing temperature 180: longest mean time to endpoint    4124",
  };
  for (int row = 1; row <= 6; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(expected[row - 1], trimmed(screen.rowText(row)));
  }
  // Six line ends, the one of the empty text included, leave the cursor in row 7.
  EXPECT_EQ(7, screen.row());
}

}  // namespace
}  // namespace common
