// The exports: the data export read back to the very doubles of the
// analysis, and the print figures' texts placed apart.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>

#include "figures/figure_axes.h"
#include "platform/print/print_page.h"
#include "platform/terminal/stream_frontend.h"
#include "tests/temp_directory.h"
#include "tieval/control/analysis_driver.h"
#include "tieval/output/analysis_export.h"
#include "tieval/output/endurance_figure.h"
#include "tieval/output/flag_sentences.h"
#include "tieval/output/property_figures.h"
#include "tieval/output/report_page.h"
#include "tieval/output/result_report.h"
#include "tieval/output/selected_groups.h"
#include "tieval/statistics/censored_fit.h"

namespace tieval {
namespace {

using figures::Occupied;
using nlohmann::json;

// A whole scripted analysis of an example with the exports on, in a scratch
// directory; the workspace as the run left it.
struct ExampleRun {
  // The name is used twice by run(): to find the example among EXAMPLES and as the name typed at
  // the console, so the scratch copy keeps it.
  const char* file;
  const char* script;  // after the file name
};

const ExampleRun reference{"REF.DAT", "N\n\x1b\nk\n"};
// The four numbers are typed in the order alpha, beta, mu, epsilon;
// FlagsAreNamedAndFollowTheWorkspace expects them back as the coefficients of the first
// temperature.
const ExampleRun incomplete{"INCOMPL.DAT", "N\n0.1\n0.05\n0.8\n1.2\n\x1b\nk\n"};
const ExampleRun destructive{"DESTRUCT.DAT",
                             "Y\n3\n4\n7.51\nY\n3\n4\n7.70\nY\n3\n4\n7.51\nY\n\x1b\nk\n"};
// The same with the first groups chosen, so that groups not chosen follow them.
const ExampleRun destructiveEarly{"DESTRUCT.DAT",
                                  "Y\n1\n3\n7.51\nY\n1\n3\n7.70\nY\n1\n3\n7.51\nY\n\x1b\nk\n"};

// GoogleTest builds a new fixture for every test, so tests never see one another's exports. Runs
// within one test share the directory, and a later run of the same example replaces its files.
class ExportsTest : public ::testing::Test {
 protected:
  // Drives the analysis from typed text and hands back the workspace, the source of the expected
  // values. A refused run is recorded by EXPECT_TRUE but does not stop the test, since ASSERT
  // macros cannot be used in a function that returns a value.
  Workspace run(const ExampleRun& example) {
    // Overwriting is needed because the property plot test runs DESTRUCT.DAT twice in one
    // directory; without it the second copy would throw.
    std::filesystem::copy_file(std::string(EXAMPLES) + "/" + example.file,
                               dir_.path() / example.file,
                               std::filesystem::copy_options::overwrite_existing);
    // The whole input is queued before the start: the opening answers, the file name, then the
    // example's own script. A new question in the dialogue shifts every later answer, so the
    // scripts must change with it.
    platform::MemoryConsole memory(std::string("c\n\n") + example.file + "\n" + example.script);
    Workspace ws;
    AnalysisRequest request;
    request.exports = true;
    EXPECT_TRUE(analysisDriver(ws, memory.console(), request));
    return ws;
  }
  // Parsing throws on malformed JSON, which fails the test. This json type sorts object keys, so a
  // test that depends on their order in the file must parse with ordered_json instead.
  json document(const std::string& name) { return json::parse(dir_.read(name)); }
  testing_support::TempDirectory dir_;
};

// Exact equality of doubles: the export must read back bit for bit.
void expectSame(double want, const json& got, const char* what) {
  SCOPED_TRACE(what);
  // A missing key or a null stops here with the JSON value printed. ASSERT leaves only this
  // helper, so the calling test goes on to its next comparison.
  ASSERT_TRUE(got.is_number()) << got;
  // Plain equality leaves no tolerance: an exporter that rounded to fewer digits than a double
  // needs would fail here. A NaN in the workspace would fail too, as it equals nothing.
  EXPECT_EQ(want, got.get<double>());
}

TEST_F(ExportsTest, TheDataExportReadsBackToTheDoublesOfTheAnalysis) {
  Workspace ws = run(reference);
  json doc = document("REF.json");
  EXPECT_EQ("non-destructive", doc["testKind"]);
  // The full name keeps the drive and directory as the analysis holds them, while fileName carries
  // the last part alone.
  EXPECT_EQ("c:\\.\\REF.DAT", doc["dataFile"]["name"]);
  EXPECT_EQ("REF.DAT", doc["dataFile"]["fileName"]);
  EXPECT_EQ(TIE_VERSION, doc["program"]["version"]);
  const json& rte = doc["rteData"];
  expectSame(ws.meanInvTemp, rte["meanInvTemp"], "xbar");
  expectSame(ws.invTempVariance, rte["invTempVariance"], "variance of x");
  expectSame(ws.grandMeanLogTime, rte["grandMeanLogTime"], "ybar");
  expectSame(ws.regressionVariance, rte["regressionVariance"], "variance about the line");
  EXPECT_EQ(ws.totalKnown, rte["totalKnown"]);
  expectSame(ws.regressionSlope, rte["regressionSlope"], "b");
  expectSame(ws.regressionIntercept, rte["regressionIntercept"], "a");
  expectSame(ws.longestMeanTime, rte["longestMeanTime"], "longest mean time");
  expectSame(ws.temperatureIndex, doc["characteristics"]["TI"], "TI");
  expectSame(ws.halvingInterval, doc["characteristics"]["HIC"], "HIC");
  expectSame(ws.tiLowerLimit, doc["characteristics"]["TC"], "TC");
  expectSame(ws.chiSquared, doc["tests"]["chiSquared"]["value"], "chi-squared");
  expectSame(ws.linearityF, doc["tests"]["linearityF"]["value"], "F");
  expectSame(ws.linearityF95, doc["tests"]["linearityF"]["value95"], "F95");
  EXPECT_EQ(ws.linearityDfDen, doc["tests"]["linearityF"]["dfDen"]);
  // Fatal, because the loop below indexes three entries, and reading past the end of a const JSON
  // array is undefined.
  ASSERT_EQ(3u, doc["temperatures"].size());
  // The workspace counts temperatures and times from 1, the JSON arrays from 0: temperature 3 is
  // element 2, and its time 5 is element 4.
  for (int i = 1; i <= 3; ++i) {
    SCOPED_TRACE(i);
    const json& t = doc["temperatures"][static_cast<std::size_t>(i - 1)];
    expectSame(ws.temperatureC(i), t["temperatureC"], "temperature");
    expectSame(ws.meanLogTime(i), t["meanLogTime"], "mean");
    expectSame(ws.varLogTime(i), t["varLogTime"], "variance");
    ASSERT_EQ(5u, t["logTimes"].size());
    for (int j = 1; j <= 5; ++j) {
      expectSame(ws.logTime.get(i, j), t["logTimes"][static_cast<std::size_t>(j - 1)], "ln time");
      expectSame(ws.ageTime.get(i, j), t["knownTimesHours"][static_cast<std::size_t>(j - 1)], "time");
    }
    // Coefficients belong to an incomplete group, whose values were typed in; the groups here have
    // their single times, so the key is present but null.
    EXPECT_TRUE(t["coefficients"].is_null());
  }
  // The report is composed again from the returned workspace and must match the exported lines in
  // number, order and spacing.
  EXPECT_EQ(resultReportLines(ws), doc["report"].get<std::vector<std::string>>());
  // A literal, unlike the comparisons above, so that a change in the analysis itself shows up too.
  // It also pins one decimal and the padding that puts a blank before 11.0.
  EXPECT_EQ("The result is TI (HIC): 189.4 ( 11.0)", doc["result"]["line"]);
  EXPECT_FALSE(doc["result"]["qualified"].get<bool>());
}

TEST_F(ExportsTest, FlagsAreNamedAndFollowTheWorkspace) {
  Workspace ws = run(incomplete);
  // ordered_json keeps the keys as they stand in the file. With the sorting type the names would
  // come alphabetically and the running number below would no longer match them.
  auto doc = nlohmann::ordered_json::parse(dir_.read("INCOMPL.json"));
  ASSERT_EQ(9u, doc["flags"].size());
  int number = 1;
  for (const auto& [name, f] : doc["flags"].items()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(number, f["number"]);
    // A workspace flag counts as true whenever it differs from flagFalse, and the export must turn
    // that into a proper JSON boolean.
    EXPECT_EQ(ws.resultFlag(number) != flagFalse, f["value"].get<bool>());
    // Flags are numbered from 1 and flagMeanings is indexed from 0, so flag 9 is found at element
    // 8. The ASSERT on nine flags keeps this index inside the table.
    EXPECT_EQ(name, flagMeanings[number - 1].name);
    EXPECT_FALSE(f["meaning"].get<std::string>().empty());
    ++number;
  }
  EXPECT_TRUE(doc["flags"].contains("qualifiedResult"));
  // The incomplete group at 180 °C: the coefficients as typed.
  const json& t = doc["temperatures"][0];
  EXPECT_FALSE(t["complete"].get<bool>());
  // Compared exactly: the typed text 0.1 must have become the same double as the literal here and
  // must survive the export unchanged.
  EXPECT_EQ(0.1, t["coefficients"]["alpha"]);
  EXPECT_EQ(0.05, t["coefficients"]["beta"]);
  EXPECT_EQ(0.8, t["coefficients"]["mu"]);
  EXPECT_EQ(1.2, t["coefficients"]["epsilon"]);
  EXPECT_TRUE(doc["temperatures"][1]["coefficients"].is_null());
}

TEST_F(ExportsTest, DestructiveSelectionsAreExported) {
  Workspace ws = run(destructive);
  json doc = document("DESTRUCT.json");
  EXPECT_EQ("destructive", doc["testKind"]);
  expectSame(ws.endPointValue, doc["endPointValue"], "end point");
  for (int i = 1; i <= ws.groupCount; ++i) {
    SCOPED_TRACE(i);
    const json& t = doc["temperatures"][static_cast<std::size_t>(i - 1)];
    // The selection made at the console is kept per temperature in this record, and the exported
    // selection object is checked against it field by field.
    const SelectionRecord& r = ws.selectionRecord(i);
    const json& s = t["selection"];
    EXPECT_EQ(r.firstGroup, s["firstGroup"]);
    EXPECT_EQ(r.groupsIncluded, s["groupsIncluded"]);
    expectSame(r.selectionF, s["F"], "F");
    expectSame(r.tableF995, s["tableF995"], "table F");
    expectSame(r.extrapolation, s["extrapolation"], "extrapolation");
    // Only the type is checked, as no workspace value is compared with the slope here.
    EXPECT_TRUE(s["fitSlope"].is_number());
    ASSERT_EQ(6u, t["ageingTimeGroups"].size());
    int chosen = 0;
    // Starting from 0 makes the first ageing time prove positive; the strict comparison then rules
    // out two groups with equal times as well as a wrong order.
    double previous = 0;
    for (const json& g : t["ageingTimeGroups"]) {
      chosen += g["chosen"].get<bool>() ? 1 : 0;
      EXPECT_LT(previous, g["ageingTimeHours"].get<double>());  // numbered by ascending time
      previous = g["ageingTimeHours"].get<double>();
    }
    // Ties the two views of one choice together: the groups marked as chosen must be as many as
    // the selection record includes.
    EXPECT_EQ(r.groupsIncluded, chosen);
    EXPECT_EQ(ws.knownCount(i), static_cast<int>(t["logTimes"].size()));
  }
}

// JSON has no notation for NaN or infinity. The workspace is filled by hand, without a run, so
// that such values are certain to reach the exporter.
TEST(AnalysisExport, NumbersJsonCannotHoldAreNull) {
  Workspace ws;
  ws.dataFileName = "c:\\.\\X.DAT";
  ws.testKind = TestKind::nonDestructive;
  ws.linearityF95 = NAN;
  ws.meanEpsilon = INFINITY;
  // Tiny but finite, so it must come back as the same number and become neither null nor zero.
  ws.halvingInterval = 1e-300;
  std::string text;
  try {
    text = analysisExport(ws, {"tieval 1.0.0", "X.DAT", "2026-12-24", "2026-12-24T00:00:00"});
  } catch (const platform::Failure& f) {
    // Puts the failure's own message into the test output, and returns, so that the empty text is
    // not parsed afterwards.
    FAIL() << f.message;
  }
  json doc = json::parse(text);
  EXPECT_TRUE(doc["tests"]["linearityF"]["value95"].is_null());
  EXPECT_TRUE(doc["regression"]["meanEpsilon"].is_null());
  EXPECT_TRUE(doc["tests"]["chiSquared"]["value95"].is_null());  // no such value is used
  EXPECT_EQ(1e-300, doc["characteristics"]["HIC"].get<double>());
  EXPECT_EQ("2026-12-24T00:00:00", doc["analysisDate"]);
}

// Records where every text of a drawing lies, measured with the real fonts.
class TextRecorder : public platform::PrintPage {
 public:
  // Boxes are in page coordinates with y growing downwards, so top is the smaller number.
  struct Placed {
    std::string text;
    Occupied::Box box;
  };
  TextRecorder() : measure_(platform::measuringPage()) {}
  // Lines and shapes are dropped: the layout checks compare texts with one another and with the
  // page edges, not with what is drawn beneath them.
  void line(platform::PagePoint, platform::PagePoint, const platform::Pen&) override {}
  void polyline(const std::vector<platform::PagePoint>&, const platform::Pen&) override {}
  void circle(platform::PagePoint, double, const platform::Pen&, double) override {}
  void rectangle(platform::PagePoint, double, double, const platform::Pen&, double) override {}
  void text(platform::PagePoint at, std::string_view utf8, platform::Font font, double size,
            platform::Align align, bool upwards) override {
    // Turns anchor and alignment into a box. For a text 40 wide at x = 100, shift is 0, 20 or 40,
    // giving 100 to 140 for left, 80 to 120 for centre and 60 to 100 for right. Written upwards
    // the width runs along y instead: at y = 100, left gives 60 to 100, as the text climbs from
    // its anchor. At size 10 the box reaches 7.5 above the baseline and 2 below it.
    const double w = textWidth(utf8, font, size);
    const double shift = align == platform::Align::left ? 0 : align == platform::Align::centre ? w / 2 : w;
    // From the baseline up by the cap height, down by the descent.
    Occupied::Box box = upwards ? Occupied::Box{at.x - 0.75 * size, at.y - w + shift, at.x + 0.2 * size, at.y + shift}
                                : Occupied::Box{at.x - shift, at.y - 0.75 * size, at.x - shift + w, at.y + 0.2 * size};
    // The characters are copied, because the view may point into a string that is gone once the
    // drawing call returns.
    placed.push_back({std::string(utf8), box});
  }
  // Drawing code that asks the page for a width gets the same measure the recorded boxes are built
  // from, so layout and check agree.
  double textWidth(std::string_view utf8, platform::Font font, double size) override {
    return measure_->textWidth(utf8, font, size);
  }
  // Clipping is ignored, so a text that a clip would cut is still recorded at its full extent.
  void clip(platform::PagePoint, double, double) override {}
  void unclip() override {}

