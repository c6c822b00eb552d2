/*
 * Reads a state machine from JSON and plays it on an object. Parse resolves the names in the text
 * to indices into the controller's own lists, and playback reads those lists without changing
 * them. Parameter values, play times, the running fade and the clip bindings belong to each
 * Animator instead. Setters and getters reach a value through Find, which first merges in the
 * controller's declared defaults. Advance then takes at most one transition, moves the clocks and
 * hands the mixer the current clip, plus the outgoing one while a fade runs.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace engine {
namespace {

// Returns null only when the file can't be read. Malformed text still gives a controller, because
// Parse logs the problem and returns what it has.
std::shared_ptr<Asset> LoadControllerFile(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return AnimatorController::Parse(*text, "data/" + path);
}

const char* TypeName(AnimatorParameterType t) {
  switch (t) {
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

const AssetType& AnimatorController::Kind() {
  static const AssetType type{"animator controller", {".json"}, &LoadControllerFile};
  return type;
}

// A linear, case-sensitive search. With duplicate names the first state wins, so a later one can't
// be reached by name. Parse relies on -1 to reject unknown names.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return int(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return int(i);
  return -1;
}

// Never returns null: bad JSON or a non-object root gives a controller without states, which
// Advance skips. The sections are read in a fixed order, whatever their order in the text:
// parameters and states must be in place before defaultState and transitions look their names up.
std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view text, const std::string& source) {
  auto c = std::make_shared<AnimatorController>();
  FieldReadContext ctx(source);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  if (!json.has_value()) return c;
  if (!json->is_object()) {
    ctx.FailFile("expected a JSON object");
    return c;
  }
  // Unknown keys are only reported, so a misspelt section is logged and the rest of the file still
  // loads.
  for (auto it = json->begin(); it != json->end(); ++it)
    if (it.key() != "parameters" && it.key() != "states" && it.key() != "transitions" && it.key() != "defaultState") {
      FieldReadContext::Scope s(ctx, it.key());
      ctx.Fail("unknown key; ignored");
    }
  // Returns null both for an absent section, silently, and for one of the wrong type, after
  // logging. The pointer refers into `json`, which lives until Parse returns.
  auto array = [&](const char* key) -> const nlohmann::json* {
    auto it = json->find(key);
    if (it == json->end()) return nullptr;
    if (!it->is_array()) {
      FieldReadContext::Scope s(ctx, key);
      ctx.Fail("expected an array");
      return nullptr;
    }
    return &*it;
  };
  if (const nlohmann::json* params = array("parameters")) {
    FieldReadContext::Scope s(ctx, "parameters");
    for (std::size_t i = 0; i < params->size(); ++i) {
      FieldReadContext::Scope item(ctx, i);
      const nlohmann::json& p = (*params)[i];
      if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) {
        ctx.Fail("expected {\"name\", \"type\", \"default\"}; skipped");
        // A skipped entry takes no slot, so indices count accepted entries and can differ from
        // positions in the JSON. That is why everything later is looked up by name.
        continue;
      }
      Parameter param;
      param.name = p["name"].get<std::string>();
      const std::string type = p.value("type", std::string("bool"));
      if (type == "bool") param.type = AnimatorParameterType::Bool;
      else if (type == "int") param.type = AnimatorParameterType::Int;
      else if (type == "float") param.type = AnimatorParameterType::Float;
      else if (type == "trigger") param.type = AnimatorParameterType::Trigger;
      else {
        FieldReadContext::Scope t(ctx, "type");
        ctx.Fail("expected bool, int, float or trigger; skipped");
        continue;
      }
      if (auto d = p.find("default"); d != p.end()) {
        // Every type shares one float: true becomes 1, and a default of 3 is stored as 3.0. A
        // default of another kind is logged, but the parameter stays with value 0.
        if (d->is_boolean()) param.value = d->get<bool>() ? 1.0f : 0.0f;
        else if (d->is_number()) param.value = d->get<float>();
        else {
          FieldReadContext::Scope t(ctx, "default");
          ctx.Fail("expected a bool or a number");
        }
      }
      c->parameters.push_back(std::move(param));
    }
  }
  if (const nlohmann::json* states = array("states")) {
    FieldReadContext::Scope s(ctx, "states");
    for (std::size_t i = 0; i < states->size(); ++i) {
      FieldReadContext::Scope item(ctx, i);
      const nlohmann::json& st = (*states)[i];
      if (!st.is_object() || !st.contains("name") || !st["name"].is_string()) {
        ctx.Fail("expected {\"name\", \"tag\", \"clip\", \"speed\"}; skipped");
        continue;
      }
      State state;
      state.name = st["name"].get<std::string>();
      if (st.contains("tag") && st["tag"].is_string()) state.tag = st["tag"].get<std::string>();
      if (st.contains("speed") && st["speed"].is_number()) state.speed = st["speed"].get<float>();
      if (auto clip = st.find("clip"); clip != st.end() && !clip->is_null()) {
        FieldReadContext::Scope cs(ctx, "clip");
        // The cache can be null here, and then a named clip counts as not found. The state is kept
        // without a clip, so transitions naming it still resolve.
        ResourceCache* cache = ctx.Assets();
        if (!clip->is_string()) ctx.Fail("expected a clip path or null");
        else if (cache == nullptr ||
                 (state.clip = cache->LoadFile<AnimationClip>(clip->get<std::string>()).Shared()) == nullptr)
          ctx.Fail("clip \"" + clip->get<std::string>() + "\" not found; the state animates nothing");
      }
      c->states.push_back(std::move(state));
    }
  }
  if (auto d = json->find("defaultState"); d != json->end()) {
    FieldReadContext::Scope s(ctx, "defaultState");
    // On a missing or unknown name defaultState keeps its initial 0, the first state.
    const int index = d->is_string() ? c->FindState(d->get<std::string>()) : -1;
    if (index < 0) ctx.Fail("expected the name of a state; using the first");
    else c->defaultState = index;
  }
  if (const nlohmann::json* transitions = array("transitions")) {
    FieldReadContext::Scope s(ctx, "transitions");
    for (std::size_t i = 0; i < transitions->size(); ++i) {
      FieldReadContext::Scope item(ctx, i);
      const nlohmann::json& t = (*transitions)[i];
      if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() || !t["to"].is_string()) {
        ctx.Fail("expected {\"from\", \"to\", \"conditions\"}; skipped");
        continue;
      }
      Transition tr;
      const std::string from = t["from"].get<std::string>();
      // -1 means both "Any" and "not found" at this point, so the check below looks at the text of
      // `from` as well. "Any" is taken before the lookup and therefore never refers to a state of
      // that name.
      tr.from = from == "Any" ? -1 : c->FindState(from);
      tr.to = c->FindState(t["to"].get<std::string>());
      if ((from != "Any" && tr.from < 0) || tr.to < 0) {
        ctx.Fail("unknown state in \"from\" or \"to\"; skipped");
        continue;
      }
      if (t.contains("exitTime") && t["exitTime"].is_number()) tr.exitTime = t["exitTime"].get<float>();
      // A negative duration becomes 0, which Enter treats as a cut without a fade.
      if (t.contains("duration") && t["duration"].is_number()) tr.duration = std::max(0.0f, t["duration"].get<float>());
      // One bad condition drops the whole transition. Dropping just the condition would leave a
      // transition that fires more easily than its file says.
      bool ok = true;
      if (auto conds = t.find("conditions"); conds != t.end() && conds->is_array()) {
        FieldReadContext::Scope cs(ctx, "conditions");
        for (std::size_t k = 0; k < conds->size(); ++k) {
          FieldReadContext::Scope ci(ctx, k);
          const nlohmann::json& cj = (*conds)[k];
          Condition cond;
          cond.parameter = cj.is_object() && cj.contains("parameter") && cj["parameter"].is_string()
                               ? c->FindParameter(cj["parameter"].get<std::string>())
                               : -1;
          // This also stops entries that aren't objects before the calls to value() below, which
          // throw on anything but an object.
          if (cond.parameter < 0) {
            ctx.Fail("unknown parameter; transition skipped");
            ok = false;
            break;
          }
          const AnimatorParameterType type = c->parameters[std::size_t(cond.parameter)].type;
          // Without a mode, a trigger parameter is tested as a trigger and any other type as
          // "true", meaning not zero.
          std::string mode = cj.value("mode", std::string(type == AnimatorParameterType::Trigger ? "trigger" : "true"));
          if (mode == "true") cond.mode = Mode::True;
          else if (mode == "false") cond.mode = Mode::False;
          else if (mode == "equals") cond.mode = Mode::Equals;
          else if (mode == "notEqual") cond.mode = Mode::NotEqual;
          else if (mode == "greater") cond.mode = Mode::Greater;
          else if (mode == "less") cond.mode = Mode::Less;
          else if (mode == "trigger") cond.mode = Mode::Trigger;
          else {
            ctx.Fail("unknown mode \"" + mode + "\"; transition skipped");
            ok = false;
            break;
          }
          if (cj.contains("value") && cj["value"].is_number()) cond.value = cj["value"].get<float>();
          tr.conditions.push_back(cond);
        }
      }
      if (ok) c->transitions.push_back(std::move(tr));
    }
  }
  return c;
}

void Animator::Fields(FieldSink& f) {
  f.Add("controller", m_controllerAsset);
  f.Add("speed", m_speed);
}

// State indices and bindings belong to the old controller, so they are dropped together, and the
// next Advance enters the default state. m_values is kept, so values already set carry over by
// name to the new controller.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
  m_controller = std::move(controller);
  m_current = -1;
  m_previous = -1;
  m_bindings.clear();
  m_parametersReady = false;
}

// Merges the declared parameters into m_values once per controller. It is called from both Find
// and Advance, so values can be read or set before the first evaluation. A controller given to
// SetController comes before the asset field, which is used only while m_controller is null.
void Animator::EnsureParameters() {
  if (m_controller == nullptr && m_controllerAsset) m_controller = m_controllerAsset.Shared();
  if (m_parametersReady || m_controller == nullptr) return;
  m_parametersReady = true;
  for (const AnimatorController::Parameter& p : m_controller->parameters) {
    auto it = std::find_if(m_values.begin(), m_values.end(), [&](const Value& v) { return v.name == p.name; });
    if (it == m_values.end()) m_values.push_back({p.name, p.type, p.value, true});
    else it->known = true;   // set before the controller was known: the value set wins
  }
}

// With `create` true the result is never null, which the setters and getters rely on when they
// dereference it directly. The pointer refers into m_values and is good only until the next
// insertion. An existing entry is returned whatever its type, since all types share the float.
Animator::Value* Animator::Find(std::string_view name, AnimatorParameterType type, bool create) {
  EnsureParameters();
  for (Value& v : m_values)
    if (v.name == name) {
      if (!v.known && std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
        m_warned.emplace_back(name);
        Log::Warning("Animator on '" + Object().Name() + "': parameter \"" + std::string(name) +
                         "\" is not in the controller; stored, animates nothing",
                     &Object());
      }
      return &v;
    }
  if (!create) return nullptr;
  // Getters come through here too: asking for an undeclared name stores it with value 0.
  m_values.push_back({std::string(name), type, 0.0f, false});
  if (std::find(m_warned.begin(), m_warned.end(), name) == m_warned.end()) {
    m_warned.emplace_back(name);
    Log::Warning("Animator on '" + Object().Name() + "': parameter \"" + std::string(name) + "\" (" + TypeName(type) +
                     ") is not in the controller; stored, animates nothing",
                 &Object());
  }
  return &m_values.back();
}

void Animator::SetBool(std::string_view name, bool value) { Find(name, AnimatorParameterType::Bool, true)->value = value ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string_view name) {
  const Value* v = Find(name, AnimatorParameterType::Bool, true);
  return v->value != 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) { Find(name, AnimatorParameterType::Int, true)->value = float(value); }
// Rounds to the nearest whole number, so a stored 2.6 reads as 3.
int Animator::GetInteger(std::string_view name) { return int(std::lround(Find(name, AnimatorParameterType::Int, true)->value)); }
void Animator::SetFloat(std::string_view name, float value) { Find(name, AnimatorParameterType::Float, true)->value = value; }
float Animator::GetFloat(std::string_view name) { return Find(name, AnimatorParameterType::Float, true)->value; }
void Animator::SetTrigger(std::string_view name) { Find(name, AnimatorParameterType::Trigger, true)->value = 1.0f; }
void Animator::ResetTrigger(std::string_view name) { Find(name, AnimatorParameterType::Trigger, true)->value = 0.0f; }

std::string Animator::currentStateName() const {
  if (m_controller == nullptr || m_current < 0) return {};
  return m_controller->states[std::size_t(m_current)].name;
}

bool Animator::IsCurrentStateTag(int layer, std::string_view tag) const {
  if (layer != 0 || m_controller == nullptr || m_current < 0) return false;
  return m_controller->states[std::size_t(m_current)].tag == tag;
}

// Not wrapped for looping clips: 5 seconds into a 2-second clip gives 2.5, so the whole part
// counts finished passes. A state without a clip, or with one of zero length, stays at 0.
float Animator::currentNormalizedTime() const {
  if (m_controller == nullptr || m_current < 0) return 0.0f;
  const auto& clip = m_controller->states[std::size_t(m_current)].clip;
  const float len = clip != nullptr ? clip->length() : 0.0f;
  return len > 0.0f ? m_time / len : 0.0f;
}

// All conditions must hold, and the exit time as well if there is one; an empty list passes. It
// changes nothing, so a trigger tested here stays set unless Advance takes the transition.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  using Mode = AnimatorController::Mode;
  for (const AnimatorController::Condition& c : t.conditions) {
    const std::string& name = m_controller->parameters[std::size_t(c.parameter)].name;
    // Starts from the controller's default, then lets this Animator's stored value replace it.
    float value = m_controller->parameters[std::size_t(c.parameter)].value;
    for (const Value& v : m_values)
      if (v.name == name) value = v.value;
    bool ok = false;
    switch (c.mode) {
      case Mode::True: ok = value != 0.0f; break;
      case Mode::False: ok = value == 0.0f; break;
      // Both sides are rounded first, so 1.6 equals 2. Greater and Less compare the raw floats.
      case Mode::Equals: ok = std::lround(value) == std::lround(c.value); break;
      case Mode::NotEqual: ok = std::lround(value) != std::lround(c.value); break;
      case Mode::Greater: ok = value > c.value; break;
      case Mode::Less: ok = value < c.value; break;
      case Mode::Trigger: ok = value != 0.0f; break;
    }
    if (!ok) return false;
  }
  // With exitTime 0.9 and a 2-second clip this holds from 1.8 seconds on. As the time isn't
  // wrapped, it keeps holding through later loops.
  if (t.exitTime >= 0.0f && currentNormalizedTime() < t.exitTime) return false;
  return true;
}

// Bindings are made on first use and kept per state, at the same index as in the controller's
// states. Needs a controller and a valid state index; returns null for a state without a clip.
ClipBinding* Animator::BindingOf(int state) {
  const auto& clip = m_controller->states[std::size_t(state)].clip;
  if (clip == nullptr) return nullptr;
  if (m_bindings.size() < m_controller->states.size()) m_bindings.resize(m_controller->states.size());
  auto& b = m_bindings[std::size_t(state)];
  if (b == nullptr) b = std::make_unique<ClipBinding>(clip, Object());
  return b.get();
}

// Makes `state` current from time 0. Only one outgoing state is kept: a fade started during
// another replaces its outgoing state with the one that was current. With no fade, or no current
// state yet, any running fade ends at once.
void Animator::Enter(int state, float fade) {
  if (fade > 0.0f && m_current >= 0) {
    m_previous = m_current;
    m_previousTime = m_time;
    m_fade = fade;
    m_fadeElapsed = 0.0f;
  } else {
    m_previous = -1;
  }
  m_current = state;
  m_time = 0.0f;
}

// Maps the ever-growing state time to a position inside the clip. Loop: 5 seconds in a 2-second
// clip gives 1. Negative times, which a negative speed can produce, map to 0 in every mode.
float Animator::PlayTime(const AnimationClip& clip, float time) {
  const float len = clip.length();
  if (len <= 0.0f) return 0.0f;
  switch (clip.wrapMode()) {
    case ClipWrapMode::Loop: return std::fmod(std::max(0.0f, time), len);
    case ClipWrapMode::PingPong: {
      // One cycle is there and back, twice the length. For a 2-second clip, time 3 lies on the way
      // back and gives 4 - 3 = 1.
      const float t = std::fmod(std::max(0.0f, time), 2.0f * len);
      return t > len ? 2.0f * len - t : t;
    }
    // The remaining modes hold the end pose once the time passes the length.
    default: return std::clamp(time, 0.0f, len);
  }
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Advance(float dt) {
  EnsureParameters();
  // The check for an empty list also protects the clamp below, whose upper bound would otherwise
  // be -1.
  if (m_controller == nullptr || m_controller->states.empty()) return;
  if (m_current < 0) Enter(std::clamp(m_controller->defaultState, 0, int(m_controller->states.size()) - 1), 0.0f);

  // One transition per frame: any-state transitions first, then the current state's, in file order.
  const AnimatorController::Transition* taken = nullptr;
  // Pass 0 looks at any-state transitions only, pass 1 at those leaving the current state. The
  // first match ends the search, so order in the file is priority.
  for (int pass = 0; pass < 2 && taken == nullptr; ++pass)
    for (const AnimatorController::Transition& t : m_controller->transitions) {
      if (pass == 0 ? t.from != -1 : t.from != m_current) continue;
      if (pass == 0 && t.to == m_current) continue;   // an any-state transition does not restart its own target
      if (ConditionsHold(t)) {
        taken = &t;
        break;
      }
    }
  if (taken != nullptr) {
    // Only the triggers of the transition taken are used up; others stay set for a later frame.
    for (const AnimatorController::Condition& c : taken->conditions)
      if (c.mode == AnimatorController::Mode::Trigger)
        ResetTrigger(m_controller->parameters[std::size_t(c.parameter)].name);
    Enter(taken->to, taken->duration);
  }

  const float step = dt * m_speed;
  // The clock moves after the transition, so a newly entered state already gets this frame's step.
  m_time += step * m_controller->states[std::size_t(m_current)].speed;
  float previousWeight = 0.0f;
  if (m_previous >= 0) {
    m_previousTime += step * m_controller->states[std::size_t(m_previous)].speed;
    // The absolute value lets a fade finish when playing backwards. The fade follows the
    // Animator's speed but not the speeds of the states, and stands still at speed 0.
    m_fadeElapsed += std::fabs(step);
    // With a 0.25-second fade, 0.05 seconds in, the outgoing state weighs 1 - 0.05 / 0.25 = 0.8
    // and the current one 0.2. At 0 the outgoing state is dropped and the current one gets full
    // weight.
    previousWeight = m_fade > 0.0f ? std::max(0.0f, 1.0f - m_fadeElapsed / m_fade) : 0.0f;
    if (previousWeight <= 0.0f) m_previous = -1;
  }
  // Begin comes before the clips are added and Apply after them. States without a clip add
  // nothing.
  m_mixer.Begin();
  if (m_previous >= 0)
    if (ClipBinding* b = BindingOf(m_previous)) m_mixer.Add(*b, PlayTime(*b->Clip(), m_previousTime), previousWeight);
  if (ClipBinding* b = BindingOf(m_current)) m_mixer.Add(*b, PlayTime(*b->Clip(), m_time), 1.0f - previousWeight);
  m_mixer.Apply();
}

}  // namespace engine
