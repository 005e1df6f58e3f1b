// What the JSON files people write by hand share: a parse that refuses a key
// given twice in one object, where the library would keep the last value
// without a word, and the library's messages without its error codes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace common {

using OrderedJson = nlohmann::ordered_json;

// One step from the document down to an object: a key of an object, or an
// index (from 0) of a list.
struct JsonStep {
  std::string name;      // "incomplete", "1"
  bool inList = false;   // the step is an index of a list
};

// Names an object by its steps from the document, outermost first (none for
// the document itself), in the words of a file's other messages:
// {"incomplete", "1"} -> "entry 2 of \"incomplete\"".
using JsonPlaceName = std::function<std::string(const std::vector<JsonStep>& steps)>;

// "the object at /kind/a/1": an object named by its steps alone.
std::string jsonPath(const std::vector<JsonStep>& steps);

// The document `text` holds. A text that is no JSON fails with the library's
// message after `prefix` ("Bad answers file: parse error at line 2, ..."), a
// key given twice in one object with "key \"alpha\" given twice in " and the
// place `placeOf` names.
OrderedJson parseWithoutDuplicateKeys(std::string_view text, const std::string& prefix,
                                      const JsonPlaceName& placeOf);

}  // namespace common
