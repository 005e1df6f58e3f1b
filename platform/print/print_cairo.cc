// Print pages drawn with cairo into PDF and SVG, text in the DejaVu fonts
// loaded from their files through FreeType. The documents are made in memory
// and written like every other file, so that host errors read the same.
#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#ifdef _WIN32
#include <windows.h>
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "platform/failure.h"
#include "platform/files/files.h"
#include "platform/print/print_page.h"
#include "platform/print/print_record.h"

namespace platform {

namespace {

struct FontFile {
  const char* family;  // as fontconfig names it
  const char* style;
  const char* debianPath;
};

// Debian's fonts-dejavu-core puts them here; elsewhere fontconfig finds them.
constexpr std::array<FontFile, 3> fontFiles = {{
    {"DejaVu Sans", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
    {"DejaVu Sans Mono", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"},
}};

#ifdef _WIN32
constexpr std::string_view fontsFrom = "the folder fonts beside the program";
#else
constexpr std::string_view fontsFrom = "Debian package fonts-dejavu-core";
#endif

[[noreturn]] void fontMissing(const FontFile& font) {
  throw Failure{"File not found", std::string("in print figures: the font ") + font.family + " " +
                                      font.style + " (" + std::string(fontsFrom) + ")"};
}

// A path in a message, in UTF-8 on every system.
std::string shownPath(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

// A file that is there but holds no font FreeType reads (cut short, or not a
// font at all) is named, so that it can be put right.
[[noreturn]] void fontUnreadable(const FontFile& font, const std::filesystem::path& path) {
  throw Failure{"Bad font file", std::string("in print figures: the font ") + font.family + " " +
                                     font.style + " (" + shownPath(path) + ")"};
}

#ifdef _WIN32
// The file of `font` in the folder fonts beside the program, where the zip,
// the installer and the build put the fonts: Windows has no fontconfig, and
// most computers no DejaVu fonts.
std::filesystem::path fontPath(const FontFile& font) {
  std::wstring program(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, program.data(), static_cast<DWORD>(program.size()));
    if (length == 0) fontMissing(font);
    if (length < program.size()) {
      program.resize(length);
      break;
    }
    program.resize(2 * program.size());
  }
  const auto path = std::filesystem::path(program).parent_path() / "fonts" /
                    std::filesystem::path(font.debianPath).filename();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) fontMissing(font);
  return path;
}
#else
// The file of `font`: the Debian path, or what fontconfig names for exactly
// that family and style.
std::filesystem::path fontPath(const FontFile& font) {
  std::error_code error;
  if (std::filesystem::is_regular_file(font.debianPath, error)) return font.debianPath;
  std::string found;
  if (FcPattern* pattern = FcPatternCreate()) {
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(font.family));
    FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(font.style));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
      FcChar8* family = nullptr;
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
          FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          std::string_view(reinterpret_cast<const char*>(family)) == font.family) {
        found = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  if (found.empty()) fontMissing(font);
  return found;
}
#endif

// The face of `font` from the file's bytes, which `bytes` keeps as long as
// the face lives: read through the host's own path, whatever letters the
// program's folder has (FreeType opens its files by narrow names).
FT_Face loadFace(FT_Library library, const FontFile& font, std::string& bytes) {
  const std::filesystem::path path = fontPath(font);
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) fontMissing(font);
  // Read whole at once: byte by byte, the three files took longer than any
  // document of a small analysis.
  const std::streamoff size = in.tellg();
  in.seekg(0);
  bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()),
                         static_cast<FT_Long>(bytes.size()), 0, &face) != 0) {
    fontUnreadable(font, path);
  }
  return face;
}

// The three faces, loaded once for the whole run; they live until it ends.
// The export threads ask for them at once, some outside the lock on cairo
// (the measuring page): the first loads them under a lock of its own, and
// after a failed load the next one tries again.
class Fonts {
 public:
  static cairo_font_face_t* face(Font font) {
    static std::atomic<const Fonts*> loaded{nullptr};
    const Fonts* fonts = loaded.load(std::memory_order_acquire);
    if (fonts == nullptr) {
      static std::mutex loading;
      const std::lock_guard<std::mutex> lock(loading);
      fonts = loaded.load(std::memory_order_relaxed);
      if (fonts == nullptr) {
        fonts = new Fonts;
        loaded.store(fonts, std::memory_order_release);
      }
    }
    return fonts->faces_[static_cast<std::size_t>(font)];
  }

