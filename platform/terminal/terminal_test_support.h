// What the terminal tests share: a terminal emulator to play the renderers'
// bytes on, a renderer rig around it, and a program run on a pseudo-terminal
// of its own.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <utmp.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/raster/screen.h"
#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_renderer.h"

namespace testing_support {

using platform::PixelRenderer;
using platform::Screen;
using platform::TerminalRenderer;
using platform::TerminalSize;

using Clock = std::chrono::steady_clock;
// Only there so that a broken program fails the test instead of hanging it.
constexpr auto patience = std::chrono::seconds(20);

inline std::string decodeBase64(std::string_view text) {
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  std::string out;
  unsigned bits = 0;
  int count = 0;
  for (char c : text) {
    if (c == '=') break;
    const int v = value(c);
    if (v < 0) {
      ADD_FAILURE() << "not base64: " << int(c);
      return out;
    }
    bits = (bits << 6) | static_cast<unsigned>(v);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out += static_cast<char>((bits >> count) & 0xff);
    }
  }
  return out;
}

// The width and height in a PNG file's header; 0 x 0 when it is no PNG.
inline std::pair<unsigned, unsigned> pngSize(const std::string& png) {
  if (png.size() < 24 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
      png.compare(12, 4, "IHDR") != 0) {
    return {0, 0};
  }
  auto word = [&](std::size_t at) {
    unsigned v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(png[at + i]);
    return v;
  };
  return {word(16), word(20)};
}

// The keys of a kitty graphics command ("a=T,i=3" -> {a: T, i: 3}).
inline std::map<std::string, std::string> kittyKeys(std::string_view control) {
  std::map<std::string, std::string> keys;
  while (!control.empty()) {
    const std::size_t comma = control.find(',');
    const std::string_view pair = control.substr(0, comma);
    const std::size_t equals = pair.find('=');
    keys[std::string(pair.substr(0, equals))] =
        equals == std::string_view::npos ? "" : std::string(pair.substr(equals + 1));
    if (comma == std::string_view::npos) break;
    control.remove_prefix(comma + 1);
  }
  return keys;
}

// ---------------------------------------------------------------------------
// A terminal emulator for exactly what the front end and its pixel renderers
// send: text (UTF-8) without line wrap, cursor positioning, clearing, reverse
// video, the cursor's visibility, the alternate screen, kitty graphics commands and sixel
// pictures. Anything else is a test failure. After the alternate screen is
// left it only counts bytes. A sequence cut short waits for the next play().

class Terminal {
 public:
  Terminal(int columns, int rows) : columns_(columns), rows_(rows) { clear(); }

  void play(std::string_view bytes) {
    pending_ += bytes;
    std::size_t i = 0;
    while (i < pending_.size()) {
      if (left_) {
        i = pending_.size();
        break;
      }
      const std::size_t used = step(pending_, i);
      if (used == 0) break;  // cut in the middle: wait for more
      i += used;
    }
    pending_.erase(0, i);
  }

