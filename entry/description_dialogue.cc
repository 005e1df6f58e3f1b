// The description dialogue: a header of two lines, then one prompt per field
// in the order of the file, then what was written.
#include "entry/description_dialogue.h"

#include <cstdint>

#include "common/console_input.h"
#include "common/number_text.h"
#include "common/utf8_text.h"
#include "platform/files/files.h"

namespace entry {

namespace {

// Asks for the fields of a test's description on a text screen and writes the answers as one whole
// once the last is in. The old description is loaded before the first prompt: it supplies both the
// bracketed values and what an empty answer falls back to. Descriptions are held as UTF-8 while
// the screen shows Latin-1, so typedDescriptionText converts each answer on its way in and
// screenText each kept value on its way to a prompt.
constexpr std::string_view clearing = "-";  // the answer that empties a kept field

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view withoutBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Writes one or two bytes, so the code point must be below 0x800; the caller passes single byte
// values, at most 0xff. 0xfc gives 0xc0 | 3 = 0xc3, then 0x80 | 0x3c = 0xbc.
void appendUtf8(std::uint32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
  } else {
    out.push_back(static_cast<char>(0xc0 | (codePoint >> 6)));
    out.push_back(static_cast<char>(0x80 | (codePoint & 0x3f)));
  }
}

// The length of the UTF-8 sequence its first byte begins: 1 to 4.
std::size_t sequenceLength(unsigned char first) {
  // A stray continuation byte (0x80 to 0xbf) also gets 1, so screenText steps over it alone.
  if (first < 0xc0) return 1;
  if (first < 0xe0) return 2;
  if (first < 0xf0) return 3;
  return 4;
}

void showLine(platform::Console& console, const std::string& text) {
  common::printText(console.screen(), text, common::Separator::lineEnd);
}

// "Material name ", "Material name [Polyester film] ".
std::string prompt(const common::DescriptionField& field, const std::string& current) {
  std::string text(field.label);
  if (!current.empty()) text += " [" + screenText(current) + "]";
  return text + " ";
}

// The field's new value: the typed text, or the current one kept (Enter) or
// cleared ("-") when there is one.
std::string answerFor(const std::string& typed, const std::string& current, bool offered) {
  if (typed.empty()) return current;
  // Where nothing is kept, a dash falls through and is stored as text; a field that holds a value
  // cannot be changed to a lone dash.
  if (offered && typed == clearing) return "";
  return typed;
}

// Counts kept values as well as newly typed ones.
int givenCount(const common::TestDescription& description) {
  int n = 0;
  for (const common::DescriptionField& f : common::descriptionFields()) {
    if (!(description.*f.member).empty()) ++n;
  }
  return n;
}

// "1 field", "14 fields".
std::string fieldsText(int n) { return std::to_string(n) + (n == 1 ? " field" : " fields"); }

}  // namespace

std::string typedDescriptionText(std::string_view typed) {
  // Trimming comes first, so an answer of blanks alone counts as Enter and " - " as the clearing
  // dash.
  typed = withoutBlanks(typed);
  // The choice is made for the text as a whole: one malformed byte makes every byte count as a
  // Latin-1 character.
  if (common::validUtf8(typed) == typed) return std::string(typed);
  std::string text;
  // Without the cast to unsigned char, a byte such as 0xfc would turn into a huge code point where
  // char is signed.
  for (char c : typed) appendUtf8(static_cast<unsigned char>(c), text);
  return text;
}

std::string screenText(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const unsigned char first = static_cast<unsigned char>(text[i]);
    const std::size_t length = sequenceLength(first);
    // substr stops at the end of the text, so a sequence cut off there comes out shorter than
    // length and fails the size test.
    const std::string_view sequence = text.substr(i, length);
    const bool wellFormed = sequence.size() == length && common::validUtf8(sequence) == sequence;
    if (first < 0x80) {
      shown.push_back(static_cast<char>(first));
    } else if (wellFormed && length == 2 && first <= 0xc3) {
      // U+0080..U+00FF: two bytes, 110000xx 10xxxxxx.
      const unsigned codePoint = ((first & 0x03u) << 6) | (static_cast<unsigned char>(sequence[1]) & 0x3fu);
      // 0xc3 0xbc gives (3 << 6) | 0x3c = 0xfc. U+0080 to U+009F are control characters, not
      // letters, and show as '?'.
      shown.push_back(codePoint >= 0xa0 ? static_cast<char>(codePoint) : '?');
    } else {
      shown.push_back('?');
    }
    // After a broken sequence only one byte is skipped, so a good character right behind it is
    // still found.
    i += wellFormed ? length : 1;
  }
  return shown;
}

void describeTest(platform::Console& console, std::string_view dataFile) {
  platform::Screen& screen = console.screen();
  screen.clear();
  screen.setMode(platform::textMode);
  const std::string fileName = common::descriptionFileName(dataFile);
  const std::optional<common::TestDescription> existing = platform::within(
      "in " + platform::shownName(fileName), [&] { return common::loadDescription(dataFile); });
  showLine(console, "The description of " + platform::shownName(dataFile) + " goes to " +
                        platform::shownName(fileName));
  showLine(console, existing ? "Enter keeps the value in brackets, - clears it"
                             : "Enter leaves a field empty");
  // An empty description stands in for a missing one, so the loop needs no second case: no
  // brackets appear and a dash is plain text.
  const common::TestDescription current = existing.value_or(common::TestDescription{});
  common::TestDescription description;
  for (const common::DescriptionField& f : common::descriptionFields()) {
    const std::string& was = current.*f.member;
    screen.put(prompt(f, was));
    description.*f.member = answerFor(typedDescriptionText(console.readLine()), was, !was.empty());
  }
  // An existing description whose fields have all been cleared does not stop here; it is written
  // with 0 fields.
  if (!existing && common::isEmpty(description)) {
    showLine(console, "No field given: no description has been written");
    return;
  }
  // The first write of the dialogue: leaving at an earlier prompt leaves the old description as it
  // was.
  const bool kept = common::writeDescriptionKeepingOld(dataFile, description);
  showLine(console, platform::shownName(fileName) + ": " + fieldsText(givenCount(description)));
  if (kept) {
    showLine(console, "The existing description has been kept as " +
                          platform::shownName(common::descriptionBackupName(dataFile)));
  }
}

}  // namespace entry
