/*
 * Connects clip curves to the live values they animate and writes blended samples into them.
 * ClipBinding resolves each curve's path, component and property once, into a PropertyTarget.
 * PoseMixer then works in a fixed order: Begin, one Add per playing clip, Apply. Add gathers
 * weighted samples in one slot per target, and Apply divides by the gathered weight and calls
 * PropertyTarget::Write.
 */
#include "engine/render/clip_binding.h"

#include <cmath>

#include "engine/core/log/log.h"
#include "engine/core/math/color.h"
#include "engine/core/math/vec2.h"
#include "engine/core/math/vec3.h"
#include "engine/core/math/vec4.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"

namespace engine {
namespace {

/// Finds one field of a component by its reflected name.
class FieldFinder final : public FieldSink {
public:
  explicit FieldFinder(std::string_view name) : m_name(name) {}
  void Field(std::string_view name, void* value, const FieldKind& kind) override {
    // The first field of that name wins. The address of the kind is kept and later copied into the
    // target, so kind objects must outlive the bindings.
    if (name == m_name && m_value == nullptr) {
      m_value = value;
      m_kind = &kind;
    }
  }
  void* m_value = nullptr;
  const FieldKind* m_kind = nullptr;

private:
  std::string_view m_name;
};

int PartIndex(std::string_view suffix) {
  if (suffix == "x" || suffix == "r") return 0;
  if (suffix == "y" || suffix == "g") return 1;
  if (suffix == "z" || suffix == "b") return 2;
  if (suffix == "w" || suffix == "a") return 3;
  // -2 means an unknown suffix, because -1 already stands for a property written whole.
  return -2;
}

// The number of floats a field takes from a curve; 0 marks a type that cannot be animated.
int Channels(const FieldKind& k) {
  if (k.Is<float>() || k.Is<std::int32_t>() || k.Is<bool>()) return 1;
  if (k.Is<Vec2>()) return 2;
  if (k.Is<Vec3>()) return 3;
  if (k.Is<Vec4>() || k.Is<Color>()) return 4;
  return 0;
}

// Callers index the result like an array, so these types must keep their members as consecutive
// floats in x, y, z, w or r, g, b, a order. Scalars give null and are handled separately in Write.
float* Components(void* field, const FieldKind& k) {
  if (k.Is<Vec2>()) return &static_cast<Vec2*>(field)->x;
  if (k.Is<Vec3>()) return &static_cast<Vec3*>(field)->x;
  if (k.Is<Vec4>()) return &static_cast<Vec4*>(field)->x;
  if (k.Is<Color>()) return &static_cast<Color*>(field)->r;
  return nullptr;
}

}  // namespace

void PropertyTarget::Write(const float* v, std::size_t n) const {
  if (n == 0) return;
  SceneObject* o = object.Get();
  if (o == nullptr) return;
  if (kind == Kind::Active) {
    const bool active = v[0] > 0.5f;
    // SetActive is called on a change only, not on every frame of a constant curve.
    if (o->ActiveSelf() != active) o->SetActive(active);
    return;
  }
  if (kind != Kind::Field) {
    Transform& t = o->GetTransform();
    // Starts from the current value so that a single part leaves the others alone: writing 7 to y
    // of (1, 2, 3) gives (1, 7, 3).
    Vec3 value = kind == Kind::LocalPosition ? t.LocalPosition()
                 : kind == Kind::LocalScale  ? t.LocalScale()
                                             : t.LocalEulerAngles();
    if (part >= 0) value[part] = v[0];
    else for (std::size_t i = 0; i < 3 && i < n; ++i) value[int(i)] = v[i];
    if (kind == Kind::LocalPosition) t.SetLocalPosition(value);
    else if (kind == Kind::LocalScale) t.SetLocalScale(value);
    else t.SetLocalEulerAngles(value);
    return;
  }
  // field is a raw address inside the component, so the reference must be checked before it is
  // used.
  if (component.Get() == nullptr || field == nullptr) return;
  const FieldKind& k = *fieldKind;
  // Values go straight into the field's memory and no setter runs. Ints round to nearest, so 2.6
  // becomes 3; bools are true above 0.5.
  if (k.Is<float>()) *static_cast<float*>(field) = v[0];
  else if (k.Is<std::int32_t>()) *static_cast<std::int32_t*>(field) = std::int32_t(std::lround(v[0]));
  else if (k.Is<bool>()) *static_cast<bool*>(field) = v[0] > 0.5f;
  else if (float* c = Components(field, k)) {
    if (part >= 0) c[part] = v[0];
    else for (int i = 0; i < Channels(k) && std::size_t(i) < n; ++i) c[i] = v[i];
  }
}

// A curve that cannot be resolved is logged and skipped, and the rest still bind. m_bound can thus
// be shorter than the curve list, which is why each entry stores its curve index.
ClipBinding::ClipBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root) : m_clip(std::move(clip)) {
  const TypeRegistry* registry = TypeRegistry::Current();
  const std::vector<ClipCurve>& curves = m_clip->curves();
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const ClipCurve& c = curves[i];
    auto warn = [&](const std::string& why) {
      Log::Warning(m_clip->Label() + ": curves[" + std::to_string(i) + "]: " + why + " on '" + root.Name() +
                       "'; curve skipped",
                   &root);
    };
    SceneObject* target = c.path.empty() ? &root : root.FindChild(c.path);
    if (target == nullptr) {
      warn("no child at path \"" + c.path + "\"");
      continue;
    }
    std::string_view property = c.property;
    int part = -1;
    // The last dot separates the part: "color.a" becomes field "color" and part 3. Without a dot,
    // part stays -1 and the whole value is written.
    if (const auto dot = property.rfind('.'); dot != std::string_view::npos) {
      part = PartIndex(property.substr(dot + 1));
      if (part == -2) {
        warn("unknown part in \"" + c.property + "\"");
        continue;
      }
      property = property.substr(0, dot);
    }
    PropertyTarget t;
    t.object = Ref<SceneObject>(target);
    t.part = part;
    if (c.component == "Transform") {
      if (property == "localPosition") t.kind = PropertyTarget::Kind::LocalPosition;
      else if (property == "localEulerAngles") t.kind = PropertyTarget::Kind::LocalEuler;
      else if (property == "localScale") t.kind = PropertyTarget::Kind::LocalScale;
      else {
        warn("Transform has no animated property \"" + c.property + "\"");
        continue;
      }
      // The suffixes w and a give part 3, which would index past the end of a Vec3.
      if (part > 2) {
        warn("Transform properties have parts x, y and z only");
        continue;
      }
    } else if (c.component == "SceneObject") {
      if (property != "active") {
        warn("SceneObject has no animated property \"" + c.property + "\"");
        continue;
      }
      t.kind = PropertyTarget::Kind::Active;
    } else {
      const ComponentType* type = registry != nullptr ? registry->FindComponent(c.component) : nullptr;
      Component* component = nullptr;
      if (type != nullptr) {
        // typeid matches the exact type, so a derived component is not found under its base's
        // name. The first match on the object is used.
        for (std::size_t k = 0; k < target->ComponentCount() && component == nullptr; ++k)
          if (typeid(target->ComponentAt(k)) == *type->type) component = &target->ComponentAt(k);
      }
      // A component is found only through a non-null type, so type can be dereferenced once the
      // first test has passed.
      if (component == nullptr || type->fields == nullptr) {
        warn("no component \"" + c.component + "\"");
        continue;
      }
      FieldFinder finder(property);
      type->fields(*component, finder);
      const int channels = finder.m_kind != nullptr ? Channels(*finder.m_kind) : 0;
      // Rejects a part the field lacks, such as z (2) on a Vec2 with 2 channels; -1 passes for any
      // animatable field.
      if (finder.m_value == nullptr || channels == 0 || part >= channels) {
        warn(c.component + " has no animatable field \"" + c.property + "\"");
        continue;
      }
      t.kind = PropertyTarget::Kind::Field;
      t.component = Ref<Component>(component);
      t.field = finder.m_value;
      t.fieldKind = finder.m_kind;
    }
    m_bound.push_back({i, std::move(t)});
  }
}

