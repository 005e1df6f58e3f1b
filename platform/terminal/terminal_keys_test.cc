// Key decoding: what the bytes of a terminal become.
#include "platform/terminal/terminal_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal/console.h"

namespace platform {
namespace {

// One read of bytes, or the sequence timeout running out.
const std::string wait = "<timeout>";

// One row of the table: reads are the chunks handed to a new decoder in turn, where an element
// equal to wait stands for the timeout, and keys is everything that must come out over the whole
// run, in order. The name labels a failure.
struct Case {
  const char* name;
  std::vector<std::string> reads;  // fed one after the other
  std::vector<int> keys;
};

// Runs the reads through a decoder of its own, so no state carries over between cases.
// pendingAtEnd receives whether a sequence is still open after the last read, which tells input
// that is waiting for more from input that is finished.
std::vector<int> decode(const std::vector<std::string>& reads, bool& pendingAtEnd) {
  KeyDecoder decoder;
  std::vector<int> keys;
  for (const std::string& read : reads) {
    // The whole read is compared, so wait works only as an element of its own; inside a longer
    // string its characters would be fed as bytes.
    if (read == wait) decoder.timeout();
    else decoder.feed(read);
    while (auto key = decoder.next()) keys.push_back(*key);
  }
  pendingAtEnd = decoder.pending();
  return keys;
}

const int x = keyExtended;

// The rows copy wait while the table is initialised, so wait has to stay defined above it. The NUL
// row builds its string by count, since the literal "\0" would convert to an empty string and feed
// no byte. A hex escape takes in every hex digit that follows it, so a letter from a to f cannot
// directly follow one in these strings.
const Case cases[] = {
    {"lone Esc after the timeout", {"\x1b", wait}, {keyEsc}},
    {"Esc waits for the timeout", {"\x1b"}, {}},
    {"cursor up, CSI", {"\x1b[A"}, {keyUp}},
    {"cursor up, SS3 (application mode)", {"\x1bOA"}, {keyUp}},
    {"cursor down, CSI and SS3", {"\x1b[B\x1bOB"}, {keyDown, keyDown}},
    {"cursor right and left", {"\x1b[C\x1bOD"}, {x, x}},
    {"PgUp and PgDn", {"\x1b[5~\x1b[6~"}, {keyPageUp, keyPageDown}},
    {"Home as xterm, SS3, vt220 and rxvt send it", {"\x1b[H\x1bOH\x1b[1~\x1b[7~"},
     {keyHome, keyHome, keyHome, keyHome}},
    {"End as xterm, SS3, vt220 and rxvt send it", {"\x1b[F\x1bOF\x1b[4~\x1b[8~"},
     {keyEnd, keyEnd, keyEnd, keyEnd}},
    {"cursor keys with Shift, Ctrl or Alt are extended", {"\x1b[1;5A\x1b[1;2H\x1b[5;5~\x1bO5A"},
     {x, x, x, x}},
    {"Ins, Del and parameters that only begin like PgUp", {"\x1b[2~\x1b[3~\x1b[55~\x1b[5555555~"},
     {x, x, x, x}},
    {"PgDn split across reads", {"\x1b[", "6", "~"}, {keyPageDown}},
    {"F1, SS3", {"\x1bOP"}, {x}},
    {"F5, CSI with parameter", {"\x1b[15~"}, {x}},
    {"Ctrl-Right, CSI with two parameters", {"\x1b[1;5C"}, {x}},
    {"Shift-F1, SS3 with modifier", {"\x1bO2P"}, {x}},
    {"F1 of the Linux console", {"\x1b[[A"}, {x}},
    {"private parameters and intermediates", {"\x1b[?1;2 q"}, {x}},
    {"F5 split across reads", {"\x1b", "[", "1", "5~"}, {x}},
    {"F1 split after ESC O", {"\x1bO", "P"}, {x}},
    {"sequence between keys", {"a\x1b[Bb"}, {'a', keyDown, 'b'}},
    {"two sequences in one read", {"\x1b[A\x1b[D"}, {keyUp, x}},
    {"sequence then Esc", {"\x1b[C\x1b", wait}, {x, keyEsc}},
    {"Esc Esc: the first is Esc, the second starts a sequence", {"\x1b\x1b[A"}, {keyEsc, keyUp}},
    {"Esc then a letter typed at once", {"\x1bq"}, {keyEsc, 'q'}},
    {"the timeout ends the Esc: later bytes are keys", {"\x1b", wait, "[A"}, {keyEsc, '[', 'A'}},
    {"sequence cut short by the timeout", {"\x1b[1", wait, "x"}, {x, 'x'}},
    {"SS3 cut short by the timeout", {"\x1bO", wait}, {x}},
    {"sequence cut short by a control byte", {"\x1b[1\r"}, {x, keyEnter}},
    {"Ctrl-C inside a sequence still interrupts", {"\x1b[1\x03"}, {x, keyInterrupt}},
    {"Enter is CR", {"\r"}, {keyEnter}},
    {"LF alone is Enter", {"\n"}, {keyEnter}},
    {"CR LF is one Enter", {"\r\n"}, {keyEnter}},
    {"CR LF split across reads", {"\r", "\n"}, {keyEnter}},
    {"two CRs are two Enters", {"\r\r"}, {keyEnter, keyEnter}},
    {"LF after a key after CR", {"\ra\n"}, {keyEnter, 'a', keyEnter}},
    {"DEL is Backspace", {"\x7f"}, {keyBackspace}},
    {"BS is Backspace", {"\b"}, {keyBackspace}},
    {"Ctrl-C", {"\x03"}, {keyInterrupt}},
    {"NUL is extended", {std::string(1, '\0')}, {x}},
    {"Tab and other control keys keep their codes", {"\t\x01\x1a"}, {9, 1, 26}},
    {"printable ASCII", {" ~Az09"}, {' ', '~', 'A', 'z', '0', '9'}},
    {"UTF-8 e acute is Latin-1 0xE9", {"\xc3\xa9"}, {0xe9}},
    {"UTF-8 split across reads", {"\xc3", "\xa9"}, {0xe9}},
    {"UTF-8 no-break space", {"\xc2\xa0"}, {0xa0}},
    {"UTF-8 outside Latin-1 is extended", {"\xe2\x82\xac"}, {x}},
    {"UTF-8 four bytes is one extended key", {"\xf0\x9f\x98\x80"}, {x}},
    {"UTF-8 C1 control is extended", {"\xc2\x85"}, {x}},
    {"broken UTF-8 then a letter", {"\xc3q"}, {x, 'q'}},
    {"stray continuation byte", {"\xa9"}, {x}},
    {"invalid lead byte", {"\xff"}, {x}},
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports every failing row.
TEST(KeyDecoder, DecodesTheTable) {
  for (const Case& c : cases) {
    bool pending = false;
    EXPECT_EQ(decode(c.reads, pending), c.keys) << c.name;
  }
}

// Each of the first inputs stops inside a sequence: it must give no key and leave the decoder
// pending until the timeout closes it. Between them they stop in every state but ground; E2 82
// still lacks one continuation byte.
TEST(KeyDecoder, PendingOnlyWhileASequenceMayGoOn) {
  const std::vector<std::string> pendingInputs = {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\x1b[[",
                                                  "\xc3", "\xe2\x82"};
  for (const std::string& input : pendingInputs) {
    bool pending = false;
    // substr(1) leaves the leading ESC or UTF-8 lead byte out of the message, so the lone ESC
    // prints as nothing.
    EXPECT_TRUE(decode({input}, pending).empty()) << input.substr(1);
    EXPECT_TRUE(pending) << input.substr(1);
    decode({input, wait}, pending);
    EXPECT_FALSE(pending) << input.substr(1);
  }
  for (const Case& c : cases) {
    if (c.reads.back() == "\x1b") continue;  // the one case left waiting
    // Starts as true so that the check passes only if decode has written false.
    bool pending = true;
    decode(c.reads, pending);
    EXPECT_FALSE(pending) << c.name;
  }
}

TEST(KeyDecoder, ResetForgetsKeysAndSequences) {
  KeyDecoder decoder;
  // Leaves two keys queued and a CSI sequence open with 5 stored, so reset has both to drop.
  decoder.feed("ab\x1b[5");
  decoder.reset();
  EXPECT_FALSE(decoder.pending());
  EXPECT_FALSE(decoder.next());
  // Were the sequence still open, A would be its final byte and give keyExtended.
  decoder.feed("A");
  EXPECT_EQ(decoder.next(), 'A');
  decoder.feed("\x1b[~");  // the 5 of the sequence reset is forgotten
  EXPECT_EQ(decoder.next(), keyExtended);
}

}  // namespace
}  // namespace platform