 private:
  // A font that fails to load lets go of the faces loaded before it and of
  // FreeType itself: the next figure tries again from nothing.
  Fonts() {
#ifdef _WIN32
    // A static cairo on Windows sets up its locks when it makes its first
    // font face or surface (a DLL does when it is loaded), but a FreeType
    // face takes one before that and would wait on it for ever: a face of
    // no use is made first.
    cairo_font_face_destroy(cairo_user_font_face_create());
#endif
    if (FT_Init_FreeType(&library_) != 0) fontMissing(fontFiles[0]);
    try {
      for (std::size_t i = 0; i < fontFiles.size(); ++i) {
        FT_Face face = loadFace(library_, fontFiles[i], bytes_[i]);
        ftFaces_[i] = face;
        faces_[i] = cairo_font_face_reference(cairo_ft_font_face_create_for_ft_face(face, 0));
      }
    } catch (...) {
      release();
      throw;
    }
  }

  void release() {
    for (std::size_t i = 0; i < fontFiles.size(); ++i) {
      if (faces_[i] != nullptr) {
        cairo_font_face_destroy(faces_[i]);  // the reference kept for the run
        cairo_font_face_destroy(faces_[i]);  // the one it was made with
      }
      if (ftFaces_[i] != nullptr) FT_Done_Face(ftFaces_[i]);
    }
    FT_Done_FreeType(library_);
  }

  FT_Library library_ = nullptr;
  std::array<std::string, 3> bytes_;  // the font files, which the faces read
  std::array<cairo_font_face_t*, 3> faces_{};
  std::array<FT_Face, 3> ftFaces_{};
};

// `text` with every byte that does not belong to a well-formed UTF-8
// sequence replaced by "?": cairo refuses malformed text, and a data file's
// name need not be UTF-8.
std::string wellFormed(std::string_view text) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    bool ok = length > 0 && i + length <= text.size() && !(length == 2 && c < 0xC2);
    for (std::size_t k = 1; ok && k < length; ++k) {
      ok = (static_cast<unsigned char>(text[i + k]) >> 6) == 2;
    }
    if (ok && c < 0x80 && c < 0x20) ok = false;  // no control characters either
    if (ok) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += '?';
      ++i;
    }
  }
  return out;
}

// The two marks of circles() as the glyphs of a user font of size 1, so that
// a font unit is a point: the disc that fills a circle and the ring that
// outlines it, the ring as the area a solid pen of that width covers.
class MarkFont {
 public:
  static constexpr unsigned long disc = 0;
  static constexpr unsigned long ring = 1;

  // The shape lives as long as the face, which the document may keep until
  // it is finished.
  MarkFont(double radius, double ringWidth) : face_(cairo_user_font_face_create()) {
    auto* shape = new Shape{radius, ringWidth};
    if (cairo_font_face_set_user_data(face_, &shapeKey, shape, destroyShape) !=
        CAIRO_STATUS_SUCCESS) {
      delete shape;
    }
    cairo_user_font_face_set_init_func(face_, init);
    cairo_user_font_face_set_render_glyph_func(face_, render);
  }
  ~MarkFont() { cairo_font_face_destroy(face_); }
  MarkFont(const MarkFont&) = delete;
  MarkFont& operator=(const MarkFont&) = delete;

  cairo_font_face_t* face() const { return face_; }

 private:
  struct Shape {
    double radius;     // points, to the middle of the ring
    double ringWidth;  // points
  };

  static const Shape* shapeOf(cairo_scaled_font_t* font) {
    return static_cast<const Shape*>(
        cairo_font_face_get_user_data(cairo_scaled_font_get_font_face(font), &shapeKey));
  }

