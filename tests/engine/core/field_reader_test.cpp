// Reading plain records from JSON through their Fields functions: every field kind, the exact error
// lines for wrong values (the default stays), unknown fields, invalid JSON, and the writer's round trip.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/json_field_writer.h"
#include "engine/core/reflect/type_registry.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// Up is 7 rather than 2, so code that took an entry's position in the list for its value would be
// caught.
enum class Facing { Left, Right, Up = 7 };

// Both defaults differ from zero and empty, so a key that is left out can be told from one that
// was read as nothing.
struct Inner {
  int m_count = 1;
  std::string m_label = "x";
  void Fields(FieldSink& f) {
    f.Add("m_count", m_count);
    f.Add("m_label", m_label);
  }
};

struct Sample {
  bool m_flag = false;
  int m_count = 3;
  float m_speed = 1.5f;
  double m_precise = 0.25;
  std::string m_name = "n";
  Vec2 m_v2{};
  Vec3 m_v3{1, 2, 3};
  Vec4 m_v4{};
  Color m_tint = Color::White();
  Facing m_facing = Facing::Left;
  LayerMask m_mask{};
  std::vector<int> m_list;
  std::vector<Inner> m_inners;
  Inner m_inner;

  // One list serves both reading and writing, with the string as the JSON key. A member without a
  // line here would be missed by both, and by the comparisons that go through Write.
  void Fields(FieldSink& f) {
    f.Add("m_flag", m_flag);
    f.Add("m_count", m_count);
    f.Add("m_speed", m_speed);
    f.Add("m_precise", m_precise);
    f.Add("m_name", m_name);
    f.Add("m_v2", m_v2);
    f.Add("m_v3", m_v3);
    f.Add("m_v4", m_v4);
    f.Add("m_tint", m_tint);
    f.Add("m_facing", m_facing);
    f.Add("m_mask", m_mask);
    f.Add("m_list", m_list);
    f.Add("m_inners", m_inners);
    f.Add("m_inner", m_inner);
  }
};

// Used just as the name in front of log lines; the JSON text comes from the tests themselves.
constexpr const char* SOURCE = "data/resources/Tables/sample.json";

class FieldReader : public ::testing::Test {
protected:
  // Facing has to be registered before it can be read or written by name.
  FieldReader() {
    m_registry.AddEnum<Facing>("Facing", {{"Left", Facing::Left}, {"Right", Facing::Right}, {"Up", Facing::Up}});
  }
  // Reads `text` into a fresh Sample with layer names "_terrain" = 10 and "_loot" = 18.
  Sample Read(const std::string& text) {
    Sample s;
    FieldReadContext ctx(SOURCE, &m_registry);
    // The lookup answers with a layer number, or -1 for a name it does not know, which the reader
    // reports as an unknown layer name.
    ctx.SetLayerNames([](std::string_view n) { return n == "_terrain" ? 10 : n == "_loot" ? 18 : -1; });
    std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
    // Text that does not parse gives no value, and the Sample then goes back with its defaults.
    if (json) ReadRecord(*json, s, ctx);
    return s;
  }
  // Takes a mutable reference because Fields, which also serves reading, is not const.
  nlohmann::json Write(Sample& s) {
    FieldWriteContext ctx(&m_registry);
    return WriteRecord(s, ctx);
  }

  TypeRegistry m_registry;
};

TEST_F(FieldReader, ReadsEveryKind) {
  test::LogCapture log;
  const Sample s = Read(R"({
    "m_flag": true, "m_count": -42, "m_speed": 0.1, "m_precise": 1e-300, "m_name": "Quib",
    "m_v2": [1, 2], "m_v3": [0.5, -1, 4], "m_v4": [1, 2, 3, 4], "m_tint": [0.25, 0.5, 1],
    "m_facing": "Up", "m_mask": ["_terrain", "_loot", 0], "m_list": [1, 2, 3],
    "m_inners": [{"m_count": 5}, {"m_label": "b"}], "m_inner": {"m_label": "in"}})");
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  EXPECT_TRUE(s.m_flag);
  EXPECT_EQ(s.m_count, -42);
  // JSON numbers are parsed as doubles, so the value has to be narrowed to the float nearest to
  // 0.1.
  EXPECT_EQ(s.m_speed, 0.1f);
  // Far below the range of a float; a double that passed through one on the way would arrive as 0.
  EXPECT_EQ(s.m_precise, 1e-300);
  EXPECT_EQ(s.m_name, "Quib");
  EXPECT_EQ(s.m_v2, (Vec2{1, 2}));
  EXPECT_EQ(s.m_v3, (Vec3{0.5f, -1, 4}));
  EXPECT_EQ(s.m_v4, (Vec4{1, 2, 3, 4}));
  EXPECT_EQ(s.m_tint, (Color{0.25f, 0.5f, 1, 1}));   // alpha left out reads as 1
  EXPECT_EQ(s.m_facing, Facing::Up);
  // "_terrain" gives bit 10, "_loot" bit 18 and the plain number 0 bit 0: 1024 + 262144 + 1 =
  // 263169. Numbers inside the list are layer numbers, not mask values.
  EXPECT_EQ(s.m_mask.value, (1u << 10) | (1u << 18) | 1u);
  EXPECT_EQ(s.m_list, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(s.m_inners.size(), 2u);
  EXPECT_EQ(s.m_inners[0].m_count, 5);
  EXPECT_EQ(s.m_inners[0].m_label, "x");   // left out: the C++ default
  EXPECT_EQ(s.m_inners[1].m_label, "b");
  EXPECT_EQ(s.m_inner.m_label, "in");
  EXPECT_EQ(s.m_inner.m_count, 1);
}

