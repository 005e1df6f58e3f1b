// The destructive reduction: groups in ascending ageing time, the selection
// dialogue with its refusals and preset answers, the times to end point of
// the chosen groups, the flags 6 to 8, and the failures.
#include "tieval/destructive/destructive_reduction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/terminal/stream_frontend.h"
#include "tieval/input/data_loading.h"
#include "tieval/statistics/exact_f995.h"
#include "tieval/statistics/quantiles.h"
#include "tests/failure_of.h"

namespace tieval {
namespace {

using F = ResultFlag;

// One ageing time and the property values of its specimens.
struct TestAgeing {
  double hours;
  std::vector<double> values;
};
struct TestTemperature {
  double celsius;
  std::vector<TestAgeing> groups;
};

// The workspace as loading a destructive file and the driver leave it.
Workspace destructiveWorkspace(const std::vector<TestTemperature>& temperatures, double endPoint) {
  Workspace ws;
  const auto k = static_cast<std::int16_t>(temperatures.size());
  long m = 1, cap = 1;
  for (const TestTemperature& t : temperatures) {
    m = std::max(m, static_cast<long>(t.groups.size()));
    for (const TestAgeing& a : t.groups) cap = std::max(cap, static_cast<long>(a.values.size()));
  }
  ws.groupCount = k;
  ws.maxPerTemperature = static_cast<std::int16_t>(m);
  ws.endPointValue = endPoint;
  ws.temperatureC.redim(k);
  ws.invTemp.redim(k);
  ws.ageingTimeCount.redim(k);
  ws.knownCount.redim(k);
  ws.specimenCount.redim(k);
  ws.selectionRecord.redim(k);
  ws.ageTime.redim(k, m);
  ws.specimensAged.redim(k, m);
  ws.propertyValue.redim(k, m, cap);
  ws.logTime.redim(k, cap * m);
  for (long i = 1; i <= k; ++i) {
    const TestTemperature& t = temperatures[static_cast<std::size_t>(i - 1)];
    ws.temperatureC(i) = t.celsius;
    ws.invTemp(i) = 1 / (t.celsius + 273.15);
    ws.ageingTimeCount(i) = static_cast<std::int16_t>(t.groups.size());
    for (long j = 1; j <= ws.ageingTimeCount(i); ++j) {
      const TestAgeing& a = t.groups[static_cast<std::size_t>(j - 1)];
      ws.ageTime.set(i, j, a.hours);
      ws.specimensAged.set(i, j, static_cast<std::int16_t>(a.values.size()));
      for (long s = 1; s <= ws.specimensAged.get(i, j); ++s) {
        ws.propertyValue.set(i, j, s, a.values[static_cast<std::size_t>(s - 1)]);
      }
    }
  }
  return ws;
}

// The answers of one attempt: first group, number of groups, table value, key.
std::string attempt(int first, int groups, const std::string& table, char key) {
  return std::to_string(first) + "\n" + std::to_string(groups) + "\n" + table + "\n" + key + "\n";
}
// A choice that is refused: only the two numbers are asked.
std::string refused(int first, int groups) {
  return std::to_string(first) + "\n" + std::to_string(groups) + "\n";
}

std::vector<double> logTimes(const Workspace& ws, long i) {
  std::vector<double> y;
  for (long j = 1; j <= ws.knownCount(i); ++j) y.push_back(ws.logTime.get(i, j));
  return y;
}

void expectCloseAll(const std::vector<double>& expected, const std::vector<double>& actual) {
  ASSERT_EQ(expected.size(), actual.size());
  for (std::size_t j = 0; j < expected.size(); ++j) {
    EXPECT_NEAR(expected[j], actual[j], 1e-12 * std::fabs(expected[j])) << "position " << j + 1;
  }
}

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Four ageing times, means 100, 88, 76.75 and 63 falling on a nearly straight
// line in ln(hours). With the end point 70, groups 1 to 3 need extrapolation
// and groups 1 to 4 do not; F stays small either way.
const TestTemperature linear = {180,
                                {{500, {98, 101, 99, 102}},
                                 {1000, {90, 86, 88, 87, 89}},
                                 {2000, {75, 79, 77, 76}},
                                 {4000, {60, 66, 63}}}};
// Three ageing times bent sharply (means 100, 95, 60): F far above F95(9, 1);
// the end point 70 lies among the means.
const TestTemperature bent = {200,
                              {{500, {99, 101, 100, 100}},
                               {1000, {94, 96, 95, 95}},
                               {2000, {59, 61, 60, 60}}}};
// As bent, but all means above 70 (100, 97, 75): extrapolation as well.
const TestTemperature bentAbove = {220,
                                   {{500, {99, 101, 100, 100}},
                                    {1000, {96, 98, 97, 97}},
                                    {2000, {74, 76, 75, 75}}}};

// ---------------------------------------------------------------- ordering

class FileReductionTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::setStartDirectory(TESTDATA); }
  void TearDown() override { platform::setStartDirectory(std::filesystem::current_path()); }
  Workspace loaded(const std::string& name) {
    Workspace ws;
    ws.dataFileName = "c:\\.\\" + name;
    loadDestructiveData(ws);
    return ws;
  }
};

