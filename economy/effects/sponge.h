#pragma once

#include "engine/core/routine/routine.h"
#include "engine/core/scene/component.h"

namespace engine {
class FieldSink;
class Transform;
}  // namespace engine

namespace game {

/// A sponge or super sponge used on the hero: for 15 game seconds coins inside its reach are drawn to
/// him (made kinematic, so they float in rather than fall); it never collects them itself. The component
/// stays on its object between uses.
class Sponge final : public engine::Component {
public:
  static constexpr float DURATION = 15.0f;
  static constexpr float WARNING = 3.0f;
  static constexpr float RADIUS = 3.0f;
  static constexpr float SUPER_RADIUS = 6.0f;

  /// Uses the sponge on or below `parent`, or a new "Sponge" child at its origin; nothing without a parent.
  static void AttachSponge(engine::Transform* parent, bool superStyle);

  void Fields(engine::FieldSink&) {}
  void Init(bool superStyle);
  void FixedUpdate() override;

  bool superStyle() const { return m_superStyle; }
  float radius() const { return m_radius; }
  bool active() const { return m_active; }
  bool warning() const { return m_warning; }

private:
  engine::Routine Run(float end);
  void ShowEffect(bool active, bool warn) const;

  bool m_active = false;
  bool m_superStyle = false;
  float m_radius = RADIUS;
  bool m_warning = false;
};

}  // namespace game
