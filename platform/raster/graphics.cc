// The pixel layer of a graphics mode.
//
// Rounding: a point maps to the pixel nearest to it (halves upwards), with the
// world bounds on the centres of the viewport's edge pixels. A circle's outline
// is the pixels nearest to the ellipse around the rounded centre with both
// radii rounded to whole pixels: one pixel per column where the outline is
// flatter than 45 degrees, one per row where it is steeper, and a pixel of
// overlap at the change so that the outline stays closed.
#include "platform/raster/graphics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/failure.h"

namespace platform {

namespace {

// Pixel positions beyond this are not exact any more in the segment
// arithmetic; lines are cut to it first and circles reaching past it are left
// out (none of such a circle could be seen near the screen).
constexpr double farthestPixel = 1 << 29;

const std::vector<Rgb> sixteenColours = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};
const std::vector<Rgb> fourColours = {
    {0x00, 0x00, 0x00}, {0x55, 0xFF, 0xFF}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0xFF}};
const std::vector<Rgb> twoColours = {{0x00, 0x00, 0x00}, {0xFF, 0xFF, 0xFF}};

// floor(v + 0.5), by truncation, which needs no call to floor: exact for
// every v within farthestPixel (each caller cuts to it first).
long long nearestPixel(double v) {
  const double t = v + 0.5;
  const auto n = static_cast<long long>(t);
  return t < static_cast<double>(n) ? n - 1 : n;
}

// a / b to the nearest integer, halves away from zero; b > 0.
long long roundedRatio(long long a, long long b) {
  return a >= 0 ? (2 * a + b) / (2 * b) : -((-2 * a + b) / (2 * b));
}

// Cuts the segment p-q to the square of +-farthestPixel, moving an end that
// lies beyond an edge onto that edge (Cohen-Sutherland); false when nothing of
// it is left.
bool cutToReach(double& px, double& py, double& qx, double& qy) {
  auto outside = [](double x, double y) {
    return (x < -farthestPixel) | (x > farthestPixel) << 1 | (y < -farthestPixel) << 2 |
           (y > farthestPixel) << 3;
  };
  for (;;) {
    const int codeP = outside(px, py), codeQ = outside(qx, qy);
    if ((codeP | codeQ) == 0) return true;
    if (codeP & codeQ) return false;
    const bool moveP = codeP != 0;
    double& x = moveP ? px : qx;
    double& y = moveP ? py : qy;
    const double ox = moveP ? qx : px, oy = moveP ? qy : py;
    const int code = moveP ? codeP : codeQ;
    if (code & 3) {
      const double edge = (code & 1) ? -farthestPixel : farthestPixel;
      y += (oy - y) * ((edge - x) / (ox - x));
      x = edge;
    } else {
      const double edge = (code & 4) ? -farthestPixel : farthestPixel;
      x += (ox - x) * ((edge - y) / (oy - y));
      y = edge;
    }
  }
}

bool withinReach(double x, double y) {
  return std::abs(x) <= farthestPixel && std::abs(y) <= farthestPixel;
}

}  // namespace

std::vector<Rgb> paletteOf(const ModeInfo& mode) {
  switch (mode.colours) {
    case 16: return sixteenColours;
    case 4: return fourColours;
    case 2: return twoColours;
    default: return {};
  }
}

std::uint8_t defaultForeground(const ModeInfo& mode) {
  return static_cast<std::uint8_t>(std::max(mode.colours - 1, 0));
}

void Graphics::reset(const ModeInfo& mode) {
  ++revision_;
  mode_ = mode;
  // Pixels all 0 already and as many as the mode has are kept: a scripted
  // run sets its mode again for every plot, and memory handed out again is
  // zeroed byte by byte.
  const std::size_t count = static_cast<std::size_t>(mode.width) * mode.height;
  if (!blank_ || pixels_.size() != count) pixels_.makeZero(count);
  blank_ = true;
  left_ = 0;
  top_ = 0;
  right_ = mode.width - 1;
  bottom_ = mode.height - 1;
  world_.reset();
  dropPending();
}

std::uint8_t Graphics::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
  if (!pending_.empty()) drawPending();
  return pixels_[static_cast<std::size_t>(y) * width() + x];
}

