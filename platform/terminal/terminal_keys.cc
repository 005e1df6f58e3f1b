// Key decoding for the terminal front end.
#include "platform/terminal/terminal_keys.h"

#include "platform/terminal/console.h"

namespace platform {

namespace {

// Turns terminal bytes into key codes with a state machine that takes one byte at a time. Each
// byte goes to the branch for state_; bytes outside a sequence go through ground, and a finished
// or broken sequence ends in emit, which queues a key for next. All progress sits in members, so
// input may be split between calls at any byte. Since a lone ESC and the start of a sequence look
// alike, the caller has to call timeout when pending stays true and no byte comes.
constexpr unsigned char escape = 0x1b;

bool isFinal(unsigned char byte) { return byte >= 0x40 && byte <= 0x7e; }
// Parameter bytes 0x30..0x3f and intermediate bytes 0x20..0x2f.
bool isParameter(unsigned char byte) { return byte >= 0x20 && byte <= 0x3f; }
// Enough for every sequence sequenceKey tells apart; longer ones are cut
// there, which makes them no such key.
constexpr std::size_t longestParams = 4;

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  for (char c : bytes) feed(static_cast<unsigned char>(c));
}

void KeyDecoder::feed(unsigned char byte) {
  switch (state_) {
    case State::ground:
      ground(byte);
      return;

    case State::escape:
      if (byte == '[') {
        state_ = State::csi;
        csiStart_ = true;
        params_.clear();
        ss3_ = false;
      } else if (byte == 'O') {
        state_ = State::ss3;
        params_.clear();
        ss3_ = true;
      } else if (byte == escape) {
        emit(keyEsc);  // the second ESC may begin a sequence of its own
      } else {
        emit(keyEsc);
        state_ = State::ground;
        ground(byte);
      }
      return;

    case State::csi:
      // Tested before isFinal, because '[' (0x5b) is itself in the final range and would end the
      // sequence here, leaving the letter after ESC [ [ to come out as a key.
      if (csiStart_ && byte == '[') {
        csiStart_ = false;
        state_ = State::csiBracket;
      } else if (isFinal(byte)) {
        emit(sequenceKey(byte));
        state_ = State::ground;
      } else if (isParameter(byte)) {
        csiStart_ = false;
        if (params_.size() < longestParams) params_.push_back(static_cast<char>(byte));
      } else {
        emit(keyExtended);
        state_ = State::ground;
        ground(byte);
      }
      return;

    case State::csiBracket:
      emit(keyExtended);
      state_ = State::ground;
      // A printable byte is the sequence's last and is swallowed; any other is decoded afresh, so
      // an ESC here starts a new sequence.
      if (!(byte >= 0x20 && byte <= 0x7e)) ground(byte);
      return;

    case State::ss3:
      if (isFinal(byte)) {
        emit(sequenceKey(byte));
        state_ = State::ground;
      } else if (byte >= 0x30 && byte <= 0x3f) {
        if (params_.size() < longestParams) params_.push_back(static_cast<char>(byte));
      } else {
        emit(keyExtended);
        state_ = State::ground;
        ground(byte);
      }
      return;

    case State::utf8:
      if ((byte & 0xc0) != 0x80) {
        emit(keyExtended);
        state_ = State::ground;
        ground(byte);
        return;
      }
      // Each continuation byte adds six bits: C3 A9 starts at 3, then 3 << 6 | 0x29 gives 0xe9,
      // which is handed out as it is.
      utf8Value_ = (utf8Value_ << 6) | (byte & 0x3fu);
      if (--utf8Needed_ == 0) {
        state_ = State::ground;
        emit(utf8Value_ >= 0xa0 && utf8Value_ <= 0xff ? static_cast<int>(utf8Value_)
                                                       : keyExtended);
      }
      return;
  }
}

void KeyDecoder::ground(unsigned char byte) {
  if (byte == escape) {
    state_ = State::escape;
    afterCarriageReturn_ = false;
    return;
  }
  if (byte == '\n' && afterCarriageReturn_) {
    afterCarriageReturn_ = false;
    return;
  }
  // C2 to F4 lead a multi-byte character; the other bytes from 0x80 up, such as a stray
  // continuation byte, fall through to keyExtended.
  if (byte >= 0xc2 && byte <= 0xf4) {
    state_ = State::utf8;
    utf8Needed_ = byte >= 0xf0 ? 3 : byte >= 0xe0 ? 2 : 1;
    utf8Value_ = byte & (byte >= 0xf0 ? 0x07u : byte >= 0xe0 ? 0x0fu : 0x1fu);
    afterCarriageReturn_ = false;
    return;
  }
  int key = byte;
  if (byte == '\r' || byte == '\n') key = keyEnter;
  else if (byte == 0x7f || byte == 0x08) key = keyBackspace;
  else if (byte == 0x03) key = keyInterrupt;
  else if (byte == 0x00 || byte >= 0x80) key = keyExtended;
  emit(key);
  // Set after emit, which clears it; in the other order CR LF would give two Enters.
  afterCarriageReturn_ = byte == '\r';
}

int KeyDecoder::sequenceKey(unsigned char final) const {
  if (params_.empty()) {
    switch (final) {
      case 'A': return keyUp;
      case 'B': return keyDown;
      case 'H': return keyHome;
      case 'F': return keyEnd;
      default: return keyExtended;
    }
  }
  // Parameters count only with a final ~, so ESC [ 1 ; 5 A ends here and is not taken for keyUp.
  if (ss3_ || final != '~') return keyExtended;
  if (params_ == "5") return keyPageUp;
  if (params_ == "6") return keyPageDown;
  if (params_ == "1" || params_ == "7") return keyHome;
  if (params_ == "4" || params_ == "8") return keyEnd;
  return keyExtended;
}

void KeyDecoder::timeout() {
  switch (state_) {
    // Nothing is under way, and a remembered CR is kept, so an LF that comes after a pause still
    // joins it.
    case State::ground: return;
    case State::escape: emit(keyEsc); break;
    default: emit(keyExtended); break;
  }
  state_ = State::ground;
}

void KeyDecoder::emit(int key) {
  keys_.push_back(key);
  afterCarriageReturn_ = false;
}

std::optional<int> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  int key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::reset() {
  state_ = State::ground;
  csiStart_ = false;
  params_.clear();
  ss3_ = false;
  utf8Needed_ = 0;
  utf8Value_ = 0;
  afterCarriageReturn_ = false;
  keys_.clear();
}

}  // namespace platform