  std::string row(int r) const {
    std::string text;
    for (const std::string& cell : cells_[static_cast<std::size_t>(r - 1)]) text += cell;
    return text;
  }
  // The rows as they show, blanks at the right removed.
  std::vector<std::string> text() const {
    std::vector<std::string> rows;
    for (int r = 1; r <= rows_; ++r) {
      std::string line = row(r);
      line.erase(line.find_last_not_of(' ') + 1);
      rows.push_back(line);
    }
    return rows;
  }
  // How many cells of row r show in reverse video.
  int reversedCells(int r) const {
    int count = 0;
    for (bool reversed : reversed_[static_cast<std::size_t>(r - 1)]) count += reversed ? 1 : 0;
    return count;
  }
  int glyphs() const { return glyphs_; }
  const std::set<std::string>& kittyImages() const { return kittyImages_; }
  int kittyTransmissions() const { return transmissions_; }
  const std::map<std::string, std::string>& lastKittyImage() const { return lastImage_; }
  std::pair<unsigned, unsigned> lastKittyPngSize() const { return lastPngSize_; }
  bool sixelShown() const { return sixelShown_; }
  int sixelPictures() const { return sixels_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorRow() const { return row_; }
  int cursorColumn() const { return column_; }
  int clears() const { return clears_; }  // ESC [ 2 J
  // Nothing played is waiting for the rest of its sequence.
  bool idle() const { return pending_.empty(); }

 private:
  void clear() {
    cells_.assign(static_cast<std::size_t>(rows_),
                  std::vector<std::string>(static_cast<std::size_t>(columns_), " "));
    reversed_.assign(static_cast<std::size_t>(rows_),
                     std::vector<bool>(static_cast<std::size_t>(columns_), false));
    kittyImages_.clear();
    sixelShown_ = false;
  }

  // Plays one item from bytes[i]; the number of bytes it took (0: incomplete).
  std::size_t step(const std::string& bytes, std::size_t i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == 0x1b) {
      if (i + 1 >= bytes.size()) return 0;
      const char kind = bytes[i + 1];
      if (kind == '[') return csi(bytes, i);
      if (kind == '_' || kind == 'P') {
        const std::size_t end = bytes.find("\x1b\\", i + 2);
        if (end == std::string::npos) return 0;
        const std::string body = bytes.substr(i + 2, end - i - 2);
        if (kind == '_')
          apc(body);
        else
          dcs(body);
        return end + 2 - i;
      }
      ADD_FAILURE() << "unexpected ESC " << kind;
      return 2;
    }
    if (c < 0x20 || c == 0x7f) {
      ADD_FAILURE() << "control byte " << int(c);
      return 1;
    }
    const std::size_t length = c < 0x80 ? 1 : (c & 0xe0) == 0xc0 ? 2 : (c & 0xf0) == 0xe0 ? 3 : 4;
    if (i + length > bytes.size()) return 0;
    glyph(bytes.substr(i, length));
    return length;
  }

