/*
 * Fans one play or stop request out to three lists in a fixed order: legacy clip animations,
 * facade animations, then particle systems. Entries whose reference is null are skipped, so an
 * empty slot does not stop the rest. The component keeps no state between calls.
 */
#include "presentation/anim/multi_animation.h"

#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/clip_animation.h"
#include "engine/render/particle_system.h"
#include "presentation/anim/ov_anim.h"

namespace game {

void MultiAnimation::Fields(engine::FieldSink& f) {
  f.Add("engineAnimations", engineAnimations);
  f.Add("packedSpriteAnimations", packedSpriteAnimations);
  f.Add("particleSystems", particleSystems);
}

void MultiAnimation::Play(std::string_view animationName) {
  // HasClip filters this list only; an unknown name does reach the facade animations, where the
  // back-end decides what happens.
  for (const auto& ref : engineAnimations)
    if (engine::ClipAnimation* a = ref.Get(); a != nullptr && a->HasClip(animationName)) a->Play(animationName);
  for (const auto& ref : packedSpriteAnimations)
    if (OvAnim* a = ref.Get()) a->Play(animationName);
  for (const auto& ref : particleSystems)
    if (engine::ParticleSystem* p = ref.Get()) p->Play();
}

void MultiAnimation::Play() {
  // No clip name is involved here, so no HasClip check is needed and no live entry is left out.
  for (const auto& ref : engineAnimations)
    if (engine::ClipAnimation* a = ref.Get()) a->Play();
  for (const auto& ref : packedSpriteAnimations)
    if (OvAnim* a = ref.Get()) a->Play();
  for (const auto& ref : particleSystems)
    if (engine::ParticleSystem* p = ref.Get()) p->Play();
}

void MultiAnimation::Stop() {
  engine::Log::Info("[" + engine::FormatFloat(engine::Time::time()) + "] Stopping " + Name());
  for (const auto& ref : engineAnimations)
    if (engine::ClipAnimation* a = ref.Get()) a->Stop();
  for (const auto& ref : packedSpriteAnimations)
    if (OvAnim* a = ref.Get()) a->Stop();
  for (const auto& ref : particleSystems)
    if (engine::ParticleSystem* p = ref.Get()) p->Stop();
}

}  // namespace game
