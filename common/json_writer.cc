// The structure of the document is laid out here, as the library lays out a
// tree it dumps; every value in it is the library's own text.
#include "common/json_writer.h"

#include <algorithm>

namespace common {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::size_t chunkSize = 64 * 1024;
constexpr unsigned indentStep = 2;

// Text the library writes as it is between its quotes: printable ASCII but
// the quote and the backslash, which it escapes.
bool writtenAsItIs(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
}

}  // namespace

// The library's serializer keeps its number buffer and its indentation
// between values, writing onto the end of the writer's buffer.
struct JsonWriter::Serializer {
  explicit Serializer(std::string& buffer)
      : serializer(std::make_shared<nlohmann::detail::output_string_adapter<char, std::string>>(buffer),
                   ' ', Json::error_handler_t::replace) {}
  nlohmann::detail::serializer<Json> serializer;
};

JsonWriter::JsonWriter(Output out, std::string_view lineEnd)
    : out_(std::move(out)), lineEnd_(lineEnd), serializer_(std::make_unique<Serializer>(buffer_)) {
  buffer_.reserve(chunkSize + 4096);
}

JsonWriter::~JsonWriter() = default;

void JsonWriter::beginObject() {
  startValue();
  buffer_ += '{';
  open_.push_back({true, 0});
}

void JsonWriter::beginArray() {
  startValue();
  buffer_ += '[';
  open_.push_back({false, 0});
}

// {} and [] when empty; otherwise the closing bracket on a line of its own,
// at the indentation of the line that opened it.
void JsonWriter::end() {
  const Level closed = open_.back();
  open_.pop_back();
  if (closed.members > 0) lineBreak(open_.size());
  buffer_ += closed.object ? '}' : ']';
  wrote();
}

void JsonWriter::key(std::string_view name) {
  Level& level = open_.back();
  if (level.members++ > 0) buffer_ += ',';
  lineBreak(open_.size());
  putString(name);
  buffer_ += ": ";
  afterKey_ = true;
}

void JsonWriter::value(std::string_view text) {
  startValue();
  putString(text);
  wrote();
}

void JsonWriter::value(std::nullptr_t) {
  startValue();
  buffer_ += "null";
  wrote();
}

void JsonWriter::value(const Json& whole) {
  startValue();
  const std::size_t from = buffer_.size();
  serializer_->serializer.dump(whole, true, false, indentStep,
                               static_cast<unsigned>(open_.size()) * indentStep);
  // The library's line breaks inside an object or list given whole.
  if (lineEnd_ != "\n" && whole.is_structured()) {
    for (std::size_t at = buffer_.find('\n', from); at != std::string::npos;
         at = buffer_.find('\n', at + lineEnd_.size())) {
      buffer_.replace(at, 1, lineEnd_);
    }
  }
  wrote();
}

void JsonWriter::finish() {
  buffer_ += lineEnd_;
  out_(buffer_);
  buffer_.clear();
}

// A value after a key stays on the key's line; one in a list starts a line.
void JsonWriter::startValue() {
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  if (open_.empty()) return;  // the document itself
  Level& level = open_.back();
  if (level.members++ > 0) buffer_ += ',';
  lineBreak(open_.size());
}

void JsonWriter::putString(std::string_view text) {
  if (writtenAsItIs(text)) {
    buffer_ += '"';
    buffer_ += text;
    buffer_ += '"';
  } else {
    serializer_->serializer.dump(Json(std::string(text)), false, false, 0);
  }
}

void JsonWriter::lineBreak(std::size_t depth) {
  buffer_ += lineEnd_;
  buffer_.append(depth * indentStep, ' ');
}

void JsonWriter::wrote() {
  if (buffer_.size() < chunkSize) return;
  out_(buffer_);
  buffer_.clear();
}

}  // namespace common
