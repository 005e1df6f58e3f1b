// A JSON document written as it is made, a chunk at a time, so that a large
// one is never held whole: the very text nlohmann::json's dump(2) gives for
// the same values, keys in the order written.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace common {

// Writes one document into `out`, a chunk of about 64 KiB at a time and the
// rest at finish(). Two blanks indent each level; every raw line break is
// `lineEnd`. Each scalar (and each value given whole) goes through the
// library's own serializer, so that strings are escaped as it escapes them
// (bytes that are not UTF-8 replaced by U+FFFD), numbers take its shortest
// form that reads back to the same double (1e-07, 3.0, -0.0), and a double
// that is no finite number is null. For example
//   w.beginObject(); w.key("a"); w.value(1); w.key("b"); w.beginArray();
//   w.value("x"); w.end(); w.key("c"); w.beginArray(); w.end(); w.end();
// writes {\n  "a": 1,\n  "b": [\n    "x"\n  ],\n  "c": []\n}. A failure of
// `out` goes on to the caller; what it had taken stays taken.
class JsonWriter {
 public:
  using Output = std::function<void(std::string_view chunk)>;

  explicit JsonWriter(Output out, std::string_view lineEnd = "\n");
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject();
  void beginArray();
  // Closes the innermost object or array begun.
  void end();
  // The name of the next member of the object begun.
  void key(std::string_view name);

  // A number or a truth value, as the library holds that C++ type: a bool is
  // true or false, an integer an integer (3), a double a double (3.0).
  template <class T>
  requires std::is_arithmetic_v<T>
  void value(T v) { value(nlohmann::ordered_json(v)); }
  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(std::nullptr_t);
  // Any value whole, laid out within the document (a small object or list).
  void value(const nlohmann::ordered_json& whole);

  template <class T>
  void member(std::string_view name, const T& v) {
    key(name);
    value(v);
  }

  // The line end after the document, and the rest of the text into `out`.
  void finish();

 private:
  struct Level {
    bool object = false;
    long members = 0;
  };
  void startValue();
  void putString(std::string_view text);  // quoted and escaped
  void lineBreak(std::size_t depth);
  void wrote();

  Output out_;
  std::string lineEnd_;
  std::string buffer_;  // written since the last chunk went out
  std::vector<Level> open_;
  bool afterKey_ = false;  // a key was written: its value follows on the same line
  struct Serializer;
  std::unique_ptr<Serializer> serializer_;
};

}  // namespace common
