// The description dialogue: the prompts of every field, what Enter and "-" do
// to an existing description, and the file written.
#include "entry/description_dialogue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/terminal/stream_frontend.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace entry {
namespace {

// Answers for every field in the order of the table: `given` for the fields
// named in it, Enter for the others.
std::string script(const std::vector<std::pair<std::string_view, std::string>>& given) {
  // Builds one line per field because describeTest reads one line per prompt. Names are the
  // fields' option names, such as "--notes"; a name that matches no field adds nothing, and of two
  // entries for the same field the later one wins.
  std::string text;
  for (const common::DescriptionField& f : common::descriptionFields()) {
    std::string answer;
    for (const auto& [option, typed] : given) {
      if (option == f.option) answer = typed;
    }
    text += answer + "\n";
  }
  return text;
}

// Lets the expected file be written with plain '\n' although the description file has CR LF line
// ends. A text that already holds CR LF would get a second CR.
std::string crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST(DescriptionDialogue, AsksEveryFieldByItsLabelAndWritesTheFieldsGiven) {
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory(
      script({{"--material-name", "  Polyester film "}, {"--laboratory", "Lab 3, building 2"},
              {"--operator", "A. M\xc3\xbcller"}}));
  describeTest(memory.console(), "OVEN.DAT");
  // The transcript holds the answers as typed: the prompt's own blank and the two typed before
  // "Polyester" make three in a row. The blanks are dropped only in the file, checked below.
  EXPECT_EQ("The description of OVEN.DAT goes to OVEN.description.json\n"
            "Enter leaves a field empty\n"
            "Material name   Polyester film \n"
            "Material grade \n"
            "Material batch \n"
            "Specimen form \n"
            "Specimen dimensions \n"
            "Property measured \n"
            "Unit of the property \n"
            "End-point criterion \n"
            "Test reference \n"
            "Laboratory Lab 3, building 2\n"
            "Operator A. M\xc3\xbcller\n"
            "Ageing equipment \n"
            "Standard followed \n"
            "Notes \n"
            "OVEN.description.json: 3 fields\n",
            memory.transcript());
  // Only the fields given appear, with the material's name nested under "material".
  EXPECT_EQ(crlf("{\n"
                 "  \"material\": {\n"
                 "    \"name\": \"Polyester film\"\n"
                 "  },\n"
                 "  \"laboratory\": \"Lab 3, building 2\",\n"
                 "  \"operator\": \"A. M\xc3\xbcller\"\n"
                 "}\n"),
            dir.read("OVEN.description.json"));
  // No answer is left over, so the dialogue read exactly as many lines as there are fields.
  EXPECT_EQ("", memory.unread());
}

TEST(DescriptionDialogue, AnExistingDescriptionIsKeptByEnterClearedByADashReplacedByText) {
  testing_support::TempDirectory dir;
  // Written on one line, unlike the layout the program writes, so the comparison with the backup
  // at the end would notice a file that had been parsed and written anew.
  const std::string old = "{\"material\": {\"name\": \"PET\", \"grade\": \"G1\"}, \"notes\": \"n\"}";
  dir.write("OVEN.description.json", old);
  platform::MemoryConsole memory(
      script({{"--material-grade", "-"}, {"--notes", "aged \"again\""}, {"--standard", "-"}}));
  describeTest(memory.console(), "OVEN.DAT");
  const std::string transcript = memory.transcript();
  const struct {
    const char* line;
  } shown[] = {
      {"Enter keeps the value in brackets, - clears it\n"},
      {"Material name [PET] \n"},
      {"Material grade [G1] -\n"},
      {"Standard followed -\n"},  // a dash where nothing is kept is the text "-"
      {"Notes [n] aged \"again\"\n"},
      {"OVEN.description.json: 3 fields\n"
       "The existing description has been kept as OVEN.description.BAK\n"},
  };
  // Each line is looked for by itself, so the prompts of the other fields do not matter here.
  for (const auto& s : shown) {
    SCOPED_TRACE(s.line);
    EXPECT_NE(std::string::npos, transcript.find(s.line));
  }
  // Reading the file back through the parser also shows that the quotes inside the notes survive
  // being written as JSON.
  const common::TestDescription now = common::descriptionFromJson(dir.read("OVEN.description.json"));
  EXPECT_EQ("PET", now.materialName);
  EXPECT_EQ("", now.materialGrade);
  EXPECT_EQ("-", now.standard);
  EXPECT_EQ("aged \"again\"", now.notes);
  EXPECT_EQ(old, dir.read("OVEN.description.BAK"));
}

// Every answer is Enter, so the description stays empty and describeTest returns before its write.
TEST(DescriptionDialogue, NoFieldGivenWithoutADescriptionWritesNothing) {
  testing_support::TempDirectory dir;
  platform::MemoryConsole memory(script({}));
  describeTest(memory.console(), "OVEN.DAT");
  EXPECT_NE(std::string::npos, memory.transcript().find("No field given: no description has been written\n"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "OVEN.description.json"));
}

TEST(DescriptionDialogue, ABadDescriptionFailsBeforeAnythingIsAsked) {
  testing_support::TempDirectory dir;
  dir.write("OVEN.description.json", "{\"colour\": \"blue\"}");
  platform::MemoryConsole memory(script({}));
  // The failure comes from loading the old description, which precedes the first prompt.
  const auto failure = testing_support::failureOf([&] { describeTest(memory.console(), "OVEN.DAT"); });
  EXPECT_EQ("Bad description file: unknown key \"colour\" in the description", failure);
  // The place is kept apart from the message; it is the text describeTest passes to
  // platform::within around the load.
  EXPECT_EQ("in OVEN.description.json", failure.where);
  // The unreadable file stays byte for byte and no backup appears, since the write is never
  // reached.
  EXPECT_EQ("{\"colour\": \"blue\"}", dir.read("OVEN.description.json"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "OVEN.description.BAK"));
}

TEST(DescriptionText, TypedTextBecomesUtf8AndScreenTextLatin1) {
  // The literals holding the degree sign are split before "C" because C is a hex digit: written
  // together, the escape would take it in as a further digit. The first two rows reach the same
  // stored text from different bytes, one already UTF-8, the other converted from Latin-1.
  const struct {
    const char* typed;
    const char* text;    // as the file holds it
    const char* shown;   // as the screen shows it
  } cases[] = {
      {"M\xc3\xbcller", "M\xc3\xbcller", "M\xfcller"},  // a script's UTF-8
      {"M\xfcller", "M\xc3\xbcller", "M\xfcller"},      // the terminal's Latin-1
      {" 23 \xb0" "C\t", "23 \xc2\xb0" "C", "23 \xb0" "C"},
      {"\xe2\x82\xac 5", "\xe2\x82\xac 5", "? 5"},      // beyond Latin-1
      {"", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(c.text, typedDescriptionText(c.typed));
    // The screen text is made from the stored form, not from the typed bytes, as it is when a kept
    // value is shown in a prompt.
    EXPECT_EQ(c.shown, screenText(typedDescriptionText(c.typed)));
  }
}

}  // namespace
}  // namespace entry