// ln(time to end point) of the specimens of the four groups of the ordering
// files, in ascending ageing time, fitted over all four: worked out from the
// group sums in exact fractions of the doubles ln(500) .. ln(4000).
const std::vector<double> fourGroupLogTimes = {
    7.80948841665503, 7.9803684507514,  7.86644842802049, 8.03732846211686,  // 500 h
    8.04695550629131, 7.81911546082947, 7.93303548356039, 7.87607547219493,
    7.98999549492585,                                                        // 1000 h
    7.88570251636938, 8.11354256183121, 7.99962253910029, 7.94266252773483,  // 2000 h
    7.72444952644744, 8.06620959464019, 7.89532956054382,                    // 4000 h
};

TEST_F(FileReductionTest, GroupsInAscendingAgeingTime) {
  // The same four groups written in three orders.
  for (const char* name : {"ascending_times.dat", "descending_times.dat", "mixed_times.dat"}) {
    SCOPED_TRACE(name);
    Workspace ws = loaded(name);
    const double firstFileTime = ws.ageTime.get(1, 1);
    platform::MemoryConsole mc(attempt(1, 4, "8.51", 'Y'));
    destructiveReduction(ws, mc.console());
    expectCloseAll(fourGroupLogTimes, logTimes(ws, 1));
    EXPECT_EQ(16, ws.knownCount(1));
    EXPECT_EQ(16, ws.specimenCount(1));
    EXPECT_EQ(firstFileTime, ws.ageTime.get(1, 1));  // the raw data keep the file order
    const SelectionRecord& r = ws.selectionRecord(1);
    EXPECT_EQ(1, r.firstGroup);
    EXPECT_EQ(4, r.groupsIncluded);
    EXPECT_NEAR(0.608721849815470, r.selectionF, 1e-12);  // 8082/13277
    EXPECT_EQ(2, r.selectionDfNum);
    EXPECT_EQ(12, r.selectionDfDen);
    EXPECT_EQ(8.51, r.tableF995);
    EXPECT_NEAR(-7.0 / 37, r.extrapolation, 1e-14);
  }
}

