/*
 * Drives the JSON layer through its text interface: Parse turns text into an optional value, the
 * typed getters read members out of it, and Write turns a value back into text. Records add a step
 * on either side, WriteRecord before Write and ReadRecord after Parse, both led by a single Fields
 * method. Bad input does not throw here: it gives an empty optional, a fallback or an untouched
 * default, plus a log message that starts with the source name passed in. Most tests therefore
 * hold a LogCapture and check both the result and the message.
 */
#include "engine/platform/json.h"
#include "engine/platform/json_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/support/log_capture.h"

namespace engine::platform::json {
namespace {

using engine::test::LogCapture;

// The float is widened to a double when stored, and 0.1f widened is about 0.100000001490116, so
// writing the double's own shortest form would give those extra digits. The table expects the
// shortest text that still identifies the float, with ".0" added to whole values and an exponent
// for very small or very large ones.
TEST(Json, Float32IsWrittenShortestWithAFraction) {
  struct Case { const char* name; float value; const char* text; };
  const Case cases[] = {
      {"zero", 0.0f, "0.0"},
      {"one", 1.0f, "1.0"},
      {"a tenth, not its double expansion", 0.1f, "0.1"},
      {"twelve and a half", 12.5f, "12.5"},
      {"negative whole", -3.0f, "-3.0"},
      {"tiny", 1e-7f, "1E-07"},
      {"large whole", 16777216.0f, "16777216.0"},
      {"huge", 3.0e38f, "3E+38"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json object = Json::object();
    object["v"] = c.value;  // stored as the double the float widens to
    const std::string text = Write(object);
    EXPECT_EQ(text, std::string("{\"v\":") + c.text + "}");
    // Whatever is written reads back to the very same float.
    const std::optional<Json> back = Parse(text, "round trip");
    ASSERT_TRUE(back.has_value());
    // The -1.0f fallback differs from each value in the table, so a failed read can't pass as a
    // match.
    EXPECT_EQ(GetFloat(*back, "v", -1.0f, "round trip"), c.value);
    // The fraction or exponent in the text is what makes the parser store a floating-point number;
    // a bare "1" would come back as an integer.
    EXPECT_TRUE((*back)["v"].is_number_float());
  }
}

// JSON has no spelling for infinity or NaN, so Write puts 0.0 in their place and the text stays
// parseable. The error gives the path to the value, with dots between members and zero-based
// brackets for array elements: the NaN is the second element, hence list[1].
TEST(Json, NonFiniteNumbersAreWrittenAsZeroWithAnError) {
  LogCapture log;
  Json object = Json::object();
  object["slot"] = Json::object();
  object["slot"]["speed"] = std::numeric_limits<float>::infinity();
  object["list"] = Json::array({1, std::nan("")});
  EXPECT_EQ(Write(object, "save1.txt"), "{\"slot\":{\"speed\":0.0},\"list\":[1,0.0]}");
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "save1.txt: slot.speed"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "save1.txt: list[1]"));
}

TEST(Json, WritesOneLineUnescapedInMemberOrder) {
  Json object = Json::object();
  object["zeta"] = 1;
  object["alpha"] = "Pixél ✓";
  object["mid"] = Json::array({true, nullptr});
  EXPECT_EQ(Write(object), "{\"zeta\":1,\"alpha\":\"Pixél ✓\",\"mid\":[true,null]}");

  const std::optional<Json> read = Parse(R"({"b": 1, "a": {"y": 2, "x": 3}, "c": 4})", "order.json");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(Write(*read), R"({"b":1,"a":{"y":2,"x":3},"c":4})");
}

// A number is accepted by its value and not by its spelling, so 3.0 reads as 3 while 3.5 is
// refused. 2147483648 is one above the largest int32 and fails; -2147483648 is exactly the
// smallest and passes. Null and an absent key both give the fallback without an error, unlike a
// string or a bool, which are reported.
TEST(Json, Int32AcceptsIntegralValuesInRangeOnly) {
  LogCapture log;
  const std::optional<Json> object = Parse(
      R"({"int": 7, "whole": 3.0, "half": 3.5, "big": 2147483648, "low": -2147483648, "text": "3",)"
      R"( "flag": true, "nothing": null})",
      "levels.json");
  ASSERT_TRUE(object.has_value());
  struct Case { const char* key; std::int32_t expected; bool error; };
  const Case cases[] = {
      {"int", 7, false},     {"whole", 3, false},   {"half", -1, true},    {"big", -1, true},
      {"low", std::numeric_limits<std::int32_t>::min(), false},            {"text", -1, true},
      {"flag", -1, true},    {"nothing", -1, false}, {"absent", -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Messages pile up in the capture, so it is emptied for each case to let the count below speak
    // for one read.
    log.Clear();
    EXPECT_EQ(GetInt32(*object, c.key, -1, "levels.json"), c.expected);
    EXPECT_EQ(log.Count(LogLevel::Error), c.error ? 1 : 0);
    if (c.error) {
      EXPECT_TRUE(log.HasContaining(LogLevel::Error, std::string("levels.json: ") + c.key + ": expected"));
    }
  }
}

// A missing key is quiet, a value of the wrong type is an error, and both give the fallback, or
// nullopt or nullptr where the getter takes none.
TEST(Json, TypedReadsGiveTheFallbackAndNameTheKey) {
  LogCapture log;
  const std::optional<Json> object = Parse(
      R"({"name": "", "count": "many", "on": 1, "speed": 2, "items": {}, "rows": [], "Name": "other"})", "table.json");
  ASSERT_TRUE(object.has_value());
  // Present but empty is not the same as missing.
  EXPECT_EQ(GetString(*object, "name", "table.json"), std::optional<std::string>(""));
  EXPECT_EQ(GetString(*object, "title", "table.json"), std::nullopt);
  EXPECT_EQ(GetString(*object, "NAME", "fallback", "table.json"), "fallback");  // names match exactly
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  EXPECT_EQ(GetFloat(*object, "speed", 0.0f, "table.json"), 2.0f);
  EXPECT_EQ(GetFloat(*object, "count", 1.5f, "table.json"), 1.5f);
  // The member holds the number 1, which is not accepted as a bool; the result is true because the
  // fallback is true.
  EXPECT_TRUE(GetBool(*object, "on", true, "table.json"));
  EXPECT_EQ(GetString(*object, "speed", "table.json"), std::nullopt);
  EXPECT_NE(GetObject(*object, "items", "table.json"), nullptr);
  EXPECT_EQ(GetObject(*object, "rows", "table.json"), nullptr);
  EXPECT_NE(GetArray(*object, "rows", "table.json"), nullptr);
  EXPECT_EQ(GetArray(*object, "missing", "table.json"), nullptr);
  // Comparing the whole list also proves that the good reads and the missing key added nothing,
  // and that messages keep the order of the calls.
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"table.json: count: expected a number, got \"many\"",
                                      "table.json: on: expected true or false, got 1",
                                      "table.json: speed: expected a string, got 2",
                                      "table.json: rows: expected an object, got []"}));
  // Reads of a value that is not an object quietly give the fallback.
  EXPECT_EQ(GetInt32(Json::array(), "x", 4, "table.json"), 4);
}