  // cairo pads a run of glyphs by the font's height to find what it covers,
  // and cuts what lies outside: the height must reach round the ring.
  static cairo_status_t init(cairo_scaled_font_t* font, cairo_t*, cairo_font_extents_t* extents) {
    const Shape* shape = shapeOf(font);
    if (shape == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
    const double reach = shape->radius + shape->ringWidth / 2 + 1;
    extents->ascent = reach;
    extents->descent = reach;
    extents->height = 2 * reach;
    extents->max_x_advance = 2 * reach;
    extents->max_y_advance = 0;
    return CAIRO_STATUS_SUCCESS;
  }

  static cairo_status_t render(cairo_scaled_font_t* font, unsigned long glyph, cairo_t* cr,
                               cairo_text_extents_t* extents) {
    const Shape* shape = shapeOf(font);
    if (shape == nullptr) return CAIRO_STATUS_USER_FONT_ERROR;
    if (glyph == disc) {
      cairo_arc(cr, 0, 0, shape->radius, 0, 2 * std::numbers::pi);
    } else {
      const double inner = shape->radius - shape->ringWidth / 2;
      cairo_arc(cr, 0, 0, shape->radius + shape->ringWidth / 2, 0, 2 * std::numbers::pi);
      if (inner > 0) {
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 0, 0, inner, 2 * std::numbers::pi, 0);
      }
    }
    cairo_fill(cr);
    extents->x_advance = 0;
    return CAIRO_STATUS_SUCCESS;
  }

  static void destroyShape(void* shape) { delete static_cast<Shape*>(shape); }

  static inline const cairo_user_data_key_t shapeKey{};
  cairo_font_face_t* face_;
};

// Coordinates far off any page: cairo's fixed-point numbers end at about 8
// million points.
constexpr double farOff = 1e6;
bool finite(double v) { return std::isfinite(v) && std::fabs(v) < farOff; }
bool finite(PagePoint p) { return finite(p.x) && finite(p.y); }

// Whatever the data, nothing that is not a finite number on the page's scale
// reaches cairo, whose context would otherwise stop drawing for good: such a
// mark is left out.
class CairoPage : public PrintPage {
 public:
  explicit CairoPage(cairo_t* cr) : cr_(cr) {}

  void line(PagePoint from, PagePoint to, const Pen& pen) override {
    if (!finite(from) || !finite(to)) return;
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    stroke(pen);
  }

  void polyline(const std::vector<PagePoint>& points, const Pen& pen) override {
    if (points.size() < 2) return;
    for (const PagePoint& p : points) {
      if (!finite(p)) return;
    }
    cairo_move_to(cr_, points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) cairo_line_to(cr_, points[i].x, points[i].y);
    stroke(pen);
  }