TEST_F(FieldReader, AlternativeSpellings) {
  test::LogCapture log;
  EXPECT_EQ(Read(R"({"m_facing": 1})").m_facing, Facing::Right);     // enums by number
  EXPECT_EQ(Read(R"({"m_count": 7.0})").m_count, 7);                 // a whole number written as a double
  // -1 and 4294967295 are the signed and unsigned readings of the same 32 set bits, and both are
  // accepted.
  EXPECT_EQ(Read(R"({"m_mask": -1})").m_mask, LayerMask::Everything());
  EXPECT_EQ(Read(R"({"m_mask": 4294967295})").m_mask, LayerMask::Everything());
  // JSON has no number for NaN or the infinities, so they are spelled as strings. NaN does not
  // equal even itself, hence isnan.
  EXPECT_TRUE(std::isnan(Read(R"({"m_speed": "NaN"})").m_speed));
  EXPECT_EQ(Read(R"({"m_speed": "-Infinity"})").m_speed, -INFINITY);
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
}

TEST_F(FieldReader, WrongValuesAreErrorsNamingFileAndKeyAndKeepTheDefault) {
  struct Case {
    const char* json;
    const char* error;   // after "<source>: "
  };
  // The range rows exceed their types: 1e39 the float maximum of about 3.4e38, 5000000000 the int
  // maximum of 2147483647, and 8589934592, which is 2 to the power 33, the 32 bits of a mask. A
  // null counts as a wrong value, not as a key left out. Values further in are named by a path
  // such as m_mask[1] or m_inner.m_count.
  const Case cases[] = {
      {R"({"m_speed": "fast"})", R"(m_speed: expected a number, got "fast")"},
      {R"({"m_speed": 1e39})", R"(m_speed: number 1e+39 is out of range)"},
      {R"({"m_count": 1.5})", R"(m_count: expected an integer, got 1.5)"},
      {R"({"m_count": 5000000000})", R"(m_count: number 5000000000 is out of range for a 32-bit integer)"},
      {R"({"m_count": null})", R"(m_count: expected an integer, got null)"},
      {R"({"m_flag": 1})", R"(m_flag: expected true or false, got 1)"},
      {R"({"m_name": 3})", R"(m_name: expected a string, got 3)"},
      {R"({"m_v3": [1, 2]})", R"(m_v3: expected [x, y, z], got [1,2])"},
      {R"({"m_v3": [1, "a", 3]})", R"(m_v3: expected [x, y, z], got [1,"a",3])"},
      {R"({"m_tint": [1, 0]})", R"(m_tint: expected [r, g, b] or [r, g, b, a], got [1,0])"},
      {R"({"m_facing": "Down"})", R"(m_facing: unknown Facing value "Down")"},
      {R"({"m_facing": true})", R"(m_facing: expected a Facing name or number, got true)"},
      {R"({"m_mask": ["_terrain", "_nope"]})", R"(m_mask[1]: unknown layer name "_nope")"},
      {R"({"m_mask": [32]})", R"(m_mask[0]: expected a layer name or a layer number 0-31, got 32)"},
      {R"({"m_mask": "x"})", R"(m_mask: expected a layer mask (a number or a list of layer names), got "x")"},
      {R"({"m_mask": 8589934592})", R"(m_mask: number 8589934592 is out of range for a layer mask)"},
      {R"({"m_list": 4})", R"(m_list: expected a list, got 4)"},
      {R"({"m_inner": 4})", R"(m_inner: expected an object, got 4)"},
      {R"({"m_inner": {"m_count": "q"}})", R"(m_inner.m_count: expected an integer, got "q")"},
  };
  const Sample defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    test::LogCapture log;
    const Sample s = Read(c.json);
    // An assert, because the next line reads entry 0.
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Texts(LogLevel::Error)[0], std::string(SOURCE) + ": " + c.error);
    // Comparing the written JSON covers all declared fields at once. It also shows that vectors
    // and masks are taken whole or not at all: ["_terrain", "_nope"] does not leave bit 10 set.
    EXPECT_EQ(Write(const_cast<Sample&>(s)), Write(const_cast<Sample&>(defaults)));   // nothing changed
  }
}

