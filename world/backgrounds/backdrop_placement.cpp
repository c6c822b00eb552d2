/*
 * Computes where a room's backdrop stands and switches it on or off with a log line, keeping no
 * state between calls.
 */
#include "world/backgrounds/backdrop_placement.h"

#include <cstdio>

#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "world/rooms/pixel_room.h"

namespace game::backdrop {

namespace {
constexpr float HEIGHT_ABOVE_FLOOR = 19.0f;
}

std::string NameFor(const std::string& zoneName) { return zoneName + "Background"; }

engine::Vec3 PlaceFor(const PixelRoom& room, float z) {
  const engine::Bounds area = room.bounds();
  // For a room spanning x -10 .. 10 and y -5 .. 5 this gives (0, 14, z).
  return {area.center.x, area.Min().y + HEIGHT_ABOVE_FLOOR, z};
}

void LogShown(const std::string& name, engine::Vec3 at) {
  char where[96];
  std::snprintf(where, sizeof where, " at (%.2f, %.2f, %.2f)", double(at.x), double(at.y), double(at.z));
  engine::Log::Info("Backdrop shown: " + name + where);
}

void LogHidden(const std::string& name) { engine::Log::Info("Backdrop hidden: " + name); }

// `at` is only logged: the caller must already have moved the backdrop there.
void ShowOrHide(engine::SceneObject* backdrop, const PixelRoom& room, engine::Vec3 at) {
  if (backdrop == nullptr) return;
  if (room.m_disableDefaultBackground) {
    backdrop->SetActive(false);
    LogHidden(backdrop->Name());
  } else {
    backdrop->SetActive(true);
    LogShown(backdrop->Name(), at);
  }
}

}  // namespace game::backdrop
