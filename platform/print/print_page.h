// Drawings for print: pages measured in points (1/72 inch) from the top-left
// corner, y downwards, black and greys on white, written as PDF or SVG files.
// The stages describe what to draw; only this layer knows how it is rendered
// (cairo, with the DejaVu fonts) and writes the files.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Font { sans, sansBold, mono };
enum class Align { left, centre, right };
enum class Dash { solid, dashed, dotted };

// How lines are stroked: width in points, grey from 0 (black) to 1 (white).
struct Pen {
  double width = 0.6;
  Dash dash = Dash::solid;
  double grey = 0;
};

struct PagePoint {
  double x = 0;  // points from the left edge
  double y = 0;  // points from the top edge
};

// No fill: only the outline is drawn.
constexpr double noFill = -1;

class PrintPage {
 public:
  virtual ~PrintPage() = default;
  virtual void line(PagePoint from, PagePoint to, const Pen& pen) = 0;
  // One stroked path through the points, so that a dash pattern runs on
  // along it.
  virtual void polyline(const std::vector<PagePoint>& points, const Pen& pen) = 0;
  // `fillGrey` fills the inside first (noFill leaves it empty); a pen of
  // width 0 draws no outline.
  virtual void circle(PagePoint centre, double radius, const Pen& pen, double fillGrey) = 0;
  // Many circles of one size at once: every inside filled first, then every
  // outline, so that none hides another's ring; far quicker than one by one.
  virtual void circles(const std::vector<PagePoint>& centres, double radius, const Pen& pen,
                       double fillGrey) {
    for (PagePoint c : centres) circle(c, radius, pen, fillGrey);
  }
  virtual void rectangle(PagePoint corner, double width, double height, const Pen& pen,
                         double fillGrey) = 0;
  // UTF-8 text on `baseline`, placed by `align` about x; `upwards` turns it
  // a quarter left (a vertical axis title reading bottom to top).
  virtual void text(PagePoint at, std::string_view utf8, Font font, double size, Align align,
                    bool upwards = false) = 0;
  // The advance width of the text in points.
  virtual double textWidth(std::string_view utf8, Font font, double size) = 0;
  // Everything drawn until unclip() is cut at the rectangle.
  virtual void clip(PagePoint corner, double width, double height) = 0;
  virtual void unclip() = 0;
};

struct PrintSize {
  double width = 0;   // points
  double height = 0;  // points
};

// Document information of a PDF file.
struct PrintInfo {
  std::string title;    // "Thermal endurance graph of REF.DAT"
  std::string creator;  // "tieval 1.0.0"
  std::string date;     // ISO 8601, "2026-12-24T10:30:00": the creation date
};

// Whether this build draws print figures at all (not on a build without cairo).
bool printFiguresBuilt();

// Draws `pages` pages of `size`, page 1 first, and writes them as one PDF file
// under a DOS-style name (platform/files/files.h), replacing any file of that name;
// host errors end the program as for text files. The fonts missing ends it
// with "File not found" and a note naming the font.
void writePdf(std::string_view dosName, PrintSize size, int pages,
              const std::function<void(PrintPage&, int page)>& draw, const PrintInfo& info);

// The same for one page as an SVG file.
void writeSvg(std::string_view dosName, PrintSize size,
              const std::function<void(PrintPage&)>& draw);

// A page that draws nothing but measures text with the real fonts, for
// layout before drawing and for tests.
std::unique_ptr<PrintPage> measuringPage();

// Loads the fonts now, where they would otherwise be loaded for the first
// document: before its documents are drawn in processes of their own
// (platform/processes/processes.h), which then share the faces. The fonts
// missing fails as it would there ("File not found"); a build without print
// figures loads nothing.
void loadPrintFonts();

}  // namespace platform