TEST_F(FieldReader, AWrongListElementIsReportedAloneAndTheRestIsRead) {
  test::LogCapture log;
  const Sample s = Read(R"({"m_list": [1, "b", 3]})");
  EXPECT_TRUE(log.Has(LogLevel::Error, std::string(SOURCE) + R"(: m_list[1]: expected an integer, got "b")"));
  // The bad element keeps its place with the value 0, so 3 stays at index 2. A list is thus not
  // rejected as a whole, unlike a vector or a mask.
  EXPECT_EQ(s.m_list, (std::vector<int>{1, 0, 3}));

  log.Clear();
  const Sample t = Read(R"({"m_inners": [{"m_count": 4}, {"m_label": 1}]})");
  EXPECT_TRUE(log.Has(LogLevel::Error, std::string(SOURCE) + ": m_inners[1].m_label: expected a string, got 1"));
  ASSERT_EQ(t.m_inners.size(), 2u);
  EXPECT_EQ(t.m_inners[0].m_count, 4);
  // Elements of a record list start from the record's own defaults, so the rejected label stays
  // "x" rather than empty.
  EXPECT_EQ(t.m_inners[1].m_label, "x");
}

TEST_F(FieldReader, UnknownFieldsAreWarningsAtTheirPath) {
  test::LogCapture log;
  const Sample s = Read(R"({"m_count": 9, "m_bogus": 1, "m_inner": {"m_extra": true}})");
  EXPECT_EQ(s.m_count, 9);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  // The nested warning comes first although m_bogus stands earlier in the text: m_inner is read
  // with the known fields, and an object's unknown keys are reported after those.
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (std::vector<std::string>{std::string(SOURCE) + ": m_inner.m_extra: unknown field; ignored",
                                      std::string(SOURCE) + ": m_bogus: unknown field; ignored"}));
}

TEST_F(FieldReader, InvalidJsonNamesLineAndColumnAndReadsNothing) {
  test::LogCapture log;
  Sample s;
  // 11 is neither the default nor the 3 in the text, so both a reset and a partial read would
  // show.
  s.m_count = 11;
  EXPECT_FALSE(ReadRecordJson("{\n  \"m_count\": 3,\n  \"m_speed\": ,\n}", s, SOURCE));
  EXPECT_EQ(s.m_count, 11);
  ASSERT_EQ(log.Count(LogLevel::Error), 1);
  // Compared as a prefix, since the rest of the line is not pinned down here.
  EXPECT_TRUE(log.Texts(LogLevel::Error)[0].starts_with(std::string(SOURCE) + ": invalid JSON at line 3, column 14: "))
      << log.Texts(LogLevel::Error)[0];

  log.Clear();
  // Valid JSON of the wrong shape also returns false. The fault is at the root, so no key stands
  // between the source and the message.
  EXPECT_FALSE(ReadRecordJson("[1, 2]", s, SOURCE));
  EXPECT_TRUE(log.Has(LogLevel::Error, std::string(SOURCE) + ": expected an object, got [1,2]"));
}

TEST_F(FieldReader, WriterRoundTripsEveryKind) {
  Sample s;
  s.m_flag = true;
  s.m_count = -7;
  s.m_speed = 0.1f;
  // A third has no finite binary or decimal form, so it comes back exact only if enough digits are
  // written.
  s.m_precise = 1.0 / 3.0;
  s.m_name = "ünïcode \"quoted\"";
  s.m_v2 = {1e-7f, 3};
  s.m_v3 = {0.3f, -0.0f, 123456.789f};
  // These three have no JSON number, so they go through the string spellings that the reader
  // accepts.
  s.m_v4 = {NAN, INFINITY, -INFINITY, 1};
  s.m_tint = {0.1f, 0.2f, 0.3f, 0.4f};
  s.m_facing = Facing::Up;
  // Sets bits 31 and 0; bit 31 is the one that would turn the mask negative if it were handled as
  // a signed int.
  s.m_mask = LayerMask(0x80000001u);
  s.m_list = {5, -5};
  s.m_inners = {Inner{2, "a"}, Inner{3, "b"}};
  s.m_inner = {9, "z"};
  const nlohmann::json written = Write(s);
  EXPECT_EQ(written["m_facing"], "Up");      // registered enums are written by name
  EXPECT_EQ(written["m_speed"].dump(), "0.1");   // the shortest form, not 0.10000000149011612

  test::LogCapture log;
  // Goes through text rather than the JSON value in memory, so the printing and parsing of numbers
  // are tested too.
  Sample back = Read(written.dump());
  EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().text;
  // This can hold with a NaN in m_v4 only because the NaN is written as text; as a number it would
  // not equal itself.
  EXPECT_EQ(Write(back), written);
  // Exact comparison is intended: the short decimal form has to read back as the very same float.
  EXPECT_EQ(back.m_speed, s.m_speed);
  EXPECT_EQ(back.m_v3, s.m_v3);
  EXPECT_TRUE(std::isnan(back.m_v4.x));
  EXPECT_EQ(back.m_inners[1].m_label, "b");
}

}  // namespace
}  // namespace engine
