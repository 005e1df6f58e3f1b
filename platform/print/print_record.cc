// Records of documents: every call on a page as one byte naming it and its
// arguments as they are in memory (doubles exact), in the machine's own byte
// order; a record is read back only where it was made.
#include "platform/print/print_record.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "platform/failure.h"

namespace platform {

namespace {

// Two wrappers turn live pages into a record, and one function turns a record back into the same
// calls. While a recorder exists, each measuring page collects its calls and hands them to a
// shared text when it is destroyed. The next document takes that text into its head, then adds one
// length-prefixed block of calls per page and writes the file after its last page. Replaying reads
// the head, repeats the measures on a measuring page, then draws the document with each page's
// block. Writer and reader share no description of the layout, so the order of fields must be
// changed in both together.
constexpr std::string_view magic = "print record 1\n";

// The letters are the bytes stored in the record, so changing one makes existing records
// unreadable or misread.
enum class Call : char {
  line = 'l',
  polyline = 'p',
  circle = 'c',
  circles = 'C',
  rectangle = 'r',
  text = 't',
  textWidth = 'w',
  clip = 'k',
  unclip = 'u',
};

// ---------------------------------------------------------------------------
// Writing.

template <class T>
void put(std::string& out, T value) {
  // Copies the object's own bytes, so T must be trivially copyable and hold no pointers; text,
  // pens and lists have overloads of their own, which win over this template.
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}
void put(std::string& out, std::string_view text) {
  // The length goes first so that the reader knows where the text ends whatever bytes it holds:
  // "REF" becomes 8 bytes of length and 3 of text.
  put(out, static_cast<std::uint64_t>(text.size()));
  out.append(text);
}
void put(std::string& out, const Pen& pen) {
  // Field by field rather than as one object, which leaves out any padding between dash and grey;
  // Reader::pen takes them in the same order.
  put(out, pen.width);
  put(out, pen.dash);
  put(out, pen.grey);
}
void put(std::string& out, const std::vector<PagePoint>& points) {
  put(out, static_cast<std::uint64_t>(points.size()));
  for (PagePoint p : points) put(out, p);
}

// Every call recorded into `out`, then passed on to the page.
class RecordingPage : public PrintPage {
 public:
  // Both are kept as references, so the page and the text must outlive this object.
  RecordingPage(PrintPage& page, std::string& out) : page_(page), out_(out) {}

  void line(PagePoint from, PagePoint to, const Pen& pen) override {
    call(Call::line, from, to, pen);
    page_.line(from, to, pen);
  }
  void polyline(const std::vector<PagePoint>& points, const Pen& pen) override {
    call(Call::polyline, points, pen);
    page_.polyline(points, pen);
  }
  void circle(PagePoint centre, double radius, const Pen& pen, double fillGrey) override {
    call(Call::circle, centre, radius, pen, fillGrey);
    page_.circle(centre, radius, pen, fillGrey);
  }
  void circles(const std::vector<PagePoint>& centres, double radius, const Pen& pen,
               double fillGrey) override {
    // Recorded as one call. The inherited version would go through circle() and leave one record
    // entry per centre, and the real page would lose its own way of drawing them together.
    call(Call::circles, centres, radius, pen, fillGrey);
    page_.circles(centres, radius, pen, fillGrey);
  }
  void rectangle(PagePoint corner, double width, double height, const Pen& pen,
                 double fillGrey) override {
    call(Call::rectangle, corner, width, height, pen, fillGrey);
    page_.rectangle(corner, width, height, pen, fillGrey);
  }
  void text(PagePoint at, std::string_view utf8, Font font, double size, Align align,
            bool upwards) override {
    call(Call::text, at, utf8, font, size, align, upwards);
    page_.text(at, utf8, font, size, align, upwards);
  }
  double textWidth(std::string_view utf8, Font font, double size) override {
    // The width returned is not recorded; a replay measures afresh.
    call(Call::textWidth, utf8, font, size);
    return page_.textWidth(utf8, font, size);
  }
  void clip(PagePoint corner, double width, double height) override {
    call(Call::clip, corner, width, height);
    page_.clip(corner, width, height);
  }
  void unclip() override {
    call(Call::unclip);
    page_.unclip();
  }