TEST_F(FileReductionTest, EqualTimesFollowTheSelectionSort) {
  // Groups A (5 h: 60, 62), B (5 h: 50, 52, 54) and C (3 h: 80, 82, 84, 86),
  // all three fitted. Written A, B, C they become C, B, A: the exchange of C
  // with A moves A behind B. Written C, A, B nothing is exchanged.
  const std::vector<double> c = {1.56469406217723, 1.60198060405795, 1.63926714593868,
                                 1.67655368781941};
  const std::vector<double> a = {1.70265426713592, 1.73994080901665};
  const std::vector<double> b = {1.51622155773228, 1.55350809961301, 1.59079464149374};
  auto joined = [](std::vector<std::vector<double>> parts) {
    std::vector<double> all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  const struct { const char* name; std::vector<double> expected; } cases[] = {
      {"equal_times_5_5_3.dat", joined({c, b, a})},
      {"equal_times_3_5_5.dat", joined({c, a, b})},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(t.name);
    Workspace ws = loaded(t.name);
    platform::MemoryConsole mc(attempt(1, 3, "18.63", 'Y'));
    destructiveReduction(ws, mc.console());
    expectCloseAll(t.expected, logTimes(ws, 1));
    EXPECT_NEAR(19.44, ws.selectionRecord(1).selectionF, 1e-11 * 19.44);
  }
}

// ------------------------------------------------------- times to end point

TEST(DestructiveReduction, OnlyTheChosenGroupsGiveTimes) {
  // Groups 2 to 4 of the linear temperature; worked out in exact fractions.
  const std::vector<double> expected = {
      8.02651914935959, 7.8027663752841,  7.91464276232185, 7.85870456880297, 7.97058095584072,
      7.88059342713645, 8.10434620121194, 7.99246981417419, 7.93653162065532,
      7.7346677049133,  8.07029686602654, 7.90248228546992};
  Workspace ws = destructiveWorkspace({linear}, 70);
  platform::MemoryConsole mc(attempt(2, 3, "13.61", 'Y'));
  destructiveReduction(ws, mc.console());
  expectCloseAll(expected, logTimes(ws, 1));
  EXPECT_EQ(12, ws.knownCount(1));
  EXPECT_EQ(12, ws.specimenCount(1));
  EXPECT_EQ(0, ws.logTime.get(1, 13));
  const SelectionRecord& r = ws.selectionRecord(1);
  EXPECT_EQ(2, r.firstGroup);
  EXPECT_EQ(3, r.groupsIncluded);
  EXPECT_NEAR(0.998225377107365, r.selectionF, 1e-12);  // 1125/1127
  EXPECT_EQ(1, r.selectionDfNum);
  EXPECT_EQ(9, r.selectionDfDen);
  EXPECT_EQ(13.61, r.tableF995);
  EXPECT_NEAR(-0.28, r.extrapolation, 1e-14);
}

TEST(DestructiveReduction, EveryTemperatureInTurn) {
  Workspace ws = destructiveWorkspace({linear, bent, linear}, 70);
  platform::MemoryConsole mc(attempt(1, 4, "8.51", 'Y') + attempt(1, 3, "1e6", 'Y') +
                             attempt(2, 3, "13.61", 'Y'));
  destructiveReduction(ws, mc.console());
  EXPECT_EQ(16, ws.knownCount(1));
  EXPECT_EQ(12, ws.knownCount(2));
  EXPECT_EQ(12, ws.knownCount(3));
  EXPECT_EQ(4, ws.selectionRecord(1).groupsIncluded);
  EXPECT_EQ(1e6, ws.selectionRecord(2).tableF995);
  EXPECT_EQ(2, ws.selectionRecord(3).firstGroup);
  EXPECT_EQ("Temperature  180 \nEnter", mc.transcript().substr(0, 23));
  EXPECT_EQ(1, count(mc.transcript(), "Temperature  200 \n"));
  EXPECT_EQ(2, count(mc.transcript(), "Temperature  180 \n"));
  EXPECT_EQ("", mc.unread());
}

// ----------------------------------------------------------------- flags

TEST(DestructiveReduction, FlagsAtOneTemperatureAtLeast) {
  const TestTemperature& L = linear;
  const struct {
    const char* name;
    std::vector<TestTemperature> temperatures;
    std::string answers;
    bool extrapolated, aboveF95, aboveTable;  // flags 6, 7 and 8
  } cases[] = {
      {"none", {L, L, L},
       attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y'),
       false, false, false},
      {"6 at the first temperature", {L, L, L},
       attempt(1, 3, "100", 'Y') + attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y'),
       true, false, false},
      {"6 at the last temperature", {L, L, L},
       attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y') + attempt(1, 3, "100", 'Y'),
       true, false, false},
      {"7 alone", {L, bent, L},
       attempt(1, 4, "100", 'Y') + attempt(1, 3, "1e6", 'Y') + attempt(1, 4, "100", 'Y'),
       false, true, false},
      {"8 alone", {L, L, L},
       attempt(1, 4, ".001", 'Y') + attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y'),
       false, false, true},
      {"7 and 8", {L, bent, L},
       attempt(1, 4, "100", 'Y') + attempt(1, 3, "1", 'Y') + attempt(1, 4, "100", 'Y'),
       false, true, true},
      {"6, 7 and 8 at the first temperature", {bentAbove, L, L},
       attempt(1, 3, "1", 'Y') + attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y'),
       true, true, true},
      {"6, 7 and 8 at three temperatures", {L, bent, L},
       attempt(1, 3, "100", 'Y') + attempt(1, 3, "1e6", 'Y') + attempt(1, 4, ".001", 'Y'),
       true, true, true},
      {"a rejected attempt leaves no flag", {L, L, L},
       attempt(1, 3, ".001", 'N') + attempt(1, 4, "100", 'Y') + attempt(1, 4, "100", 'Y') +
           attempt(1, 4, "100", 'Y'),
       false, false, false},
  };
  auto flag = [](bool set) { return set ? flagTrue : flagFalse; };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws = destructiveWorkspace(c.temperatures, 70);
    platform::MemoryConsole mc(c.answers);
    destructiveReduction(ws, mc.console());
    EXPECT_EQ(flag(c.extrapolated), flagOf(ws, F::extrapolated));
    EXPECT_EQ(flag(c.aboveF95), flagOf(ws, F::selectionDepartsAt95));
    EXPECT_EQ(flag(c.aboveTable), flagOf(ws, F::selectionDepartsAt995));
    for (long f : {1, 2, 3, 4, 5, 9}) EXPECT_EQ(flagFalse, ws.resultFlag(f)) << "flag " << f;
    EXPECT_EQ("", mc.unread());
  }
}

