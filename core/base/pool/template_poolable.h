#pragma once

#include <cstdint>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

/// Root class of everything the template pool can hand out (level objects, effect animations, loot).
/// `templateType` is the template the pool made this instance from; null for an object placed by hand.
/// Subclasses override Activate and Deactivate to reset themselves and call the base.
class TemplatePoolable : public engine::Component {
public:
  void Fields(engine::FieldSink&) {}

  TemplatePoolable* templateType() const { return m_templateType.Get(); }
  void SetTemplateType(TemplatePoolable* value) { m_templateType = engine::Ref<TemplatePoolable>(value); }

  /// Taken back into the pool: by default deactivates the object.
  virtual void Deactivate();
  /// Handed out again: by default activates the object.
  virtual void Activate();

  bool canBeReturnedToPool() const { return templateType() != nullptr; }
  bool inPool() const;
  void AssignTemplateOriginal(TemplatePoolable* value) { SetTemplateType(value); }

  /// Bumped by every Get: a timed return made for an earlier user sees a different value and does nothing.
  std::uint64_t poolGeneration() const { return m_poolGeneration; }
  void NextPoolGeneration() { ++m_poolGeneration; }

private:
  engine::Ref<TemplatePoolable> m_templateType;
  std::uint64_t m_poolGeneration = 0;
};

}  // namespace game