  void glyph(const std::string& text) {
    ++glyphs_;
    if (row_ < 1 || row_ > rows_ || column_ < 1 || column_ > columns_) {
      ADD_FAILURE() << "glyph outside the terminal";
      return;
    }
    cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = text;
    reversed_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] = reverse_;
    if (column_ < columns_) ++column_;
  }

  std::size_t csi(const std::string& bytes, std::size_t i) {
    std::size_t j = i + 2;
    std::string params;
    while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x3f) params += bytes[j++];
    if (j >= bytes.size()) return 0;
    const char final = bytes[j];
    if (final == 'H') {
      const std::size_t semicolon = params.find(';');
      row_ = params.empty() ? 1 : std::stoi(params.substr(0, semicolon));
      column_ = semicolon == std::string::npos ? 1 : std::stoi(params.substr(semicolon + 1));
    } else if (final == 'J' && params == "2") {
      clear();
      ++clears_;
    } else if (final == 'm' && (params == "0" || params == "7")) {
      reverse_ = params == "7";
    } else if ((final == 'h' || final == 'l') && params == "?25") {
      cursorVisible_ = final == 'h';
    } else if ((final == 'h' || final == 'l') && params == "?7") {
    } else if (final == 'h' && params == "?1049") {
      clear();
    } else if (final == 'l' && params == "?1049") {
      left_ = true;
    } else {
      ADD_FAILURE() << "unexpected sequence ESC [ " << params << " " << final;
    }
    return j + 1 - i;
  }

  void apc(const std::string& body) {
    if (body.empty() || body[0] != 'G') {
      ADD_FAILURE() << "APC that is no kitty graphics command";
      return;
    }
    const std::size_t semicolon = body.find(';');
    const std::string control =
        body.substr(1, semicolon == std::string::npos ? std::string::npos : semicolon - 1);
    const std::string payload = semicolon == std::string::npos ? "" : body.substr(semicolon + 1);
    auto keys = kittyKeys(control);
    if (payload.size() > 4096) ADD_FAILURE() << "a chunk of " << payload.size() << " bytes";
    if (chunking_) {
      if (keys.size() != 1 || !keys.count("m"))
        ADD_FAILURE() << "a later chunk with keys: " << control;
      imagePayload_ += payload;
      if (keys["m"] == "0") imageDone();
      return;
    }
    if (keys["a"] == "d") {
      EXPECT_EQ(keys["d"], "I");
      EXPECT_EQ(keys["q"], "2");
      kittyImages_.erase(keys["i"]);
      return;
    }
    if (keys["a"] == "T") {
      imageKeys_ = keys;
      imagePayload_ = payload;
      chunking_ = true;
      if (keys["m"] != "1") imageDone();
      return;
    }
    ADD_FAILURE() << "unexpected kitty command " << control;
  }

  void imageDone() {
    chunking_ = false;
    ++transmissions_;
    lastImage_ = imageKeys_;
    lastPngSize_ = pngSize(decodeBase64(imagePayload_));
    kittyImages_.insert(imageKeys_["i"]);
  }

  void dcs(const std::string& body) {
    if (body.find('q') == std::string::npos) {
      ADD_FAILURE() << "DCS that is no sixel picture";
      return;
    }
    ++sixels_;
    sixelShown_ = true;
    column_ = 1;  // wherever it leaves the cursor: the renderer must place it
    row_ = 0;
  }

  int columns_, rows_;
  std::vector<std::vector<std::string>> cells_;
  std::vector<std::vector<bool>> reversed_;  // per cell: drawn in reverse video
  bool reverse_ = false;
  std::string pending_;
  int row_ = 1, column_ = 1;
  bool cursorVisible_ = true;
  bool left_ = false;
  int glyphs_ = 0, clears_ = 0;
  std::set<std::string> kittyImages_;
  bool chunking_ = false;
  std::map<std::string, std::string> imageKeys_, lastImage_;
  std::string imagePayload_;
  std::pair<unsigned, unsigned> lastPngSize_{0, 0};
  int transmissions_ = 0;
  bool sixelShown_ = false;
  int sixels_ = 0;
};

// Renders the screen and plays the bytes on the emulator, a draw at a time.
struct Rig {
  explicit Rig(TerminalSize terminalSize = {100, 30}, std::unique_ptr<PixelRenderer> pixels = {})
      : size(terminalSize), terminal(terminalSize.columns, terminalSize.rows) {
    if (pixels != nullptr) renderer.setPixelRenderer(std::move(pixels));
  }

  std::string draw() {
    std::string out;
    renderer.render(screen, size, out);
    terminal.play(out);
    EXPECT_TRUE(terminal.idle()) << "a sequence cut short";
    return out;
  }

  // The terminal shows the text screen at its top left, blanks elsewhere, the
  // cursor where the screen has it, and no picture.
  void expectShowsScreen() {
    for (int r = 1; r <= size.rows; ++r) {
      std::string expected = r <= screen.rows()
                                 ? platform::encodeCells(screen.rowText(r)) +
                                       std::string(size.columns - platform::screenColumns, ' ')
                                 : std::string(size.columns, ' ');
      ASSERT_EQ(terminal.row(r), expected) << "row " << r;
    }
    EXPECT_EQ(terminal.cursorRow(), screen.row());
    EXPECT_EQ(terminal.cursorColumn(), screen.column());
    EXPECT_EQ(terminal.cursorVisible(), screen.cursorVisible());
    EXPECT_TRUE(terminal.kittyImages().empty());
    EXPECT_FALSE(terminal.sixelShown());
  }

  TerminalSize size;
  Screen screen;
  TerminalRenderer renderer;
  Terminal terminal;
};

// ---------------------------------------------------------------------------
// Pseudo-terminals.

// The modes of a terminal as one text, like stty -g.
inline std::string modesText(const termios& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%x:%x:%x:%x:%x:%x:%x", t.c_iflag, t.c_oflag, t.c_cflag,
                t.c_lflag, t.c_line, cfgetispeed(&t), cfgetospeed(&t));
  std::string result = text;
  for (cc_t c : t.c_cc) {
    std::snprintf(text, sizeof text, ":%x", c);
    result += text;
  }
  return result;
}

