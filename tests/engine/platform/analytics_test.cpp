/*
 * Checks the analytics log, to which CustomEvent() appends one JSON object per line, and its
 * rotation once it grows too large. The tests read the files back through Lines() and inspect the
 * parsed events. Both files outlast a test, so each test deletes what it depends on first.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "engine/platform/files.h"

namespace engine::platform {
namespace {

// Parses each line by itself, so an event spread over several lines would not come back as one
// entry. A file that can't be read gives an empty list.
std::vector<json::Json> Lines(const char* file) {
  std::vector<json::Json> out;
  std::istringstream text(Files::ReadAllText(file).value_or(""));
  for (std::string line; std::getline(text, line);) out.push_back(*json::Parse(line, file));
  return out;
}

TEST(Analytics, EventsAreAppendedAsJsonLines) {
  Files::Delete(Analytics::LOG_FILE);
  ASSERT_TRUE(Analytics::CustomEvent("error", {{"class", "SaveService"}, {"message", "slot 1 \"lost\""}, {"version", "0.1.0"}}));
  ASSERT_TRUE(Analytics::CustomEvent("levelStart", {{"level", 3}}));
  const std::vector<json::Json> lines = Lines(Analytics::LOG_FILE);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(json::Write(lines[0]["data"]), R"({"class":"SaveService","message":"slot 1 \"lost\"","version":"0.1.0"})");
  EXPECT_EQ(lines[0]["event"], "error");
  EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
  EXPECT_EQ(lines[1]["data"]["level"], 3);
  // Index 0 is the opening brace, so finding the key at 1 means that time is the first member.
  EXPECT_EQ(json::Write(lines[1]).find("\"time\""), 1u);  // members in the documented order
}

TEST(Analytics, LogRotatesPastOneMebibyte) {
  Files::Delete(Analytics::LOG_FILE);
  Files::Delete(Analytics::ROTATED_LOG_FILE);
  ASSERT_TRUE(Files::WriteAllText(Analytics::ROTATED_LOG_FILE, "an older rotation\n"));
  ASSERT_TRUE(Analytics::CustomEvent("small", {{"n", 1}}));
  // The blob alone is as long as the limit, so the line with its other members passes it whatever
  // the small event took.
  ASSERT_TRUE(Analytics::CustomEvent("big", {{"blob", std::string(Analytics::MAX_LOG_BYTES, 'x')}}));
  // The file passed the limit: it became the rotation, replacing the older one, and a new one starts.
  EXPECT_FALSE(Files::Exists(Analytics::LOG_FILE));
  const std::vector<json::Json> rotated = Lines(Analytics::ROTATED_LOG_FILE);
  // The event that crosses the limit is still written to the old file, and the rotation follows
  // it.
  ASSERT_EQ(rotated.size(), 2u);
  EXPECT_EQ(rotated[0]["event"], "small");
  // An event without data must still carry an empty object rather than null or an array.
  ASSERT_TRUE(Analytics::CustomEvent("after", {}));
  const std::vector<json::Json> current = Lines(Analytics::LOG_FILE);
  ASSERT_EQ(current.size(), 1u);
  EXPECT_EQ(current[0]["event"], "after");
  EXPECT_TRUE(current[0]["data"].is_object());
}

}  // namespace
}  // namespace engine::platform