void Graphics::clear() {
  dropPending();
  if (!blank_) std::fill(pixels_.begin(), pixels_.end(), 0);
  blank_ = true;
  ++revision_;
}

void Graphics::clearRows(int y0, int y1) {
  ++revision_;
  y0 = std::max(y0, 0);
  y1 = std::min(y1, height() - 1);
  if (y0 <= y1) record({PendingDrawing::Kind::rows, 0, 0, 0, y0, 0, y1});
}

void Graphics::record(const PendingDrawing& drawing) {
  if (pending_.full()) makeRoom();
  pending_.push_back(drawing);
}

void Graphics::makeRoom() {
  if (pending_.size() < mostPending) {
    pending_.takeRoom();
    return;
  }
  // Circles left out as repeats or out of reach make room without setting a
  // pixel; a list full of drawings is carried out. Each raw circle is
  // resolved once, so a list kept nearly full costs no more than resolving
  // every circle at its call.
  resolveCircles();
  if (pending_.full()) drawPending();
}

void Graphics::dropPending() {
  pending_.clear();
  resolved_ = 0;
  circleRun_ = false;
  // The drawings to come start from the viewport as it is now.
  drawnClip_ = {left_, top_, right_, bottom_};
}

void Graphics::drawPending() const {
  if (pending_.empty()) return;
  resolveCircles();
  drawResolved(pending_.data(), pending_.data() + pending_.size());
  pending_.clear();
  resolved_ = 0;
}

void Graphics::drawResolved(const PendingDrawing* first, const PendingDrawing* last) const {
  using Kind = PendingDrawing::Kind;
  for (const PendingDrawing* p = first; p != last; ++p) {
    const PendingDrawing& d = *p;
    switch (d.kind) {
      case Kind::rawCircle: break;  // resolved before any drawing
      case Kind::viewport: {
        const auto border = static_cast<std::uint8_t>(d.detail);
        drawnClip_ = {d.x0, d.y0, d.x1, d.y1};
        fillRect(d.x0, d.y0, d.x1, d.y1, d.index);
        fillRect(d.x0 - 1, d.y0 - 1, d.x1 + 1, d.y0 - 1, border);
        fillRect(d.x0 - 1, d.y1 + 1, d.x1 + 1, d.y1 + 1, border);
        fillRect(d.x0 - 1, d.y0, d.x0 - 1, d.y1, border);
        fillRect(d.x1 + 1, d.y0, d.x1 + 1, d.y1, border);
        break;
      }
      case Kind::rows: fillRect(0, d.y0, width() - 1, d.y1, 0); break;
      case Kind::segment: drawSegment(d.x0, d.y0, d.x1, d.y1, d.index, d.detail); break;
      case Kind::dot: plot(d.x0, d.y0, d.index); break;
      case Kind::circle: drawCircle(d.x0, d.y0, outlines_[d.detail], d.index); break;
    }
  }
  if (first != last) blank_ = false;
}

void Graphics::resolveCircles() const {
  using Kind = PendingDrawing::Kind;
  std::size_t kept = resolved_;
  for (std::size_t next = resolved_; next < pending_.size(); ++next) {
    const PendingDrawing d = pending_[next];
    if (d.kind == Kind::rawCircle) {
      resolveCircle(d, kept);
    } else {
      // A line, a viewport or rows cleared: no circle after it is a repeat.
      circleRun_ = false;
      pending_[kept++] = d;
    }
  }
  pending_.shrink(kept);
  resolved_ = kept;
}

std::uint8_t Graphics::paletteIndex(int colour) const {
  if (colour == -1) return defaultForeground(mode_);
  if (colour < -1) fail("Illegal function call");
  if (mode_.colours == 2) return colour != 0 ? 1 : 0;
  return static_cast<std::uint8_t>(std::min(colour, std::max(mode_.colours - 1, 0)));
}

void Graphics::requireGraphicsMode() const {
  if (mode_.mode == textMode) fail("Illegal function call");
}

