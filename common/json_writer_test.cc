// The streamed document against the library's dump of the same tree: every
// scalar form, the layout of nesting, chunks and line ends.
#include "common/json_writer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace common {
namespace {

using Json = nlohmann::ordered_json;

// What the exports wrote before they streamed: the tree dumped whole.
std::string dumped(const Json& tree, const std::string& lineEnd = "\n") {
  // Indent 2, no escaping of non-ASCII characters, and invalid UTF-8 replaced instead of thrown
  // on. dump ends without a line break, so the one that closes the document is added here.
  std::string text = tree.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (lineEnd == "\n") return text;
  std::string crlf;
  // A newline inside a string is dumped as the two characters \n, so each raw '\n' in the text is
  // a layout break and can be replaced without touching a value.
  for (char c : text) c == '\n' ? crlf += lineEnd : crlf += c;
  return crlf;
}

// The tree written through the writer, the structure call by call and each
// scalar alone, as a document made on the fly is.
void writeTree(JsonWriter& w, const Json& v) {
  if (v.is_object()) {
    w.beginObject();
    // ordered_json iterates in insertion order, the order dump uses too, so the keys reach the
    // writer in the sequence the expected text has.
    for (const auto& [name, member] : v.items()) {
      w.key(name);
      writeTree(w, member);
    }
    w.end();
  } else if (v.is_array()) {
    w.beginArray();
    for (const Json& item : v) writeTree(w, item);
    w.end();
  } else if (v.is_string()) {
    // Passes the string itself, not the tree node holding it, as code without a tree would.
    w.value(v.get_ref<const std::string&>());
  } else if (v.is_null()) {
    w.value(nullptr);
  } else {
    // Numbers and truth values go in as tree nodes; tests that care about plain C++ arguments call
    // value directly.
    w.value(v);
  }
}

std::string streamed(const Json& tree, const std::string& lineEnd = "\n") {
  std::string text;
  JsonWriter w([&](std::string_view chunk) { text += chunk; }, lineEnd);
  writeTree(w, tree);
  // The text is complete only after finish, so it must run before text is returned.
  w.finish();
  return text;
}

TEST(JsonWriter, NumbersAreTheLibrarysShortestForms) {
  // Covers both zeros, the neighbourhood of powers of ten where notation may switch, and the
  // limits of double: the largest finite value, the smallest normal one, the largest subnormal
  // just below it and the smallest subnormal. 9007199254740993 is 2^53 + 1, which has no double of
  // its own. NaN and the infinities are dumped as null.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          3.0,
                          -2.0,
                          0.1,
                          1.0 / 3,
                          2.0 / 3,
                          1e-7,
                          1e-5,
                          1e-4,
                          123.456,
                          1e15,
                          1e16,
                          1e17,
                          9007199254740993.0,
                          1e21,
                          1e22,
                          1e300,
                          -1e300,
                          1.7976931348623157e308,
                          2.2250738585072014e-308,
                          2.2250738585072009e-308,
                          4.9406564584124654e-324,
                          1e-320,
                          189.39370553,
                          5.0e-324 * 3,
                          std::nan(""),
                          INFINITY,
                          -INFINITY};
  for (double c : cases) {
    SCOPED_TRACE(c);
    EXPECT_EQ(dumped(Json::array({c})), streamed(Json::array({c})));
    std::string text;
    JsonWriter w([&](std::string_view chunk) { text += chunk; });
    w.beginArray();
    w.value(c);
    w.end();
    w.finish();
    EXPECT_EQ(dumped(Json::array({c})), text);  // a double given as it is, not as a tree's value
  }
}

TEST(JsonWriter, IntegersAndTruthValuesKeepTheirCppType) {
  std::string text;
  JsonWriter w([&](std::string_view chunk) { text += chunk; });
  w.beginArray();
  // The arguments differ in width and signedness on purpose: the largest uint64 would come out as
  // -1 through a signed type, true as 1 through an integer, and 3.0 as 3 if its type were lost.
  w.value(std::int16_t{-32768});
  w.value(32767L);
  w.value(std::numeric_limits<long long>::min());
  w.value(std::numeric_limits<std::uint64_t>::max());
  w.value(0);
  w.value(true);
  w.value(false);
  w.value(3.0);
  w.end();
  w.finish();
  EXPECT_EQ(dumped(Json::array({std::int16_t{-32768}, 32767L, std::numeric_limits<long long>::min(),
                                std::numeric_limits<std::uint64_t>::max(), 0, true, false, 3.0})),
            text);
  // Checked apart from the library's text: the double keeps its ".0", indented by two spaces, with
  // no comma because it is the last element.
  EXPECT_NE(std::string::npos, text.find("\n  3.0\n"));
}

TEST(JsonWriter, StringsAndKeysAreEscapedAsTheLibraryEscapes) {
  std::string everyByte;
  // Taken in rising order, the bytes from 0x80 up never form a valid UTF-8 sequence, so this also
  // exercises replacement. Byte 0 is left out here and has its own case below.
  for (int b = 1; b < 256; ++b) everyByte += static_cast<char>(b);
  std::string longMixed;
  // The literal has 12 bytes, so index 12 of the 13 is its terminating NUL, which becomes part of
  // the pattern. The 20000 bytes mix plain runs, escapes and two- and three-byte characters.
  for (int i = 0; i < 20000; ++i) longMixed += "ab\x01\"\\\t\xc3\xbc\xe2\x82\xac\x7f"[i % 13];
  const std::string cases[] = {
      "",
      "plain text",
      std::string("nul \0 inside", 12),
      "\b\f\n\r\t",
      "\x01\x1f\x7f",
      "quote \" and backslash \\ and slash /",
      "A. M\xc3\xbcller, 20 \xe2\x82\xac, \xf0\x9f\x98\x80",
      "cut \xc3",
      "bad \xff\xfe bytes",
      "c:\\tests\\oven1.dat",
      everyByte,
      longMixed,
  };
  for (const std::string& c : cases) {
    SCOPED_TRACE(c.substr(0, 40));
    // Each text serves as key and as value, so both paths must escape alike.
    const Json tree = Json::object({{c, Json::array({c})}});
    EXPECT_EQ(dumped(tree), streamed(tree));
  }
}

