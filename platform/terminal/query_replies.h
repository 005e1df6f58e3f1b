// The terminal's replies to the graphics query, taken out of the bytes read
// while waiting for them: the graphics replies (APC G), the cell size in
// pixels and the primary device attributes (DA1). What each reply means for a
// protocol is read by that protocol (kittyAnswered, sixelAnswered).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A reply "ESC _ G keys ; message ESC \" of the terminal graphics commands:
// "i=31" and "OK" for "ESC _ G i=31 ; OK ESC \".
struct GraphicsReply {
  std::string keys;
  std::string message;
};

// Everything that is not a reply (keys typed meanwhile) is kept, in order,
// for the keyboard.
class QueryReplies {
 public:
  void feed(std::string_view bytes);
  // The wait is over: a sequence under way was not a reply and goes to the
  // keyboard.
  void finish();
  bool answered() const { return answered_; }  // the DA1 reply came
  const std::vector<GraphicsReply>& graphicsReplies() const { return graphicsReplies_; }
  // Whether the DA1 reply "ESC [ ? 62 ; 4 c" listed `attribute` ("62", "4").
  bool hasAttribute(std::string_view attribute) const;
  // The cell size of the "ESC [ 6 ; height ; width t" reply, 0 x 0 without it.
  int cellWidth() const { return cellWidth_; }
  int cellHeight() const { return cellHeight_; }
  // The bytes for the keyboard so far; takes them.
  std::string takeKeyboard();

 private:
  enum class State { ground, escape, csi, apc, apcEscape };
  void feed(unsigned char byte);
  void replyApc();
  void replyCsi(unsigned char final);
  void notAReply();

  State state_ = State::ground;
  std::string sequence_;  // the escape sequence under way, from its ESC
  std::string keyboard_;
  bool answered_ = false;
  std::vector<GraphicsReply> graphicsReplies_;
  std::vector<std::string> attributes_;  // of the DA1 reply
  int cellWidth_ = 0, cellHeight_ = 0;
};

}  // namespace platform
