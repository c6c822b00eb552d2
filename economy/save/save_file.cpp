/*
 * Turns a SaveDataContainer into the JSON text of a slot file and back. Writing appends each
 * member to one string in a fixed order. Reading hands the text to the JSON library's event
 * parser, which calls SaveFileReader: Start opens a container and pushes a Level, Value checks a
 * scalar and stores it under the innermost level's key, End pops. These calls share the container,
 * the error and the level stack, and the first false result ends the parse. ReadSaveFile then
 * gives either the whole container or an error, not a half-filled result.
 */
#include "economy/save/save_file.h"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/log/log.h"
#include "engine/core/util/json_error_text.h"
#include "engine/platform/json.h"

namespace game {

namespace {

using Json = engine::platform::json::Json;

/// `text` as a JSON string. Text with nothing to escape goes as it is; anything else (escapes, UTF-8)
/// goes through the JSON library, so the file spells strings exactly as the platform's writer does.
void AppendString(std::string& out, std::string_view text) {
  for (const unsigned char ch : text) {
    if (ch < 0x20 || ch == '"' || ch == '\\' || ch >= 0x80) {
      // The dump is compact and keeps valid UTF-8 as it is; the replace handler writes U+FFFD for
      // malformed bytes, where the default handler would throw and abort the save.
      out += Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
      return;
    }
  }
  out += '"';
  out += text;
  out += '"';
}

void AppendStrings(std::string& out, const std::vector<std::string>& strings) {
  out += '[';
  for (std::size_t i = 0; i < strings.size(); ++i) {
    if (i > 0) out += ',';
    AppendString(out, strings[i]);
  }
  out += ']';
}

/// A float as the shortest text that reads back to it, ".0" on whole values; a value that is not finite
/// has no JSON form and is written as 0.0 with an error, so the file stays readable.
void AppendFloat(std::string& out, float value, const std::string& key) {
  if (!std::isfinite(value)) {
    engine::Log::Error("save slot: " + key + ": a non-finite number cannot be written; writing 0.0");
    out += "0.0";
    return;
  }
  out += engine::platform::json::FormatJsonFloat(value);
}

/// One JSON value as the reader met it, for the checks and their error texts.
struct Scalar {
  enum Type { Null, Bool, Integer, Unsigned, Float, String } type = Null;
  bool boolean = false;
  std::int64_t integer = 0;
  std::uint64_t unsignedInteger = 0;
  double number = 0.0;
  // Null for the other types, and meant to be used only during the event that delivers it, since
  // the parser reuses the text it points to.
  std::string* string = nullptr;   // the parser's own text, handed over

  bool isNumber() const { return type == Integer || type == Unsigned || type == Float; }
  double AsDouble() const {
    return type == Integer ? static_cast<double>(integer)
                           : type == Unsigned ? static_cast<double>(unsignedInteger) : number;
  }
  std::string Describe() const {
    switch (type) {
      case Null: return "null";
      case Bool: return boolean ? "true" : "false";
      case Integer: return std::to_string(integer);
      case Unsigned: return std::to_string(unsignedInteger);
      case Float: return Json(number).dump();
      case String: break;
    }
    std::string text = Json(*string).dump(-1, ' ', false, Json::error_handler_t::replace);
    // The quoted form is measured, in bytes: a 39-letter string dumps to 41 with its quotes and is
    // cut to 37 plus three dots, 40 in all, so an error line stays short.
    return text.size() > 40 ? text.substr(0, 37) + "..." : text;
  }
  /// An integer in the int32 range, or a float with such a whole value (3.0 is 3; 3.5 and 2^31 are not).
  bool Int32(std::int32_t& out) const {
    constexpr auto LOW = std::numeric_limits<std::int32_t>::min();
    constexpr auto HIGH = std::numeric_limits<std::int32_t>::max();
    // The parser reports a whole number without a minus sign as Unsigned and a negative one as
    // Integer, so 5 is taken here and -5 below.
    if (type == Unsigned && unsignedInteger <= static_cast<std::uint64_t>(HIGH)) {
      out = static_cast<std::int32_t>(unsignedInteger);
      return true;
    }
    if (type == Integer && integer >= LOW && integer <= HIGH) {
      out = static_cast<std::int32_t>(integer);
      return true;
    }
    // A double holds both int32 limits exactly, so the range test does not round, and it has to
    // pass before the cast, which is undefined for a value outside the range.
    if (type == Float && std::isfinite(number) && number == std::floor(number) && number >= LOW && number <= HIGH) {
      out = static_cast<std::int32_t>(number);
      return true;
    }
    return false;
  }
};

/// Reads a slot file event by event straight into the container, checking every member on the way, so
/// no JSON tree is built: a slot load must fit in a frame. The first fault stops it.
class SaveFileReader {
public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = std::string;
  using binary_t = Json::binary_t;

