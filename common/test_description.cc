// Reading and writing description files, with nlohmann's JSON; one table of
// the fields walked by all.
#include "common/test_description.h"

#include <algorithm>

#include "common/sibling_name.h"
#include "platform/failure.h"
#include "platform/files/files.h"

namespace common {

namespace {

using Json = OrderedJson;

constexpr std::string_view badFile = "Bad description file: ";

// A row with an empty group is a key at the top of the document. Reading, writing, the emptiness
// test and the check for unknown keys all walk these rows, so a new field needs its row here and
// its member. The order of the rows is the order in which fields are written. A key is unique only
// within its group: "name" stands under both "material" and "property".
constexpr DescriptionField table[] = {
    {"material", "name", "Material name", "--material-name", &TestDescription::materialName},
    {"material", "grade", "Material grade", "--material-grade", &TestDescription::materialGrade},
    {"material", "batch", "Material batch", "--material-batch", &TestDescription::materialBatch},
    {"specimen", "form", "Specimen form", "--specimen-form", &TestDescription::specimenForm},
    {"specimen", "dimensions", "Specimen dimensions", "--specimen-dimensions",
     &TestDescription::specimenDimensions},
    {"property", "name", "Property measured", "--property", &TestDescription::propertyName},
    {"property", "unit", "Unit of the property", "--property-unit", &TestDescription::propertyUnit},
    {"", "endPoint", "End-point criterion", "--end-point-criterion", &TestDescription::endPoint},
    {"", "testReference", "Test reference", "--test-reference", &TestDescription::testReference},
    {"", "laboratory", "Laboratory", "--laboratory", &TestDescription::laboratory},
    {"", "operator", "Operator", "--operator", &TestDescription::operatorName},
    {"", "ageingEquipment", "Ageing equipment", "--ageing-equipment", &TestDescription::ageingEquipment},
    {"", "standard", "Standard followed", "--standard", &TestDescription::standard},
    {"", "notes", "Notes", "--notes", &TestDescription::notes},
};

[[noreturn]] void bad(const std::string& what) { platform::fail(std::string(badFile) + what); }

bool isGroup(std::string_view key) {
  // The top-level rows have an empty group, so without the first test an empty key in the file
  // would pass as a group.
  return !key.empty() && std::any_of(std::begin(table), std::end(table),
                     [&](const DescriptionField& f) { return f.group == key; });
}

// Group and key must match in the same row: "grade" belongs to "material" but not to "specimen" or
// the top.
bool belongs(std::string_view group, std::string_view key) {
  return std::any_of(std::begin(table), std::end(table),
                     [&](const DescriptionField& f) { return f.group == group && f.key == key; });
}

// "the description", "\"material\"".
std::string placeOf(const std::vector<JsonStep>& steps) {
  if (steps.empty()) return "the description";
  if (steps.size() == 1 && !steps[0].inList) return "\"" + steps[0].name + "\"";
  return jsonPath(steps);
}

// Every key of `object` must be a field of `group` (at the top, a group too): a misspelt key
// is no silent omission.
void refuseUnknownKeys(const Json& object, std::string_view group) {
  for (const auto& item : object.items()) {
    const bool known = belongs(group, item.key()) || (group.empty() && isGroup(item.key()));
    if (known) continue;
    std::vector<JsonStep> steps;
    // At the top the steps stay empty, which placeOf words as "the description"; inside a group it
    // gives the quoted group name.
    if (!group.empty()) steps.push_back({std::string(group), false});
    bad("unknown key \"" + platform::excerpt(item.key()) + "\" in " + placeOf(steps));
  }
}

// The result points into `document` and lasts no longer than it. An absent group gives null, which
// callers take as all its fields being empty, but a group present with another kind of value, null
// included, is a failure.
const Json* groupObject(const Json& document, std::string_view group) {
  if (group.empty()) return &document;
  auto found = document.find(group);
  if (found == document.end()) return nullptr;
  if (!found->is_object()) bad("\"" + std::string(group) + "\" is not an object");
  return &*found;
}

std::string fieldName(const DescriptionField& f) {
  return f.group.empty() ? std::string(f.key) : std::string(f.group) + "." + std::string(f.key);
}

}  // namespace

// The table has static storage, so the span stays valid for the whole program.
std::span<const DescriptionField> descriptionFields() { return table; }

bool isEmpty(const TestDescription& description) {
  return std::all_of(std::begin(table), std::end(table),
                     [&](const DescriptionField& f) { return (description.*f.member).empty(); });
}

// "TEST1.DAT" gives "TEST1.description.json". Data files that differ only in their extension
// therefore share one description.
std::string descriptionFileName(std::string_view dataFileName) {
  return siblingName(dataFileName, ".description.json");
}

TestDescription descriptionFromJson(std::string_view text) {
  const Json document = parseWithoutDuplicateKeys(text, std::string(badFile), placeOf);
  if (!document.is_object()) bad("the description is not a JSON object");
  // Unknown keys are refused at the top and then in each group before a value is read, so a
  // misspelt key is reported ahead of a value of the wrong kind.
  refuseUnknownKeys(document, "");
  for (const auto& item : document.items()) {
    // The key comes from the document itself, so groupObject finds it and the pointer is not null
    // here.
    if (isGroup(item.key())) refuseUnknownKeys(*groupObject(document, item.key()), item.key());
  }
  TestDescription description;
  for (const DescriptionField& f : table) {
    const Json* holder = groupObject(document, f.group);
    if (!holder) continue;
    auto found = holder->find(f.key);
    if (found == holder->end()) continue;
    // Numbers are not converted: a batch given as 12 without quotes fails with "material.batch" is
    // not a text. An absent key leaves the member empty, the same as an empty text.
    if (!found->is_string()) bad("\"" + fieldName(f) + "\" is not a text");
    description.*f.member = found->get<std::string>();
  }
  return description;
}

OrderedJson descriptionObject(const TestDescription& description) {
  Json document = Json::object();
  for (const DescriptionField& f : table) {
    const std::string& value = description.*f.member;
    // Empty fields are left out, and reading takes an absent key as empty, so what is written
    // reads back the same. A group's object is made by its first field with a value, so no empty
    // group appears.
    if (value.empty()) continue;
    if (f.group.empty()) {
      document[std::string(f.key)] = value;
    } else {
      document[std::string(f.group)][std::string(f.key)] = value;
    }
  }
  return document;
}

std::string descriptionJson(const TestDescription& description) {
  // The final newline is needed: putLines writes only text that a newline ends, and would drop the
  // last brace without it.
  return descriptionObject(description).dump(2) + "\n";
}

std::optional<TestDescription> loadDescription(std::string_view dataFileName) {
  const std::string name = descriptionFileName(dataFileName);
  // No description file is an ordinary case and gives nothing; a file that is there but malformed
  // fails in descriptionFromJson.
  if (!platform::fileExists(name)) return std::nullopt;
  return descriptionFromJson(platform::wholeFile(name));
}

namespace {

void putLines(platform::OutputFile& file, std::string_view text) {
  std::size_t start = 0;
  // Each newline becomes the file's own line end: "a\nb\n" is put as "a", a line end, "b", a line
  // end.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    file.put(text.substr(start, end - start));
    file.endLine();
    start = end + 1;
  }
}

}  // namespace