 private:
  template <class... Args>
  void call(Call kind, const Args&... args) {
    // The kind, then the arguments from left to right, as the comma fold guarantees. With 8-byte
    // doubles and 4-byte enums a line takes 1 + 16 + 16 + 20 = 53 bytes, an unclip just 1.
    put(out_, kind);
    (put(out_, args), ...);
  }

  PrintPage& page_;
  std::string& out_;
};

// The measuring page that records into the measures in waiting, which it
// keeps alive with it.
class RecordingMeasure : public RecordingPage {
 public:
  // The base is initialised before owned_, so the page is dereferenced while the pointer still
  // holds it; moving it does not move the page itself.
  RecordingMeasure(std::unique_ptr<PrintPage> page, std::string& out)
      : RecordingPage(*page, out), owned_(std::move(page)) {}

 private:
  std::unique_ptr<PrintPage> owned_;
};

struct Recorder {
  std::filesystem::path folder;
  std::mutex inUse;      // the measures, from threads that measure at once
  std::string measured;  // the measures taken since the last document was recorded
};

// Null means that nothing is recorded, and both recorded() functions then hand back what they were
// given.
Recorder* recorder = nullptr;

// ---------------------------------------------------------------------------
// Reading.

[[noreturn]] void notARecord() { fail("Bad file name"); }

// A cursor over bytes it does not own. at_ never passes the end, so the subtractions in the length
// checks cannot wrap round.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool done() const { return at_ == bytes_.size(); }