  SaveFileReader(std::string_view text, SaveDataContainer& container, SaveFileError& error)
      : m_text(text), m_c(container), m_error(error) {}

  bool failed() const { return m_failed; }

  // --- the parser's events ---
  bool null() { return Value(Scalar{}); }
  bool boolean(bool value) {
    Scalar s;
    s.type = Scalar::Bool;
    s.boolean = value;
    return Value(s);
  }
  bool number_integer(number_integer_t value) {
    Scalar s;
    s.type = Scalar::Integer;
    s.integer = value;
    return Value(s);
  }
  bool number_unsigned(number_unsigned_t value) {
    Scalar s;
    s.type = Scalar::Unsigned;
    s.unsignedInteger = value;
    return Value(s);
  }
  bool number_float(number_float_t value, const std::string& /*text*/) {
    Scalar s;
    s.type = Scalar::Float;
    s.number = value;
    return Value(s);
  }
  bool string(std::string& value) {
    Scalar s;
    s.type = Scalar::String;
    s.string = &value;
    return Value(s);
  }
  bool binary(binary_t& /*value*/) { return Fail("", "unexpected binary data"); }
  bool start_object(std::size_t /*elements*/) { return Start(true); }
  bool start_array(std::size_t /*elements*/) { return Start(false); }
  bool key(std::string& name) {
    // A key arrives only inside an object, whose start has already pushed a level, so back()
    // exists. The swap saves copying the name; the event for the member's value reads it from
    // there.
    m_stack.back().key.swap(name);
    return true;
  }
  bool end_object() { return End(); }
  bool end_array() { return End(); }
  bool parse_error(std::size_t position, const std::string& /*lastToken*/, const nlohmann::detail::exception& e) {
    return Fail("", "invalid JSON at " + engine::JsonErrorPlace(m_text, position) + ": " +
                        engine::JsonErrorReason(e.what()));
  }

private:
  // What the innermost open container is, which decides what may come next. Records is the
  // savedLevelRecords object and Record one entry of it; Counts is the inventory, Values the
  // achievements, and Strings a list of text. Skip covers ignored members with everything inside
  // them.
  enum class Frame { Root, Skip, Records, Record, Strings, Counts, Values, Quib, Stats };
  struct Level {
    Frame frame;
    std::string key;   // the member being read
    // Where a Strings level puts its entries, null for the others. It points into the container or
    // into m_record, which End moves away only after the list inside it has closed.
    std::vector<std::string>* strings = nullptr;
  };

  bool Fail(std::string key, std::string reason) {
    // A later report must not replace the first fault's key and reason. The false result is what
    // tells the parser to stop.
    if (!m_failed) m_error = SaveFileError{std::move(key), std::move(reason)};
    m_failed = true;
    return false;
  }
  bool Expected(const std::string& key, const char* what, const std::string& got) {
    return Fail(key, std::string("expected ") + what + ", got " + got);
  }
  /// The keys of the outermost `levels` open objects, dotted. Paths are made only for error texts, so
  /// reading a good file builds none.
  std::string JoinKeys(std::size_t levels) const {
    std::string path;
    for (std::size_t i = 0; i < levels; ++i) {
      if (!path.empty()) path += '.';
      path += m_stack[i].key;
    }
    return path;
  }
  /// The member being read ("savedLevelRecords.Forest 1-1.isCompleted").
  std::string MemberPath() const { return JoinKeys(m_stack.size()); }
  /// The next entry of the list being read ("repairedBuildings[2]").
  std::string ItemPath() const {
    // A list's level has no key and is left out of the path; the entries stored so far give the
    // index, so with two read the next is [2].
    return JoinKeys(m_stack.size() - 1) + "[" + std::to_string(m_stack.back().strings->size()) + "]";
  }
  void Push(Frame frame, std::vector<std::string>* strings = nullptr) {
    m_stack.push_back(Level{frame, {}, strings});
  }

