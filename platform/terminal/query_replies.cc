// Reading the terminal's replies to the graphics query.
#include "platform/terminal/query_replies.h"

#include <algorithm>

#include "platform/terminal/terminal_escapes.h"

namespace platform {

namespace {

// "16" -> 16; 0 for anything but digits (or too many of them).
int positive(std::string_view digits) {
  // Five digits at most keep the value within 99999, so the sum below cannot overflow. "0" also
  // gives 0, which callers take as no size.
  if (digits.empty() || digits.size() > 5) return 0;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

void QueryReplies::feed(std::string_view bytes) {
  // The state lives in the members, so a reply may be split anywhere between two calls.
  for (char c : bytes) feed(static_cast<unsigned char>(c));
}

// In ground, bytes go to the keyboard until an ESC opens a sequence. That sequence is held back in
// sequence_ until it proves to be a reply or is handed over by notAReply.
void QueryReplies::feed(unsigned char byte) {
  // Replies are short; a longer "reply" is something else.
  constexpr std::size_t longest = 256;
  switch (state_) {
    case State::ground:
      if (byte == escapeByte) {
        sequence_.assign(1, static_cast<char>(byte));
        state_ = State::escape;
      } else {
        keyboard_ += static_cast<char>(byte);
      }
      return;
    case State::escape:
      if (byte == '[' || byte == '_') {
        sequence_ += static_cast<char>(byte);
        state_ = byte == '[' ? State::csi : State::apc;
      } else {
        // notAReply returns to ground first, so the byte is then read afresh: in "ESC ESC [ B" the
        // second ESC opens a sequence of its own.
        notAReply();
        feed(byte);
      }
      return;
    case State::csi:
      // At the length limit a further parameter byte falls through to the last branch, which
      // releases the sequence to the keyboard.
      if (byte >= 0x20 && byte <= 0x3f && sequence_.size() < longest) {
        sequence_ += static_cast<char>(byte);  // parameters and intermediates
      } else if (byte >= 0x40 && byte <= 0x7e) {
        replyCsi(byte);
      } else {
        notAReply();
        feed(byte);
      }
      return;
    case State::apc:
      if (byte == escapeByte) {
        // The ESC is not stored yet, as it may be the start of the terminator; finish and the
        // branch below account for it when it is not.
        state_ = State::apcEscape;
      } else if (sequence_.size() < longest) {
        sequence_ += static_cast<char>(byte);
      } else {
        notAReply();
        feed(byte);
      }
      return;
    case State::apcEscape:
      if (byte == '\\') {
        replyApc();
      } else {
        notAReply();  // the APC without its end; the ESC begins afresh
        feed(escapeByte);
        feed(byte);
      }
      return;
  }
}

// "ESC _ G keys ; message ESC \": a graphics reply.
void QueryReplies::replyApc() {
  const std::string_view body = std::string_view(sequence_).substr(2);
  state_ = State::ground;
  if (!startsWith(body, "G")) {
    notAReply();
    return;
  }
  const std::size_t semicolon = body.find(';');
  // For "Gi=31;OK" the semicolon is at 5, so the keys are the four characters "i=31". Without a
  // semicolon both keys and message are empty.
  const std::string_view keys =
      body.substr(1, semicolon == std::string_view::npos ? 0 : semicolon - 1);
  const std::string_view message =
      semicolon == std::string_view::npos ? std::string_view() : body.substr(semicolon + 1);
  // Copied into strings, since the views point into sequence_, which is cleared next.
  graphicsReplies_.push_back({std::string(keys), std::string(message)});
  sequence_.clear();
}

// "ESC [ ? attributes c": the DA1 reply; "ESC [ 6 ; height ; width t": the
// cell size; anything else was typed.
void QueryReplies::replyCsi(unsigned char final) {
  // Appended first so that notAReply passes on the whole sequence, final byte included.
  sequence_ += static_cast<char>(final);
  // Drops "ESC [" and the final byte: "ESC [ 6 ; 16 ; 8 t" leaves "6;16;8".
  const std::string_view params = std::string_view(sequence_).substr(2, sequence_.size() - 3);
  if (final == 't') {
    const std::vector<std::string_view> parts = split(params, ';');
    if (parts.size() != 3 || parts[0] != "6" || positive(parts[1]) == 0 ||
        positive(parts[2]) == 0) {
      notAReply();
      return;
    }
    // Height comes before width in the reply.
    cellHeight_ = positive(parts[1]);
    cellWidth_ = positive(parts[2]);
    sequence_.clear();
    state_ = State::ground;
    return;
  }
  if (final != 'c' || !startsWith(params, "?")) {
    notAReply();
    return;
  }
  for (std::string_view attribute : split(params.substr(1), ';')) {
    attributes_.emplace_back(attribute);
  }
  answered_ = true;
  sequence_.clear();
  state_ = State::ground;
}

void QueryReplies::notAReply() {
  // Appending at the moment of rejection keeps typed keys in order, as nothing later has reached
  // keyboard_ yet.
  keyboard_ += sequence_;
  sequence_.clear();
  state_ = State::ground;
}

void QueryReplies::finish() {
  // Puts back the ESC that apcEscape holds only as a state.
  if (state_ == State::apcEscape) sequence_ += static_cast<char>(escapeByte);
  if (state_ != State::ground) notAReply();
}

bool QueryReplies::hasAttribute(std::string_view attribute) const {
  return std::find(attributes_.begin(), attributes_.end(), attribute) != attributes_.end();
}

std::string QueryReplies::takeKeyboard() {
  std::string keys;
  // The swap leaves keyboard_ empty, so no key is handed out twice.
  keys.swap(keyboard_);
  return keys;
}

}  // namespace platform