  std::vector<Placed> placed;

 private:
  std::unique_ptr<platform::PrintPage> measure_;
};

// The comparisons are strict, so boxes that merely share an edge, such as 0 to 10 and 10 to 20,
// count as apart.
bool overlap(const Occupied::Box& a, const Occupied::Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Passes on a drawing with no texts at all, so a test that needs certain texts present must also
// ask drawn().
void expectApartAndOnThePage(const TextRecorder& page, platform::PrintSize size) {
  for (std::size_t a = 0; a < page.placed.size(); ++a) {
    const auto& p = page.placed[a];
    EXPECT_GE(p.box.left, 0) << p.text;
    EXPECT_LE(p.box.right, size.width) << p.text;
    EXPECT_GE(p.box.top, 0) << p.text;
    EXPECT_LE(p.box.bottom, size.height) << p.text;
    // Starting after a compares each pair once and never a text with itself.
    for (std::size_t b = a + 1; b < page.placed.size(); ++b) {
      EXPECT_FALSE(overlap(p.box, page.placed[b].box)) << p.text << " | " << page.placed[b].text;
    }
  }
}

// The part must lie within a single recorded text; a phrase drawn in two calls is not found. An
// empty part matches whatever text comes first.
bool drawn(const TextRecorder& page, const std::string& part) {
  for (const auto& p : page.placed) {
    if (p.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// Shared by the figures of every example, which is why REF.DAT is expected in the titles even
// where the data come from another file.
const ExportInfo info{"tieval 1.0.0", "REF.DAT", "2026-12-24", "2026-12-24T10:30:00"};

TEST_F(ExportsTest, FiguresShowEveryElementWithTextsApart) {
  // Checked before the first TextRecorder is made, since its constructor asks the platform for a
  // measuring page.
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&reference, &incomplete, &destructive}) {
    SCOPED_TRACE(example->file);
    Workspace ws = run(*example);
    TextRecorder figure;
    const PageBox frame{18, 14, enduranceFigureSize.width - 36, enduranceFigureSize.height - 24};
    drawEnduranceFigure(figure, ws, frame, info);
    expectApartAndOnThePage(figure, enduranceFigureSize);
    // The parts are matched as substrings: "TI = " and "HIC = " ask that the results are shown,
    // and leave their values open because these differ between the examples.
    for (const char* part : {"Thermal endurance graph: REF.DAT", "2026-12-24", "Regression line",
                             "Lower 95 % confidence limit", "Time to end point of a specimen",
                             "Mean of ln(time)", "TI = ", "HIC = ", "Ageing temperature θ in °C",
                             "Time to end point in hours", "Maximum-likelihood fit (cross-check)"}) {
      EXPECT_TRUE(drawn(figure, part)) << part;
    }
    TextRecorder report;
    drawReportPage(report, ws, info);
    expectApartAndOnThePage(report, reportPageSize);
    for (const std::string& line : resultReportLines(ws)) {
      // Blank report lines are passed over: an empty string would be found in any text and prove
      // nothing.
      if (!line.empty()) {
        EXPECT_TRUE(drawn(report, line)) << line;
      }
    }
    EXPECT_TRUE(drawn(report, "Signature"));
    EXPECT_TRUE(drawn(report, "Cross-check, not the standard's procedure"));
    EXPECT_TRUE(drawn(report, "TI_ML = "));
    // The kind of test stands in the loop condition, so a non-destructive example ends the loop at
    // once and draws no property plots.
    for (int i = 1; ws.testKind == TestKind::destructive && i <= ws.groupCount; ++i) {
      TextRecorder plot;
      drawPropertyFigure(plot, ws, i, frame, info);
      expectApartAndOnThePage(plot, propertyFigureSize);
      for (const char* part : {"Group", "End point", "F for departure from linearity",
                               "extrapolation", "Ageing time in hours"}) {
        EXPECT_TRUE(drawn(plot, part)) << part;
      }
    }
  }
}

// Records the circles of a drawing: how many, their size, pen and fill.
class CircleRecorder : public TextRecorder {
 public:
  // One entry per drawing call, kept in drawing order: count is 1 for a single circle and the
  // number of centres for a batch.
  struct Drawn {
    std::size_t count;
    double radius, penGrey, fillGrey;
  };
  void circle(platform::PagePoint, double radius, const platform::Pen& pen, double fill) override {
    drawn.push_back({1, radius, pen.grey, fill});
  }
  void circles(const std::vector<platform::PagePoint>& centres, double radius,
               const platform::Pen& pen, double fill) override {
    // Empty batches leave no entry. Otherwise one could stand among the last two entries, which
    // the test below takes for the legend.
    if (!centres.empty()) drawn.push_back({centres.size(), radius, pen.grey, fill});
  }
  std::vector<Drawn> drawn;
};

TEST_F(ExportsTest, PropertyPlotsDrawEveryMarkOnceAndTheChosenGroupsOverTheOthers) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&destructive, &destructiveEarly}) {
    Workspace ws = run(*example);
    const PageBox frame{18, 14, propertyFigureSize.width - 36, propertyFigureSize.height - 24};
    for (int i = 1; i <= ws.groupCount; ++i) {
      SCOPED_TRACE(std::string(example->script) + " temperature " + std::to_string(i));
      const SelectedGroups s = selectedGroups(ws, i);
      const SelectionRecord& r = ws.selectionRecord(i);
      // The expected numbers come from the groups and the selection record, independently of the
      // drawing, and are compared with the recorded circles below.
      long chosenSpecimens = 0, otherSpecimens = 0;
      for (long g = 1; g <= s.groups.count; ++g) {
        // The chosen groups form one unbroken run: firstGroup 3 with groupsIncluded 4 means groups
        // 3 to 6.
        const bool chosen = g >= r.firstGroup && g < r.firstGroup + r.groupsIncluded;
        (chosen ? chosenSpecimens : otherSpecimens) += s.groups.groupSize(g);
      }
      CircleRecorder plot;
      drawPropertyFigure(plot, ws, i, frame, info);
      // The legend's two marks come last; before them grey marks, then black ones.
      ASSERT_GE(plot.drawn.size(), 2u);
      // Cuts off the legend by position. The ASSERT before it matters, since with fewer than two
      // entries end() - 2 would lie before the beginning.
      const std::vector<CircleRecorder::Drawn> marks(plot.drawn.begin(), plot.drawn.end() - 2);
      long grey = 0, black = 0, means = 0;
      bool blackSeen = false;
      for (const CircleRecorder::Drawn& d : marks) {
        // A fill of 1 marks a ring, whose visible colour is its pen's; otherwise the fill is the
        // colour. A ring with pen 0 has shade 0 and is black, and a disc filled 0.6 has shade 0.6
        // and is grey.
        const double shade = d.fillGrey == 1 ? d.penGrey : d.fillGrey;  // a ring or a disc
        if (shade == 0) blackSeen = true;
        // Later marks cover earlier ones, so once a black mark is drawn no grey one may follow.
        EXPECT_FALSE(blackSeen && shade != 0) << "a grey mark over a chosen group";
        // Rings stand for specimens and are counted by colour; discs stand for group means and are
        // counted together, whether chosen or not.
        if (d.fillGrey == 1) {
          (shade == 0 ? black : grey) += static_cast<long>(d.count);
        } else {
          means += static_cast<long>(d.count);
        }
      }
      // Marks that fall on one place are drawn only once, so this count would come out short if
      // specimens of a series coincided on the page.
      EXPECT_EQ(chosenSpecimens, black);  // the example's values lie apart
      EXPECT_EQ(otherSpecimens, grey);
      EXPECT_EQ(s.groups.count, means);
    }
  }
}

TEST_F(ExportsTest, TemperatureTicksAreRoundAndCoverDataAndTI) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&reference, &incomplete, &destructive}) {
    SCOPED_TRACE(example->file);
    Workspace ws = run(*example);
    TextRecorder page;
    EnduranceAxes axes = enduranceAxes(page, ws, {0, 0, 446, 316});
    const std::vector<double>& t = axes.temperatureTicks;
    // Fatal, as the step is taken from the first two ticks.
    ASSERT_GE(t.size(), 4u);
    EXPECT_LE(t.size(), 14u);
    const double step = t[1] - t[0];
    for (std::size_t n = 0; n < t.size(); ++n) {
      // An exact remainder of 0 can be asked for because the steps allowed below are whole
      // numbers, which doubles hold exactly; a step such as 0.1 would leave a remainder.
      EXPECT_EQ(0, std::fmod(t[n], step)) << t[n];
      if (n > 0) {
        EXPECT_DOUBLE_EQ(step, t[n] - t[n - 1]);
      }
    }
    EXPECT_TRUE(step == 5 || step == 10 || step == 20 || step == 25 || step == 50) << step;
    for (long i = 1; i <= ws.groupCount; ++i) {
      EXPECT_LE(t.front(), ws.temperatureC(i));
      EXPECT_GE(t.back(), ws.temperatureC(i));
    }
    EXPECT_LE(t.front(), ws.temperatureIndex);
    // The axis must reach past the index by the halving interval as well: for REF.DAT, 189.4 +
    // 11.0 = 200.4, so a last tick at 200 would not do.
    EXPECT_GE(t.back(), ws.temperatureIndex + ws.halvingInterval);
    // Decades are exponents of ten, and the time axis must span at least these two whatever the
    // data.
    EXPECT_LE(axes.firstDecade, 1);  // 10 h
    EXPECT_GE(axes.lastDecade, 5);   // 100000 h
  }
}