  /// What a member of the file's root object must be: the expectation text for a wrong one.
  static const char* RootExpectation(const std::string& member) {
    if (member == "savedLevelRecords") return "an object of level records";
    if (member == "currentLevelId") return "a string or null";
    if (member == "repairedBuildings" || member == "keyActionSavedKeys") return "a list of strings";
    if (member == "inventory") return "an object of counts";
    if (member == "achievements") return "an object of numbers";
    if (member == "quibData" || member == "gameStats") return "an object";
    // Unknown members end up here, returnLevelId included: Start then skips a container and Value
    // ignores a scalar, so extra members do not fail the load.
    return nullptr;
  }

  bool Start(bool object) {
    const char* kind = object ? "an object" : "a list";
    if (m_stack.empty()) {
      if (!object) return Expected("(root)", "an object", kind);
      Push(Frame::Root);
      return true;
    }
    Level& top = m_stack.back();
    switch (top.frame) {
      case Frame::Root: {
        // A copy, because Push may reallocate the stack and leave `top` and its key dangling while
        // the tests below still read the member's name.
        const std::string member = top.key;
        const char* expected = RootExpectation(member);
        if (expected == nullptr) {
          Push(Frame::Skip);   // an unknown member: ignored
          return true;
        }
        const bool wantsList = member == "repairedBuildings" || member == "keyActionSavedKeys";
        // An inventory given as a list has object and wantsList both false, so they match and it
        // is refused; a proper string list has false and true and passes. currentLevelId takes no
        // container at all.
        if (object == wantsList || member == "currentLevelId") return Expected(member, expected, kind);
        // emplace makes the member present even for an empty {} or [], which a missing member is
        // not. When a member occurs twice, the later container replaces the earlier one.
        if (member == "savedLevelRecords") Push(Frame::Records), m_c.savedLevelRecords.emplace();
        if (member == "repairedBuildings") Push(Frame::Strings, &m_c.repairedBuildings.emplace());
        if (member == "keyActionSavedKeys") Push(Frame::Strings, &m_c.keyActionSavedKeys.emplace());
        if (member == "inventory") Push(Frame::Counts), m_c.inventory.emplace();
        if (member == "achievements") Push(Frame::Values), m_c.achievements.emplace();
        if (member == "quibData") Push(Frame::Quib), m_c.quibData.emplace();
        if (member == "gameStats") Push(Frame::Stats), m_c.gameStats.emplace();
        return true;
      }
      case Frame::Records:
        if (!object) return Expected(MemberPath(), "a level record object", kind);
        m_recordId = top.key;
        // The scratch record starts fresh each time, because End has moved the previous one out
        // and a field the file omits must have its default.
        m_record = LevelRecord();
        Push(Frame::Record);
        return true;
      case Frame::Record:
        if (top.key == "villagersFound") {
          if (object) return Expected(MemberPath(), "a list of strings", kind);
          Push(Frame::Strings, &m_record.villagersFound);
          return true;
        }
        if (top.key == "levelId") return Expected(MemberPath(), "a string", kind);
        if (top.key == "isCompleted" || top.key == "isAccessibleByRoad")
          return Expected(MemberPath(), "true or false", kind);
        Push(Frame::Skip);
        return true;
      case Frame::Strings:
        return Expected(ItemPath(), "a string", kind);
      case Frame::Counts: return Expected(MemberPath(), "a 32-bit integer", kind);
      case Frame::Values: return Expected(MemberPath(), "a number", kind);
      case Frame::Quib:
      case Frame::Stats:
        if (top.key == "timeSpent") return Expected(MemberPath(), "a number", kind);
        if (top.key == "level" || top.key == "maxLevel" || top.key == "deathCount" || top.key == "enemiesKilled" ||
            top.key == "pixelsCollected")
          return Expected(MemberPath(), "a 32-bit integer", kind);
        Push(Frame::Skip);
        return true;
      case Frame::Skip:
        // Ignored containers are pushed too, so each End pops the level its own Start opened and
        // the member after them is read in the right frame.
        Push(Frame::Skip);
        return true;
    }
    return true;
  }

