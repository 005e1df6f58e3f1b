// Kitty graphics: the composed frame as a palette PNG, scaled by the terminal
// to 80 x rows() cells at the top left. A terminal shows it when it answers
// the kitty graphics query.
#pragma once

#include <string>
#include <string_view>

#include "platform/terminal/query_replies.h"
#include "platform/terminal/terminal_renderer.h"

namespace platform {

// The kitty graphics query: a 1x1 image with a=q, of one black RGB pixel
// ("AAAA"), whose id (31) comes back in the reply.
constexpr std::string_view kittyQuery = "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\";
// True when the terminal answered kittyQuery OK ("ESC _ G i=31 ; OK ESC \");
// an error or another image's reply is no support.
bool kittyAnswered(const QueryReplies& replies);

// The APC sequences that transmit `png` as image `id` and show it at the
// cursor over `columns` x `rows` cells (a=T, f=100, q=2, C=1), the base64
// payload in chunks of 4096 bytes (m=1 on all but the last).
std::string kittyImage(std::string_view png, int id, int columns, int rows);
// Deletes image `id` with its data (q=2).
std::string kittyDelete(int id);

// Shows each new picture under an image id of its own, then deletes the
// previous one, so that the old picture stays until the new one covers it.
class KittyRenderer : public PixelRenderer {
 public:
  void render(const Screen& screen, TerminalSize size, bool fresh, std::string& out) override;
  void leave(std::string& out) override;

 private:
  int shown_ = 0;  // the image id on the terminal (0: none)
};

}  // namespace platform
