// The pixel layer of a graphics mode: framebuffer, viewport, world coordinates,
// lines and circles.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <vector>

#include "platform/raster/adapter.h"

namespace platform {

struct Rgb {
  std::uint8_t red, green, blue;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The adapter's default palette in `mode`: 16 entries (entry 7 light grey,
// entry 15 white), 4 on an EGA with 64 KB (black, light cyan, light magenta,
// white), 2 in the two-colour modes (black, white). Empty in text mode.
std::vector<Rgb> paletteOf(const ModeInfo& mode);

// The palette index that drawing uses by default: 15, 3 with four colours, 1
// with two.
std::uint8_t defaultForeground(const ModeInfo& mode);

// Colour numbers the drawings use.
constexpr int backgroundColour = 0;   // erases what it draws over
constexpr int foregroundColour = -1;  // the mode's default foreground
constexpr int lightGreyColour = 7;    // 3 with four colours, set in the two-colour modes

// The line styles the drawings use.
constexpr std::uint16_t solidLine = 0xFFFF;   // every pixel
constexpr std::uint16_t dashedLine = 0xF00F;  // 4 on, 8 off, 8 on, 8 off, ...
constexpr std::uint16_t dottedLine = 0xAAAA;  // every other pixel

class Graphics {
 public:
  // Starts `mode` afresh: every pixel 0, viewport the whole screen, no world
  // coordinates. Text mode leaves an empty framebuffer.
  void reset(const ModeInfo& mode);
  const ModeInfo& mode() const { return mode_; }
  int width() const { return mode_.width; }
  int height() const { return mode_.height; }

  // Palette index of a pixel (0 when outside the screen).
  std::uint8_t pixel(int x, int y) const;
  // Every pixel's palette index, row by row from the top.
  std::span<const std::uint8_t> pixels() const {
    drawPending();
    return {pixels_.data(), pixels_.size()};
  }
  // Counts the calls that may have changed pixels; front ends redraw when it moved.
  std::uint64_t revision() const { return revision_; }
  // The drawing calls not yet carried out into the pixels: the calls below
  // check their arguments and move the viewport and world at once, but set
  // their pixels only when something reads them (pixel, pixels) or when
  // mostPending of them wait (the circles among them mapped first and the
  // repeats left out, which may make room); clear and reset drop them
  // undrawn. A circle waits as called: it is mapped to pixels only then, or
  // when the viewport or world is about to move. A scripted run draws a plot per temperature
  // that nobody looks at before the next one clears it. A read may so write
  // the pixels: two threads must not read one Graphics at once.
  std::size_t pendingDrawings() const { return pending_.size(); }
  static constexpr std::size_t mostPending = std::size_t{1} << 15;
  // Blanks every pixel.
  void clear();
  // Blanks the pixel rows y0 to y1, both included.
  void clearRows(int y0, int y1);

  // The palette index a colour number draws with: -1 is the default
  // foreground; in the two-colour modes every colour but 0 sets the pixel;
  // otherwise a colour above the mode's largest is the largest (colour 7 is 3
  // with four colours). Colours below -1 are "Illegal function call".
  std::uint8_t paletteIndex(int colour) const;

  // The pixel rectangle from (x1, y1) to (x2, y2), both included, in either
  // order, becomes the viewport: filled with `fill`, then framed in `border`
  // one pixel outside it on every side (where that lies on the screen).
  // Later coordinates count from its top-left corner and drawing is clipped
  // to it. A corner off the screen is "Illegal function call".
  void viewport(int x1, int y1, int x2, int y2, int fill, int border);

  // Maps the viewport onto real coordinates: x from the smaller of x1, x2 at
  // the left edge to the larger at the right edge, y from the smaller of y1, y2
  // at the bottom edge to the larger at the top. Equal x or equal y bounds are
  // "Illegal function call". The mapping follows later viewports.
  void world(float x1, float y1, float x2, float y2);