TEST(DestructiveReduction, FlagsAreNeverClearedHere) {
  Workspace ws = destructiveWorkspace({linear}, 70);
  for (long f = 6; f <= 8; ++f) ws.resultFlag(f) = flagTrue;
  platform::MemoryConsole mc(attempt(1, 4, "100", 'Y'));
  destructiveReduction(ws, mc.console());
  for (long f = 6; f <= 8; ++f) EXPECT_EQ(flagTrue, ws.resultFlag(f)) << "flag " << f;
}

// Three groups of 7, 7 and 6 specimens around 0 whose F for groups 1 to 3 is
// exactly the 95% F value for (1, 17) when the first specimen of the middle group has
// the value below (found by stepping it one double at a time); one double
// lower, F lies just above.
const double specimenForF95 = 0.52096660749260593;
TestTemperature aroundF95(double special) {
  return {180,
          {{250, {1.3, 0.7, 1.1, 0.9, 1.2, 0.8, 1.0}},
           {500, {special, -0.07903, 0.32097, 0.12097, 0.42097, 0.02097, 0.22097}},
           {1000, {-0.7, -1.3, -0.9, -1.1, -0.8, -1.2}}}};
}

TEST(DestructiveReduction, EqualityWithF95SetsNoFlag) {
  const double f95 = approxF95({.numerator = 1, .denominator = 17});
  const struct { double special; bool above; } cases[] = {
      {specimenForF95, false},
      {std::nextafter(specimenForF95, -1.0), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.special);
    Workspace ws = destructiveWorkspace({aroundF95(c.special)}, 0);
    platform::MemoryConsole mc(attempt(1, 3, "1e6", 'Y'));
    destructiveReduction(ws, mc.console());
    const SelectionRecord& r = ws.selectionRecord(1);
    ASSERT_EQ(17, r.selectionDfDen);
    EXPECT_EQ(f95, r.selectionF95);  // kept with the selection for the outputs
    if (c.above) {
      ASSERT_GT(r.selectionF, f95);
    } else {
      ASSERT_EQ(f95, r.selectionF);
    }
    EXPECT_EQ(c.above ? flagTrue : flagFalse, flagOf(ws, F::selectionDepartsAt95));
    EXPECT_EQ(flagFalse, flagOf(ws, F::selectionDepartsAt995));
  }
}

TEST(DestructiveReduction, EqualityWithTheTableValueSetsNoFlag) {
  // A first run gives F; typing F itself as the table value is no excess,
  // typing the double just below it is.
  Workspace first = destructiveWorkspace({linear}, 70);
  platform::MemoryConsole mc(attempt(1, 4, "100", 'Y'));
  destructiveReduction(first, mc.console());
  const double f = first.selectionRecord(1).selectionF;
  const struct { double table; bool above; } cases[] = {
      {f, false},
      {std::nextafter(f, 0.0), true},
      {std::nextafter(f, 1.0), false},
  };
  for (const auto& c : cases) {
    std::ostringstream typed;
    typed << std::setprecision(17) << c.table;
    SCOPED_TRACE(typed.str());
    Workspace ws = destructiveWorkspace({linear}, 70);
    platform::MemoryConsole again(attempt(1, 4, typed.str(), 'Y'));
    destructiveReduction(ws, again.console());
    ASSERT_EQ(c.table, ws.selectionRecord(1).tableF995);
    ASSERT_EQ(f, ws.selectionRecord(1).selectionF);
    EXPECT_EQ(c.above ? flagTrue : flagFalse, flagOf(ws, F::selectionDepartsAt995));
  }
}

