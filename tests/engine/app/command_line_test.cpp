/*
 * Holds the argument parser and its usage text to fixed expectations. Most tests are tables: each
 * row's arguments go through ParseCommandLine, and the result is either a set of options or an
 * error text, matched word for word. Rows share no state, so they can be reordered or added
 * freely. The last two tests pass in options declared by the game, and show that these are carried
 * by name without disturbing the engine's own.
 */
#include "engine/app/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using engine::CommandLine;
using engine::CommandLineResult;
using engine::ParseCommandLine;

namespace {

// Declares no game options, so a name the engine doesn't know is an error here. The span only
// borrows the caller's vector, which must live until the parse returns.
CommandLineResult Parse(const std::vector<std::string_view>& args) {
  return ParseCommandLine(std::span<const std::string_view>(args));
}

}  // namespace

TEST(CommandLine, GoodArguments) {
  struct Case {
    // Shown through SCOPED_TRACE when a check inside the row's lambda fails, since the failing
    // line alone may not tell which row ran.
    const char* name;
    std::vector<std::string_view> args;
    std::function<void(const CommandLine&)> check;
  };
  const Case cases[] = {
      {"nothing: windowed scene 0", {},
       [](const CommandLine& o) {
         // Pins the defaults. The optional fields stay empty instead of holding zero, which lets a
         // caller tell an option not given from a given 0, as in the "seed 0" row.
         EXPECT_FALSE(o.headless);
         EXPECT_FALSE(o.frames.has_value());
         EXPECT_TRUE(o.inputFile.empty());
         EXPECT_FALSE(o.sceneName.has_value());
         EXPECT_FALSE(o.sceneIndex.has_value());
         EXPECT_FALSE(o.seed.has_value());
         EXPECT_FALSE(o.logLevel.has_value());
       }},
      {"a scripted headless run", {"--headless", "--frames", "30", "--input", "walk.json"},
       [](const CommandLine& o) {
         EXPECT_TRUE(o.headless);
         // An optional equals a plain value only when it holds one, so this also proves that the
         // option was set.
         EXPECT_EQ(o.frames, 30);
         EXPECT_EQ(o.inputFile, "walk.json");
       }},
      {"scene by name", {"--scene", "forest_1_1"}, [](const CommandLine& o) { EXPECT_EQ(o.sceneName, "forest_1_1"); }},
      {"scene by index", {"--scene", "3"},
       [](const CommandLine& o) {
         // Digits alone are read as an index, and the name is left empty.
         EXPECT_EQ(o.sceneIndex, 3);
         EXPECT_FALSE(o.sceneName.has_value());
       }},
      {"a later scene overrides an earlier one", {"--scene", "3", "--scene", "title"},
       [](const CommandLine& o) {
         // The later --scene must also clear what the earlier one set: after "3" and then "title",
         // the index is empty again, so name and index don't compete.
         EXPECT_EQ(o.sceneName, "title");
         EXPECT_FALSE(o.sceneIndex.has_value());
       }},
      {"the largest seed", {"--seed", "18446744073709551615"},
       [](const CommandLine& o) { EXPECT_EQ(o.seed, 18446744073709551615ull); }},
      {"seed 0", {"--seed", "0"}, [](const CommandLine& o) { EXPECT_EQ(o.seed, 0u); }},
      {"log level and file", {"--log-level", "warning", "--log-file", "/tmp/quib.log"},
       [](const CommandLine& o) {
         EXPECT_EQ(o.logLevel, engine::LogLevel::Warning);
         EXPECT_EQ(o.logFile, "/tmp/quib.log");
       }},
      {"error level", {"--log-level", "error"},
       [](const CommandLine& o) { EXPECT_EQ(o.logLevel, engine::LogLevel::Error); }},
      {"data directory", {"--data-dir", "saves dir"}, [](const CommandLine& o) { EXPECT_EQ(o.dataDir, "saves dir"); }},
      {"help and version", {"--version", "--help"},
       [](const CommandLine& o) {
         // Both flags are recorded from one command line; meeting the first doesn't end the parse.
         EXPECT_TRUE(o.help);
         EXPECT_TRUE(o.version);
       }},
      {"recording and input log", {"--record-input", "run.json", "--input-log", "run.log"},
       [](const CommandLine& o) {
         EXPECT_EQ(o.recordInputFile, "run.json");
         EXPECT_EQ(o.inputLogFile, "run.log");
       }},
      {"the last --frames wins", {"--frames", "10", "--frames", "20"},
       [](const CommandLine& o) { EXPECT_EQ(o.frames, 20); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLineResult result = Parse(c.args);
    // Must be an ASSERT, because the check dereferences the optional. It leaves the whole test, so
    // the rows after a failed one don't run.
    ASSERT_TRUE(result.options.has_value()) << result.error;
    EXPECT_TRUE(result.error.empty());
    c.check(*result.options);
  }
}

// Each row gives one bad command line and its full message. The message starts with the option at
// fault, or quotes the unknown or unexpected argument, so any change of wording has to be made
// here too.
TEST(CommandLine, BadArgumentsNameTheProblem) {
  struct Case {
    std::vector<std::string_view> args;
    const char* error;
  };
  // The seed rows mark the edge of 64 bits: 18446744073709551615 is 2^64 - 1 and parses in the
  // test above, while one more is refused here instead of wrapping to 0. In the same way
  // 99999999999 doesn't fit a 32-bit int, and is refused rather than cut down. A following option
  // is taken as the value, so "--frames --headless" complains about '--headless' and not about a
  // missing value.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"-h"}, "unknown option '-h'"},
      {{"--headless", "level.json"}, "unexpected argument 'level.json'"},
      {{"--frames"}, "--frames: missing value"},
      {{"--frames", ""}, "--frames: empty value"},
      {{"--frames", "0"}, "--frames: expected a whole number of at least 1, got '0'"},
      {{"--frames", "-5"}, "--frames: expected a whole number of at least 1, got '-5'"},
      {{"--frames", "12x"}, "--frames: expected a whole number of at least 1, got '12x'"},
      {{"--frames", "+12"}, "--frames: expected a whole number of at least 1, got '+12'"},
      {{"--frames", "99999999999"}, "--frames: expected a whole number of at least 1, got '99999999999'"},
      {{"--frames", "--headless"}, "--frames: expected a whole number of at least 1, got '--headless'"},
      {{"--scene", "3rd"}, "--scene: expected a scene name or index, got '3rd'"},
      {{"--scene", "99999999999"}, "--scene: expected a scene name or index, got '99999999999'"},
      {{"--seed", "-1"}, "--seed: expected a whole number, got '-1'"},
      {{"--seed", "1e3"}, "--seed: expected a whole number, got '1e3'"},
      {{"--seed", "18446744073709551616"}, "--seed: expected a whole number, got '18446744073709551616'"},
      {{"--log-level", "debug"}, "--log-level: expected info, warning or error, got 'debug'"},
      {{"--log-level", "INFO"}, "--log-level: expected info, warning or error, got 'INFO'"},
      {{"--input"}, "--input: missing value"},
      {{"--data-dir", ""}, "--data-dir: empty value"},
      {{"--log-file"}, "--log-file: missing value"},
      {{"--record-input"}, "--record-input: missing value"},
      {{"--input-log", ""}, "--input-log: empty value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    const CommandLineResult result = Parse(c.args);
    // An error leaves no options at all, even when earlier arguments were good, as with
    // "--headless level.json".
    EXPECT_FALSE(result.options.has_value());
    EXPECT_EQ(result.error, c.error);
  }
}

TEST(CommandLine, UsageListsEveryOption) {
  const std::string usage(engine::CommandLineUsage());
  // The search includes the placeholders, so renaming FILE or dropping a log level from the usage
  // fails as well.
  for (const char* option : {"--headless", "--frames N", "--input FILE", "--data-dir DIR", "--scene NAME|INDEX",
                             "--seed N", "--log-level info|warning|error", "--log-file FILE", "--record-input FILE", "--input-log FILE", "--help",
                             "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// The game declares options of its own; the engine carries their values and lists them in the usage.
TEST(CommandLine, ExtraOptionsCarryTheirValues) {
  // The second entry clashes with an engine option on purpose: the engine's meaning must win.
  const std::vector<engine::ExtraOption> extras = {{"--target", "NAME", "where to go"},
                                                    {"--frames", "N", "never reached: the engine's own"}};
  struct Case {
    const char* name;
    std::vector<std::string_view> args;
    const char* error;                  // nullptr: parses
    std::optional<std::string> target;  // the value carried for --target
    // Counts the options carried, not the times they were given: "--target a --target b" leaves
    // one entry, holding "b".
    std::size_t extrasGiven;
  };
  const Case cases[] = {
      {"given", {"--target", "Forest 1-1", "--headless"}, nullptr, "Forest 1-1", 1},
      {"not given", {"--headless"}, nullptr, std::nullopt, 0},
      {"the last one wins, once", {"--target", "a", "--target", "b"}, nullptr, "b", 1},
      {"a value that looks like an option", {"--target", "--headless"}, nullptr, "--headless", 1},
      {"an engine name keeps its meaning", {"--frames", "7"}, nullptr, std::nullopt, 0},
      {"missing value", {"--target"}, "--target: missing value", std::nullopt, 0},
      {"empty value", {"--target", ""}, "--target: empty value", std::nullopt, 0},
      {"a prefix is not the option", {"--targ", "x"}, "unknown option '--targ'", std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CommandLineResult result = ParseCommandLine(std::span<const std::string_view>(c.args), extras);
    if (c.error != nullptr) {
      EXPECT_FALSE(result.options.has_value());
      EXPECT_EQ(result.error, c.error);
      // A failed parse has no options to look into.
      continue;
    }
    ASSERT_TRUE(result.options.has_value()) << result.error;
    // Extra gives an empty optional for an option not on the command line, which matches the
    // nullopt rows.
    EXPECT_EQ(result.options->Extra("--target"), c.target);
    EXPECT_EQ(result.options->extras.size(), c.extrasGiven);
  }
  // The table row for --frames only shows that nothing landed in the extras; this shows that the 7
  // reached the engine's own field.
  const std::vector<std::string_view> frames = {"--frames", "7"};
  EXPECT_EQ(ParseCommandLine(std::span<const std::string_view>(frames), extras).options->frames, 7);

  // Undeclared, the same option is refused.
  const std::vector<std::string_view> undeclared = {"--target", "x"};
  EXPECT_EQ(Parse(undeclared).error, "unknown option '--target'");
}

TEST(CommandLine, UsageListsTheGameOptionsUnderTheirOwnHeading) {
  // The two names test the column layout: the short one is padded out to the help column, while
  // the long one overruns it and gets a single space instead of a line break.
  const std::vector<engine::ExtraOption> extras = {{"--target", "NAME", "where to go"},
                                                    {"--a-very-long-option-name", "VALUE", "still one line"}};
  const std::string plain = engine::CommandLineUsage();
  // Without game options the heading is left out, not printed over an empty list.
  EXPECT_EQ(plain.find("game options"), std::string::npos);
  const std::string usage = engine::CommandLineUsage(extras);
  // The game's part may only be appended, so the plain usage has to be an exact prefix of the
  // longer one.
  EXPECT_EQ(usage.substr(0, plain.size()), plain) << "the engine's part is unchanged";
  EXPECT_NE(usage.find("\ngame options:\n  --target NAME        where to go\n"), std::string::npos) << usage;
  EXPECT_NE(usage.find("  --a-very-long-option-name VALUE still one line\n"), std::string::npos) << usage;
  EXPECT_EQ(usage.back(), '\n');
}
