/*
 * Runs the description code from JSON text to fields, from fields back to text, and through the
 * file kept beside a data file. Longer inputs come from fixture files, shorter ones stand in the
 * tests. Reading and writing are held against each other by a round trip, and refusals are checked
 * by the message of the failure thrown. The titles built for the material and the property axis
 * are tested from fields set directly, without JSON.
 */
#include "common/test_description.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/failure.h"
#include "tests/failure_of.h"
#include "tests/temp_directory.h"

namespace {

using common::TestDescription;

// Opened in binary so that line ends reach the test as they are stored. A name that cannot be
// opened gives an empty string rather than an error here.
std::string fixture(const std::string& name) {
  std::ifstream in(std::string(TESTDATA) + "/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(TestDescription, ReadsEveryFieldOfTheWholeExample) {
  const TestDescription d = common::descriptionFromJson(fixture("whole.description.json"));
  EXPECT_EQ("Polyester film", d.materialName);
  EXPECT_EQ("PET-2", d.materialGrade);
  EXPECT_EQ("B 4471", d.materialBatch);
  EXPECT_EQ("Dumb-bell, type 2", d.specimenForm);
  EXPECT_EQ("75 mm \u00d7 12.5 mm \u00d7 0.25 mm", d.specimenDimensions);
  EXPECT_EQ("Tensile strength", d.propertyName);
  EXPECT_EQ("MPa", d.propertyUnit);
  EXPECT_EQ("50 % of the initial tensile strength", d.endPoint);
  EXPECT_EQ("TE-2026-017", d.testReference);
  EXPECT_EQ("Insulation laboratory, building 3", d.laboratory);
  EXPECT_EQ("A. M\u00fcller", d.operatorName);
  EXPECT_EQ("Forced-air oven 4", d.ageingEquipment);
  EXPECT_EQ("The laboratory's ageing procedure, edition 3", d.standard);
  EXPECT_EQ("Specimens conditioned 24 h at 23 \u00b0C before measurement.", d.notes);
}

TEST(TestDescription, WritesTheWholeExampleAsItIsDocumented) {
  const std::string text = fixture("whole.description.json");
  // The comparison is of the whole text, so key order, indents and the final line end all count.
  // descriptionJson ends its lines with a bare LF, so a fixture stored with CR LF would fail here.
  EXPECT_EQ(text, common::descriptionJson(common::descriptionFromJson(text)));
}

TEST(TestDescription, EveryFieldIsOptional) {
  const TestDescription d = common::descriptionFromJson("{\"property\": {\"unit\": \"MPa\"}}");
  EXPECT_EQ("MPa", d.propertyUnit);
  EXPECT_TRUE(d.propertyName.empty());
  // An empty object is a valid description with no text in any field.
  EXPECT_TRUE(common::isEmpty(common::descriptionFromJson("{}")));
  EXPECT_FALSE(common::isEmpty(d));
  // Groups without text are left out as well, so no empty "material" object appears.
  EXPECT_EQ("{}\n", common::descriptionJson(TestDescription{}));
}

TEST(TestDescription, RefusesWhatBreaksTheSchema) {
  const struct {
    const char* file;
    const char* message;
  } cases[] = {
      {"unknown_key_in_material.description.json",
       "Bad description file: unknown key \"colour\" in \"material\""},
      {"key_in_wrong_case.description.json",
       "Bad description file: unknown key \"Laboratory\" in the description"},
      {"laboratory_twice.description.json",
       "Bad description file: key \"laboratory\" given twice in the description"},
      {"material_name_twice.description.json",
       "Bad description file: key \"name\" given twice in \"material\""},
      {"notes_a_number.description.json", "Bad description file: \"notes\" is not a text"},
      {"material_not_an_object.description.json", "Bad description file: \"material\" is not an object"},
      {"a_list.description.json", "Bad description file: the description is not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // The message is compared whole, including the place it names: "in the description" for a key
    // at the top, the quoted group name for a key inside a group.
    EXPECT_EQ(testing_support::failureOf([&] { common::descriptionFromJson(fixture(c.file)); }), c.message);
  }
}

// The first text lacks its closing brace; the second holds the byte FF, which occurs in no UTF-8
// sequence. Only the start of the message is compared, which leaves the details after "parse
// error" free.
TEST(TestDescription, RefusesTextThatIsNoJsonOrNoUtf8) {
  const struct {
    const char* text;
    const char* start;
  } cases[] = {
      {"{\"notes\": \"a\"", "Bad description file: parse error"},
      {"{\"notes\": \"\xff\"}", "Bad description file: parse error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_TRUE(testing_support::failureOf([&] { common::descriptionFromJson(c.text); }).message.starts_with(c.start));
  }
}

TEST(TestDescription, FoundBesideTheDataFile) {
  testing_support::TempDirectory dir;
  EXPECT_FALSE(common::loadDescription("c:\\.\\REF.DAT").has_value());
  TestDescription d;
  d.laboratory = "Lab 3";
  d.notes = "two\nlines";
  common::writeDescription("c:\\.\\REF.DAT", d);
  // On disk the lines end in CR LF, while the line feed inside the notes is written as a backslash
  // and an n, so it cannot be mistaken for a line end of the file.
  EXPECT_EQ("{\r\n  \"laboratory\": \"Lab 3\",\r\n  \"notes\": \"two\\nlines\"\r\n}\r\n",
            dir.read("REF.description.json"));
  // Asking by the .int name finds what was written under the .DAT name, because the extension is
  // replaced in both.
  const auto read = common::loadDescription("c:\\.\\REF.int");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ("Lab 3", read->laboratory);
  EXPECT_EQ("two\nlines", read->notes);
}

TEST(TestDescription, TitlesOfMaterialAndPropertyAxis) {
  const struct {
    TestDescription d;
    const char* material;
    const char* axis;
  } cases[] = {
      {{}, "", "Property value (the data file's unit)"},
      {{.materialName = "PET", .materialGrade = "2", .materialBatch = "B1", .propertyName = "Tensile strength",
        .propertyUnit = "MPa"},
       "PET 2, batch B1", "Tensile strength (MPa)"},
      {{.materialGrade = "2", .propertyName = "Elongation"}, "2", "Elongation"},
      {{.materialBatch = "B1", .propertyUnit = "%"}, "batch B1", "Property value (%)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.material);
    EXPECT_EQ(c.material, common::materialTitle(c.d));
    // The fallback appears only in the first case, where property and unit are both empty. With
    // the unit "%" alone the title is "Property value (%)".
    EXPECT_EQ(c.axis, common::propertyAxisTitle(c.d, "Property value (the data file's unit)"));
  }
}

}  // namespace