TEST(DestructiveReduction, ZeroExtrapolationIsNoExtrapolation) {
  // The end point equal to the smallest chosen mean, 76.75: the short line.
  Workspace ws = destructiveWorkspace({linear}, 76.75);
  platform::MemoryConsole mc(attempt(1, 3, "12.83", 'Y'));
  destructiveReduction(ws, mc.console());
  EXPECT_EQ(0, ws.selectionRecord(1).extrapolation);
  EXPECT_EQ(flagFalse, flagOf(ws, F::extrapolated));
  EXPECT_EQ(0, count(mc.transcript(), "Extrapolation"));
  EXPECT_EQ(1, count(mc.transcript(), "\nF =  0.151: F95, 1, 10 =   4.9179: accept Y/N?"));
}

// --------------------------------------------------------------- dialogue

// Answers from a list; at every read it keeps what the screen shows, so that
// a test can look at the plot while the dialogue waits.
class RecordingFrontend : public platform::Frontend {
 public:
  struct View {
    std::vector<std::uint8_t> pixels;
    std::vector<std::string> rows;
    bool line;  // waiting for a line answer, not a key
  };
  explicit RecordingFrontend(std::vector<std::string> answers) : answers_(std::move(answers)) {}
  std::optional<std::string> readLine(platform::Screen& screen) override {
    record(screen, true);
    if (next_ == answers_.size()) return std::nullopt;
    screen.put(answers_[next_]);
    return answers_[next_++];
  }
  std::optional<int> readKey(platform::Screen& screen) override {
    record(screen, false);
    if (next_ == answers_.size()) return std::nullopt;
    return static_cast<unsigned char>(answers_[next_++].at(0));
  }
  void present(const platform::Screen&) override {}
  const std::vector<View>& views() const { return views_; }

 private:
  void record(const platform::Screen& screen, bool line) {
    const auto pixels = screen.graphics().pixels();
    View v{{pixels.begin(), pixels.end()}, {}, line};
    for (int r = 1; r <= screen.rows(); ++r) v.rows.push_back(screen.rowText(r));
    views_.push_back(std::move(v));
  }
  std::vector<std::string> answers_;
  std::size_t next_ = 0;
  std::vector<View> views_;
};

// A whole screen row: the text and blanks to column 80.
std::string row(const std::string& text) { return text + std::string(80 - text.size(), ' '); }

TEST(DestructiveReduction, RejectedLineIsErased) {
  // EGA: the plot is drawn in colour 7, the fitted line in 15, so the line's
  // pixels are those of colour 15.
  Workspace ws = destructiveWorkspace({linear}, 70);
  platform::Screen screen(platform::Adapter::ega);
  RecordingFrontend frontend({"1", "3", "12.83", "n", "2", "3", "13.61", "Y"});
  platform::Console console(screen, frontend);
  destructiveReduction(ws, console);
  const auto& views = frontend.views();
  ASSERT_EQ(8u, views.size());
  const auto& before = views[0].pixels;  // the plot, the first group asked
  const auto& drawn = views[3].pixels;   // the key awaited
  const auto& after = views[4].pixels;   // the first group asked again
  int linePixels = 0, plotPixelsErased = 0;
  for (std::size_t p = 0; p < before.size(); ++p) {
    if (drawn[p] == 15) {
      ++linePixels;
      if (before[p] != 0) ++plotPixelsErased;
      EXPECT_EQ(0, after[p]) << "line pixel " << p % 640 << ", " << p / 640;
    } else {
      EXPECT_EQ(before[p], drawn[p]) << "pixel " << p % 640 << ", " << p / 640;
      EXPECT_EQ(before[p], after[p]) << "pixel " << p % 640 << ", " << p / 640;
    }
  }
  EXPECT_GT(linePixels, 500);       // it crosses the viewport
  EXPECT_GT(plotPixelsErased, 0);   // over circles and the end-point line
  // The second attempt starts in a cleared text window under the temperature line.
  EXPECT_EQ(row("Temperature  180"), views[4].rows[20 - 1]);
  EXPECT_EQ(row("Enter the first property set for selection"), views[4].rows[21 - 1]);
  for (int r = 22; r <= 25; ++r) EXPECT_EQ(row(""), views[4].rows[r - 1]) << "row " << r;
  // Only the accepted attempt is recorded.
  EXPECT_EQ(2, ws.selectionRecord(1).firstGroup);
  EXPECT_EQ(13.61, ws.selectionRecord(1).tableF995);
  EXPECT_EQ(12, ws.knownCount(1));
  EXPECT_EQ(flagFalse, flagOf(ws, F::extrapolated));  // the rejected attempt extrapolated
}