// Binary mode keeps the line ends as recorded. A file that cannot be opened yields an empty string
// and no error, so a case without args simply runs with the VGA adapter.
std::string fileText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every recorded analysis that reaches its report (tests/golden/cases): the
// figures' and the report page's texts apart and on the page, with the
// maximum-likelihood cross-check where it was found room, the temperature
// ticks round and covering the data and a TI among them.
TEST(ExportFigures, RecordedAnalysesKeepTheirTextsApartAndTheirTicksRound) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  namespace fs = std::filesystem;
  int analysed = 0;
  for (const auto& entry : fs::directory_iterator(GOLDEN_CASES)) {
    const fs::path folder = entry.path();
    SCOPED_TRACE(folder.filename().string());
    // A directory per case, because every case names its data file DATA.DAT and must not see
    // another's files.
    testing_support::TempDirectory dir;
    fs::copy_file(folder / "DATA.DAT", dir.path() / "DATA.DAT");
    std::string args = fileText(folder / "args");
    platform::Adapter adapter = platform::Adapter::vga;
    if (auto at = args.find("--adapter="); at != std::string::npos) {
      // Ten is the length of "--adapter=". The name ends at the next blank or line end, or with
      // the text if neither follows: "--adapter=vga --x" gives "vga". A name that adapterNamed
      // does not know falls back to VGA.
      std::string name = args.substr(at + 10);
      name = name.substr(0, name.find_first_of(" \n"));
      adapter = platform::adapterNamed(name).value_or(platform::Adapter::vga);
    }
    // The recorded script is the complete input; nothing is put before it, unlike in run().
    platform::MemoryConsole memory(fileText(folder / "script"), adapter);
    Workspace ws;
    try {
      // A run that ends without its result is left out and not counted.
      if (!analysisDriver(ws, memory.console())) continue;
    } catch (const platform::Failure&) {
      continue;  // a failing analysis writes no exports
    }
    ++analysed;
    // The cross-check as the exports run it, censored at the longest times.
    ws.likelihoodFit = censoredFit(censoredGroups(ws, {}));
    TextRecorder figure;
    const PageBox frame{18, 14, enduranceFigureSize.width - 36, enduranceFigureSize.height - 24};
    drawEnduranceFigure(figure, ws, frame, info);
    expectApartAndOnThePage(figure, enduranceFigureSize);
    TextRecorder report;
    drawReportPage(report, ws, info);
    expectApartAndOnThePage(report, reportPageSize);
    for (int i = 1; ws.testKind == TestKind::destructive && i <= ws.groupCount; ++i) {
      TextRecorder plot;
      drawPropertyFigure(plot, ws, i, frame, info);
      expectApartAndOnThePage(plot, propertyFigureSize);
    }
    const std::vector<double> t = enduranceAxes(figure, ws, frame).temperatureTicks;
    // Two ticks are enough here, where the data may span little; the examples in the test above
    // must have four.
    ASSERT_GE(t.size(), 2u);
    const double step = t[1] - t[0];
    EXPECT_EQ(0, std::fmod(t.front(), step)) << t.front();
    for (long i = 1; i <= ws.groupCount; ++i) {
      EXPECT_LE(t.front(), ws.temperatureC(i));
      EXPECT_GE(t.back(), ws.temperatureC(i));
    }
    // An extrapolated index can lie far from the data, so only one strictly between these bounds
    // must be on the axis; one of 1500 is not asked for. A NaN fails both comparisons and is
    // passed over too.
    if (ws.temperatureIndex > -200 && ws.temperatureIndex < 1000) {
      EXPECT_LE(t.front(), ws.temperatureIndex);
      EXPECT_GE(t.back(), ws.temperatureIndex);
    }
  }
  // Keeps the test from passing on nothing, should the cases be skipped or stop reaching their
  // results.
  EXPECT_GE(analysed, 60);
}