  // A line between two points, drawn from its end with the smaller pixel
  // column (the upper end of a vertical line); the style is read from bit 15
  // on, one bit per pixel, a 1 setting it, afresh for each line:
  // 0xF00F gives 4 pixels on, 8 off, 8 on, 8 off, ...; a line of 3 pixels is solid.
  void line(float x1, float y1, float x2, float y2, int colour = -1,
            std::uint16_t style = solidLine);

  // A circle around (x, y); the radius counts in horizontal units, and the
  // vertical radius in pixels is the horizontal one times the mode's aspect.
  // A negative radius is "Illegal function call".
  void circle(float x, float y, float radius, int colour = -1);

 private:
  struct Bounds {
    double left, right, bottom, top;
  };
  struct Point {
    double x, y;  // screen pixels, not yet rounded
  };
  // An outline with pixel radii a and b, drawn by columns out to
  // columnReach from the centre and by rows out to rowReach. Its offsets
  // across the horizontal axis at each column 0..columnReach, and across the
  // vertical one at each row 0..rowReach (the same on either side), are
  // tabled unless the circle is larger than any screen.
  struct Outline {
    long long a = 0, b = 0;
    long long columnReach = 0, rowReach = 0;
    std::vector<long long> columns, rows;
    // One bit per screen pixel: whether this outline was drawn centred there
    // in the current run of circles (see circleRun_), and those pixels'
    // positions, to clear the bits when the next run starts. Empty until a
    // circle is centred on the screen.
    std::vector<std::uint64_t> drawnInRun;
    std::vector<std::uint32_t> drawnAt;
  };
  // The outline of radii a and b, made if not yet known; making one while
  // as many as are kept are known first carries out the first `drawn`
  // pending drawings (they name outlines by place) and sets `drawn` to 0.
  Outline& outline(long long a, long long b, std::size_t& drawn) const;
  Outline& newOutline(long long a, long long b, std::size_t& drawn) const;

  void requireGraphicsMode() const;
  Point toPixels(double x, double y) const;
  double horizontalScale() const;  // pixels per horizontal unit

  // A drawing call as it will set pixels, in screen pixels: what it needs
  // and nothing it could read later from members that move meanwhile
  // (palette index, rounded ends and centre, line style, outline); or a
  // circle call as made, which needs the viewport, world and mode of its
  // call and is resolved into one of the others (or left out) before any of
  // them moves.
  struct PendingDrawing {
    enum class Kind : std::uint8_t {
      rawCircle,  // centre x, y and radius as called, the floats' bits in x0, y0, x1
      viewport,  // (x0, y0)-(x1, y1) filled in index, framed in detail; drawing clips to it
      rows,      // pixel rows y0 to y1 blanked
      segment,   // a line from (x0, y0) to (x1, y1), style detail
      dot,       // the pixel (x0, y0)
      circle,    // outlines_[detail] centred on (x0, y0)
    };
    Kind kind;
    std::uint8_t index;    // palette index drawn with
    std::uint16_t detail;  // border index, line style or outline, by kind
    std::int32_t x0, y0, x1, y1;
  };
  // The viewport as the pixels drawn so far saw it, screen pixels, inclusive.
  struct Clip {
    long long left, top, right, bottom;
  };
  void record(const PendingDrawing& drawing);
  void makeRoom();  // for one more pending drawing
  // Sets the pixels of every pending drawing, in the order of the calls.
  void drawPending() const;
  // Replaces each raw circle pending by the drawing it makes, in place, or
  // drops it where it sets no pixel, as the call would have done at once.
  void resolveCircles() const;
  // The drawing of one raw circle written to pending_[kept] (kept then
  // counts it), or nothing; `kept` as for outline.
  void resolveCircle(const PendingDrawing& raw, std::size_t& kept) const;
  // Whether the outline centred on pixel `at` was drawn there before in the
  // run of circles in `index`, noting it when not; starts a run when needed.
  bool drawnBeforeInRun(Outline& shape, std::uint32_t at, std::uint8_t index) const;
  // Sets the pixels of the resolved drawings first to last.
  void drawResolved(const PendingDrawing* first, const PendingDrawing* last) const;
  // Drops the pending drawings undrawn.
  void dropPending();
  void plot(long long x, long long y, std::uint8_t index) const;
  void fillRect(int x0, int y0, int x1, int y1, std::uint8_t index) const;
  void drawSegment(long long x0, long long y0, long long x1, long long y1, std::uint8_t index,
                   std::uint16_t style) const;
  void drawCircle(long long cx, long long cy, const Outline& shape, std::uint8_t index) const;