void Graphics::viewport(int x1, int y1, int x2, int y2, int fill, int border) {
  ++revision_;
  requireGraphicsMode();
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (x1 < 0 || y1 < 0 || x2 >= width() || y2 >= height()) fail("Illegal function call");
  const std::uint8_t fillIndex = paletteIndex(fill);
  const std::uint8_t borderIndex = paletteIndex(border);
  // The circles waiting map through the viewport of their calls.
  resolveCircles();
  left_ = x1;
  top_ = y1;
  right_ = x2;
  bottom_ = y2;
  record({PendingDrawing::Kind::viewport, fillIndex, borderIndex, x1, y1, x2, y2});
}

void Graphics::world(float x1, float y1, float x2, float y2) {
  requireGraphicsMode();
  if (x1 == x2 || y1 == y2) fail("Illegal function call");
  // The circles waiting map through the world of their calls.
  resolveCircles();
  world_ = Bounds{std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)};
}

Graphics::Point Graphics::toPixels(double x, double y) const {
  if (!world_) return {left_ + x, top_ + y};
  const Bounds& w = *world_;
  return {left_ + (x - w.left) * (right_ - left_) / (w.right - w.left),
          top_ + (w.top - y) * (bottom_ - top_) / (w.top - w.bottom)};
}

double Graphics::horizontalScale() const {
  if (!world_) return 1;
  return (right_ - left_) / (world_->right - world_->left);
}

void Graphics::plot(long long x, long long y, std::uint8_t index) const {
  const Clip& c = drawnClip_;
  if (x < c.left || x > c.right || y < c.top || y > c.bottom) return;
  pixels_[static_cast<std::size_t>(y) * width() + static_cast<std::size_t>(x)] = index;
}

void Graphics::fillRect(int x0, int y0, int x1, int y1, std::uint8_t index) const {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width() - 1);
  y1 = std::min(y1, height() - 1);
  if (x0 > x1) return;
  for (int y = y0; y <= y1; ++y) {
    auto row = pixels_.begin() + static_cast<std::ptrdiff_t>(y) * width();
    std::fill(row + x0, row + x1 + 1, index);
  }
}

void Graphics::line(float x1, float y1, float x2, float y2, int colour, std::uint16_t style) {
  ++revision_;
  requireGraphicsMode();
  const std::uint8_t index = paletteIndex(colour);
  Point p = toPixels(x1, y1), q = toPixels(x2, y2);
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(q.x) || !std::isfinite(q.y)) {
    return;
  }
  // Only a line reaching past farthestPixel is cut; its pattern then counts
  // from the cut, which lies far off the screen.
  if (!withinReach(p.x, p.y) || !withinReach(q.x, q.y)) {
    if (!cutToReach(p.x, p.y, q.x, q.y)) return;
  }
  // Within farthestPixel, every end fits 32 bits.
  record({PendingDrawing::Kind::segment, index, style, static_cast<std::int32_t>(nearestPixel(p.x)),
          static_cast<std::int32_t>(nearestPixel(p.y)), static_cast<std::int32_t>(nearestPixel(q.x)),
          static_cast<std::int32_t>(nearestPixel(q.y))});
}

// Steps one pixel at a time along the longer axis from the left end; step k
// takes style bit 15 - k % 16, so clipping, which only narrows the steps
// visited, leaves every pixel its bit.
void Graphics::drawSegment(long long x0, long long y0, long long x1, long long y1,
                           std::uint8_t index, std::uint16_t style) const {
  if (x1 < x0 || (x1 == x0 && y1 < y0)) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  const long long dx = x1 - x0, dy = y1 - y0;
  const long long steps = std::max(dx, std::abs(dy));
  if (steps == 0) {
    if (style & 0x8000) plot(x0, y0, index);
    return;
  }
  const bool alongX = dx >= std::abs(dy);
  const Clip& c = drawnClip_;
  long long first = 0, last = steps;
  if (alongX) {
    first = std::max(first, c.left - x0);
    last = std::min(last, c.right - x0);
  } else if (dy > 0) {
    first = std::max(first, c.top - y0);
    last = std::min(last, c.bottom - y0);
  } else {
    first = std::max(first, y0 - c.bottom);
    last = std::min(last, y0 - c.top);
  }
  for (long long k = first; k <= last; ++k) {
    if (!((style >> (15 - k % 16)) & 1)) continue;
    if (alongX) {
      plot(x0 + k, y0 + roundedRatio(k * dy, steps), index);
    } else {
      plot(x0 + roundedRatio(k * dx, steps), y0 + (dy > 0 ? k : -k), index);
    }
  }
}