  template <class T>
  T take() {
    T value;
    if (bytes_.size() - at_ < sizeof value) notARecord();
    // Copied out rather than read in place, because values lie packed in the record and may not be
    // aligned for T.
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::string_view text() {
    const auto size = take<std::uint64_t>();
    if (bytes_.size() - at_ < size) notARecord();
    // A view into the record, not a copy: it is valid as long as the bytes given to the Reader
    // are.
    const std::string_view text = bytes_.substr(at_, size);
    at_ += size;
    return text;
  }
  Pen pen() {
    Pen pen;
    pen.width = take<double>();
    pen.dash = take<Dash>();
    pen.grey = take<double>();
    return pen;
  }
  std::vector<PagePoint> points() {
    std::vector<PagePoint> points(take<std::uint64_t>());
    for (PagePoint& p : points) p = take<PagePoint>();
    return points;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Makes every call of `calls` on `page` again, in order.
void replayCalls(PrintPage& page, std::string_view calls) {
  Reader in(calls);
  while (!in.done()) {
    // Arguments are taken into locals first, with at most one read left inside each call on the
    // page: C++ does not fix the order in which function arguments are evaluated, and the reads
    // must follow the order of writing.
    switch (in.take<Call>()) {
      case Call::line: {
        const auto from = in.take<PagePoint>();
        const auto to = in.take<PagePoint>();
        page.line(from, to, in.pen());
        break;
      }
      case Call::polyline: {
        const auto points = in.points();
        page.polyline(points, in.pen());
        break;
      }
      case Call::circle: {
        const auto centre = in.take<PagePoint>();
        const auto radius = in.take<double>();
        const Pen pen = in.pen();
        page.circle(centre, radius, pen, in.take<double>());
        break;
      }
      case Call::circles: {
        const auto centres = in.points();
        const auto radius = in.take<double>();
        const Pen pen = in.pen();
        page.circles(centres, radius, pen, in.take<double>());
        break;
      }
      case Call::rectangle: {
        const auto corner = in.take<PagePoint>();
        const auto width = in.take<double>();
        const auto height = in.take<double>();
        const Pen pen = in.pen();
        page.rectangle(corner, width, height, pen, in.take<double>());
        break;
      }
      case Call::text: {
        const auto at = in.take<PagePoint>();
        const std::string_view utf8 = in.text();
        const auto font = in.take<Font>();
        const auto size = in.take<double>();
        const auto align = in.take<Align>();
        page.text(at, utf8, font, size, align, in.take<bool>());
        break;
      }
      case Call::textWidth: {
        const std::string_view utf8 = in.text();
        const auto font = in.take<Font>();
        // The width is dropped; the call is repeated for the work it makes the page do.
        page.textWidth(utf8, font, in.take<double>());
        break;
      }
      case Call::clip: {
        const auto corner = in.take<PagePoint>();
        const auto width = in.take<double>();
        page.clip(corner, width, in.take<double>());
        break;
      }
      case Call::unclip: page.unclip(); break;
      // A byte that names no call ends the replay as a bad record.
      default: notARecord();
    }
  }
}

}  // namespace

void recordDocumentsIn(const std::filesystem::path& folder) {
  // Made once and kept; a later call changes just the folder. Pages and documents wrapped before
  // the first call are not recorded.
  if (recorder == nullptr) recorder = new Recorder;
  recorder->folder = folder;
}

void replayDocument(const std::filesystem::path& record) {
  std::ifstream file(record, std::ios::binary);
  if (!file) fail("File not found");
  // Must live to the end of the function, since the measures and page blocks below are views into
  // it.
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (!bytes.starts_with(magic)) notARecord();
  Reader in(std::string_view(bytes).substr(magic.size()));
  const bool svg = in.take<bool>();
  const std::string name(in.text());
  const auto size = in.take<PrintSize>();
  const int pages = in.take<int>();
  PrintInfo info;
  info.title = in.text();
  info.creator = in.text();
  info.date = in.text();
  const std::string_view measured = in.text();
  std::vector<std::string_view> drawn;
  // Each page's calls are one length-prefixed text, so the pages can be separated without decoding
  // them.
  for (int p = 0; p < pages; ++p) drawn.push_back(in.text());
  if (!measured.empty()) replayCalls(*measuringPage(), measured);
  if (svg) {
    writeSvg(name, size, [&](PrintPage& page) { replayCalls(page, drawn[0]); });
  } else {
    writePdf(
        name, size, pages,
        [&](PrintPage& page, int p) { replayCalls(page, drawn[static_cast<std::size_t>(p - 1)]); },
        info);
  }
}

namespace recording {

std::function<void(PrintPage&, int)> recorded(std::string_view dosName, bool svg, PrintSize size,
                                              int pages, const PrintInfo& info,
                                              const std::function<void(PrintPage&, int)>& draw) {
  if (recorder == nullptr) return draw;
  std::string head(magic);
  put(head, svg);
  put(head, dosName);
  put(head, size);
  put(head, pages);
  // The cast picks the text overload; a std::string would match the template and have its object
  // bytes written instead of its characters.
  put(head, std::string_view(info.title));
  put(head, std::string_view(info.creator));
  put(head, std::string_view(info.date));
  {
    const std::lock_guard<std::mutex> lock(recorder->inUse);
    // Taken and cleared under one lock, so each finished measure lands in exactly one document's
    // record.
    put(head, std::string_view(recorder->measured));
    recorder->measured.clear();
  }
  // "c:\.\REF.pdf" -> "REF.pdf"
  const std::string fileName(dosName.substr(dosName.find_last_of("\\/:") + 1));
  // Shared because a std::function may be copied, and all copies must add to the same text.
  auto drawn = std::make_shared<std::string>(std::move(head));
  return [draw, drawn, pages, to = recorder->folder / (fileName + ".record")](PrintPage& page, int p) {
    std::string calls;
    RecordingPage recording(page, calls);
    draw(recording, p);
    // Blocks are appended as pages are drawn, so pages must come once each, from 1 up to the last,
    // which triggers the writing. If draw throws, no file is written.
    put(*drawn, std::string_view(calls));
    if (p == pages) std::ofstream(to, std::ios::binary) << *drawn;
  };
}

std::unique_ptr<PrintPage> recorded(std::unique_ptr<PrintPage> measuring) {
  if (recorder == nullptr) return measuring;
  // The measures reach the shared text once the page is done with.
  struct Measure : RecordingMeasure {
    // The base just binds a reference to calls, which is constructed after it; nothing may be
    // recorded before this constructor is done.
    explicit Measure(std::unique_ptr<PrintPage> page) : RecordingMeasure(std::move(page), calls) {}
    ~Measure() override {
      const std::lock_guard<std::mutex> lock(recorder->inUse);
      // Runs before calls is destroyed. Appending the whole text at once keeps measures from
      // different threads from mixing; a page still alive when a document starts counts towards a
      // later one.
      recorder->measured += calls;
    }
    std::string calls;
  };
  return std::make_unique<Measure>(std::move(measuring));
}

}  // namespace recording

}  // namespace platform
