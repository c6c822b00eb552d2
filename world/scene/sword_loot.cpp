/*
 * Eases the object's height from where it stood at Start and destroys the object once the time is
 * up.
 */
#include "world/scene/sword_loot.h"

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/utils/interpolate.h"

namespace game {

void SwordLoot::Fields(engine::FieldSink& f) {
  f.Add("flavorString", flavorString);
  f.Add("floatHeight", floatHeight);
  f.Add("floatTime", floatTime);
}

void SwordLoot::Start() { m_startPosition = GetTransform().Position(); }

void SwordLoot::Update() {
  m_elapsedTime += engine::Time::deltaTime();
  engine::Vec3 at = GetTransform().Position();
  // Worked out from the start height and the total elapsed time, not added to the last height; x
  // and z stay as they are.
  at.y = Interpolate::EaseInOutExpo(m_startPosition.y, floatHeight, m_elapsedTime, floatTime);
  GetTransform().SetPosition(at);
  if (m_elapsedTime >= floatTime) engine::Destroy(Object());
}

}  // namespace game