  void circle(PagePoint centre, double radius, const Pen& pen, double fillGrey) override {
    if (!finite(centre) || !finite(radius)) return;
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, centre.x, centre.y, radius, 0, 2 * std::numbers::pi);
    fillAndStroke(pen, fillGrey);
  }

  // Each circle is a glyph of a font made for the call: the document holds
  // the disc and the ring once and places them by their centres, where four
  // curves each, numbers printed one by one, made large data slow to write.
  void circles(const std::vector<PagePoint>& centres, double radius, const Pen& pen,
               double fillGrey) override {
    if (!finite(radius) || centres.empty()) return;
    if (pen.width > 0 && pen.dash != Dash::solid) {  // a dashed ring: drawn as paths
      PrintPage::circles(centres, radius, pen, fillGrey);
      return;
    }
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(centres.size());
    for (PagePoint c : centres) {
      if (finite(c)) glyphs.push_back({0, c.x, c.y});
    }
    if (glyphs.empty()) return;
    MarkFont font(radius, pen.width);
    cairo_save(cr_);
    cairo_set_font_face(cr_, font.face());
    cairo_set_font_size(cr_, 1);
    if (fillGrey >= 0) showMarks(glyphs, MarkFont::disc, fillGrey);
    if (pen.width > 0) showMarks(glyphs, MarkFont::ring, pen.grey);
    cairo_restore(cr_);
  }

  void rectangle(PagePoint corner, double width, double height, const Pen& pen,
                 double fillGrey) override {
    if (!finite(corner) || !finite(width) || !finite(height)) return;
    cairo_rectangle(cr_, corner.x, corner.y, width, height);
    fillAndStroke(pen, fillGrey);
  }

  void text(PagePoint at, std::string_view utf8, Font font, double size, Align align,
            bool upwards) override {
    if (!finite(at) || !finite(size)) return;
    std::string s = wellFormed(utf8);
    useFont(font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, s.c_str(), &extents);
    double shift = align == Align::left ? 0 : align == Align::centre ? extents.x_advance / 2
                                                                      : extents.x_advance;
    cairo_save(cr_);
    cairo_translate(cr_, at.x, at.y);
    if (upwards) cairo_rotate(cr_, -std::numbers::pi / 2);
    cairo_move_to(cr_, -shift, 0);
    cairo_set_source_rgb(cr_, 0, 0, 0);
    cairo_show_text(cr_, s.c_str());
    cairo_new_path(cr_);
    cairo_restore(cr_);
  }

  double textWidth(std::string_view utf8, Font font, double size) override {
    std::string s = wellFormed(utf8);
    useFont(font, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, s.c_str(), &extents);
    return extents.x_advance;
  }

  void clip(PagePoint corner, double width, double height) override {
    cairo_save(cr_);
    if (finite(corner) && finite(width) && finite(height)) {
      cairo_rectangle(cr_, corner.x, corner.y, width, height);
      cairo_clip(cr_);
    }
  }

  void unclip() override { cairo_restore(cr_); }

 private:
  void useFont(Font font, double size) {
    cairo_set_font_face(cr_, Fonts::face(font));
    cairo_set_font_size(cr_, size);
  }

  void showMarks(std::vector<cairo_glyph_t>& glyphs, unsigned long mark, double grey) {
    for (cairo_glyph_t& g : glyphs) g.index = mark;
    cairo_set_source_rgb(cr_, grey, grey, grey);
    cairo_show_glyphs(cr_, glyphs.data(), static_cast<int>(glyphs.size()));
  }

  void setPen(const Pen& pen) {
    cairo_set_source_rgb(cr_, pen.grey, pen.grey, pen.grey);
    cairo_set_line_width(cr_, pen.width);
    cairo_set_line_cap(cr_, pen.dash == Dash::dotted ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    const double dashed[] = {4 * pen.width + 2, 2 * pen.width + 1.5};
    const double dotted[] = {0, 2.5 * pen.width + 1};
    switch (pen.dash) {
      case Dash::solid: cairo_set_dash(cr_, nullptr, 0, 0); break;
      case Dash::dashed: cairo_set_dash(cr_, dashed, 2, 0); break;
      case Dash::dotted: cairo_set_dash(cr_, dotted, 2, 0); break;
    }
  }

  void stroke(const Pen& pen) {
    setPen(pen);
    cairo_stroke(cr_);
  }

  void fillAndStroke(const Pen& pen, double fillGrey) {
    if (fillGrey >= 0) {
      cairo_set_source_rgb(cr_, fillGrey, fillGrey, fillGrey);
      if (pen.width > 0) {
        cairo_fill_preserve(cr_);
      } else {
        cairo_fill(cr_);
      }
    }
    if (pen.width > 0) {
      stroke(pen);
    } else {
      cairo_new_path(cr_);
    }
  }

  cairo_t* cr_;
};

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Runs the drawing on a fresh context of `surface` and finishes the document.
// A cairo error is a fault of this program, not of the data.
void drawAndFinish(cairo_surface_t* surface, int pages,
                   const std::function<void(PrintPage&, int)>& draw) {
  cairo_t* cr = cairo_create(surface);
  CairoPage page(cr);
  try {
    for (int p = 1; p <= pages; ++p) {
      cairo_set_source_rgb(cr, 1, 1, 1);  // white paper, also in an SVG viewer
      cairo_paint(cr);
      draw(page, p);
      cairo_show_page(cr);
    }
  } catch (...) {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    throw;
  }
  cairo_status_t status = cairo_status(cr);
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    throw Failure{"Internal error", std::string("in print figures: ") +
                                        cairo_status_to_string(status)};
  }
}