// Objects in lists in objects, empty ones, and a value given whole at depth.
TEST(JsonWriter, NestingIsLaidOutAsTheLibraryLaysItOut) {
  const Json small = Json::parse(R"({"material": {"name": "Film"}, "list": [1, [], {}, [2.5, null]]})");
  const Json cases[] = {
      Json::object(),
      Json::array(),
      Json::array({Json::object(), Json::array(), nullptr}),
      Json::object({{"a", 1}, {"b", Json::array({"x"})}, {"c", Json::array()}}),
      Json::object({{"deep", Json::array({Json::array({Json::object({{"k", Json::array({1, 2})}})})})}}),
      Json::object({{"whole", small}, {"after", false}}),
  };
  for (const Json& c : cases) {
    SCOPED_TRACE(c.dump());
    EXPECT_EQ(dumped(c), streamed(c));
  }
  // The same small object given whole, three levels down.
  std::string text;
  // writeTree takes containers apart down to scalars, so the cases above never hand the writer a
  // whole object. Here member gets one, and its inner lines must be indented for the depth already
  // open.
  JsonWriter w([&](std::string_view chunk) { text += chunk; });
  w.beginObject();
  w.key("outer");
  w.beginArray();
  w.beginObject();
  w.member("whole", small);
  w.end();
  w.end();
  w.end();
  w.finish();
  EXPECT_EQ(dumped(Json::object({{"outer", Json::array({Json::object({{"whole", small}})})}})), text);
}

// A random document of every kind of value, doubles from any bit pattern
// (denormals, NaNs, infinities).
Json randomValue(std::mt19937_64& rng, int depth) {
  // Kinds 5 and 6 are the containers. They are drawn only up to depth 3, so recursion ends with
  // scalars at depth 4 at the latest.
  const int kind = static_cast<int>(rng() % (depth > 3 ? 5 : 7));
  switch (kind) {
    case 0: return nullptr;
    case 1: return rng() % 2 == 0;
    // Shifting right by 0 to 63 bits spreads the integers over all magnitudes, where unshifted
    // ones would nearly all have 18 or 19 digits; the sign is kept.
    case 2: return static_cast<long long>(rng()) >> (rng() % 64);
    case 3: return std::bit_cast<double>(rng());
    case 4: {
      std::string s;
      // Up to 11 characters, about half of them letters and half arbitrary bytes, so invalid UTF-8
      // and control characters are frequent.
      for (std::uint64_t n = rng() % 12; n > 0; --n)
        s += static_cast<char>(rng() % 2 ? 'a' + rng() % 26 : rng() % 256);
      return s;
    }
    case 5: {
      Json list = Json::array();
      for (std::uint64_t n = rng() % 6; n > 0; --n) list.push_back(randomValue(rng, depth + 1));
      return list;
    }
    default: {
      Json object = Json::object();
      // Names come from k0 to k99, and a repeated one overwrites the earlier value, so keys stay
      // unique and the object may end up with fewer members than n counted.
      for (std::uint64_t n = rng() % 6; n > 0; --n)
        object["k" + std::to_string(rng() % 100)] = randomValue(rng, depth + 1);
      return object;
    }
  }
}

TEST(JsonWriter, RandomDocumentsAreTheLibrarysDump) {
  // The fixed seed makes a failure repeatable. All 300 documents draw from this one engine, so
  // document n depends on those before it.
  std::mt19937_64 rng(20270102);
  for (int n = 0; n < 300; ++n) {
    SCOPED_TRACE(n);
    const Json tree = randomValue(rng, 0);
    EXPECT_EQ(dumped(tree), streamed(tree));
    EXPECT_EQ(dumped(tree, "\r\n"), streamed(tree, "\r\n"));
  }
}

TEST(JsonWriter, ALargeDocumentGoesOutInChunks) {
  Json tree = Json::object({{"values", Json::array()}});
  // Each value takes a line of at least 9 bytes (four spaces, three characters such as 0.0, comma,
  // line break), so the text exceeds 900000 bytes and cannot pass the size limit below in fewer
  // than 7 chunks.
  for (int i = 0; i < 100000; ++i) tree["values"].push_back(i * 0.001);
  std::vector<std::size_t> chunks;
  std::string text;
  JsonWriter w([&](std::string_view chunk) {
    chunks.push_back(chunk.size());
    text += chunk;
  });
  writeTree(w, tree);
  w.finish();
  EXPECT_EQ(dumped(tree), text);
  for (std::size_t size : chunks) EXPECT_LT(size, 128u * 1024);  // never the whole text at once
}

// Line ends inside a value given whole follow the writer's too.
TEST(JsonWriter, CrLfLineEndsEverywhere) {
  // In the raw literal \n is a JSON escape, so the parsed name holds a real newline. It must come
  // out as the escape again and not turn into a CR LF, unlike the breaks around it.
  const Json small = Json::parse(R"({"name": "a\nb", "list": [1, {"x": []}]})");
  std::string text;
  JsonWriter w([&](std::string_view chunk) { text += chunk; }, "\r\n");
  w.beginObject();
  w.member("description", small);
  w.member("n", 1);
  w.end();
  w.finish();
  EXPECT_EQ(dumped(Json::object({{"description", small}, {"n", 1}}), "\r\n"), text);
}

}  // namespace
}  // namespace common
