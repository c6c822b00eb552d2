/*
 * Turns JSON text into a frame-indexed record of held inputs and answers per-frame queries on it.
 * Load reads the bytes and hands them to Parse, which passes one Reader through the section
 * functions; these report problems by key path and carry on, so one run can list several. If an
 * error was recorded, Parse returns nothing. Otherwise it sorts the entries and deltas and builds
 * m_maxTo, and HeldAt and FrameDelta rely on that order for their binary searches. The queries
 * leave the object unchanged, but HeldAt hands out views into its strings.
 */
#include "engine/core/input/scripted_input.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/util/json_error_text.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The longest JSON text quoted back in an error; a whole list in a message helps nobody.
constexpr std::size_t MAX_QUOTED = 40;

std::string Quote(const Json& value) {
  std::string text = value.dump();
  // Keeps 37 characters and adds three dots, so a shortened quote is exactly 40 long.
  if (text.size() > MAX_QUOTED) text = text.substr(0, MAX_QUOTED - 3) + "...";
  return text;
}

std::string Index(std::string_view path, std::size_t i) {
  return std::string(path) + "[" + std::to_string(i) + "]";
}

// An empty path stands for the document root, so a top-level key gets no leading dot. Combined
// with Index this builds paths such as frames[2].to.
std::string Member(std::string_view path, std::string_view key) {
  if (path.empty()) return std::string(key);
  return std::string(path) + "." + std::string(key);
}

/// Walks the parsed document and records every problem with the file and key path.
class Reader {
public:
  // Holds a view and a reference, not copies, so the source name and the report must outlive the
  // reader.
  Reader(std::string_view source, ScriptedInputReport& report) : m_source(source), m_report(report) {}

  bool Failed() const { return m_failed; }

  // Sets the flag that makes Parse return nothing in the end. Warning leaves it alone.
  void Error(std::string_view path, std::string_view message) {
    m_failed = true;
    m_report.errors.push_back(Line(path, message));
  }

  void Warning(std::string_view path, std::string_view message) {
    m_report.warnings.push_back(Line(path, message));
  }

  // Warns about each member of `object` that is not one of `known`: a misspelt key would
  // otherwise silently hold nothing.
  void CheckKeys(const Json& object, std::string_view path, std::initializer_list<std::string_view> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(known.begin(), known.end(), it.key()) == known.end()) {
        Warning(Member(path, it.key()), "unknown key, ignored");
      }
    }
  }

  // Accepts only numbers written as integers: 3 passes, while 3.0 is stored as floating point and
  // refused. The minimum is inclusive.
  std::optional<int> Integer(const Json& value, std::string_view path, int minimum) {
    if (!value.is_number_integer()) {
      Error(path, "expected an integer, got " + Quote(value));
      return std::nullopt;
    }
    // The parser stores non-negative integers as unsigned, so those are compared as uint64 before
    // any narrowing. Read as signed 64-bit first, 18446744073709551615 would become -1 and slip
    // past the upper limit.
    const bool tooLarge = value.is_number_unsigned() ? value.get<std::uint64_t>() > std::uint64_t(INT_MAX)
                                                     : value.get<std::int64_t>() > INT_MAX;
    if (tooLarge) {
      Error(path, "must be at most " + std::to_string(INT_MAX));
      return std::nullopt;
    }
    // Cannot wrap, because values above INT_MAX have already been refused. Once the minimum,
    // itself an int, is checked too, the final cast loses nothing.
    const std::int64_t number = value.get<std::int64_t>();
    if (number < minimum) {
      Error(path, "must be at least " + std::to_string(minimum));
      return std::nullopt;
    }
    return static_cast<int>(number);
  }

  std::optional<double> Number(const Json& value, std::string_view path) {
    if (!value.is_number()) {
      Error(path, "expected a number, got " + Quote(value));
      return std::nullopt;
    }
    const double number = value.get<double>();
    if (!std::isfinite(number)) {
      Error(path, "must be a finite number");
      return std::nullopt;
    }
    return number;
  }

  // A list of non-empty names ("keys", "pad", "buttons").
  void Names(const Json& value, std::string_view path, std::vector<std::string>& out) {
    if (!value.is_array()) {
      Error(path, "expected a list of names, got " + Quote(value));
      return;
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
      const Json& item = value[i];
      // get_ref throws when the value is not a string, so the type test has to come first.
      if (!item.is_string() || item.get_ref<const std::string&>().empty()) {
        Error(Index(path, i), "expected a name, got " + Quote(item));
        continue;
      }
      out.push_back(item.get<std::string>());
    }
  }

