// A figure drawn into part of a larger page: a page that moves everything
// drawn on it by an offset, so that a figure laid out on a page of its own
// (the RTE figure) stands unchanged in a report.
#pragma once

#include "platform/print/print_page.h"

namespace figures {

class PlacedPage : public platform::PrintPage {
 public:
  // Draws on `page` with the figure's top-left corner at `origin`.
  PlacedPage(platform::PrintPage& page, platform::PagePoint origin) : page_(page), origin_(origin) {}

  void line(platform::PagePoint from, platform::PagePoint to, const platform::Pen& pen) override;
  void polyline(const std::vector<platform::PagePoint>& points, const platform::Pen& pen) override;
  void circle(platform::PagePoint centre, double radius, const platform::Pen& pen, double fillGrey) override;
  void circles(const std::vector<platform::PagePoint>& centres, double radius, const platform::Pen& pen,
               double fillGrey) override;
  void rectangle(platform::PagePoint corner, double width, double height, const platform::Pen& pen,
                 double fillGrey) override;
  void text(platform::PagePoint at, std::string_view utf8, platform::Font font, double size,
            platform::Align align, bool upwards = false) override;
  double textWidth(std::string_view utf8, platform::Font font, double size) override;
  void clip(platform::PagePoint corner, double width, double height) override;
  void unclip() override;

 private:
  platform::PagePoint moved(platform::PagePoint p) const { return {p.x + origin_.x, p.y + origin_.y}; }
  std::vector<platform::PagePoint> moved(const std::vector<platform::PagePoint>& points) const;

  platform::PrintPage& page_;
  platform::PagePoint origin_;  // points on `page_`
};

// Three lines to sign on the baseline `y` from `left` over `width`: "Checked by",
// "Date", "Signature", each a third of the width.
void drawSignatureLines(platform::PrintPage& page, double left, double width, double y);

}  // namespace figures
