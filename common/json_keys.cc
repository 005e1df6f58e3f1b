// The parse of hand-written JSON, with nlohmann's parser callback watching
// every key.
#include "common/json_keys.h"

#include <algorithm>

#include "platform/failure.h"

namespace common {

namespace {

// The first key a JSON text gives twice in one object, told by the parser's
// events: the containers open, and each object's keys so far.
class DuplicateKeys {
 public:
  explicit DuplicateKeys(const JsonPlaceName& placeOf) : placeOf_(placeOf) {}

  bool operator()(int /*depth*/, OrderedJson::parse_event_t event, const OrderedJson& parsed) {
    switch (event) {
      case OrderedJson::parse_event_t::object_start: open(true); break;
      case OrderedJson::parse_event_t::array_start: open(false); break;
      case OrderedJson::parse_event_t::key: keyGiven(parsed.get<std::string>()); break;
      case OrderedJson::parse_event_t::object_end:
      case OrderedJson::parse_event_t::array_end: close(); break;
      case OrderedJson::parse_event_t::value: valueGiven(); break;
    }
    return true;
  }

  // "key \"alpha\" given twice in entry 1 of \"incomplete\"", or nothing.
  const std::optional<std::string>& found() const { return found_; }

 private:
  struct Container {
    JsonStep step;                    // from the container holding it; none for the document
    bool object = false;
    std::vector<std::string> keys;    // an object's keys so far
    std::size_t elements = 0;         // a list's elements so far
  };

  void open(bool object) { path_.push_back({stepToNext(), object, {}, 0}); }

  void close() {
    path_.pop_back();
    valueGiven();
  }

  void valueGiven() {
    if (!path_.empty() && !path_.back().object) ++path_.back().elements;
  }

  void keyGiven(std::string key) {
    Container& object = path_.back();
    if (!found_ && std::find(object.keys.begin(), object.keys.end(), key) != object.keys.end()) {
      found_ = "key \"" + platform::excerpt(key) + "\" given twice in " + placeOf_(steps());
    }
    object.keys.push_back(std::move(key));
  }

  JsonStep stepToNext() const {
    if (path_.empty()) return {};
    const Container& holder = path_.back();
    return holder.object ? JsonStep{holder.keys.back(), false}
                         : JsonStep{std::to_string(holder.elements), true};
  }

  std::vector<JsonStep> steps() const {
    std::vector<JsonStep> list;
    for (std::size_t n = 1; n < path_.size(); ++n) list.push_back(path_[n].step);
    return list;
  }

  const JsonPlaceName& placeOf_;
  std::vector<Container> path_;  // the containers open, outermost first
  std::optional<std::string> found_;
};

// A JSON library's message without its own error code: "parse error at line 2, ...",
// the input it quotes last cut as every quoted input is.
std::string plainMessage(const std::string& message) {
  std::size_t bracket = message.find("] ");
  std::string plain =
      message.starts_with("[json.") && bracket != std::string::npos ? message.substr(bracket + 2) : message;
  constexpr std::string_view lastRead = "; last read: '";
  const std::size_t quoted = plain.find(lastRead);
  if (quoted == std::string::npos || !plain.ends_with("'")) return plain;
  const std::size_t from = quoted + lastRead.size();
  return plain.substr(0, from) + platform::excerpt(std::string_view(plain).substr(from, plain.size() - 1 - from)) + "'";
}

}  // namespace

std::string jsonPath(const std::vector<JsonStep>& steps) {
  std::string at;
  for (const JsonStep& step : steps) at += "/" + platform::excerpt(step.name);
  return "the object at " + at;
}

OrderedJson parseWithoutDuplicateKeys(std::string_view text, const std::string& prefix,
                                      const JsonPlaceName& placeOf) {
  OrderedJson document;
  DuplicateKeys duplicates(placeOf);
  try {
    document = OrderedJson::parse(text.begin(), text.end(), std::ref(duplicates));
  } catch (const OrderedJson::exception& error) {
    platform::fail(prefix + plainMessage(error.what()));
  }
  if (duplicates.found()) platform::fail(prefix + *duplicates.found());
  return document;
}

}  // namespace common