private:
  std::string Line(std::string_view path, std::string_view message) const {
    std::string line(m_source);
    line += ": ";
    if (!path.empty()) {
      line += path;
      line += ": ";
    }
    line += message;
    return line;
  }

  std::string_view m_source;
  ScriptedInputReport& m_report;
  bool m_failed = false;
};

void ReadMouse(Reader& reader, const Json& value, const std::string& path, ScriptedInputEntry& entry) {
  if (!value.is_object()) {
    reader.Error(path, "expected an object, got " + Quote(value));
    return;
  }
  reader.CheckKeys(value, path, {"x", "y", "buttons"});
  ScriptedMouse mouse;
  bool complete = true;
  for (const char* axis : {"x", "y"}) {
    // operator[] on a const object requires the key to exist, so the lookup below must stay behind
    // this test.
    if (!value.contains(axis)) {
      reader.Error(Member(path, axis), "missing");
      complete = false;
      continue;
    }
    const std::optional<double> number = reader.Number(value[axis], Member(path, axis));
    if (!number) {
      complete = false;
      continue;
    }
    (axis[0] == 'x' ? mouse.x : mouse.y) = static_cast<float>(*number);
  }
  if (value.contains("buttons")) reader.Names(value["buttons"], Member(path, "buttons"), mouse.buttons);
  // A position with only one usable coordinate is not stored. A bad button name leaves `complete`
  // true, but Names has recorded an error by then, so the file is rejected all the same.
  if (complete) entry.mouse = std::move(mouse);
}

void ReadTouches(Reader& reader, const Json& value, const std::string& path, ScriptedInputEntry& entry) {
  if (!value.is_array()) {
    reader.Error(path, "expected a list, got " + Quote(value));
    return;
  }
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Json& item = value[i];
    const std::string itemPath = Index(path, i);
    if (!item.is_object()) {
      reader.Error(itemPath, "expected an object, got " + Quote(item));
      continue;
    }
    reader.CheckKeys(item, itemPath, {"id", "x", "y"});
    ScriptedTouch touch;
    bool complete = true;
    for (const char* key : {"id", "x", "y"}) {
      const std::string keyPath = Member(itemPath, key);
      if (!item.contains(key)) {
        reader.Error(keyPath, "missing");
        complete = false;
        continue;
      }
      if (key[0] == 'i') {
        // INT_MIN as the minimum admits any int, negative ids included; only values that do not
        // fit an int are refused.
        const std::optional<int> id = reader.Integer(item[key], keyPath, INT_MIN);
        if (id) touch.id = *id; else complete = false;
        continue;
      }
      const std::optional<double> number = reader.Number(item[key], keyPath);
      if (!number) {
        complete = false;
        continue;
      }
      (key[0] == 'x' ? touch.x : touch.y) = static_cast<float>(*number);
    }
    if (!complete) continue;
    // Ids must be unique within one entry only. Two entries covering the same frame may share an
    // id, and HeldAt then picks between them.
    const bool taken = std::any_of(entry.touches.begin(), entry.touches.end(),
                                   [&](const ScriptedTouch& t) { return t.id == touch.id; });
    if (taken) {
      reader.Error(Member(itemPath, "id"), std::to_string(touch.id) + " is already held by this entry");
      continue;
    }
    entry.touches.push_back(touch);
  }
}

