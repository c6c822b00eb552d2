/*
 * Turns a placement's jump settings into the numbers a hop needs. Initialisation lets placement
 * parameters overwrite the fields and records the standing height; a free function turns height
 * and distance into a take-off velocity.
 */
#include "enemies/jumpers/jumping_npc.h"

#include <typeindex>

#include "core/base/kinematics/kinematics.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"

namespace game {

engine::Vec2 JumpTakeOffVelocity(float height, float horizontalDistance) {
  const float v = Kinematics::GetInitialVerticalVelocity(height, 1.0f);
  const float g = engine::Physics::Gravity().y;
  // Without a launch speed there is no flight time to spread the distance over.
  if (v <= 0.0f || g >= 0.0f) return {0, 0};
  // The whole hop lasts -2v/g seconds, so this is distance over that time. With v = 10, g = -20
  // and distance 3, v/g is -0.5 and x comes to 3: one second of flight covers 3 units.
  return {horizontalDistance * -0.5f / (v / g), v};
}

void JumpingNpc::Fields(engine::FieldSink& f) {
  Npc::Fields(f);
  f.Add("jumpHeight", jumpHeight);
  f.Add("jumpDelay", jumpDelay);
  f.Add("jumpInterval", jumpInterval);
  f.Add("horizontalJumpDistance", horizontalJumpDistance);
}

std::optional<DoodadParameterTypes> JumpingNpc::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(
      DoodadParameters::CombineTypes(
          DoodadParameters::CombineTypes(
              DoodadParameters::CombineTypes(Npc::doodadParameterTypes(), std::type_index(typeid(JumpHeightParameter))),
              std::type_index(typeid(DelayParameter))),
          std::type_index(typeid(IntervalParameter))),
      std::type_index(typeid(HorizontalDistanceParameter)));
}

void JumpingNpc::OnInit(const std::vector<DoodadParameters*>* parameters) {
  Npc::OnInit(parameters);
  // A parameter the placement lacks leaves its field as it stands.
  if (const auto* p = GetParameter<JumpHeightParameter>()) jumpHeight = p->jumpHeight();
  if (const auto* p = GetParameter<DelayParameter>()) jumpDelay = p->delayTime();
  if (const auto* p = GetParameter<IntervalParameter>()) jumpInterval = p->interval();
  if (const auto* p = GetParameter<HorizontalDistanceParameter>()) horizontalJumpDistance = p->distance();
  // Read at each initialisation, so a fireball placed elsewhere falls back to its new height.
  originalY = GetTransform().Position().y;
}

}  // namespace game
