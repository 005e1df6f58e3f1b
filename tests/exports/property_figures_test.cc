// The property plots of a destructive test for print: every part drawn, the
// texts apart and on the page, every mark once and the chosen groups' marks
// over the others, in the examples and in every recorded analysis.
#include "tieval/output/property_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/exports/exports_test_support.h"
#include "tieval/output/selected_groups.h"

namespace tieval {
namespace {

const PageBox frame{18, 14, propertyFigureSize.width - 36, propertyFigureSize.height - 24};

TEST_F(ExportsTest, PropertyPlotsShowEveryPartWithTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  Workspace ws = run(destructiveRun);
  for (int i = 1; i <= ws.groupCount; ++i) {
    SCOPED_TRACE(i);
    TextRecorder plot;
    drawPropertyFigure(plot, ws, i, frame, figureInfo);
    expectApartAndOnThePage(plot, propertyFigureSize);
    for (const char* part : {"Group", "End point", "F for departure from linearity",
                             "extrapolation", "Ageing time in hours"}) {
      EXPECT_TRUE(drawn(plot, part)) << part;
    }
  }
}

TEST_F(ExportsTest, PropertyAxisNamesTheDescribedPropertyAndItsUnit) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  Workspace ws = run(destructiveRun);
  const struct {
    std::optional<common::TestDescription> description;
    const char* axis;
  } cases[] = {
      {std::nullopt, "Property value (the data file's unit)"},
      {common::TestDescription{.propertyName = "Tensile strength", .propertyUnit = "MPa"}, "Tensile strength (MPa)"},
      {common::TestDescription{.laboratory = "Lab 3"}, "Property value (the data file's unit)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    ExportInfo info = figureInfo;
    info.description = c.description;
    TextRecorder plot;
    drawPropertyFigure(plot, ws, 1, frame, info);
    EXPECT_TRUE(drawn(plot, c.axis));
    expectApartAndOnThePage(plot, propertyFigureSize);
  }
}

// Records the circles of a drawing: how many, their size, pen and fill.
class CircleRecorder : public TextRecorder {
 public:
  struct Drawn {
    std::size_t count;
    double radius, penGrey, fillGrey;
  };
  void circle(platform::PagePoint, double radius, const platform::Pen& pen, double fill) override {
    drawn.push_back({1, radius, pen.grey, fill});
  }
  void circles(const std::vector<platform::PagePoint>& centres, double radius,
               const platform::Pen& pen, double fill) override {
    if (!centres.empty()) drawn.push_back({centres.size(), radius, pen.grey, fill});
  }
  std::vector<Drawn> drawn;
};

TEST_F(ExportsTest, PropertyPlotsDrawEveryMarkOnceAndTheChosenGroupsOverTheOthers) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  for (const ExampleRun* example : {&destructiveRun, &destructiveEarlyRun}) {
    Workspace ws = run(*example);
    for (int i = 1; i <= ws.groupCount; ++i) {
      SCOPED_TRACE(std::string(example->script) + " temperature " + std::to_string(i));
      const SelectedGroups s = selectedGroups(ws, i);
      const SelectionRecord& r = ws.selectionRecord(i);
      long chosenSpecimens = 0, otherSpecimens = 0;
      for (long g = 1; g <= s.groups.count; ++g) {
        const bool chosen = g >= r.firstGroup && g < r.firstGroup + r.groupsIncluded;
        (chosen ? chosenSpecimens : otherSpecimens) += s.groups.groupSize(g);
      }
      CircleRecorder plot;
      drawPropertyFigure(plot, ws, i, frame, figureInfo);
      // The legend's two marks come last; before them grey marks, then black ones.
      ASSERT_GE(plot.drawn.size(), 2u);
      const std::vector<CircleRecorder::Drawn> marks(plot.drawn.begin(), plot.drawn.end() - 2);
      long grey = 0, black = 0, means = 0;
      bool blackSeen = false;
      for (const CircleRecorder::Drawn& d : marks) {
        const double shade = d.fillGrey == 1 ? d.penGrey : d.fillGrey;  // a ring or a disc
        if (shade == 0) blackSeen = true;
        EXPECT_FALSE(blackSeen && shade != 0) << "a grey mark over a chosen group";
        if (d.fillGrey == 1) {
          (shade == 0 ? black : grey) += static_cast<long>(d.count);
        } else {
          means += static_cast<long>(d.count);
        }
      }
      EXPECT_EQ(chosenSpecimens, black);  // the example's values lie apart
      EXPECT_EQ(otherSpecimens, grey);
      EXPECT_EQ(s.groups.count, means);
    }
  }
}

// Records the solid lines as wide as the fitted line's, besides the circles.
class FitLineRecorder : public CircleRecorder {
 public:
  void line(platform::PagePoint, platform::PagePoint, const platform::Pen& pen) override {
    if (pen.width == 1.2 && pen.dash == platform::Dash::solid) ++fitLines;
  }
  int fitLines = 0;
};

// The dialogue writes each temperature's plot before its choice is made:
// no group is emphasised, no line fitted, and the caption says so.
TEST_F(ExportsTest, PropertyPlotsBeforeTheChoiceShowNoChosenGroupsNorLine) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  const Workspace chosen = run(destructiveRun);
  Workspace pending = chosen;
  for (int i = 1; i <= pending.groupCount; ++i) pending.selectionRecord(i) = SelectionRecord{};
  const struct {
    const char* name;
    const Workspace& ws;
    int fitLines;  // the legend's sample, and the fit over the chosen groups
    bool captionChoice;
  } cases[] = {{"chosen", chosen, 2, true}, {"before the choice", pending, 1, false}};
  for (const auto& c : cases) {
    for (int i = 1; i <= c.ws.groupCount; ++i) {
      SCOPED_TRACE(std::string(c.name) + " temperature " + std::to_string(i));
      FitLineRecorder plot;
      drawPropertyFigure(plot, c.ws, i, frame, figureInfo);
      expectApartAndOnThePage(plot, propertyFigureSize);
      EXPECT_EQ(c.fitLines, plot.fitLines);
      EXPECT_EQ(c.captionChoice, drawn(plot, "F for departure from linearity"));
      EXPECT_EQ(!c.captionChoice, drawn(plot, "No groups were chosen."));
      // Before the choice every mark but the legend's is grey.
      ASSERT_GE(plot.drawn.size(), 2u);
      bool black = false;
      for (auto d = plot.drawn.begin(); d != plot.drawn.end() - 2; ++d) {
        black = black || (d->fillGrey == 1 ? d->penGrey : d->fillGrey) == 0;
      }
      EXPECT_EQ(c.captionChoice, black);
    }
  }
}

// Every recorded destructive analysis that reaches its report
// (tests/golden/cases): each plot's texts apart and on the page.
TEST(PropertyFigures, RecordedAnalysesKeepTheirTextsApart) {
  if (!platform::printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  forEachRecordedAnalysis([](const Workspace& ws) {
    for (int i = 1; ws.testKind == TestKind::destructive && i <= ws.groupCount; ++i) {
      TextRecorder plot;
      drawPropertyFigure(plot, ws, i, frame, figureInfo);
      expectApartAndOnThePage(plot, propertyFigureSize);
    }
  });
}

}  // namespace
}  // namespace tieval
