/*
 * Moves the object in local space a step per frame and, on arrival, either exchanges the two ends
 * or restarts from the first.
 */
#include "world/scene/translate_object.h"

#include <utility>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"

namespace game {

namespace {
constexpr float ARRIVED = 0.00001f;
}

void TranslateObject::Fields(engine::FieldSink& f) {
  f.Add("localEndPosition", localEndPosition);
  f.Add("speed", speed);
  f.Add("pingPong", pingPong);
}

void TranslateObject::Awake() { m_localStartPosition = GetTransform().LocalPosition(); }

void TranslateObject::Update() {
  engine::Transform& t = GetTransform();
  // At speed 2, a frame of 0.5 s moves it at most 1 unit; MoveTowards stops at the target instead
  // of overshooting.
  const engine::Vec3 at = engine::MoveTowards(t.LocalPosition(), localEndPosition, speed * engine::Time::deltaTime());
  t.SetLocalPosition(at);
  if (engine::Distance(at, localEndPosition) >= ARRIVED) return;
  if (pingPong) {
    // The public end field itself changes, so the next Update heads for the old start.
    std::swap(m_localStartPosition, localEndPosition);
  } else {
    t.SetLocalPosition(m_localStartPosition);
  }
}

}  // namespace game