TEST(DestructiveReduction, ChoicesThatCannotBeFittedAreAskedAgain) {
  const struct { const char* name; std::string first, groups; } cases[] = {
      {"first group 0", "0", "3"},
      {"first group negative", "-1", "4"},
      {"beyond the last group", "2", "4"},
      {"starting beyond the last group", "5", "3"},
      {"two groups", "1", "2"},
      {"no groups", "1", "0"},
      {"negative count", "3", "-2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws = destructiveWorkspace({linear}, 70);
    platform::Screen screen(platform::Adapter::vga);
    RecordingFrontend frontend({c.first, c.groups, "2", "3", "13.61", "Y"});
    platform::Console console(screen, frontend);
    destructiveReduction(ws, console);
    const auto& views = frontend.views();
    ASSERT_EQ(6u, views.size());
    // Asked again at once: the message heads the cleared window, the plot is
    // as it was.
    const auto& again = views[2];
    EXPECT_TRUE(again.line);
    EXPECT_EQ(row("Temperature  180"), again.rows[23]);
    EXPECT_EQ(row("Choose 3 or more groups from 1 to 4"), again.rows[24]);
    EXPECT_EQ(row("Enter the first property set for selection"), again.rows[25]);
    EXPECT_EQ(row(""), again.rows[26]);
    EXPECT_EQ(views[0].pixels, again.pixels);
    EXPECT_EQ(2, ws.selectionRecord(1).firstGroup);
    EXPECT_EQ(3, ws.selectionRecord(1).groupsIncluded);
    EXPECT_EQ(12, ws.knownCount(1));
  }
}

TEST(DestructiveReduction, RefusalMessageNamesTheGroups) {
  // Six groups; the message stays while a valid choice is made and goes with
  // the next cleared window.
  TestTemperature six = linear;
  six.groups.push_back({8000, {52, 50, 51}});
  six.groups.push_back({250, {100, 102, 101}});
  Workspace ws = destructiveWorkspace({six}, 70);
  platform::MemoryConsole mc(refused(6, 3) + refused(1, 7) + attempt(1, 3, "12", 'N') +
                             attempt(2, 4, "8.5", 'Y'));
  destructiveReduction(ws, mc.console());
  const std::string t = mc.transcript();
  EXPECT_EQ(2, count(t, "Choose 3 or more groups from 1 to 6\n"));
  EXPECT_EQ(2, count(t, "Enter the Table value of F995,"));
  EXPECT_EQ(4, count(t, "Enter the first property set for selection "));
  EXPECT_EQ(2, ws.selectionRecord(1).firstGroup);
  EXPECT_EQ(4, ws.selectionRecord(1).groupsIncluded);
}

TEST(DestructiveReduction, DialogueText) {
  // Groups of 7, 7, 6 and 5 specimens, means 100, 91, 81.5 and 70; the end
  // point 75 lies below the first three means. Worked out in exact fractions:
  // groups 1 to 3 give F = 0.0656370656, extrapolation 13/37 = 0.3513513514;
  // groups 1 to 4 give F = 1.2458228704; F95 is 4.4868646790 for (1, 17) and
  // 3.3699261575 for (2, 21).
  const TestTemperature dialogue = {
      180,
      {{250, {100, 98, 101, 99, 102, 97, 103}},
       {500, {92, 90, 91, 89, 93, 88, 94}},
       {1000, {80, 83, 81, 82, 79, 84}},
       {2000, {70, 72, 68, 71, 69}}}};
  Workspace ws = destructiveWorkspace({dialogue}, 75);
  platform::MemoryConsole mc(refused(0, 3) + attempt(1, 3, "10.38", 'x') + "N\n" +
                             attempt(1, 4, "6.89", 'y'));
  destructiveReduction(ws, mc.console());
  const std::string expected =
      "Temperature  180 \n"
      "Enter the first property set for selection 0\n"
      "How many groups to be included?            3\n"
      "Choose 3 or more groups from 1 to 4\n"
      "Enter the first property set for selection 1\n"
      "How many groups to be included?            3\n"
      "Enter the Table value of F995,  1,  17     10.38\n"
      "Extrapolation = 0.3514, F =  0.066: F95, 1, 17 =   4.4869: accept Y/N?\n"
      "Enter the first property set for selection 1\n"
      "How many groups to be included?            4\n"
      "Enter the Table value of F995,  2,  21     6.89\n"
      "F =  1.246: F95, 2, 21 =   3.3699: accept Y/N?";
  // Both prompts are 43 characters long, so the answers line up.
  EXPECT_EQ(expected, mc.transcript());
  // The degrees of freedom shown are those recorded.
  const SelectionRecord& r = ws.selectionRecord(1);
  EXPECT_EQ(2, r.selectionDfNum);
  EXPECT_EQ(21, r.selectionDfDen);
  EXPECT_EQ(ws.knownCount(1) - 4, r.selectionDfDen);
  EXPECT_EQ(6.89, r.tableF995);
}

// Groups of 7, 7, 6 and 5 specimens whose means fall on a nearly straight line.
const TestTemperature presetFixture = {
    180,
    {{250, {100, 98, 101, 99, 102, 97, 103}},
     {500, {92, 90, 91, 89, 93, 88, 94}},
     {1000, {80, 83, 81, 82, 79, 84}},
     {2000, {70, 72, 68, 71, 69}}}};

TEST(DestructiveReduction, PresetAnswersAreShownAsIfTypedAndGiveTheTypedResult) {
  Workspace typed = destructiveWorkspace({presetFixture, linear}, 75);
  platform::MemoryConsole keyboard(attempt(1, 4, "6.89", 'Y') + attempt(2, 3, "13.61", 'Y'));
  destructiveReduction(typed, keyboard.console());

  Workspace preset = destructiveWorkspace({presetFixture, linear}, 75);
  platform::MemoryConsole none("");
  destructiveReduction(preset, none.console(), [](long i) {
    PresetSelection p;
    p.firstGroup = static_cast<std::int16_t>(i == 1 ? 1 : 2);
    p.groupsIncluded = static_cast<std::int16_t>(i == 1 ? 4 : 3);
    p.tableF995 = i == 1 ? 6.89 : 13.61;
    p.accepted = true;
    return p;
  });
  EXPECT_EQ(keyboard.transcript(), none.transcript());
  for (long i = 1; i <= 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(logTimes(typed, i), logTimes(preset, i));
    EXPECT_EQ(typed.specimenCount(i), preset.specimenCount(i));
    const SelectionRecord &a = typed.selectionRecord(i), &b = preset.selectionRecord(i);
    EXPECT_EQ(a.firstGroup, b.firstGroup);
    EXPECT_EQ(a.groupsIncluded, b.groupsIncluded);
    EXPECT_EQ(a.selectionF, b.selectionF);
    EXPECT_EQ(a.tableF995, b.tableF995);
    EXPECT_EQ(a.extrapolation, b.extrapolation);
  }
  for (int flag = 6; flag <= 8; ++flag) EXPECT_EQ(typed.resultFlag(flag), preset.resultFlag(flag));
}

TEST(DestructiveReduction, ExactTableValueIsFilledInAndCanStillBeRefused) {
  Workspace ws = destructiveWorkspace({presetFixture}, 75);
  platform::MemoryConsole mc("1\n3\nN\n1\n4\nY\n");
  destructiveReduction(ws, mc.console(), [](long) {
    PresetSelection p;
    p.exactF995 = true;
    return p;
  });
  const std::string t = mc.transcript();
  const std::string prompt17 = "Enter the Table value of F995,  1,  17     ";
  const std::string prompt21 = "Enter the Table value of F995,  2,  21     ";
  ASSERT_EQ(1, count(t, prompt17));
  ASSERT_EQ(1, count(t, prompt21));
  // What is shown is what a user would type to get the same value.
  const std::size_t at17 = t.find(prompt17) + prompt17.size();
  const std::size_t at21 = t.find(prompt21) + prompt21.size();
  EXPECT_EQ(exactF995(1, 17), std::stod(t.substr(at17, t.find('\n', at17) - at17)));
  EXPECT_EQ(exactF995(2, 21), std::stod(t.substr(at21, t.find('\n', at21) - at21)));
  EXPECT_EQ("10.384", t.substr(at17, 6));
  EXPECT_EQ(exactF995(2, 21), ws.selectionRecord(1).tableF995);
  EXPECT_EQ("", mc.unread());
}

TEST(DestructiveReduction, PresetChoiceThatCannotBeFittedFails) {
  Workspace ws = destructiveWorkspace({presetFixture}, 75);
  platform::MemoryConsole mc("");
  EXPECT_EQ("Choose 3 or more groups from 1 to 4", testing_support::failureOf([&] {
              destructiveReduction(ws, mc.console(), [](long) {
                PresetSelection p;
                p.firstGroup = 2;
                p.groupsIncluded = 4;
                p.accepted = true;
                return p;
              });
            }));
}

TEST(DestructiveReduction, EndsInTextModeOnACleanScreen) {
  for (int temperatures : {0, 2}) {
    SCOPED_TRACE(temperatures);
    Workspace ws = destructiveWorkspace(
        std::vector<TestTemperature>(static_cast<std::size_t>(temperatures), linear), 70);
    platform::MemoryConsole mc(attempt(1, 4, "8.51", 'Y') + attempt(1, 4, "8.51", 'Y'));
    destructiveReduction(ws, mc.console());
    const platform::Screen& screen = mc.screen();
    EXPECT_EQ(0, screen.mode());
    EXPECT_EQ(1, screen.windowTop());
    EXPECT_EQ(25, screen.windowBottom());
    EXPECT_EQ(1, screen.row());
    EXPECT_EQ(1, screen.column());
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(""), screen.rowText(r)) << "row " << r;
  }
}