// Names are compared within one object at a time, so the three "coins" give one warning: the outer
// pair clashes, and the later value 2 replaces 1.
TEST(Json, DuplicateMemberIsWarnedAndTheLastWins) {
  LogCapture log;
  const std::optional<Json> object = Parse(R"({"coins": 1, "inner": {"coins": 5}, "coins": 2})", "save0.txt");
  ASSERT_TRUE(object.has_value());
  EXPECT_EQ(GetInt32(*object, "coins", 0, "save0.txt"), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);  // "coins" inside "inner" is another object
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "save0.txt: member \"coins\""));
}

TEST(Json, InvalidTextIsReportedWithLineAndColumn) {
  LogCapture log;
  struct Case { const char* name; const char* text; const char* where; };
  const Case cases[] = {
      {"missing comma", "{\n  \"a\": 1\n  \"b\": 2\n}", "bad.json: invalid JSON at line 3, column 5"},
      {"truncated", "{\"a\": [1, 2", "bad.json: invalid JSON at line 1, column 12"},
      {"empty", "", "bad.json: invalid JSON at line 1, column 1"},
      {"trailing garbage", "{} x", "bad.json: invalid JSON at line 1, column 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    EXPECT_FALSE(Parse(c.text, "bad.json").has_value());
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.HasContaining(LogLevel::Error, c.where)) << log.Texts(LogLevel::Error)[0];
  }
}

// A byte order mark in front of the text would otherwise be an invalid first token, so reading a
// member proves it was skipped.
TEST(Json, ReadFileSkipsTheByteOrderMarkAndReportsMissingFiles) {
  LogCapture log;
  const std::optional<Json> withBom = ReadFile(std::string(QUIB_TEST_FIXTURES) + "/bom.json");
  ASSERT_TRUE(withBom.has_value());
  EXPECT_EQ(GetString(*withBom, "version", "", "bom.json"), "1.2.3");
  EXPECT_FALSE(ReadFile("no/such/file.json").has_value());
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "no/such/file.json"));
}

/// A save-file-like record: members must come out in this order, not sorted.
struct SlotRecord {
  std::string version = "1";
  std::int32_t coins = 0;
  float playTime = 0.0f;
  bool finished = false;
  std::vector<std::string> flags;
  // One method serves both directions: when writing, the sink takes each value, and when reading
  // it fills the same references. The order of the Add calls is the order of the members in the
  // text.
  void Fields(FieldSink& f) {
    f.Add("version", version);
    f.Add("coins", coins);
    f.Add("playTime", playTime);
    f.Add("finished", finished);
    f.Add("flags", flags);
  }
};

TEST(Json, RecordsRoundTripInDeclarationOrder) {
  SlotRecord record;
  record.coins = 1234;
  record.playTime = 0.1f;
  record.flags = {"key_forest", "key_swamp"};
  const std::string text = Write(WriteRecord(record));
  EXPECT_EQ(text, R"({"version":"1","coins":1234,"playTime":0.1,"finished":false,"flags":["key_forest","key_swamp"]})");

  SlotRecord back;
  // Parse's optional is dereferenced directly, which relies on the text just written being valid
  // JSON.
  ASSERT_TRUE(ReadRecord(*Parse(text, "save0.txt"), back, "save0.txt"));
  EXPECT_EQ(back.coins, 1234);
  EXPECT_EQ(back.playTime, 0.1f);
  EXPECT_EQ(back.flags, record.flags);

  LogCapture log;
  SlotRecord partial;
  ASSERT_TRUE(ReadRecord(*Parse(R"({"coins": "many", "finished": true, "extra": 1})", "save1.txt"), partial, "save1.txt"));
  EXPECT_EQ(partial.coins, 0);       // wrong type: the default stays
  EXPECT_TRUE(partial.finished);     // the rest still reads
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "save1.txt"));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "coins"));
  // Only a value that is not an object makes the whole read fail; a bad member, as above, still
  // returns true.
  EXPECT_FALSE(ReadRecord(Json::array(), partial, "save2.txt"));
}

}  // namespace
}  // namespace engine::platform::json
