/*
 * Converts between JSON text and ordered values, and reads single members with type checks. Text
 * enters through Parse, which ReadFile also uses once it has loaded a file and dropped its
 * byte-order mark. The typed getters look members up through Member and report mismatches through
 * WrongType, so an absent member and a null one behave alike in all of them. On the way out, Write
 * hands the tree to a Writer, which recurses through objects and lists and chooses the text of
 * floating-point numbers itself, leaving strings, integers and escaping to the library's dump. No
 * state outlives a call.
 */
#include "engine/platform/json.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <vector>

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/util/json_error_text.h"

namespace engine::platform::json {
namespace {

std::string Describe(const Json& value) {
  // The replace handler matters because dump throws on invalid UTF-8 by default, and this text is
  // built while reporting another error.
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // Text of 41 bytes or more is cut to 37 plus three dots, so the result is never longer than 40.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

// Folds three cases into nullptr: not an object, no such key, and a null value. The returned
// pointer refers into the caller's object, so it is good only while that object lives and is not
// changed.
const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

void WrongType(std::string_view source, std::string_view key, const char* expected, const Json& got) {
  Log::Error(std::string(source) + ": " + std::string(key) + ": expected " + expected + ", got " + Describe(got));
}

// Tests whether narrowing to float and widening again gives the same double. 0.5 passes, and so
// does a double that was widened from 0.1f; the double 0.1 fails, because the nearest float
// differs from it.
bool HoldsFloat32(double value) {
  return std::isfinite(value) && static_cast<double>(static_cast<float>(value)) == value;
}

// Number text with ".0" on whole values, so a float reads back as a float, never as an integer.
std::string WithFraction(std::string text) {
  // An exponent already marks the text as a float, so "1E-07" stays as it is, while "12" becomes
  // "12.0".
  if (text.find_first_of(".eE") == std::string::npos) text += ".0";
  return text;
}

class Writer {
public:
  explicit Writer(std::string_view source) : m_source(source) {}

  void Value(const Json& value, std::string& out) {
    switch (value.type()) {
      case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end(); ++it) {
          if (!first) out += ',';
          first = false;
          // The key is wrapped in a Json string so that dump adds the quotes and escapes exactly
          // as it does for string values.
          out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
          out += ':';
          // Pushed before the recursion and popped after it, so m_path names the value being
          // written at every depth. An unbalanced push would put wrong keys into later error
          // messages.
          m_path.push_back(it.key());
          Value(it.value(), out);
          m_path.pop_back();
        }
        out += '}';
        break;
      }
      case Json::value_t::array: {
        out += '[';
        for (std::size_t i = 0; i < value.size(); ++i) {
          if (i > 0) out += ',';
          m_path.push_back("[" + std::to_string(i) + "]");
          Value(value[i], out);
          m_path.pop_back();
        }
        out += ']';
        break;
      }
      case Json::value_t::number_float: {
        const double number = value.get<double>();
        if (!std::isfinite(number)) {
          Log::Error(std::string(m_source) + ": " + KeyPath() + ": a non-finite number cannot be written; writing 0.0");
          out += "0.0";
        } else if (HoldsFloat32(number)) {
          // Narrowing first gives the short text: a float 0.1 stored as a double has the digits
          // 0.10000000149..., but prints as 0.1. Doubles that no float can hold take the next
          // branch and keep their full precision.
          out += FormatJsonFloat(static_cast<float>(number));
        } else {
          out += WithFraction(engine::FormatDouble(number));
        }
        break;
      }
      default:
        out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
        break;
    }
  }

private:
  // Joins the parts with dots, except before a list index: "slots", "[2]", "hp" gives
  // "slots[2].hp".
  std::string KeyPath() const {
    std::string path;
    for (const std::string& part : m_path) {
      if (!path.empty() && part.front() != '[') path += '.';
      path += part;
    }
    return path.empty() ? "(root)" : path;
  }

  // A view, not a copy: the source text must outlive the Writer. Write meets this by using the
  // Writer as a temporary within one expression.
  std::string_view m_source;
  std::vector<std::string> m_path;
};

}  // namespace