void ReadAxes(Reader& reader, const Json& value, const std::string& path, ScriptedInputEntry& entry) {
  if (!value.is_object()) {
    reader.Error(path, "expected an object of axis values, got " + Quote(value));
    return;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string axisPath = Member(path, it.key());
    const std::optional<double> number = reader.Number(it.value(), axisPath);
    if (!number) continue;
    // Both limits are allowed, and the test runs on the double before it is narrowed. It bounds a
    // single entry; the sum over several entries can still leave the range, which HeldAt deals
    // with.
    if (*number < -1.0 || *number > 1.0) {
      reader.Error(axisPath, "must be between -1 and 1");
      continue;
    }
    entry.axes.emplace_back(it.key(), static_cast<float>(*number));
  }
}

void ReadEntry(Reader& reader, const Json& value, const std::string& path,
               std::vector<ScriptedInputEntry>& entries) {
  if (!value.is_object()) {
    reader.Error(path, "expected an object, got " + Quote(value));
    return;
  }
  reader.CheckKeys(value, path, {"from", "to", "keys", "pad", "axes", "mouse", "touches"});
  ScriptedInputEntry entry;
  std::optional<int> from;
  std::optional<int> to;
  if (value.contains("from")) from = reader.Integer(value["from"], Member(path, "from"), 1);
  else reader.Error(Member(path, "from"), "missing");
  if (value.contains("to")) to = reader.Integer(value["to"], Member(path, "to"), 1);
  else reader.Error(Member(path, "to"), "missing");
  if (from && to && *to < *from) reader.Error(Member(path, "to"), "must not be below from");
  if (value.contains("keys")) reader.Names(value["keys"], Member(path, "keys"), entry.keys);
  if (value.contains("pad")) reader.Names(value["pad"], Member(path, "pad"), entry.pad);
  if (value.contains("axes")) ReadAxes(reader, value["axes"], Member(path, "axes"), entry);
  if (value.contains("mouse")) ReadMouse(reader, value["mouse"], Member(path, "mouse"), entry);
  if (value.contains("touches")) ReadTouches(reader, value["touches"], Member(path, "touches"), entry);
  // Tested last so that problems in the held inputs are reported even when the range is unusable.
  // An entry whose to is below from is still stored, but its recorded error makes Parse discard
  // the whole input.
  if (!from || !to) return;
  entry.from = *from;
  entry.to = *to;
  entries.push_back(std::move(entry));
}

void ReadDeltas(Reader& reader, const Json& value, std::vector<ScriptedFrameDelta>& deltas) {
  const std::string path = "frameDeltas";
  if (!value.is_array()) {
    reader.Error(path, "expected a list of [from, to, seconds], got " + Quote(value));
    return;
  }
  std::vector<std::size_t> indexes;  // the file position of each accepted delta, for overlap errors
  for (std::size_t i = 0; i < value.size(); ++i) {
    const Json& item = value[i];
    const std::string itemPath = Index(path, i);
    if (!item.is_array() || item.size() != 3) {
      reader.Error(itemPath, "expected [from, to, seconds], got " + Quote(item));
      continue;
    }
    const std::optional<int> from = reader.Integer(item[0], Index(itemPath, 0), 1);
    const std::optional<int> to = reader.Integer(item[1], Index(itemPath, 1), 1);
    const std::optional<double> seconds = reader.Number(item[2], Index(itemPath, 2));
    if (from && to && *to < *from) {
      reader.Error(Index(itemPath, 1), "must not be below from");
      continue;
    }
    if (seconds && *seconds <= 0.0) {
      reader.Error(Index(itemPath, 2), "must be above 0");
      continue;
    }
    if (!from || !to || !seconds) continue;
    // Two recorded deltas for one frame cannot both be right.
    for (std::size_t k = 0; k < deltas.size(); ++k) {
      // Both ranges are inclusive, so sharing a single frame counts: 1..5 and 5..8 give 1 <= 8 and
      // 5 <= 5. For 1..4 and 5..8 the second test, 5 <= 4, fails and the two may stand side by
      // side.
      if (deltas[k].from <= *to && *from <= deltas[k].to) {
        reader.Error(itemPath, "frames " + std::to_string(*from) + ".." + std::to_string(*to) +
                                   " overlap " + Index(path, indexes[k]));
      }
    }
    // Stored even after an overlap error, so later items are compared with it as well. Skipped
    // items make list positions differ from file positions: if item 0 is malformed, item 1 becomes
    // deltas[0] and indexes[0] is 1. The two vectors must therefore grow together.
    deltas.push_back({*from, *to, *seconds});
    indexes.push_back(i);
  }
}

