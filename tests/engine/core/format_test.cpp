// Number text that the engine writes and reads: shortest round-trip floats and parsing that ignores the
// process locale, so a German or French machine reads "1.5" and writes "1.5", never "1,5".
#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <string>

#include "engine/core/log/format.h"

namespace engine {
namespace {

TEST(FormatFloat, ShortestText) {
  struct Case { float value; const char* text; };
  const Case cases[] = {
      {0.1f, "0.1"},           {2.0f, "2"},          {-0.5f, "-0.5"},        {0.0f, "0"},
      {-0.0f, "-0"},           {1.0f / 3.0f, "0.33333334"},                  {123456.7f, "123456.7"},
      {16777216.0f, "16777216"}, {0.02f, "0.02"},    {0.0001f, "0.0001"},    {1e-5f, "1E-05"},
      {-0.00012f, "-0.00012"}, {1e-7f, "1E-07"},     {1234567.0f, "1234567"}, {1e7f, "1E+07"},
      {-60.0f, "-60"},         {1e20f, "1E+20"},      {1.5e-38f, "1.5E-38"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatFloat(c.value), c.text);
  }
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(1e14), "100000000000000");
  EXPECT_EQ(FormatDouble(1e15), "1E+15");
  EXPECT_EQ(FormatDouble(1.0 / 3.0), "0.3333333333333333");
  EXPECT_EQ(FormatBool(true), "True");
  EXPECT_EQ(FormatBool(false), "False");
}

TEST(FormatFloat, EveryTextReadsBackAsTheSameFloat) {
  // A spread of bit patterns across every exponent, positive and negative, normal and subnormal.
  std::uint32_t bits = 1;
  for (int i = 0; i < 200000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) continue;
    const std::string text = FormatFloat(value);
    float back = 0.0f;
    ASSERT_TRUE(ParseFloat(text, back)) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << text;
  }
}

TEST(ParseNumbers, WholeTextOrNothing) {
  struct FloatCase { const char* text; bool ok; float value; };
  const FloatCase floats[] = {
      {"1.5", true, 1.5f},     {" 2 ", true, 2.0f},      {"+3", true, 3.0f},   {"-0.25", true, -0.25f},
      {"1e3", true, 1000.0f},  {"1,5", false, 0},        {"", false, 0},       {"abc", false, 0},
      {"1.5x", false, 0},      {"1e50", false, 0},       {"+-1", false, 0},    {"   ", false, 0},
  };
  for (const FloatCase& c : floats) {
    SCOPED_TRACE(c.text);
    float value = -99.0f;
    EXPECT_EQ(ParseFloat(c.text, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : -99.0f);  // a failed parse leaves the caller's default alone
  }
  struct IntCase { const char* text; bool ok; int value; };
  const IntCase ints[] = {
      {"42", true, 42},        {"-7", true, -7},          {" 12", true, 12},          {"+5", true, 5},
      {"2147483647", true, 2147483647},                   {"2147483648", false, 0},   {"1.0", false, 0},
      {"0x10", false, 0},      {"", false, 0},            {"1 2", false, 0},
  };
  for (const IntCase& c : ints) {
    SCOPED_TRACE(c.text);
    int value = -99;
    EXPECT_EQ(ParseInt(c.text, value), c.ok);
    EXPECT_EQ(value, c.ok ? c.value : -99);
  }
}

void ExpectPointDecimals() {
  EXPECT_EQ(FormatFloat(1.5f), "1.5");
  EXPECT_EQ(FormatDouble(-2.25), "-2.25");
  float f = 0.0f;
  EXPECT_TRUE(ParseFloat("1.5", f));
  EXPECT_EQ(f, 1.5f);
  EXPECT_FALSE(ParseFloat("1,5", f));
  double d = 0.0;
  EXPECT_TRUE(ParseDouble("0.125", d));
  EXPECT_EQ(d, 0.125);
}

/// A C++ locale whose decimal point is a comma, built here so the test needs nothing installed.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(ParseNumbers, IgnoreACommaDecimalCppLocale) {
  const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  ExpectPointDecimals();
  std::locale::global(before);
}

bool UseCommaCLocale(std::string& used) {
  const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "es_ES.UTF-8",
                              "it_IT.UTF-8", "nl_NL.UTF-8", "pt_BR.UTF-8", "ru_RU.UTF-8", "de_DE", "fr_FR"};
  for (const char* name : candidates) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr && std::localeconv()->decimal_point[0] == ',') {
      used = name;
      return true;
    }
  }
  return false;
}

TEST(ParseNumbers, IgnoreACommaDecimalCLocale) {
  // The C library's own number functions follow LC_NUMERIC. Use a comma-decimal locale the machine has;
  // failing that, build one from the system's locale sources into this run's own folder (no root, nothing
  // installed) when localedef and the sources are there.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::string used;
  if (!UseCommaCLocale(used)) {
    const char* dataDir = std::getenv("QUIB_DATA_DIR");
    if (dataDir != nullptr && std::filesystem::exists("/usr/share/i18n/locales/de_DE")) {
      const std::string folder = std::string(dataDir) + "/locales";
      std::filesystem::create_directories(folder);
      const std::string command =
          "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
      if (std::system(command.c_str()) == 0) {
        setenv("LOCPATH", folder.c_str(), 1);
        UseCommaCLocale(used);
      }
    }
  }
  if (used.empty()) {
    std::setlocale(LC_NUMERIC, before.c_str());
    GTEST_SKIP() << "no comma-decimal C locale is installed here (see `locale -a`) and none could be built; "
                    "the C++ locale case above still runs";
  }
  SCOPED_TRACE(used);
  EXPECT_EQ(std::strtod("1,5", nullptr), 1.5);  // the locale really is in force: the C library reads commas
  ExpectPointDecimals();
  std::setlocale(LC_NUMERIC, before.c_str());
  unsetenv("LOCPATH");
}

}  // namespace
}  // namespace engine