std::optional<Json> Parse(std::string_view text, std::string_view sourceName) {
  // Track member names per open object so a duplicate can be reported; nlohmann keeps the last.
  std::vector<std::set<std::string>> openObjects;
  // Collected during the parse and logged only after it succeeds, so invalid text yields its error
  // without duplicate warnings beside it.
  std::vector<std::string> duplicates;
  const Json::parser_callback_t callback = [&](int /*depth*/, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        // One set per open object, used as a stack. The same name in a nested or a sibling object
        // is therefore not a duplicate.
        openObjects.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!openObjects.empty()) openObjects.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!openObjects.empty() && parsed.is_string()) {
          const std::string& key = parsed.get_ref<const std::string&>();
          if (!openObjects.back().insert(key).second) duplicates.push_back(key);
        }
        break;
      default:
        break;
    }
    // Returning false would make the parser discard the value, so the callback only observes.
    return true;
  };
  try {
    Json value = Json::parse(text.begin(), text.end(), callback, /*allow_exceptions=*/true,
                             /*ignore_comments=*/false);
    for (const std::string& key : duplicates) {
      Log::Warning(std::string(sourceName) + ": member \"" + key + "\" appears more than once; the last value is used");
    }
    return value;
  } catch (const Json::parse_error& e) {
    // parse_error has to be caught before std::exception, its base, because only it carries the
    // byte offset from which the place is worked out. Other library errors, such as a number too
    // large for a double, reach the handler below.
    Log::Error(std::string(sourceName) + ": invalid JSON at " + JsonErrorPlace(text, e.byte) + ": " +
               JsonErrorReason(e.what()));
  } catch (const std::exception& e) {
    Log::Error(std::string(sourceName) + ": invalid JSON: " + e.what());
  }
  return std::nullopt;
}

std::optional<Json> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error(path.string() + ": cannot open the file to read JSON");
    return std::nullopt;
  }
  std::ostringstream buffer;
  buffer << in.rdbuf();
  std::string text = buffer.str();
  // The view points into text, which must stay alive until Parse returns.
  std::string_view view = text;
  if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
  return Parse(view, path.string());
}

std::optional<std::string> GetString(const Json& object, std::string_view key, std::string_view source) {
  const Json* member = Member(object, key);
  if (member == nullptr) return std::nullopt;
  if (!member->is_string()) {
    WrongType(source, key, "a string", *member);
    return std::nullopt;
  }
  return member->get<std::string>();
}

std::string GetString(const Json& object, std::string_view key, std::string_view fallback, std::string_view source) {
  std::optional<std::string> value = GetString(object, key, source);
  return value ? std::move(*value) : std::string(fallback);
}

bool GetBool(const Json& object, std::string_view key, bool fallback, std::string_view source) {
  const Json* member = Member(object, key);
  if (member == nullptr) return fallback;
  if (!member->is_boolean()) {
    WrongType(source, key, "true or false", *member);
    return fallback;
  }
  return member->get<bool>();
}

std::int32_t GetInt32(const Json& object, std::string_view key, std::int32_t fallback, std::string_view source) {
  const Json* member = Member(object, key);
  if (member == nullptr) return fallback;
  constexpr auto LOW = std::numeric_limits<std::int32_t>::min();
  constexpr auto HIGH = std::numeric_limits<std::int32_t>::max();
  // The library counts unsigned values as integers too, so the second test keeps them out of this
  // branch. A value outside the range leaves the chain without returning and ends at WrongType:
  // 3000000000 is above 2147483647 and gives the fallback.
  if (member->is_number_integer() && !member->is_number_unsigned()) {
    const std::int64_t v = member->get<std::int64_t>();
    if (v >= LOW && v <= HIGH) return static_cast<std::int32_t>(v);
  } else if (member->is_number_unsigned()) {
    const std::uint64_t v = member->get<std::uint64_t>();
    if (v <= static_cast<std::uint64_t>(HIGH)) return static_cast<std::int32_t>(v);
  } else if (member->is_number_float()) {
    const double v = member->get<double>();
    // The floor comparison rejects 3.5, and the range test comes before the cast because
    // converting an out-of-range double to an integer is undefined.
    if (std::isfinite(v) && v == std::floor(v) && v >= LOW && v <= HIGH) return static_cast<std::int32_t>(v);
  }
  WrongType(source, key, "a 32-bit integer", *member);
  return fallback;
}

float GetFloat(const Json& object, std::string_view key, float fallback, std::string_view source) {
  const Json* member = Member(object, key);
  if (member == nullptr) return fallback;
  if (!member->is_number()) {
    WrongType(source, key, "a number", *member);
    return fallback;
  }
  // Large integers can lose precision here: 16777217 becomes 16777216.
  return member->get<float>();
}

// The result points into the given object, so it must not be kept after that object is changed or
// destroyed.
const Json* GetObject(const Json& object, std::string_view key, std::string_view source) {
  const Json* member = Member(object, key);
  if (member == nullptr) return nullptr;
  if (!member->is_object()) {
    WrongType(source, key, "an object", *member);
    return nullptr;
  }
  return member;
}

const Json* GetArray(const Json& object, std::string_view key, std::string_view source) {
  const Json* member = Member(object, key);
  if (member == nullptr) return nullptr;
  if (!member->is_array()) {
    WrongType(source, key, "a list", *member);
    return nullptr;
  }
  return member;
}

std::string FormatJsonFloat(float value) {
  // Silent, unlike the Writer, which logs a non-finite number itself before it would get here.
  if (!std::isfinite(value)) return "0.0";
  return WithFraction(engine::FormatFloat(value));
}

std::string Write(const Json& value, std::string_view source) {
  std::string out;
  Writer(source).Value(value, out);
  return out;
}

}  // namespace engine::platform::json
