// Where a JSON parse error is reported, and the reason text kept from the parser's message.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/util/json_error_text.h"

namespace engine {
namespace {

// Checks the helpers that turn a parser's byte offset into a line and column and cut its message
// down to the reason. The tests use fixed texts and one real nlohmann parse failure.
TEST(JsonErrorText, PlaceCountsLinesAndColumnsFromOne) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t errorByte;
    const char* place;
  };
  // Offsets count from 1, and 0 reads as 1. In the third case '1' is the sixth byte, hence column
  // 6. Offsets beyond the text stop one past its last byte: "ab\nc" with 99 gives column 2, just
  // after 'c'.
  const Case cases[] = {
      {"no offset", "{", 0, "line 1, column 1"},
      {"first byte", "x", 1, "line 1, column 1"},
      {"same line", "{\"a\" 1}", 6, "line 1, column 6"},
      {"after newlines", "{\n  \"a\":\n  ]", 12, "line 3, column 3"},
      {"just past a newline", "{\n}", 3, "line 2, column 1"},
      {"offset past the end", "ab\nc", 99, "line 2, column 2"},
      {"empty text", "", 5, "line 1, column 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonErrorPlace(c.text, c.errorByte), c.place);
  }
}

TEST(JsonErrorText, PlaceAgreesWithTheParsersOwnLineAndColumn) {
  const std::string text = "{\n  \"speed\": 1.5,\n  \"name\": ]\n}";
  try {
    const nlohmann::json parsed = nlohmann::json::parse(text);
    FAIL() << "the text should not parse: " << parsed.dump();
  } catch (const nlohmann::json::parse_error& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(JsonErrorPlace(text, e.byte)), std::string::npos) << what;
    EXPECT_EQ(what.find("[json.exception"), 0u);
    EXPECT_EQ(JsonErrorReason(what).find("syntax error"), 0u) << JsonErrorReason(what);
  }
}

TEST(JsonErrorText, ReasonDropsOnlyThePreamble) {
  EXPECT_EQ(JsonErrorReason("[json.exception.parse_error.101] parse error at line 1, column 2: syntax error: x"),
            "syntax error: x");
  EXPECT_EQ(JsonErrorReason("[json.exception.out_of_range.406] number overflow parsing '1e400'"),
            "number overflow parsing '1e400'");
  EXPECT_EQ(JsonErrorReason("no preamble"), "no preamble");
  // A leading bracket alone is not enough to be cut; other tags stay.
  EXPECT_EQ(JsonErrorReason("[not nlohmann's] tag"), "[not nlohmann's] tag");
  EXPECT_EQ(JsonErrorReason(""), "");
}

}  // namespace
}  // namespace engine