  // The pixels, in memory from calloc: its fresh pages read as zero before
  // anything touches them, so a mode's pixels start at zero without a pass
  // over them (the graphics-mode probe sets every mode once, most of them
  // never drawn on).
  class PixelBuffer {
   public:
    // n pixels, every one 0; the old ones are freed.
    void makeZero(std::size_t n) {
      memory_.reset(static_cast<std::uint8_t*>(std::calloc(n, 1)));
      if (n > 0 && !memory_) throw std::bad_alloc();
      size_ = n;
    }
    std::uint8_t* data() { return memory_.get(); }
    const std::uint8_t* data() const { return memory_.get(); }
    std::size_t size() const { return size_; }
    std::uint8_t* begin() { return data(); }
    std::uint8_t* end() { return data() + size_; }
    std::uint8_t& operator[](std::size_t i) { return memory_[i]; }
    std::uint8_t operator[](std::size_t i) const { return memory_[i]; }

   private:
    struct Free {
      void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::unique_ptr<std::uint8_t[], Free> memory_;
    std::size_t size_ = 0;
  };

  ModeInfo mode_{};
  // The pixels and the drawings not yet in them: reading the pixels, which
  // does not change what they show, carries the drawings out.
  mutable PixelBuffer pixels_;
  // The pending drawings: no room until the first, then room for
  // mostPending taken at once (the pages never written are never touched),
  // so that adding one is a store and a count.
  class PendingList {
   public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    bool full() const { return size_ == room_; }
    void takeRoom() {
      memory_ = std::make_unique_for_overwrite<PendingDrawing[]>(mostPending);
      room_ = mostPending;
    }
    PendingDrawing* data() { return memory_.get(); }
    PendingDrawing& operator[](std::size_t i) { return memory_[i]; }
    void push_back(const PendingDrawing& drawing) { memory_[size_++] = drawing; }  // not when full
    void clear() { size_ = 0; }
    void shrink(std::size_t n) { size_ = n; }  // to its first n, n <= size()

   private:
    std::unique_ptr<PendingDrawing[]> memory_;
    std::size_t size_ = 0, room_ = 0;
  };
  mutable PendingList pending_;
  mutable std::size_t resolved_ = 0;  // the first pending drawings, none a raw circle
  mutable Clip drawnClip_{0, 0, -1, -1};
  mutable bool blank_ = true;  // every pixel 0, as after reset or clear
  std::uint64_t revision_ = 0;
  int left_ = 0, top_ = 0, right_ = -1, bottom_ = -1;  // viewport, screen pixels, inclusive
  std::optional<Bounds> world_;                        // world units at the viewport's edges
  // Outlines made so far: a graph draws thousands of circles of a few sizes,
  // and each outline takes a square root per column.
  mutable std::vector<Outline> outlines_;
  // A run of circles: circles in one palette index that follow one another
  // in the list of drawings with nothing between them but circles and dots
  // of that index. Within a run every pixel set keeps that index and the
  // clipping stays (it moves only with a viewport, which ends the run), so a
  // circle of the same outline centred on the same pixel as one before it in
  // the run sets only pixels already set: a plot of many specimens draws
  // most of its circles again where they already are. The list's order
  // decides, not the calls': a failed call or a circle left out sets no
  // pixel and leaves no entry, so leaving out a repeat across it is as
  // exact; a read between carries out what came before and keeps every
  // pixel, so the run goes on. Clear and reset end it. Whether a run is
  // going on, and its index.
  mutable bool circleRun_ = false;
  mutable std::uint8_t circleRunIndex_ = 0;
};

}  // namespace platform
