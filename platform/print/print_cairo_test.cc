// The cairo print pages: many circles placed as one shape each, every ring
// whole inside whatever clip cairo cuts a run of them at.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iterator>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "platform/print/print_page.h"
#include "tests/temp_directory.h"

namespace platform {
namespace {

// Many circles are written as one disc and one ring placed by their
// centres; whatever cairo cuts a run of them at must hold every ring whole.
TEST(PrintFigures, ManyCirclesAreEachPlacedWholeFromOneShape) {
  if (!printFiguresBuilt()) GTEST_SKIP() << "this build draws no print figures";
  testing_support::TempDirectory dir;
  const struct {
    double radius, ringWidth, fill;
  } cases[] = {{1.7, 0.5, 1}, {2.7, 0, 0}, {6, 1, 0.5}, {0.2, 0.6, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.radius);
    std::vector<PagePoint> centres;
    for (int i = 0; i < 40; ++i) centres.push_back({20 + i * 3.7, 30 + (i * 37 % 50) * 1.3});
    centres.push_back({1, 1});      // outside the clip
    centres.push_back({NAN, 40});   // left out
    writeSvg("c:\\.\\MARKS.SVG", {200, 120}, [&](PrintPage& page) {
      page.clip({10, 10}, 180, 100);  // as the plot area is
      page.circles(centres, c.radius, Pen{c.ringWidth}, c.fill);
      page.unclip();
    });
    const std::string svg = dir.read("MARKS.SVG");
    const auto count = [&](const std::regex& re) {
      return std::distance(std::sregex_iterator(svg.begin(), svg.end(), re), std::sregex_iterator());
    };
    const long shapes = (c.fill >= 0 ? 1 : 0) + (c.ringWidth > 0 ? 1 : 0);
    EXPECT_EQ(shapes, count(std::regex("<symbol")));
    EXPECT_EQ(shapes * 41, count(std::regex("<use ")));

    std::map<std::string, std::array<double, 4>> clips;  // id: left, top, right, bottom
    const std::regex clipRect(R"re(<clipPath id="(\w+)">\s*<path d="M ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) L ([-\d.]+) ([-\d.]+) L)re");
    for (auto m = std::sregex_iterator(svg.begin(), svg.end(), clipRect); m != std::sregex_iterator(); ++m) {
      const double x0 = std::stod((*m)[2]), y0 = std::stod((*m)[3]);
      const double x2 = std::stod((*m)[6]), y2 = std::stod((*m)[7]);
      clips[(*m)[1]] = {std::min(x0, x2), std::min(y0, y2), std::max(x0, x2), std::max(y0, y2)};
    }
    // The first shape placed is the disc where there is one.
    const auto reachOf = [&](int shape) {
      return shape == 0 && c.fill >= 0 ? c.radius : c.radius + c.ringWidth / 2;
    };
    long checked = 0;
    const std::regex group(R"re(<g clip-path="url\(#(\w+)\)"[^>]*>([^]*?)</g>\s*</g>)re");
    const std::regex use(R"re(<use xlink:href="#glyph\d+-(\d)" x="([-\d.]+)" y="([-\d.]+)")re");
    for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator(); ++g) {
      ASSERT_TRUE(clips.count((*g)[1])) << (*g)[1];
      const auto& box = clips[(*g)[1]];
      const std::string body = (*g)[2];
      for (auto u = std::sregex_iterator(body.begin(), body.end(), use); u != std::sregex_iterator(); ++u) {
        const double x = std::stod((*u)[2]), y = std::stod((*u)[3]);
        const double reach = reachOf(std::stoi((*u)[1]));
        if (x - reach < 10 || y - reach < 10) continue;  // our own clip cuts that one
        EXPECT_LE(box[0], x - reach) << x << " " << y;
        EXPECT_LE(box[1], y - reach) << x << " " << y;
        EXPECT_GE(box[2], x + reach) << x << " " << y;
        EXPECT_GE(box[3], y + reach) << x << " " << y;
        ++checked;
      }
    }
    EXPECT_EQ(shapes * 40, checked);
  }
}

}  // namespace
}  // namespace platform