void writeDescription(std::string_view dataFileName, const TestDescription& description) {
  platform::OutputFile file(descriptionFileName(dataFileName));
  putLines(file, descriptionJson(description));
  file.close();
}

std::string descriptionBackupName(std::string_view dataFileName) {
  // Only the last extension is replaced, so "OVEN1.int" leads to "OVEN1.description.BAK", which
  // stays apart from a backup "OVEN1.BAK" of the data file.
  return siblingName(descriptionFileName(dataFileName), ".BAK");
}

bool writeDescriptionKeepingOld(std::string_view dataFileName, const TestDescription& description) {
  platform::OutputFile file(descriptionFileName(dataFileName), descriptionBackupName(dataFileName));
  putLines(file, descriptionJson(description));
  file.close();
  return file.keptBackup();
}

std::string materialTitle(const TestDescription& description) {
  std::string title = description.materialName;
  auto add = [&](const std::string& part, std::string_view before) {
    if (part.empty()) return;
    // The separator goes in only after earlier text, so a batch alone gives "batch 7" with no
    // comma before it, while name X, grade 70 and batch 7 give "X 70, batch 7".
    title += title.empty() ? part : std::string(before) + part;
  };
  add(description.materialGrade, " ");
  // Tested here because the word "batch " makes the part non-empty, so the test inside `add` would
  // let a missing batch through.
  if (!description.materialBatch.empty()) add("batch " + description.materialBatch, ", ");
  return title;
}

std::string propertyAxisTitle(const TestDescription& description, std::string_view fallback) {
  const std::string& name = description.propertyName;
  const std::string& unit = description.propertyUnit;
  if (name.empty() && unit.empty()) return std::string(fallback);
  // The fallback serves only when both are missing. A unit alone, such as MPa, still shows as
  // "Property value (MPa)", and a name alone stands without brackets.
  const std::string shown = name.empty() ? "Property value" : name;
  return unit.empty() ? shown : shown + " (" + unit + ")";
}

}  // namespace common