void ReadScreen(Reader& reader, const Json& value, std::optional<std::pair<int, int>>& screen) {
  const std::string path = "screen";
  if (!value.is_array() || value.size() != 2) {
    reader.Error(path, "expected [width, height], got " + Quote(value));
    return;
  }
  const std::optional<int> width = reader.Integer(value[0], Index(path, 0), 1);
  const std::optional<int> height = reader.Integer(value[1], Index(path, 1), 1);
  if (width && height) screen = std::make_pair(*width, *height);
}

// T is deduced from both arguments, so callers wrap a std::string in a string_view to match the
// list's element type.
template <typename T>
void AddOnce(std::vector<T>& list, const T& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// Clearing a vector keeps its capacity, which is what lets a refill reuse the buffers.
void HeldInput::Clear() {
  keys.clear();
  pad.clear();
  axes.clear();
  hasMouse = false;
  mouseX = 0.0f;
  mouseY = 0.0f;
  mouseButtons.clear();
  touches.clear();
}

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text, std::string_view source,
                                                  ScriptedInputReport& report) {
  Reader reader(source, report);
  Json root;
  // parse_error derives from Json::exception, so its handler must come first; it carries the byte
  // position that the general handler does not have.
  try {
    root = Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    reader.Error("", "invalid JSON at " + JsonErrorPlace(text, e.byte));
    return std::nullopt;
  } catch (const Json::exception& e) {
    // Numbers too large for a double are refused by the parser itself ("number overflow parsing '1e400'").
    std::string what = e.what();
    // Cuts a leading bracketed tag together with the "] " that closes it. A message without such a
    // tag is kept whole.
    if (const std::size_t end = what.find("] "); what.starts_with("[") && end != std::string::npos) {
      what.erase(0, end + 2);
    }
    reader.Error("", "invalid JSON: " + what);
    return std::nullopt;
  }
  if (!root.is_object()) {
    reader.Error("", "expected a JSON object, got " + Quote(root));
    return std::nullopt;
  }
  reader.CheckKeys(root, "", {"frames", "quitAt", "screen", "frameDeltas"});

  ScriptedInput input;
  if (root.contains("frames")) {
    const Json& frames = root["frames"];
    if (!frames.is_array()) {
      reader.Error("frames", "expected a list, got " + Quote(frames));
    } else {
      for (std::size_t i = 0; i < frames.size(); ++i) ReadEntry(reader, frames[i], Index("frames", i), input.m_entries);
    }
  }
  if (root.contains("quitAt")) input.m_quitAt = reader.Integer(root["quitAt"], "quitAt", 1);
  if (root.contains("screen")) ReadScreen(reader, root["screen"], input.m_screen);
  if (root.contains("frameDeltas")) ReadDeltas(reader, root["frameDeltas"], input.m_deltas);
  // Checked only after the sections have been read, so their problems are reported together. Past
  // this point each entry and delta has 1 <= from <= to, and no two deltas overlap.
  if (reader.Failed()) return std::nullopt;

  const auto byFrom = [](const auto& a, const auto& b) { return a.from < b.from; };
  // Stability matters because HeldAt lets later entries replace the mouse position and touches:
  // among entries with equal from, the one further down the file wins.
  std::stable_sort(input.m_entries.begin(), input.m_entries.end(), byFrom);
  // Needs no stability, since two deltas with the same from would have been refused as
  // overlapping.
  std::sort(input.m_deltas.begin(), input.m_deltas.end(), byFrom);
  input.m_maxTo.reserve(input.m_entries.size());
  int maxTo = 0;
  // Entries 1..10, 2..3 and 12..14 give 10, 10, 14. Their own to values, 10, 3, 14, are not in
  // order and could not be binary searched.
  for (const ScriptedInputEntry& entry : input.m_entries) {
    maxTo = std::max(maxTo, entry.to);
    input.m_maxTo.push_back(maxTo);
  }
  return input;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::filesystem::path& path,
                                                 ScriptedInputReport& report) {
  // Binary mode leaves line endings untranslated, so byte positions in parse errors match the
  // file.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    report.errors.push_back(path.string() + ": cannot open the scripted input file");
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  // An empty file does not set this flag; it goes on to Parse, which refuses empty text as invalid
  // JSON.
  if (file.bad()) {
    report.errors.push_back(path.string() + ": cannot read the scripted input file");
    return std::nullopt;
  }
  // Both temporaries live until Parse returns, which is long enough for the reader's view, and the
  // result owns its strings.
  return Parse(text.str(), path.string(), report);
}

