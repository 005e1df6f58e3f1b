// The moved page, and the lines to sign that every report ends with.
#include "figures/placed_page.h"

namespace figures {

using platform::PagePoint;
using platform::Pen;

// Shifts a copy, so the caller's list stays as it was; order and count are kept, and an empty list
// gives an empty one. The inner call takes the single-point overload: with the origin at (50,
// 100), (10, 20) becomes (60, 120).
std::vector<PagePoint> PlacedPage::moved(const std::vector<PagePoint>& points) const {
  std::vector<PagePoint> list;
  list.reserve(points.size());
  for (PagePoint p : points) list.push_back(moved(p));
  return list;
}

void PlacedPage::line(PagePoint from, PagePoint to, const Pen& pen) { page_.line(moved(from), moved(to), pen); }

void PlacedPage::polyline(const std::vector<PagePoint>& points, const Pen& pen) {
  page_.polyline(moved(points), pen);
}

// Only the centre is a position; the radius is a length, which an offset leaves alone.
void PlacedPage::circle(PagePoint centre, double radius, const Pen& pen, double fillGrey) {
  page_.circle(moved(centre), radius, pen, fillGrey);
}

void PlacedPage::circles(const std::vector<PagePoint>& centres, double radius, const Pen& pen,
                         double fillGrey) {
  page_.circles(moved(centres), radius, pen, fillGrey);
}

void PlacedPage::rectangle(PagePoint corner, double width, double height, const Pen& pen, double fillGrey) {
  page_.rectangle(moved(corner), width, height, pen, fillGrey);
}

void PlacedPage::text(PagePoint at, std::string_view utf8, platform::Font font, double size,
                      platform::Align align, bool upwards) {
  page_.text(moved(at), utf8, font, size, align, upwards);
}

// A width does not depend on where the text stands, so no offset enters.
double PlacedPage::textWidth(std::string_view utf8, platform::Font font, double size) {
  return page_.textWidth(utf8, font, size);
}

// The corner shifts like the drawing, so the clip still frames the same part of the figure.
void PlacedPage::clip(PagePoint corner, double width, double height) { page_.clip(moved(corner), width, height); }

void PlacedPage::unclip() { page_.unclip(); }

void drawSignatureLines(platform::PrintPage& page, double left, double width, double y) {
  const double third = width / 3;
  const char* fields[] = {"Checked by", "Date", "Signature"};
  for (int n = 0; n < 3; ++n) {
    const double x = left + n * third;
    // The 14 points left off part neighbouring lines: width 480 gives thirds of 160 and lines of
    // 146. The width must exceed 42, or the lines run backwards.
    page.line({x, y}, {x + third - 14, y}, Pen{0.5});
    // y grows down the page, so the label stands under its line.
    page.text({x, y + 10}, fields[n], platform::Font::sans, 8, platform::Align::left);
  }
}

}  // namespace figures