// Resets the count but keeps the slots, so their buffers are reused from frame to frame.
void PoseMixer::Begin() { m_used = 0; }

void PoseMixer::Add(const ClipBinding& binding, float time, float weight) {
  if (!(weight > 0.0f)) return;
  const std::vector<ClipCurve>& curves = binding.Clip()->curves();
  for (const ClipBinding::Bound& b : binding.Bindings()) {
    curves[b.curve].Sample(time, m_sample);
    if (m_sample.empty()) continue;
    Slot* slot = nullptr;
    // Clips that animate the same target share a slot, and that is where blending happens.
    for (std::size_t i = 0; i < m_used; ++i)
      if (m_slots[i].target.SameAs(b.target)) slot = &m_slots[i];
    if (slot == nullptr) {
      if (m_used == m_slots.size()) m_slots.emplace_back();
      slot = &m_slots[m_used++];
      slot->target = b.target;
      // A reused slot still holds an earlier pose's sums, so both sum and weight must be cleared.
      slot->sum.assign(m_sample.size(), 0.0f);
      slot->weight = 0.0f;
    }
    if (slot->sum.size() < m_sample.size()) slot->sum.resize(m_sample.size(), 0.0f);
    for (std::size_t i = 0; i < m_sample.size(); ++i) slot->sum[i] += m_sample[i] * weight;
    slot->weight += weight;
  }
}

// Divides by each slot's own weight, so a property animated by one clip gets that clip's full
// value. Samples 10 at 0.25 and 20 at 0.75 give 17.5; 20 at 0.75 alone gives 20. The sums are
// divided in place, so each Apply needs a fresh Begin.
void PoseMixer::Apply() {
  for (std::size_t i = 0; i < m_used; ++i) {
    Slot& s = m_slots[i];
    if (!(s.weight > 0.0f)) continue;
    // Step values (active flags, ints, bools) take the heaviest clip's value through rounding of the mean.
    for (float& v : s.sum) v /= s.weight;
    s.target.Write(s.sum.data(), s.sum.size());
  }
}

}  // namespace engine
