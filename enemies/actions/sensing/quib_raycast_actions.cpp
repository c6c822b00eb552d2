/*
 * Looks for the hero or for terrain each frame and turns the result into events. The ray actions
 * resolve a direction and a length, cast one ray or a fan of them, and hand the hit or miss to
 * Answer. The fan is shared: each height action passes its own CastRay as a callback, so an
 * override of CastRay takes effect for every ray of the fan. The radius action casts nothing and
 * compares positions instead. No result is kept between frames, so an event can be sent again on
 * each frame the state stays active.
 */
#include "enemies/actions/sensing/quib_raycast_actions.h"

#include <functional>

#include "core/base/layers/quib_layers.h"
#include "core/contracts/i_quib.h"
#include "engine/core/log/log.h"
#include "engine/core/math/color.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/physics/physics.h"
#include "engine/render/debug_draw.h"

namespace game {
namespace {

// Takes an int because both direction enums are cast to it; they agree on 0 to 3, and that
// numbering must stay in step with the cases here.
engine::Vec3 DirectionOf(int direction, bool ownAxes, const engine::Transform& owner) {
  const engine::Vec3 up = ownAxes ? owner.Up() : engine::Vec3::Up();
  const engine::Vec3 right = ownAxes ? owner.Right() : engine::Vec3::Right();
  switch (direction) {
    case 0: return up;
    case 1: return -up;
    case 2: return -right;
    case 3: return right;
    // Any other value, such as 4 for `none`, gives a zero vector, which is no usable ray
    // direction.
    default: return {};
  }
}

float LengthOf(bool infinite, const engine::fsm::FsmFloat& distance) {
  return infinite ? engine::UNLIMITED_DISTANCE : distance.Get();
}

void Answer(engine::fsm::Action& action, bool hit, const engine::fsm::FsmEvent& success,
            const engine::fsm::FsmEvent& fail) {
  // A miss without a fail event sends nothing, so the state simply looks again next frame.
  if (hit) {
    action.SendEvent(success);
  } else if (!fail.IsNone()) {
    action.SendEvent(fail);
  }
}

using Cast = std::function<bool(engine::Vec3)>;

/// The fan over `height` from `origin`: one ray without a height; else n rays from origin y − height/2
/// stepping up by height/(n − 1), or height/n with `stepByCount`, lowest first, ending at the first hit.
/// No ray at all for n ≤ 0. One ray is cast at the bottom without working out a step, which for
/// height/(n − 1) would divide by zero and put a NaN into the ray.
bool Fan(engine::Vec3 origin, float height, int n, bool stepByCount, const Cast& cast) {
  // Tested before the count, so a height of 0 casts its single ray even when n is 0 or negative.
  if (height == 0.0f) return cast(origin);
  if (n <= 0) return false;
  // The fan is centred on the origin: y = 5 and height 2 give a bottom of 4.
  const float bottom = origin.y - height * 0.5f;
  if (n == 1) return cast({origin.x, bottom, origin.z});
  // With height 2, n = 3 and bottom 4, the step is 2/2 = 1 and the rays start at y = 4, 5 and 6.
  // With `stepByCount` it is 2/3, giving about 4, 4.67 and 5.33, so the top of the height is not
  // reached.
  const float step = height / float(stepByCount ? n : n - 1);
  for (int i = 0; i < n; ++i) {
    // Each start is computed from the bottom instead of adding up steps, so rounding errors do not
    // build up over many rays.
    if (cast({origin.x, bottom + step * float(i), origin.z})) return true;
  }
  return false;
}

}  // namespace

// --- QuibRaycastWithHeightAction ---

void QuibRaycastWithHeightAction::Fields(engine::FieldSink& f) {
  f.Add("distance", distance);
  f.Add("direction", direction);
  f.Add("useTransformOrientation", useTransformOrientation);
  f.Add("isDistanceInfinite", isDistanceInfinite);
  f.Add("height", height);
  f.Add("rayCount", rayCount);
  f.Add("raycastOrigin", raycastOrigin);
  f.Add("successEvent", successEvent);
  f.Add("failEvent", failEvent);
}

// IsRaycastSuccessful is virtual, so a derived class can change the test and keep this handling of
// events.
void QuibRaycastWithHeightAction::OnUpdate() { Answer(*this, IsRaycastSuccessful(), successEvent, failEvent); }

bool QuibRaycastWithHeightAction::IsRaycastSuccessful() {
  const engine::Transform& owner = Owner().GetTransform();
  const engine::Vec3 along = DirectionOf(int(direction), useTransformOrientation, owner);
  const float length = LengthOf(isDistanceInfinite, distance);
  // The origin object only moves where the rays start; their direction still follows the owner's
  // axes.
  const engine::SceneObject* from = raycastOrigin.Get().object.Get();
  const engine::Vec3 origin = from != nullptr ? from->GetTransform().Position() : owner.Position();
  return Fan(origin, height.Get(), rayCount.Get(), false,
             [&](engine::Vec3 o) { return CastRay(o, along, length, QUIB_HIT_BOX_MASK); });
}

bool QuibRaycastWithHeightAction::CastRay(engine::Vec3 origin, engine::Vec3 along, float length, std::uint32_t mask) {
  const bool hit = engine::Physics::Raycast(origin, along, length, mask);
  if (engine::DebugDraw::Enabled()) {
    // An unlimited ray is drawn a screen's width or two long.
    const float drawn = length < 100.0f ? length : 100.0f;
    // Drawn after the cast so the colour can show the result: green for a hit, red for a miss. The
    // shortened length affects only the line, not the cast.
    engine::DebugDraw::Line(origin, origin + along * drawn, hit ? engine::Color::Green() : engine::Color::Red());
  }
  return hit;
}

// --- QuibRaycastAction ---

void QuibRaycastAction::Fields(engine::FieldSink& f) {
  f.Add("distance", distance);
  f.Add("direction", direction);
  f.Add("useTransformOrientation", useTransformOrientation);
  f.Add("isDistanceInfinite", isDistanceInfinite);
  f.Add("successEvent", successEvent);
  f.Add("failEvent", failEvent);
}

void QuibRaycastAction::OnUpdate() {
  const engine::Transform& owner = Owner().GetTransform();
  const bool hit = engine::Physics::Raycast(owner.Position(), DirectionOf(int(direction), useTransformOrientation, owner),
                                            LengthOf(isDistanceInfinite, distance), QUIB_HIT_BOX_MASK);
  Answer(*this, hit, successEvent, failEvent);
}

// --- TerrainAndCollideDoodadRaycastWithHeightAction ---

void TerrainAndCollideDoodadRaycastWithHeightAction::Fields(engine::FieldSink& f) {
  f.Add("distance", distance);
  f.Add("direction", direction);
  f.Add("useTransformOrientation", useTransformOrientation);
  f.Add("isDistanceInfinite", isDistanceInfinite);
  f.Add("height", height);
  f.Add("rayCount", rayCount);
  f.Add("successEvent", successEvent);
  f.Add("failEvent", failEvent);
}

void TerrainAndCollideDoodadRaycastWithHeightAction::OnUpdate() {
  const engine::Transform& owner = Owner().GetTransform();
  const engine::Vec3 along = DirectionOf(int(direction), useTransformOrientation, owner);
  const float length = LengthOf(isDistanceInfinite, distance);
  // Passing true selects the height / n step, so the same height and ray count give a tighter fan
  // here than in the hero test.
  const bool hit = Fan(owner.Position(), height.Get(), rayCount.Get(), true,
                       [&](engine::Vec3 o) { return CastRay(o, along, length, QuibLayers::TERRAIN_MASK); });
  Answer(*this, hit, successEvent, failEvent);
}

bool TerrainAndCollideDoodadRaycastWithHeightAction::CastRay(engine::Vec3 origin, engine::Vec3 along, float length,
                                                             std::uint32_t mask) {
  return engine::Physics::Raycast(origin, along, length, mask);
}

// --- NpcQuibRadiusCastAction ---

void NpcQuibRadiusCastAction::Fields(engine::FieldSink& f) {
  f.Add("radius", radius);
  f.Add("direction", direction);
  f.Add("useTransformOrientation", useTransformOrientation);
  f.Add("successEvent", successEvent);
  f.Add("failEvent", failEvent);
}

void NpcQuibRadiusCastAction::OnUpdate() {
  IQuib* hero = IQuib::instance();
  if (hero == nullptr) {
    // Neither event is sent without a hero, not even the fail event, and the action stays active,
    // so the warning repeats each frame until one exists.
    engine::Log::Warning("Cannot find quib.", &Owner());
    return;
  }
  const engine::Transform& owner = Owner().GetTransform();
  // Points from the hero to the owner, which is why the side test below accepts a dot product of
  // zero or less.
  const engine::Vec3 fromHero = owner.Position() - hero->quibTransform().Position();
  // With the owner at x = 0 and the hero at x = 3, fromHero is (-3, 0, 0). World right gives -3
  // and passes, while left gives 3 and fails. A hero exactly level with the dividing line gives 0
  // and passes for both. `none` is tested first, so DirectionOf is not asked for a direction it
  // lacks.
  const bool onSide = direction == RadiusCastDirection::none ||
                      engine::Dot(DirectionOf(int(direction), useTransformOrientation, owner), fromHero) <= 0.0f;
  // The edge of the radius counts as inside: a hero offset by (3, 4, 0) is at length 5 and passes
  // a radius of 5.
  if (fromHero.Length() <= radius.Get() && onSide) {
    if (successEvent.IsNone()) {
      Finish();
    } else {
      SendEvent(successEvent);
    }
  } else if (!failEvent.IsNone()) {
    SendEvent(failEvent);
  }
}

}  // namespace game
