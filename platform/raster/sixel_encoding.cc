// The sixel encoder: bands of six rows, each colour's stretches of a band
// placed left to right on as few passes over the band as the stretches allow.
#include "platform/raster/sixel_encoding.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// A colour's stretch of a band: the columns from first to end (exclusive),
// with no gap of ten or more empty columns inside.
struct Stretch {
  int colour;
  int first;
  int end;
};

// Writes sixel characters with their repeats, and the colour chosen last.
class SixelWriter {
 public:
  explicit SixelWriter(std::string& out) : out_(out) {}

  void choose(int colour) {
    if (colour == chosen_) return;
    out_ += '#';
    out_ += std::to_string(colour);
    chosen_ = colour;
  }
  // One column of six bits (bit 0 the top row).
  void column(int bits) {
    const char c = static_cast<char>('?' + bits);
    if (count_ > 0 && c == pending_) {
      ++count_;
      return;
    }
    flush();
    pending_ = c;
    count_ = 1;
  }
  // "~~~~~" -> "!5~", "~~~" -> "~~~"; a repeat counts 255 at most, as on a
  // real terminal: 300 of "~" -> "!255~!45~"
  void flush() {
    for (; count_ > 255; count_ -= 255) {
      out_ += "!255";
      out_ += pending_;
    }
    if (count_ > 3) {
      out_ += '!';
      out_ += std::to_string(count_);
      out_ += pending_;
    } else {
      out_.append(static_cast<std::size_t>(count_), pending_);
    }
    count_ = 0;
  }

 private:
  std::string& out_;
  int chosen_ = -1;
  char pending_ = 0;
  int count_ = 0;
};

void appendHeader(const IndexedFrame& frame, std::string& out) {
  out += "\x1bPq\"1;1;";
  out += std::to_string(frame.width);
  out += ';';
  out += std::to_string(frame.height);
}

// #n;2;r;g;b with each channel in percent, rounded: 170 -> 67.
void appendPalette(const IndexedFrame& frame, std::string& out) {
  int n = 0;
  for (const Rgb& c : frame.palette) {
    out += '#' + std::to_string(n++) + ";2";
    for (int channel : {c.red, c.green, c.blue}) {
      out += ';' + std::to_string((channel * 100 + 127) / 255);
    }
  }
}

// The stretches of one colour's columns in a band (`bits`, one per column).
void addStretches(int colour, const std::uint8_t* bits, int width, std::vector<Stretch>& stretches) {
  for (int first = 0; first < width; ++first) {
    if (bits[first] == 0) continue;
    int end = first + 1;
    for (; end < width; ++end) {
      if (bits[end] != 0) continue;
      int gap = 1;
      while (end + gap < width && bits[end + gap] == 0) ++gap;
      if (gap >= 10 || end + gap >= width) break;
      end += gap - 1;
    }
    // Ordered by first column; of two with the same, the longer goes first.
    auto place = std::find_if(stretches.begin(), stretches.end(), [&](const Stretch& s) {
      return first < s.first || (first == s.first && end > s.end);
    });
    stretches.insert(place, {colour, first, end});
    first = end - 1;
  }
}

// Puts the stretches on passes over the band: each pass takes, left to right,
// every stretch that starts at or after where the pass has come to.
void appendBand(std::vector<Stretch>& stretches, const std::vector<std::uint8_t>& bits, int width,
                SixelWriter& writer, std::string& out) {
  int x = 0;
  while (!stretches.empty()) {
    if (x > stretches.front().first) {
      out += '$';
      x = 0;
    }
    for (auto it = stretches.begin(); it != stretches.end();) {
      if (it->first < x) {
        ++it;
        continue;
      }
      writer.choose(it->colour);
      const std::uint8_t* row = bits.data() + static_cast<std::size_t>(it->colour) * width;
      for (; x < it->first; ++x) writer.column(0);
      for (; x < it->end; ++x) writer.column(row[x]);
      writer.flush();
      it = stretches.erase(it);
    }
  }
}

}  // namespace

std::string sixelEncoding(const IndexedFrame& frame) {
  std::string out;
  const int colours = static_cast<int>(frame.palette.size());
  if (frame.width <= 0 || frame.height <= 0 || colours < 1 || colours > 256) return out;
  appendHeader(frame, out);
  appendPalette(frame, out);
  const int width = frame.width;
  // One row of six-bit columns per colour.
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(colours) * width);
  std::vector<Stretch> stretches;
  SixelWriter writer(out);
  for (int top = 0; top < frame.height; top += 6) {
    std::fill(bits.begin(), bits.end(), 0);
    const int rows = std::min(6, frame.height - top);
    for (int i = 0; i < rows; ++i) {
      const std::uint8_t* pixel = frame.pixels.data() + static_cast<std::size_t>(top + i) * width;
      for (int x = 0; x < width; ++x) {
        if (pixel[x] < colours) {
          std::uint8_t& sixel = bits[static_cast<std::size_t>(pixel[x]) * width + x];
          sixel = static_cast<std::uint8_t>(sixel | 1 << i);
        }
      }
    }
    // Every band but a first one of six rows starts on a new line of sixels.
    if (top + rows - 1 != 5) out += '-';
    for (int colour = 0; colour < colours; ++colour) {
      addStretches(colour, bits.data() + static_cast<std::size_t>(colour) * width, width, stretches);
    }
    appendBand(stretches, bits, width, writer, out);
  }
  out += "\x1b\\";
  return out;
}

}  // namespace platform