inline std::string modesOf(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) != 0) return "tcgetattr failed";
  return modesText(t);
}

// A pseudo-terminal whose modes differ from the defaults in a few places, so
// that putting back "sane" modes instead of the saved ones shows.
struct Pty {
  explicit Pty(unsigned short columns = 80, unsigned short rows = 25) {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
      ADD_FAILURE() << "openpty failed";
      return;
    }
    termios t{};
    tcgetattr(slave, &t);
    t.c_iflag |= IXANY;
    t.c_cc[VERASE] = 0x08;
    t.c_cc[VMIN] = 3;
    tcsetattr(slave, TCSANOW, &t);
    before = modesOf(slave);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  }
  ~Pty() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  void type(std::string_view bytes) const {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void resize(unsigned short columns, unsigned short rows) const {
    winsize size{};
    size.ws_col = columns;
    size.ws_row = rows;
    ioctl(master, TIOCSWINSZ, &size);
  }
  // Reads what the terminal was sent so far.
  void drain() {
    char bytes[65536];
    ssize_t n;
    while ((n = read(master, bytes, sizeof bytes)) > 0) {
      output.append(bytes, static_cast<std::size_t>(n));
    }
  }

  int master = -1, slave = -1;
  std::string before;
  std::string output;
};

// A program on a pty of its own, as a user would run it: its controlling
// terminal, the default signal actions, no core file.
class ProgramOnPty {
 public:
  ProgramOnPty(std::string program, std::vector<std::string> args,
               std::vector<std::pair<std::string, std::string>> environment,
               unsigned short columns = 80, unsigned short rows = 25)
      : pty_(columns, rows) {
    std::vector<std::string> argv = {std::move(program)};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_ = fork();
    if (pid_ == 0) {
      close(pty_.master);
      rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      for (int s : {SIGINT, SIGTERM, SIGHUP, SIGSEGV, SIGWINCH}) signal(s, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
      if (login_tty(dup(pty_.slave)) != 0) _exit(126);
      std::vector<char*> pointers;
      for (std::string& a : argv) pointers.push_back(a.data());
      pointers.push_back(nullptr);
      execv(pointers[0], pointers.data());
      _exit(127);
    }
  }
  ~ProgramOnPty() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  ProgramOnPty(const ProgramOnPty&) = delete;
  ProgramOnPty& operator=(const ProgramOnPty&) = delete;

  // Waits until `text` shows in what the program sent since the last match.
  bool waitFor(std::string_view text) {
    auto deadline = Clock::now() + patience;
    while (Clock::now() < deadline) {
      pty_.drain();
      auto found = pty_.output.find(text, searchFrom_);
      if (found != std::string::npos) {
        searchFrom_ = found + text.size();
        return true;
      }
      if (!exited_ && waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
      if (exited_) {
        pty_.drain();
        return pty_.output.find(text, searchFrom_) != std::string::npos;
      }
      pollfd fd{pty_.master, POLLIN, 0};
      poll(&fd, 1, 20);
    }
    return false;
  }
  void type(std::string_view keys) { pty_.type(keys); }

  // Waits for the program to end; its wait status.
  int finish() {
    auto deadline = Clock::now() + patience;
    while (!exited_ && Clock::now() < deadline) {
      pty_.drain();
      if (waitpid(pid_, &status_, WNOHANG) == pid_)
        exited_ = true;
      else
        usleep(2000);
    }
    pty_.drain();
    if (!exited_) ADD_FAILURE() << "the program did not end";
    return status_;
  }

  const std::string& output() const { return pty_.output; }
  Pty& pty() { return pty_; }
  pid_t pid() const { return pid_; }

 private:
  Pty pty_;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  std::size_t searchFrom_ = 0;
};

}  // namespace testing_support
