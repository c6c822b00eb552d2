/*
 * Replaces one material in a bone rig's slots, either once at Start with the authored pair or on
 * demand through the static call. The swap runs in two passes: the rig first exchanges direct uses
 * of the material, then the slots are checked for private copies of it. Both passes add to the
 * count that is returned.
 */
#include "world/scene/swap_animation_material.h"

#include <string>

#include "engine/bone/bone_rig.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/render_field_kinds.h"
#include "presentation/anim/ov_bone_anim.h"

namespace game {
namespace {

std::string Text(const engine::bone::BoneRig* rig) { return rig != nullptr ? rig->Object().Name() : "null"; }
std::string Text(const engine::MaterialRef& material) { return material ? material->name() : "null"; }

}  // namespace

void SwapAnimationMaterial::Fields(engine::FieldSink& f) {
  f.Add("m_fromMaterial", m_fromMaterial);
  f.Add("m_toMaterial", m_toMaterial);
}

void SwapAnimationMaterial::Start() {
  auto* rig = Object().GetComponentInChildren<engine::bone::BoneRig>();
  // Checked here too, so an object with no rig or an unset material is passed over without the
  // warning SwapMaterials would log.
  if (rig != nullptr && m_fromMaterial && m_toMaterial) SwapMaterials(rig, m_fromMaterial, m_toMaterial);
}

int SwapAnimationMaterial::SwapMaterials(engine::bone::BoneRig* boneAnimation, const engine::MaterialRef& fromMaterial,
                                         const engine::MaterialRef& toMaterial) {
  if (boneAnimation == nullptr || !fromMaterial || !toMaterial) {
    engine::Log::Warning("[" + engine::FormatFloat(engine::Time::time()) +
                         "] Received a null reference. No action was taken. bAnim: " + Text(boneAnimation) +
                         ", fromMaterial: " + Text(fromMaterial) + ", toMaterial: " + Text(toMaterial));
    return 0;
  }
  int swapped = boneAnimation->SwapMaterial(fromMaterial, toMaterial);
  // A rig that has blinked, glowed or flashed draws with private copies: the file material is no longer
  // in its slots, only copies of it.
  const std::vector<engine::MaterialRef> slots = boneAnimation->materials();
  for (std::size_t i = 0; i < slots.size(); ++i) {
    // Slots the first pass changed already hold toMaterial and are not counted twice: with one
    // direct use and one copy, the result is 1 + 1 = 2.
    if (slots[i] != toMaterial && OvBoneAnim::CopiedFrom(boneAnimation, slots[i]) == fromMaterial) {
      boneAnimation->SetMaterial(i, toMaterial);
      ++swapped;
    }
  }
  return swapped;
}

}  // namespace game
