#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class BoxCollider;
class Collider;
class FieldSink;
}  // namespace engine

namespace game {

class OvAnim;

/// A self-contained vent: its own trigger box, fitted each frame up to the first terrain above it,
/// floats the first two forms (gravity cancelled under "vertSV") while its steam is on, easing the
/// first form up to 5 units per second and the second to a standstill. Steam switches on after the
/// delay and then follows its on and off times on the game clock.
class SteamVent : public Doodad {
public:
  static constexpr const char* _gravityModifierKey = "vertSV";

  void Fields(engine::FieldSink& f);
  std::optional<DoodadParameterTypes> doodadParameterTypes() override;
  /// Takes its box collider; without one it warns and removes itself.
  void Awake() override;
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void DoUpdate() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  /// The hero's gravity goes back to normal with the vent: a room switched off (or rebuilt after a
  /// death) with him in the steam must not leave him floating.
  void OnDisable() override;
  void OnDestroy() override;

  /// A ray up as long as the room is tall; the box fills it to half a unit short of what it meets.
  void ResizeTriggerArea();
  void HandleQuibEnteredTrigger();
  void HandleQuibExitedTrigger();

  bool steamIsOn() const { return m_steamIsOn; }
  bool quibDetected() const { return m_quibDetected; }
  engine::BoxCollider* triggerArea() const { return m_triggerArea.Get(); }

  engine::Ref<OvAnim> m_steamEffect;

private:
  void SetSteamOn(bool on);
  void ApplyModifier();
  static void ResetModifier();

  engine::Ref<engine::BoxCollider> m_triggerArea;
  bool m_steamIsOn = false;
  float m_timeToToggle = 0.0f;
  float m_onTime = 0.0f;
  float m_offTime = 0.0f;
  bool m_quibDetected = false;
};

}  // namespace game