  bool End() {
    if (m_stack.back().frame == Frame::Record) {
      // The key is what every reader looks the level up by; a record without its own id takes it.
      if (m_record.levelId.empty()) m_record.levelId = m_recordId;
      // The record is stored only now, complete, under the object's key rather than its levelId.
      // savedLevelRecords holds a value, since Start filled it before any record could open.
      m_c.savedLevelRecords->Set(m_recordId, std::move(m_record));
    }
    m_stack.pop_back();
    return true;
  }

  bool Int32Member(const Scalar& v, const std::string& at, std::int32_t& out) {
    if (v.type == Scalar::Null) return true;   // a missing or null member keeps its default
    if (!v.Int32(out)) return Expected(at, "a 32-bit integer", v.Describe());
    return true;
  }

  bool Value(const Scalar& v) {
    if (m_stack.empty()) return Expected("(root)", "an object", v.Describe());
    Level& top = m_stack.back();
    // A reference is enough here, unlike in Start, because Value never pushes a level and the
    // stack cannot move.
    const std::string& key = top.key;
    switch (top.frame) {
      case Frame::Root: {
        const char* expected = RootExpectation(key);
        if (expected == nullptr || v.type == Scalar::Null) {
          // This matters only when currentLevelId occurs twice: a later null clears the earlier
          // text. For the other members a null leaves the container as it is.
          if (key == "currentLevelId") m_c.currentLevelId.reset();
          return true;
        }
        if (key == "currentLevelId" && v.type == Scalar::String) {
          m_c.currentLevelId = std::move(*v.string);
          return true;
        }
        return Expected(MemberPath(), expected, v.Describe());
      }
      case Frame::Records: return Expected(MemberPath(), "a level record object", v.Describe());
      case Frame::Record:
        if (key == "levelId") {
          if (v.type == Scalar::String) m_record.levelId = std::move(*v.string);
          else if (v.type != Scalar::Null) return Expected(MemberPath(), "a string", v.Describe());
        } else if (key == "villagersFound") {
          if (v.type != Scalar::Null) return Expected(MemberPath(), "a list of strings", v.Describe());
        } else if (key == "isCompleted" || key == "isAccessibleByRoad") {
          if (v.type == Scalar::Bool) (key == "isCompleted" ? m_record.isCompleted : m_record.isAccessibleByRoad) = v.boolean;
          else if (v.type != Scalar::Null) return Expected(MemberPath(), "true or false", v.Describe());
        }
        return true;
      case Frame::Strings:
        // Null counts as a wrong entry too, so a list of "a" and null fails at index 1 instead of
        // silently losing an entry.
        if (v.type != Scalar::String)
          return Expected(ItemPath(), "a string", v.Describe());
        top.strings->push_back(std::move(*v.string));
        return true;
      case Frame::Counts: {
        std::int32_t count = 0;
        // Null is no count either: Int32 refuses it, whereas Int32Member would keep a default, and
        // an inventory entry has none to keep.
        if (!v.Int32(count)) return Expected(MemberPath(), "a 32-bit integer", v.Describe());
        m_c.inventory->Set(key, count);
        return true;
      }
      case Frame::Values:
        if (!v.isNumber()) return Expected(MemberPath(), "a number", v.Describe());
        m_c.achievements->Set(key, static_cast<float>(v.AsDouble()));
        return true;
      case Frame::Quib:
        if (key == "level") return Int32Member(v, MemberPath(), m_c.quibData->level);
        if (key == "maxLevel") return Int32Member(v, MemberPath(), m_c.quibData->maxLevel);
        return true;
      case Frame::Stats:
        if (key == "timeSpent") {
          if (v.type == Scalar::Null) return true;
          if (!v.isNumber()) return Expected(MemberPath(), "a number", v.Describe());
          m_c.gameStats->timeSpent = static_cast<float>(v.AsDouble());
          return true;
        }
        if (key == "deathCount") return Int32Member(v, MemberPath(), m_c.gameStats->deathCount);
        if (key == "enemiesKilled") return Int32Member(v, MemberPath(), m_c.gameStats->enemiesKilled);
        if (key == "pixelsCollected") return Int32Member(v, MemberPath(), m_c.gameStats->pixelsCollected);
        return true;
      case Frame::Skip: return true;
    }
    return true;
  }

