// The two text forms of numbers: the plain form (files, labels, lists) and the
// template form ("Lower 95% confidence limit of TI ###.#"), and writing them
// to a channel with their separators.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "platform/text_channel.h"

namespace common {

enum class NumberKind { int16, single, real };

// A value with the kind it is written as; `value` holds an int16 or a single exactly.
struct Number {
  NumberKind kind;
  double value;
};
inline Number int16Number(std::int16_t v) { return {NumberKind::int16, static_cast<double>(v)}; }
inline Number singleNumber(float v) { return {NumberKind::single, static_cast<double>(v)}; }
inline Number realNumber(double v) { return {NumberKind::real, v}; }

// The plain form with its sign position and trailing blank:
// int16 5 -> " 5 ", -32768 -> "-32768 "; double 0.5 -> " .5 ", 1E-16 -> " 1D-16 ",
// 123456789012345 -> " 123456789012345 "; single 12345678 -> " 1.234568E+07 ".
std::string plainForm(Number number);

// The template filled with the values, without a separator:
// "###.#" with 189.3937 -> "189.4"; "##.#" with 99.96 -> "%100.0";
// "For the values ### and ### of m and n:" with 5 and 3 ->
// "For the values   5 and   3 of m and n:". A template without a field is
// "Illegal function call".
std::string templateText(std::string_view format, std::span<const Number> values);

enum class Separator { none, nextZone, lineEnd };

// A plain number; on the screen it first starts a new line when it does not
// fit the rest of the current one.
void printPlain(platform::TextChannel& out, Number number, Separator separator);
// A text written unchanged, with the same line-fit rule as a plain number.
void printText(platform::TextChannel& out, std::string_view text, Separator separator);
// A template statement, written as one piece.
void printTemplate(platform::TextChannel& out, std::string_view format,
                   std::initializer_list<Number> values, Separator separator);

}  // namespace common