TEST(DestructiveReduction, Failures) {
  TestTemperature two = linear;
  two.groups.resize(2);
  TestTemperature none = linear;
  none.groups.clear();
  TestTemperature zeroTime = linear;
  zeroTime.groups[2].hours = 0;
  TestTemperature single = linear;
  single.groups[1].values = {88};
  const struct { const char* name; TestTemperature temperature; std::string message; } cases[] = {
      {"fewer than 3 ageing times", two, "Fewer than 3 ageing times to choose from at temperature 1"},
      {"no ageing time", none, "Fewer than 3 ageing times to choose from at temperature 1"},
      {"ageing time 0", zeroTime, "Illegal function call"},
      {"a single specimen", single, "Overflow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Workspace ws = destructiveWorkspace({c.temperature}, 70);
    platform::MemoryConsole mc(attempt(1, 3, "10", 'Y'));
    EXPECT_EQ(c.message,
              testing_support::failureOf([&] { destructiveReduction(ws, mc.console()); }));
  }
}

TEST(DestructiveReduction, EachSelectionIsShownBeforeItIsAskedAndAgainWithTheChoice) {
  // A rejected attempt and a refused choice tell nothing: only the plot shown
  // and the choice accepted.
  Workspace ws = destructiveWorkspace({presetFixture, linear}, 75);
  platform::MemoryConsole mc(attempt(1, 3, "6.89", 'N') + attempt(1, 4, "6.89", 'Y') + refused(0, 3) +
                             attempt(2, 3, "13.61", 'Y'));
  struct Seen {
    long i;
    int firstGroup, groupsIncluded;
    int questionsAsked;  // of the first group, before this
  };
  std::vector<Seen> seen;
  destructiveReduction(ws, mc.console(), [](long) { return PresetSelection{}; }, [&](long i) {
    const SelectionRecord& r = ws.selectionRecord(i);
    seen.push_back({i, r.firstGroup, r.groupsIncluded,
                    count(mc.transcript(), "Enter the first property set for selection")});
  });
  const std::vector<Seen> expected = {{1, 0, 0, 0}, {1, 1, 4, 2}, {2, 0, 0, 2}, {2, 2, 3, 4}};
  ASSERT_EQ(expected.size(), seen.size());
  for (std::size_t n = 0; n < expected.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(expected[n].i, seen[n].i);
    EXPECT_EQ(expected[n].firstGroup, seen[n].firstGroup);
    EXPECT_EQ(expected[n].groupsIncluded, seen[n].groupsIncluded);
    EXPECT_EQ(expected[n].questionsAsked, seen[n].questionsAsked);
  }
}

}  // namespace
}  // namespace tieval
