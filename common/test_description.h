// The description of a test: what was aged and measured, where and by whom,
// kept in NAME.description.json beside the test data file NAME.DAT (and so
// beside the RTE data file NAME.int that tieval writes there). Every field is
// optional UTF-8 text; the schema, with a whole example, is in
// docs/description.md:
//   {"material": {"name": "Polyester film", "grade": "PET-2", "batch": "B 4471"},
//    "property": {"name": "Tensile strength", "unit": "MPa"},
//    "endPoint": "50 % of the initial tensile strength", "laboratory": "Lab 3"}
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/json_keys.h"

namespace common {

struct TestDescription {
  std::string materialName = {};     // "Polyester film"
  std::string materialGrade = {};    // "PET-2"
  std::string materialBatch = {};    // "B 4471"
  std::string specimenForm = {};     // "dumb-bell, type 2"
  std::string specimenDimensions = {};  // "75 mm x 12.5 mm x 0.25 mm"
  std::string propertyName = {};     // "Tensile strength"
  std::string propertyUnit = {};     // "MPa"
  std::string endPoint = {};         // "50 % of the initial tensile strength"
  std::string testReference = {};    // the laboratory's own reference of the test
  std::string laboratory = {};
  std::string operatorName = {};     // who aged and measured
  std::string ageingEquipment = {};  // "oven 4, forced air"
  std::string standard = {};         // the standard followed
  std::string notes = {};
};

// One field: where it stands in the file, how the dialogue asks for it and
// how entry's --import names it. The reader, the writer, the dialogue, the
// options and docs/description.md all walk the one table.
struct DescriptionField {
  std::string_view group;   // the object holding it ("material"), or "" at the top
  std::string_view key;     // "name", "endPoint"
  std::string_view label;   // "Material name"
  std::string_view option;  // "--material-name"
  std::string TestDescription::*member;
};

// Every field, in the order of the file and of the dialogue.
std::span<const DescriptionField> descriptionFields();

// True when no field holds any text.
bool isEmpty(const TestDescription& description);

// The description file of a data file: "c:\.\REF.DAT" ->
// "c:\.\REF.description.json"; "c:\.\OVEN1.int" -> "c:\.\OVEN1.description.json".
std::string descriptionFileName(std::string_view dataFileName);

// The description a JSON text holds. A text that breaks the schema fails with
// "Bad description file: ..." saying what is wrong and where:
// "Bad description file: unknown key \"colour\" in \"material\"";
// "Bad description file: key \"laboratory\" given twice in the description";
// "Bad description file: \"notes\" is not a text".
TestDescription descriptionFromJson(std::string_view text);

// The fields given, as the file holds them (an object; empty fields and
// groups left out), for the exports that show the description.
OrderedJson descriptionObject(const TestDescription& description);

// The file's JSON text, two-blank indents; reading it back gives the same
// fields.
std::string descriptionJson(const TestDescription& description);

// The description beside the data file `dataFileName`, when that file exists.
std::optional<TestDescription> loadDescription(std::string_view dataFileName);

// Writes the description anew beside the data file `dataFileName`.
void writeDescription(std::string_view dataFileName, const TestDescription& description);

// The name under which writeDescription(..., keptAs) keeps the description it
// replaces: "c:\.\REF.DAT" -> "c:\.\REF.description.BAK".
std::string descriptionBackupName(std::string_view dataFileName);

// As writeDescription, the file replaced whole and an existing one kept under
// descriptionBackupName (an older one of that name replaced), as entry keeps
// the test data file it replaces. True when one was kept.
bool writeDescriptionKeepingOld(std::string_view dataFileName, const TestDescription& description);

// The material as a title names it: name, grade and batch given, joined:
// "Polyester film PET-2, batch B 4471"; "" when none is given.
std::string materialTitle(const TestDescription& description);

// The title of an axis of property values: "Tensile strength (MPa)",
// "Tensile strength", "Property value (MPa)"; `fallback` when neither the
// property nor its unit is given.
std::string propertyAxisTitle(const TestDescription& description, std::string_view fallback);

}  // namespace common