namespace {

// The offset of an outline across an axis at `d` along it, for the radii
// `along` and `other`; the same at -d, as (-d)^2 = d^2.
long long across(long long d, long long along, long long other) {
  if (along == 0) return other;
  double t = static_cast<double>(d) / static_cast<double>(along);
  return nearestPixel(static_cast<double>(other) * std::sqrt(std::max(0.0, 1 - t * t)));
}

}  // namespace

// Only what may fail happens at the call; the rest waits with the circle
// (see resolveCircle).
void Graphics::circle(float x, float y, float radius, int colour) {
  ++revision_;
  requireGraphicsMode();
  if (!(radius >= 0)) fail("Illegal function call");
  const std::uint8_t index = paletteIndex(colour);
  record({PendingDrawing::Kind::rawCircle, index, 0, std::bit_cast<std::int32_t>(x), std::bit_cast<std::int32_t>(y),
          std::bit_cast<std::int32_t>(radius), 0});
}

// What the circle call would have drawn at once: the viewport, world and
// mode are still those of the call.
void Graphics::resolveCircle(const PendingDrawing& raw, std::size_t& kept) const {
  const auto x = std::bit_cast<float>(raw.x0), y = std::bit_cast<float>(raw.y0),
             radius = std::bit_cast<float>(raw.x1);
  const std::uint8_t index = raw.index;
  const Point centre = toPixels(x, y);
  const double horizontal = radius * horizontalScale();
  if (!withinReach(centre.x, centre.y) || !(horizontal <= farthestPixel)) return;
  const long long cx = nearestPixel(centre.x), cy = nearestPixel(centre.y);
  const long long a = nearestPixel(horizontal), b = nearestPixel(horizontal * mode_.aspect);
  // Within farthestPixel, the centre fits 32 bits.
  const auto centreX = static_cast<std::int32_t>(cx), centreY = static_cast<std::int32_t>(cy);
  if (circleRun_ && circleRunIndex_ != index) circleRun_ = false;
  if (a == 0 && b == 0) {
    pending_[kept++] = {PendingDrawing::Kind::dot, index, 0, centreX, centreY, 0, 0};
    return;
  }
  Outline& shape = outline(a, b, kept);
  if (cx >= 0 && cy >= 0 && cx < width() && cy < height()) {
    const auto at = static_cast<std::uint32_t>(static_cast<std::size_t>(cy) * static_cast<std::size_t>(width()) +
                                               static_cast<std::size_t>(cx));
    if (drawnBeforeInRun(shape, at, index)) return;
  }
  pending_[kept++] = {PendingDrawing::Kind::circle, index, static_cast<std::uint16_t>(&shape - outlines_.data()),
                      centreX, centreY, 0, 0};
}

bool Graphics::drawnBeforeInRun(Outline& shape, std::uint32_t at, std::uint8_t index) const {
  if (!circleRun_) {
    for (Outline& known : outlines_) {
      for (const std::uint32_t was : known.drawnAt) known.drawnInRun[was / 64] &= ~(std::uint64_t{1} << (was % 64));
      known.drawnAt.clear();
    }
    circleRun_ = true;
    circleRunIndex_ = index;
  }
  if (shape.drawnInRun.size() != (pixels_.size() + 63) / 64) {
    shape.drawnInRun.assign((pixels_.size() + 63) / 64, 0);
    shape.drawnAt.clear();
  }
  std::uint64_t& word = shape.drawnInRun[at / 64];
  const std::uint64_t bit = std::uint64_t{1} << (at % 64);
  if (word & bit) return true;
  word |= bit;
  shape.drawnAt.push_back(at);
  return false;
}

