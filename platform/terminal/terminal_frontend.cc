// The interactive terminal front end: line and key input over the terminal
// device, the screen redrawn through the renderer before every wait.
#include "platform/terminal/terminal_frontend.h"

#include <cstdlib>

#include "platform/terminal/terminal_escapes.h"
#include "platform/terminal/terminal_graphics.h"

namespace platform {

namespace {

std::string trimmedRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

std::unique_ptr<TerminalFrontend> TerminalFrontend::open(int in, int out) {
  std::unique_ptr<TerminalDevice> device = openTerminalDevice(in, out);
  if (device == nullptr) return nullptr;
  std::string typed;  // keys typed while the terminal was asked
  CellSize cell;
  const GraphicsProtocol graphics = detectGraphics(*device, typed, cell);
  if (device->interruptPending()) {  // Ctrl-C while the terminal was asked
    device->release();
    std::_Exit(130);
  }
  std::unique_ptr<TerminalFrontend> frontend(new TerminalFrontend(std::move(device)));
  frontend->graphics_ = graphics;
  frontend->cell_ = cell;
  frontend->decoder_.feed(typed);
  return frontend;
}

TerminalFrontend::TerminalFrontend(std::unique_ptr<TerminalDevice> device)
    : device_(std::move(device)) {
  renderer_.invalidate();
}

TerminalFrontend::~TerminalFrontend() = default;

void TerminalFrontend::close(const Screen& screen) {
  if (!open_) return;
  open_ = false;
  device_->release();
  std::string text;
  for (int r = 1; r <= screen.rows(); ++r) {
    std::string row = trimmedRight(screen.rowText(r));
    if (!row.empty()) text += encodeCells(row) + "\n";
  }
  device_->write(text);
}

void TerminalFrontend::refresh(const Screen& screen) {
  std::string out;
  if (device_->takeContinued()) {
    out = enterFullScreen;
    renderer_.invalidate();
  }
  if (device_->takeResized()) {
    renderer_.invalidate();  // some terminals move or drop cells when resized
  }
  renderer_.render(screen, size(), out);
  if (!out.empty()) device_->write(out);
}

TerminalSize TerminalFrontend::size() const { return withCellPixels(device_->size(), cell_); }

void TerminalFrontend::present(const Screen& screen) {
  if (open_) refresh(screen);
}

void TerminalFrontend::interrupted(const Screen& screen) {
  close(screen);
  std::_Exit(130);
}

// Keys that arrive while the terminal is too small are discarded (all but
// Ctrl-C), so that nothing answers a question the user cannot see; the bell
// rings for them. Whether the terminal fits is checked before each read, and
// again before a key that was decoded earlier is handed out.
std::optional<int> TerminalFrontend::nextKey(Screen& screen) {
  bool ended = false;
  for (;;) {
    const bool fitting = fits(size(), screen);
    while (auto key = decoder_.next()) {
      if (*key == keyInterrupt) interrupted(screen);
      if (fitting) return key;
    }
    if (ended) return std::nullopt;

    refresh(screen);
    std::optional<std::chrono::milliseconds> timeout;
    if (decoder_.pending()) timeout = sequenceTimeout;
    std::string bytes;
    switch (device_->read(bytes, timeout)) {
      case TerminalInput::bytes: {
        const bool fittingBefore = fits(size(), screen);
        decoder_.feed(bytes);
        if (!fittingBefore) {
          bool discarded = false;
          while (auto key = decoder_.next()) {
            if (*key == keyInterrupt) interrupted(screen);
            discarded = true;
          }
          if (discarded) device_->write(bell);  // that key went nowhere
        }
        break;
      }
      case TerminalInput::timeout:
        decoder_.timeout();  // a lone Esc, or a sequence cut short
        break;
      case TerminalInput::ended:
        ended = true;  // the terminal hung up
        decoder_.timeout();
        break;
      case TerminalInput::woken:
        break;
      case TerminalInput::interrupt:
        interrupted(screen);
    }
  }
}

std::optional<std::string> TerminalFrontend::readLine(Screen& screen) {
  device_->deferInterrupts(true);
  std::optional<std::string> line = editLine(screen);
  endDeferral(screen);
  return line;
}

// The scroll keys move the view while there is something to scroll; they are
// then no key of the program's.
std::optional<int> TerminalFrontend::readKey(Screen& screen) {
  device_->deferInterrupts(true);
  renderer_.awaitKey(true);
  std::optional<int> key;
  do {
    key = nextKey(screen);
  } while (key && renderer_.scroll(*key, screen, size()));
  renderer_.awaitKey(false);
  endDeferral(screen);
  if (key && scrollsTheView(*key)) return keyExtended;
  return key;
}

// An interrupt that came after the last wait still ends the program here.
void TerminalFrontend::endDeferral(const Screen& screen) {
  device_->deferInterrupts(false);
  if (device_->interruptPending()) interrupted(screen);
}

std::optional<std::string> TerminalFrontend::editLine(Screen& screen) {
  std::string line;
  for (;;) {
    auto key = nextKey(screen);
    if (!key) return std::nullopt;
    if (*key == keyEnter) return line;
    if (*key == keyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen.eraseBack();
      }
    } else if (((*key >= 0x20 && *key < 0x7f) || *key >= 0xa0) && line.size() < longestAnswer) {
      line.push_back(static_cast<char>(*key));
      screen.put(line.substr(line.size() - 1));
    }
  }
}


}  // namespace platform
