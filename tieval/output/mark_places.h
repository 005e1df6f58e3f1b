// Marks closer than a twentieth of a point print as one: each is drawn once,
// the first of its series at its place. The ascending order of every series'
// values is found once and shared by the figures that draw them (the SVG and
// the PDF graph and the report the times' order, made for the exports; the
// property pages the specimens' order, kept with the analysis): each
// figure maps the values onto its page in an order that keeps or reverses
// theirs, so that marks at one place lie side by side in that order and the
// filter is one pass, with no set of places per series.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tieval/workspace/workspace.h"

namespace tieval {

// Circles closer than this, in points, print as one.
constexpr double samePlace = 0.05;

struct MarkOrders {
  // Per temperature (from 0): the times j = 1..knownCount(i) in ascending
  // ln(time), equal ones by j; a value that is no number last.
  std::vector<std::vector<std::int32_t>> logTimes;
};

// The orders of every temperature's times; the specimens of a destructive
// test's groups have theirs in ws.specimenOrder.
MarkOrders markOrders(const Workspace& ws);

// The order of temperature i's times alone, as markOrders has it.
std::vector<std::int32_t> logTimeOrder(const Workspace& ws, int i);

// Which marks of a series are drawn: `heights[n]` is the page height of mark
// n + 1 (not finite: never drawn) and `ascending` the marks 1..size in the
// ascending order of the values they show. drawn[n] says whether mark n + 1
// is the first of the series at its place, its height / samePlace rounded:
// heights 10.00, 10.01, 10.04 -> drawn, not drawn, drawn (200, 200, 201).
template <class Index>
void firstAtEachPlace(std::span<const double> heights, std::span<const Index> ascending,
                      std::vector<char>& drawn);

}  // namespace tieval