  std::string_view m_text;
  SaveDataContainer& m_c;
  SaveFileError& m_error;
  bool m_failed = false;
  std::vector<Level> m_stack;
  std::string m_recordId;
  LevelRecord m_record;
};


}  // namespace

// Every member is written whatever the container holds, so a round trip does not always keep none
// apart from empty: a missing inventory is written as {} and comes back as an empty map.
// currentLevelId does keep its none, written as null.
std::string WriteSaveFile(const SaveDataContainer& c) {
  // Written straight to text rather than through a JSON tree: a save point must not cost a frame.
  std::string out;
  out.reserve(4096);
  out += "{\"savedLevelRecords\":{";
  if (c.savedLevelRecords) {
    bool first = true;
    for (const auto& [id, record] : *c.savedLevelRecords) {
      if (!first) out += ',';
      first = false;
      AppendString(out, id);
      out += ":{\"levelId\":";
      AppendString(out, record.levelId);
      out += ",\"villagersFound\":";
      AppendStrings(out, record.villagersFound);
      out += ",\"isCompleted\":";
      out += record.isCompleted ? "true" : "false";
      out += ",\"isAccessibleByRoad\":";
      out += record.isAccessibleByRoad ? "true" : "false";
      out += '}';
    }
  }
  out += "},\"currentLevelId\":";
  if (c.currentLevelId) {
    AppendString(out, *c.currentLevelId);
  } else {
    out += "null";
  }
  out += ",\"returnLevelId\":null,\"repairedBuildings\":";
  AppendStrings(out, c.repairedBuildings.value_or(std::vector<std::string>()));
  out += ",\"inventory\":{";
  if (c.inventory) {
    bool first = true;
    for (const auto& [id, count] : *c.inventory) {
      if (!first) out += ',';
      first = false;
      AppendString(out, id);
      out += ':';
      out += std::to_string(count);
    }
  }
  out += "},\"achievements\":{";
  if (c.achievements) {
    bool first = true;
    for (const auto& [id, value] : *c.achievements) {
      if (!first) out += ',';
      first = false;
      AppendString(out, id);
      out += ':';
      AppendFloat(out, value, "achievements." + id);
    }
  }
  // A missing quibData is written with the values of a fresh QuibData, and missing gameStats below
  // are written as zeros.
  const QuibData quib = c.quibData.value_or(QuibData());
  out += "},\"quibData\":{\"level\":" + std::to_string(quib.level) + ",\"maxLevel\":" + std::to_string(quib.maxLevel);
  out += "},\"keyActionSavedKeys\":";
  AppendStrings(out, c.keyActionSavedKeys.value_or(std::vector<std::string>()));
  const SaveDataContainer::Stats stats = c.gameStats.value_or(SaveDataContainer::Stats());
  out += ",\"gameStats\":{\"timeSpent\":";
  AppendFloat(out, stats.timeSpent, "gameStats.timeSpent");
  out += ",\"deathCount\":" + std::to_string(stats.deathCount);
  out += ",\"enemiesKilled\":" + std::to_string(stats.enemiesKilled);
  out += ",\"pixelsCollected\":" + std::to_string(stats.pixelsCollected);
  out += "}}";
  return out;
}

std::optional<SaveDataContainer> ReadSaveFile(std::string_view text, SaveFileError& error) {
  // Drops a UTF-8 byte order mark before both the parser and the reader get the text, so an error
  // position counts from the same first character for both.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  // Filled locally and returned only on success, so the caller never gets a container that stopped
  // halfway at a fault.
  SaveDataContainer container;
  SaveFileReader reader(text, container, error);
  try {
    if (!Json::sax_parse(text, &reader) || reader.failed()) {
      // A fault the reader reported keeps its own key and reason; this text covers a parse that
      // fails without one.
      if (!reader.failed()) error = SaveFileError{"", "invalid JSON"};
      return std::nullopt;
    }
  } catch (const std::exception& e) {
    // An exception thrown during the parse becomes an ordinary read error, replacing whatever the
    // reader had put there.
    error = SaveFileError{"", std::string("invalid JSON: ") + e.what()};
    return std::nullopt;
  }
  return container;
}

}  // namespace game
