#pragma once

#include <memory>
#include <vector>

#include "engine/core/reflect/field_kind.h"
#include "engine/core/scene/ref.h"
#include "engine/render/animation_clip.h"

namespace engine {

class Component;
class SceneObject;

/// Where one curve writes: a reflected field (or a part of it) of a component, a part of a transform, or
/// an object's active flag. Holds Refs, so a target destroyed meanwhile is skipped.
struct PropertyTarget {
  enum class Kind { Field, LocalPosition, LocalEuler, LocalScale, Active };
  Kind kind = Kind::Field;
  Ref<SceneObject> object;
  Ref<Component> component;
  void* field = nullptr;
  const FieldKind* fieldKind = nullptr;
  int part = -1;   // -1: the whole value

  bool SameAs(const PropertyTarget& o) const {
    return kind == o.kind && object == o.object && component == o.component && field == o.field && part == o.part;
  }
  /// Writes `values` (one per channel) if the target still exists.
  void Write(const float* values, std::size_t count) const;
};

/// A clip resolved against one animated object: each curve that resolves, with its target. Curves that
/// do not resolve are warned about once (naming the clip file and curve index) when the binding is made.
class ClipBinding {
public:
  ClipBinding(std::shared_ptr<const AnimationClip> clip, SceneObject& root);

  const std::shared_ptr<const AnimationClip>& Clip() const { return m_clip; }
  struct Bound {
    std::size_t curve;
    PropertyTarget target;
  };
  const std::vector<Bound>& Bindings() const { return m_bound; }

private:
  std::shared_ptr<const AnimationClip> m_clip;
  std::vector<Bound> m_bound;
};

/// Adds up the weighted values of every playing clip for each target and writes them once per frame.
class PoseMixer {
public:
  void Begin();
  /// Adds clip `binding` sampled at `time` with `weight`.
  void Add(const ClipBinding& binding, float time, float weight);
  /// Writes every target's weighted mean.
  void Apply();

private:
  struct Slot {
    PropertyTarget target;
    std::vector<float> sum;
    float weight = 0.0f;
  };
  std::vector<Slot> m_slots;
  std::size_t m_used = 0;
  std::vector<float> m_sample;
};

}  // namespace engine