// cairo names an SVG document's groups "surfaceN" after a number it counts
// over every surface the whole run has made, on any thread: the figure would
// differ with what else was drawn before it or beside it. They are numbered
// again from 1, in the order of cairo's numbers (the page's group, made
// first, is "surface1").
std::string renumberSurfaces(const std::string& svg) {
  // Calls found(number, from, end) for every "surfaceN" that is an id="…" or
  // an href="#…", with the place of its digits.
  auto eachSurface = [&](auto found) {
    static constexpr std::string_view tag = "surface";
    for (std::size_t at = svg.find(tag); at != std::string::npos; at = svg.find(tag, at + 1)) {
      const std::size_t from = at + tag.size();
      std::size_t end = from;
      while (end < svg.size() && svg[end] >= '0' && svg[end] <= '9') ++end;
      const bool named = (at >= 4 && svg.compare(at - 4, 4, "id=\"") == 0) ||
                         (at >= 2 && svg.compare(at - 2, 2, "\"#") == 0);
      if (end == from || end - from > 18 || !named) continue;
      found(std::stoull(svg.substr(from, end - from)), from, end);
    }
  };
  std::vector<unsigned long long> numbers;
  eachSurface([&](unsigned long long n, std::size_t, std::size_t) { numbers.push_back(n); });
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  std::string out;
  out.reserve(svg.size());
  std::size_t copied = 0;
  eachSurface([&](unsigned long long n, std::size_t from, std::size_t end) {
    const auto rank = std::lower_bound(numbers.begin(), numbers.end(), n) - numbers.begin() + 1;
    out.append(svg, copied, from - copied);
    out += std::to_string(rank);
    copied = end;
  });
  out.append(svg, copied, std::string::npos);
  return out;
}

// Debian's cairo (1.16) is not safe to use from two threads at once: its
// shared cache of scaled fonts once failed an assertion while the exports
// drew their documents side by side. One document is made at a time; the
// files are written outside the lock.
std::mutex& cairoInUse() {
  static std::mutex inUse;
  return inUse;
}

void writeBytes(std::string_view dosName, const std::string& bytes) {
  OutputFile file(dosName);
  file.put(bytes);
  file.close();
}

}  // namespace

bool printFiguresBuilt() { return true; }

void writePdf(std::string_view dosName, PrintSize size, int pages,
              const std::function<void(PrintPage&, int page)>& draw, const PrintInfo& info) {
  std::string bytes;
  {
    const std::lock_guard<std::mutex> lock(cairoInUse());
    Fonts::face(Font::sans);  // a missing font fails before the file is touched
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(appendBytes, &bytes, size.width, size.height);
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE, info.title.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, info.creator.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATE_DATE, info.date.c_str());
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_MOD_DATE, info.date.c_str());
    drawAndFinish(surface, pages, recording::recorded(dosName, false, size, pages, info, draw));
  }
  writeBytes(dosName, bytes);
}

void writeSvg(std::string_view dosName, PrintSize size,
              const std::function<void(PrintPage&)>& draw) {
  std::string bytes;
  {
    const std::lock_guard<std::mutex> lock(cairoInUse());
    Fonts::face(Font::sans);
    cairo_surface_t* surface =
        cairo_svg_surface_create_for_stream(appendBytes, &bytes, size.width, size.height);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PT);
    drawAndFinish(surface, 1,
                  recording::recorded(dosName, true, size, 1, {},
                                      [&](PrintPage& page, int) { draw(page); }));
  }
  writeBytes(dosName, renumberSurfaces(bytes));
}

namespace {

// A recording surface keeps the context valid; nothing is ever rendered.
class MeasuringPage : public CairoPage {
 public:
  MeasuringPage() : MeasuringPage(cairo_recording_surface_create(CAIRO_CONTENT_COLOR, nullptr)) {}
  ~MeasuringPage() override {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

 private:
  explicit MeasuringPage(cairo_surface_t* surface)
      : MeasuringPage(surface, cairo_create(surface)) {}
  MeasuringPage(cairo_surface_t* surface, cairo_t* cr)
      : CairoPage(cr), surface_(surface), cr_(cr) {}

  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace

std::unique_ptr<PrintPage> measuringPage() {
  Fonts::face(Font::sans);
  return recording::recorded(std::make_unique<MeasuringPage>());
}

void loadPrintFonts() { Fonts::face(Font::sans); }

}  // namespace platform