// Many circles are written as one disc and one ring placed by their
// centres; whatever cairo cuts a run of them at must hold every ring whole.
TEST(PrintFigures, ManyCirclesAreEachPlacedWholeFromOneShape) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  testing_support::TempDirectory dir;
  // The cases cover disc with ring, a disc without a ring, a half-grey fill, and a ring whose pen
  // is wider than its radius, so that most of its reach comes from the pen.
  const struct {
    double radius, ringWidth, fill;
  } cases[] = {{1.7, 0.5, 1}, {2.7, 0, 0}, {6, 1, 0.5}, {0.2, 0.6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    std::vector<platform::PagePoint> centres;
    // Forty centres with x from 20 to 164.3 and y from 30 to 93.7. As 37 and 50 share no factor,
    // the forty heights differ and neighbours jump up and down, which spreads each run of marks
    // over the page.
    for (int i = 0; i < 40; ++i) centres.push_back({20 + i * 3.7, 30 + (i * 37 % 50) * 1.3});
    centres.push_back({1, 1});      // outside the clip
    centres.push_back({NAN, 40});   // left out
    platform::writeSvg("c:\\.\\MARKS.SVG", {200, 120}, [&](platform::PrintPage& page) {
      page.clip({10, 10}, 180, 100);  // as the plot area is
      page.circles(centres, c.radius, platform::Pen{c.ringWidth}, c.fill);
      page.unclip();
    });
    const std::string svg = dir.read("MARKS.SVG");
    // Counts matches by walking the regex iterators to their end; the text must outlive them,
    // hence the named svg.
    const auto count = [&](const std::regex& re) {
      return std::distance(std::sregex_iterator(svg.begin(), svg.end(), re), std::sregex_iterator());
    };
    // A fill below 0 means no disc and a ring width of 0 no ring, so {1.7, 0.5, 1} needs two
    // shapes and {2.7, 0, 0} one.
    const long shapes = (c.fill >= 0 ? 1 : 0) + (c.ringWidth > 0 ? 1 : 0);
    EXPECT_EQ(shapes, count(std::regex("<symbol")));
    // The forty centres and the one at (1, 1) are placed once per shape, even though the clip
    // hides the last; the NaN centre is not written. Two shapes give 82 placements.
    EXPECT_EQ(shapes * 41, count(std::regex("<use ")));

    std::map<std::string, std::array<double, 4>> clips;  // id: left, top, right, bottom
    const std::regex clipRect(R"re(<clipPath id="(\w+)">\s*<path d="M ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) L)re");
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), clipRect); m != std::sregex_iterator(); ++m) {
      // The first and third corners of the path are opposite ones, so they fix the rectangle;
      // taking minimum and maximum makes the direction in which it was traced irrelevant.
      const double x0 = std::stod((*m)[2]), y0 = std::stod((*m)[3]);
      const double x2 = std::stod((*m)[6]), y2 = std::stod((*m)[7]);
      clips[(*m)[1]] = {std::min(x0, x2), std::min(y0, y2), std::max(x0, x2), std::max(y0, y2)};
    }
    // The first shape placed is the disc where there is one.
    const auto reachOf = [&](int shape) {
      // A disc reaches its radius, a ring half its pen further: 1.7 and 1.95 in the first case.
      // Without a disc, shape 0 is the ring.
      return shape == 0 && c.fill >= 0 ? c.radius : c.radius + c.ringWidth / 2;
    };
    long checked = 0;
    // Finds a clipped group together with the group nested in it; [^] also matches line ends, and
    // the lazy repeat stops at the first pair of closing tags.
    const std::regex group(R"re(<g clip-path="url\(#(\w+)\)"[^>]*>([^]*?)</g>\s*</g>)re");
    const std::regex use(R"re(<use xlink:href="#glyph\d+-(\d)" x="([-\d.]+)" y="([-\d.]+)")re");
    for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator(); ++g) {
      // Checked first because operator[] on the map would quietly add an all-zero box for an
      // unknown id.
      ASSERT_TRUE(clips.count((*g)[1])) << (*g)[1];
      const auto& box = clips[(*g)[1]];
      // A copy of its own, since the inner iterator refers to the string it searches for as long
      // as it runs.
      const std::string body = (*g)[2];
      for (auto u = std::sregex_iterator(body.begin(), body.end(), use); u != std::sregex_iterator(); ++u) {
        const double x = std::stod((*u)[2]), y = std::stod((*u)[3]);
        const double reach = reachOf(std::stoi((*u)[1]));
        // Only the centre at (1, 1) is passed over: the others start at x = 20 and y = 30, and the
        // largest reach is 6.5.
        if (x - reach < 10 || y - reach < 10) continue;  // our own clip cuts that one
        EXPECT_LE(box[0], x - reach) << x << " " << y;
        EXPECT_LE(box[1], y - reach) << x << " " << y;
        EXPECT_GE(box[2], x + reach) << x << " " << y;
        EXPECT_GE(box[3], y + reach) << x << " " << y;
        ++checked;
      }
    }
    // Proves that the patterns really matched: every shape of the forty visible centres was
    // checked, 80 in a case with disc and ring.
    EXPECT_EQ(shapes * 40, checked);
  }
}

}  // namespace
}  // namespace tieval