void Graphics::drawCircle(long long cx, long long cy, const Outline& shape, std::uint8_t index) const {
  const long long a = shape.a, b = shape.b;
  // The offset across the horizontal axis at column dx, and across the
  // vertical one at row dy: from the table, or for a circle too large for
  // one, computed for the columns and rows within the viewport.
  auto column = [&](long long dx) {
    return shape.columns.empty() ? across(dx, a, b) : shape.columns[static_cast<std::size_t>(std::llabs(dx))];
  };
  auto row = [&](long long dy) {
    return shape.rows.empty() ? across(dy, b, a) : shape.rows[static_cast<std::size_t>(std::llabs(dy))];
  };
  // The viewport and the pixels held apart from the members: a store through
  // a byte pointer could change any of them, as far as the compiler knows.
  const long long left = drawnClip_.left, right = drawnClip_.right, top = drawnClip_.top,
                  bottom = drawnClip_.bottom;
  const std::size_t stride = static_cast<std::size_t>(width());
  std::uint8_t* const pixels = pixels_.data();
  auto plotWithin = [=](long long px, long long py) {
    if (px < left || px > right || py < top || py > bottom) return;
    pixels[static_cast<std::size_t>(py) * stride + static_cast<std::size_t>(px)] = index;
  };
  if (!shape.columns.empty() && cx - a >= left && cx + a <= right && cy - b >= top && cy + b <= bottom) {
    // Wholly within the viewport: no pixel needs clipping.
    std::uint8_t* const centrePixel = pixels + static_cast<std::size_t>(cy) * stride + static_cast<std::size_t>(cx);
    const std::ptrdiff_t rowStep = static_cast<std::ptrdiff_t>(stride);
    for (long long dx = -shape.columnReach; dx <= shape.columnReach; ++dx) {
      const std::ptrdiff_t dy = static_cast<std::ptrdiff_t>(shape.columns[static_cast<std::size_t>(std::llabs(dx))]);
      centrePixel[dx - dy * rowStep] = index;
      centrePixel[dx + dy * rowStep] = index;
    }
    for (long long dy = -shape.rowReach; dy <= shape.rowReach; ++dy) {
      const std::ptrdiff_t dx = static_cast<std::ptrdiff_t>(shape.rows[static_cast<std::size_t>(std::llabs(dy))]);
      centrePixel[dy * rowStep - dx] = index;
      centrePixel[dy * rowStep + dx] = index;
    }
    return;
  }
  for (long long dx = std::max(-shape.columnReach, left - cx); dx <= std::min(shape.columnReach, right - cx);
       ++dx) {
    const long long dy = column(dx);
    plotWithin(cx + dx, cy - dy);
    plotWithin(cx + dx, cy + dy);
  }
  for (long long dy = std::max(-shape.rowReach, top - cy); dy <= std::min(shape.rowReach, bottom - cy);
       ++dy) {
    const long long dx = row(dy);
    plotWithin(cx - dx, cy + dy);
    plotWithin(cx + dx, cy + dy);
  }
}

Graphics::Outline& Graphics::outline(long long a, long long b, std::size_t& drawn) const {
  for (Outline& known : outlines_) {
    if (known.a == a && known.b == b) return known;
  }
  return newOutline(a, b, drawn);
}

Graphics::Outline& Graphics::newOutline(long long a, long long b, std::size_t& drawn) const {
  constexpr std::size_t mostKept = 16;
  constexpr long long longestTable = 4096;  // beyond every screen
  if (outlines_.size() == mostKept) {
    // The resolved circles name their outlines by place in the list.
    drawResolved(pending_.data(), pending_.data() + drawn);
    drawn = 0;
    outlines_.erase(outlines_.begin());
  }
  Outline made{a, b, 0, 0, {}, {}, {}, {}};
  // Where the outline runs at 45 degrees.
  const double ra = static_cast<double>(a), rb = static_cast<double>(b);
  const double diagonal = std::sqrt(ra * ra + rb * rb);
  made.columnReach = std::min(a, static_cast<long long>(ra * ra / diagonal) + 1);
  made.rowReach = std::min(b, static_cast<long long>(rb * rb / diagonal) + 1);
  if (made.columnReach <= longestTable && made.rowReach <= longestTable) {
    for (long long d = 0; d <= made.columnReach; ++d) made.columns.push_back(across(d, a, b));
    for (long long d = 0; d <= made.rowReach; ++d) made.rows.push_back(across(d, b, a));
  }
  outlines_.push_back(std::move(made));
  return outlines_.back();
}

}  // namespace platform
