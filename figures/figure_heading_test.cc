// The heading line: the title shrinks until the note fits beside it, and the
// two are drawn in the order asked.
#include "figures/figure_heading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace figures {
namespace {

// Keeps the texts drawn; every character is half its size wide.
class TextPage : public platform::PrintPage {
 public:
  struct Text {
    platform::PagePoint at;
    std::string text;
    platform::Font font;
    double size;
    platform::Align align;
  };
  void line(platform::PagePoint, platform::PagePoint, const platform::Pen&) override {}
  void polyline(const std::vector<platform::PagePoint>&, const platform::Pen&) override {}
  void circle(platform::PagePoint, double, const platform::Pen&, double) override {}
  void rectangle(platform::PagePoint, double, double, const platform::Pen&, double) override {}
  void text(platform::PagePoint at, std::string_view utf8, platform::Font font, double size,
            platform::Align align, bool) override {
    texts.push_back({at, std::string(utf8), font, size, align});
  }
  double textWidth(std::string_view utf8, platform::Font, double size) override {
    return 0.5 * size * static_cast<double>(utf8.size());
  }
  void clip(platform::PagePoint, double, double) override {}
  void unclip() override {}
  std::vector<Text> texts;
};

TEST(FigureHeading, TheTitleShrinksUntilTheNoteFitsBeside) {
  // A note of 20 characters at 7.5 points is 75 points wide: 400 - 75 - 12
  // = 313 points are left for the title.
  const std::string note(20, 'n');
  const struct {
    std::size_t titleLength;
    HeadingSizes sizes;
    double size;
  } cases[] = {
      {62, {}, 10},                // 310 points at 10: it fits
      {63, {}, 9.75},              // 315 at 10, 307.125 at 9.75
      {500, {}, 6},                // never fits: the smallest
      {70, {9, 5, 0.5}, 8.5},      // the RTE figure's sizes: 315 at 9, 297.5 at 8.5
      {1000, {9, 5, 0.5}, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.titleLength);
    TextPage page;
    drawHeading(page, {18, 7, 400, 300}, std::string(c.titleLength, 't'), note, c.sizes);
    ASSERT_EQ(2u, page.texts.size());
    const TextPage::Text& title = page.texts[0];
    EXPECT_EQ(c.size, title.size);
    EXPECT_EQ(platform::Font::sansBold, title.font);
    EXPECT_EQ(18, title.at.x);
    EXPECT_EQ(18, title.at.y);
    EXPECT_EQ(platform::Align::left, title.align);
  }
}

TEST(FigureHeading, TheNoteStandsAtTheRightInEitherOrder) {
  for (HeadingOrder order : {HeadingOrder::titleFirst, HeadingOrder::noteFirst}) {
    TextPage page;
    drawHeading(page, {18, 7, 444, 300}, "Title", "2026-12-24  rte 1.0.0", {9, 5, 0.5}, order);
    ASSERT_EQ(2u, page.texts.size());
    const TextPage::Text& note = page.texts[order == HeadingOrder::noteFirst ? 0 : 1];
    EXPECT_EQ("2026-12-24  rte 1.0.0", note.text);
    EXPECT_EQ(462, note.at.x);
    EXPECT_EQ(18, note.at.y);
    EXPECT_EQ(7.5, note.size);
    EXPECT_EQ(platform::Align::right, note.align);
    EXPECT_EQ("Title", page.texts[order == HeadingOrder::noteFirst ? 1 : 0].text);
  }
}

}  // namespace
}  // namespace figures
