/*
 * Loads animation clips from JSON and samples their curves. The asset type passes a file's text to
 * AnimationClip::Parse, which fills in the settings, curves and events, reporting bad parts and
 * going on with the rest. Curve keys and events leave the parser sorted by time, and
 * ClipCurve::Sample relies on that order for its binary search. Event names are checked against
 * the type registry during loading, so component types and operations must be registered before a
 * clip with events is parsed.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadClipFile(const std::filesystem::path& file, const std::string& path, ResourceCache& cache) {
  // Only an unreadable file gives a null asset. Once there is text, Parse returns a clip even if
  // the text is invalid.
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return AnimationClip::Parse(*text, "data/" + path, cache.Registry());
}

// Accepts "Default" as another name for Once. On failure out is left alone, so the clip keeps the
// mode it had.
bool ParseWrap(const nlohmann::json& j, ClipWrapMode& out) {
  if (!j.is_string()) return false;
  const std::string s = j.get<std::string>();
  if (s == "Once" || s == "Default") out = ClipWrapMode::Once;
  else if (s == "Loop") out = ClipWrapMode::Loop;
  else if (s == "PingPong") out = ClipWrapMode::PingPong;
  else if (s == "ClampForever") out = ClipWrapMode::ClampForever;
  else return false;
  return true;
}

}  // namespace

// Writes the value at the given time into out, replacing its contents. Times before the first key
// or after the last hold that key's value, and a curve without keys leaves out empty. Wrapping is
// not applied here.
void ClipCurve::Sample(float time, std::vector<float>& out) const {
  out.clear();
  if (keys.empty()) return;
  if (time <= keys.front().first || keys.size() == 1) {
    out = keys.front().second;
    return;
  }
  if (time >= keys.back().first) {
    out = keys.back().second;
    return;
  }
  // Finds the first key later than time. The early returns place a finite time strictly between
  // the first and last keys, so both next and the key before it exist. With keys at 0, 1 and 2,
  // time 1 picks the pair 1 and 2 and gives exactly the value at 1.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const auto& k) { return t < k.first; });
  const auto& b = *next;
  const auto& a = *(next - 1);
  if (step) {
    out = a.second;
    return;
  }
  const float span = b.first - a.first;
  // With a key of 10 at time 1 and a key of 20 at time 3, time 1.5 gives u = 0.25 and the result
  // 12.5.
  const float u = span > 0.0f ? (time - a.first) / span : 1.0f;
  out.resize(a.second.size());
  for (std::size_t i = 0; i < a.second.size(); ++i) {
    // The earlier key sets the number of components. Where the later key has fewer, the earlier
    // value is held; extra ones in the later key are ignored.
    const float bv = i < b.second.size() ? b.second[i] : a.second[i];
    out[i] = a.second[i] + (bv - a.second[i]) * u;
  }
}

const AssetType& AnimationClip::Kind() {
  static const AssetType type{"animation clip", {".json"}, &LoadClipFile};
  return type;
}

std::shared_ptr<AnimationClip> AnimationClip::Make(std::string name, float length, ClipWrapMode wrap) {
  auto clip = std::make_shared<AnimationClip>();
  clip->m_name = std::move(name);
  clip->m_length = length;
  clip->m_wrapMode = wrap;
  return clip;
}

// Never returns null: text that cannot be parsed, or that is not an object, gives a clip with only
// its source and name set. A null registry means the current one, and if there is none either,
// every event is dropped.
std::shared_ptr<AnimationClip> AnimationClip::Parse(std::string_view text, const std::string& source,
                                                    const TypeRegistry* registry) {
  auto clip = std::make_shared<AnimationClip>();
  clip->m_source = source;
  // "data/walk.json" gives "walk". Without a slash, find_last_of returns npos, and adding 1 wraps
  // to 0, so the whole source is taken.
  clip->m_name = source.substr(source.find_last_of('/') + 1);
  if (const auto dot = clip->m_name.find_last_of('.'); dot != std::string::npos) clip->m_name.resize(dot);
  FieldReadContext ctx(source);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  if (!json.has_value()) return clip;
  if (!json->is_object()) {
    ctx.FailFile("expected a JSON object; the clip is empty");
    return clip;
  }
  if (registry == nullptr) registry = TypeRegistry::Current();
  for (auto it = json->begin(); it != json->end(); ++it) {
    const std::string& key = it.key();
    FieldReadContext::Scope scope(ctx, key);
    const nlohmann::json& v = *it;
    if (key == "length" || key == "frameRate") {
      // A refused value leaves the member at its earlier setting, and the loop goes on with the
      // next key.
      if (!v.is_number() || !(v.get<float>() >= 0.0f)) {
        ctx.Fail("expected a number of at least 0");
        continue;
      }
      (key == "length" ? clip->m_length : clip->m_frameRate) = v.get<float>();
    } else if (key == "wrapMode") {
      if (!ParseWrap(v, clip->m_wrapMode)) ctx.Fail("expected Once, Loop, PingPong or ClampForever");
    } else if (key == "curves") {
      if (!v.is_array()) {
        ctx.Fail("expected an array of curves");
        continue;
      }
      for (std::size_t i = 0; i < v.size(); ++i) {
        FieldReadContext::Scope item(ctx, i);
        const nlohmann::json& c = v[i];
        if (!c.is_object()) {
          ctx.Fail("expected a curve object; skipped");
          continue;
        }
        ClipCurve curve;
        // Cleared when a text field is not a string or keys is not an array, which drops the whole
        // curve. Smaller faults, such as one bad pair, an unknown key or an unknown interpolation
        // name, are reported but the curve is kept.
        bool ok = true;
        for (auto f = c.begin(); f != c.end(); ++f) {
          FieldReadContext::Scope field(ctx, f.key());
          if (f.key() == "path" || f.key() == "component" || f.key() == "property" || f.key() == "interpolation") {
            if (!f->is_string()) {
              ctx.Fail("expected a string");
              ok = false;
              continue;
            }
            const std::string s = f->get<std::string>();
            if (f.key() == "path") curve.path = s;
            else if (f.key() == "component") curve.component = s;
            else if (f.key() == "property") curve.property = s;
            else if (s == "step") curve.step = true;
            else if (s != "linear") ctx.Fail("expected \"linear\" or \"step\"");
          } else if (f.key() == "keys") {
            if (!f->is_array()) {
              ctx.Fail("expected an array of [time, value] pairs");
              ok = false;
              continue;
            }
            for (std::size_t k = 0; k < f->size(); ++k) {
              FieldReadContext::Scope keyScope(ctx, k);
              const nlohmann::json& pair = (*f)[k];
              if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number()) {
                ctx.Fail("expected [time, value]; skipped");
                continue;
              }
              std::vector<float> value;
              const nlohmann::json& val = pair[1];
              // Each value becomes a list of floats, whatever its form: 2.5 gives one element,
              // true gives 1, and [1, 2, 3] gives three.
              if (val.is_number()) value.push_back(val.get<float>());
              else if (val.is_boolean()) value.push_back(val.get<bool>() ? 1.0f : 0.0f);
              else if (val.is_array() && std::all_of(val.begin(), val.end(), [](const auto& x) { return x.is_number(); }))
                for (const auto& x : val) value.push_back(x.template get<float>());
              else {
                ctx.Fail("expected a number, a bool or an array of numbers; skipped");
                continue;
              }
              curve.keys.emplace_back(pair[0].get<float>(), std::move(value));
            }
          } else {
            ctx.Fail("unknown key; ignored");
          }
        }
        // Sample needs ascending times. The stable sort keeps file order for equal times, so two
        // keys at the same time inside a curve make a jump: the earlier one ends the incoming
        // segment and the later one starts the next.
        std::stable_sort(curve.keys.begin(), curve.keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // Done after all fields are read, so it wins over an explicit "linear" wherever that stood
        // in the object. Values of this component switch at keys and are never blended.
        if (curve.component == "SceneObject") curve.step = true;
        if (ok) clip->m_curves.push_back(std::move(curve));
      }
    } else if (key == "events") {
      if (!v.is_array()) {
        ctx.Fail("expected an array of events");
        continue;
      }
      const NamedOperations* ops = registry != nullptr ? registry->FindExtension<NamedOperations>() : nullptr;
      for (std::size_t i = 0; i < v.size(); ++i) {
        FieldReadContext::Scope item(ctx, i);
        const nlohmann::json& e = v[i];
        if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("operation") ||
            !e["operation"].is_string() || !e.contains("component") || !e["component"].is_string()) {
          ctx.Fail("expected {\"time\", \"component\", \"operation\", \"argument\"}; skipped");
          continue;
        }
        ClipEvent event;
        event.time = e["time"].get<float>();
        event.component = e["component"].get<std::string>();
        event.operation = e["operation"].get<std::string>();
        // The argument is optional. A null, an array or an object matches no branch and leaves it
        // at its default without an error.
        if (auto a = e.find("argument"); a != e.end()) {
          if (a->is_boolean()) event.argument = a->get<bool>();
          else if (a->is_number_integer()) event.argument = a->get<int>();
          else if (a->is_number()) event.argument = a->get<float>();
          else if (a->is_string()) event.argument = a->get<std::string>();
        }
        // Names are resolved while loading, so a misspelt component is reported against the file
        // and its event never enters the clip.
        const ComponentType* type = registry != nullptr ? registry->FindComponent(event.component) : nullptr;
        if (type == nullptr) {
          FieldReadContext::Scope c(ctx, "component");
          ctx.Fail("unknown component \"" + event.component + "\"; event dropped");
          continue;
        }
        event.type = std::type_index(*type->type);
        // The operation is looked up under the type resolved just above, so the same name on
        // another component does not count. Without a NamedOperations extension no event can pass.
        if (ops == nullptr || ops->Find(event.type, event.operation) == nullptr) {
          FieldReadContext::Scope o(ctx, "operation");
          ctx.Fail("unknown operation \"" + event.operation + "\" of " + event.component + "; event dropped");
          continue;
        }
        clip->m_events.push_back(std::move(event));
      }
      // Stable, so events that share a time keep the order in which the file lists them.
      std::stable_sort(clip->m_events.begin(), clip->m_events.end(),
                       [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    } else {
      ctx.Fail("unknown key; ignored");
    }
  }
  return clip;
}

}  // namespace engine