void ScriptedInput::HeldAt(int frame, HeldInput& out) const {
  out.Clear();
  // Entries are sorted by their first frame and m_maxTo never decreases, so every entry
  // before `first` has ended before `frame` and every entry from `last` on starts after it.
  const std::size_t first = static_cast<std::size_t>(
      std::lower_bound(m_maxTo.begin(), m_maxTo.end(), frame) - m_maxTo.begin());
  // With entries 1..10, 2..3 and 12..14, frame 11 starts at index 2, where from 12 ends the loop
  // at once. A frame below 1 holds nothing, since no entry starts that early.
  for (std::size_t i = first; i < m_entries.size() && m_entries[i].from <= frame; ++i) {
    const ScriptedInputEntry& entry = m_entries[i];
    // The running maximum can only skip a leading stretch. On frame 5 of the same example the walk
    // starts at 1..10, and 2..3 has to be passed over here.
    if (entry.to < frame) continue;
    for (const std::string& key : entry.keys) AddOnce(out.keys, std::string_view(key));
    for (const std::string& button : entry.pad) AddOnce(out.pad, std::string_view(button));
    for (const auto& axis : entry.axes) {
      // A named pair, not a structured binding: clang before 16 cannot capture those in a lambda.
      const std::string& name = axis.first;
      auto held = std::find_if(out.axes.begin(), out.axes.end(), [&](const auto& a) { return a.first == name; });
      if (held == out.axes.end()) out.axes.emplace_back(name, axis.second);
      else held->second += axis.second;
    }
    if (entry.mouse) {
      out.hasMouse = true;
      // Overwrites what an earlier entry set, so the last covering entry decides the position,
      // while buttons are gathered from all of them.
      out.mouseX = entry.mouse->x;
      out.mouseY = entry.mouse->y;
      for (const std::string& button : entry.mouse->buttons) AddOnce(out.mouseButtons, std::string_view(button));
    }
    for (const ScriptedTouch& touch : entry.touches) {
      auto held = std::find_if(out.touches.begin(), out.touches.end(),
                               [&](const ScriptedTouch& t) { return t.id == touch.id; });
      if (held == out.touches.end()) out.touches.push_back(touch);
      else *held = touch;
    }
  }
  // Clamped once, after summing: 0.8 + 0.7 - 0.6 gives 0.9, whereas clamping at each step would
  // give 1.0 - 0.6 = 0.4.
  for (auto& axis : out.axes) axis.second = std::clamp(axis.second, -1.0f, 1.0f);
}

std::optional<double> ScriptedInput::FrameDelta(int frame) const {
  // Finds the first delta starting after the frame; as deltas never overlap, only the one before
  // it can cover the frame. With 1..3 and 6..8, frame 5 steps back to 1..3, which ended at 3, so
  // there is no delta.
  auto after = std::upper_bound(m_deltas.begin(), m_deltas.end(), frame,
                                [](int f, const ScriptedFrameDelta& d) { return f < d.from; });
  // True for an empty list or a frame before the first delta, where stepping back would leave the
  // vector.
  if (after == m_deltas.begin()) return std::nullopt;
  const ScriptedFrameDelta& delta = *(after - 1);
  if (delta.to < frame) return std::nullopt;
  return delta.seconds;
}

}  // namespace engine
