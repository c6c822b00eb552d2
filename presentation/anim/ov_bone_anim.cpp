#include "presentation/anim/ov_bone_anim.h"

#include <unordered_map>

#include "core/base/kinematics/real_time_text.h"
#include "engine/bone/bone_renderer.h"
#include "engine/bone/bone_rig.h"
#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "engine/render/camera.h"
#include "engine/render/clip_animation.h"
#include "framework/utils/bounds_utility.h"
#include "presentation/contracts/i_quib_camera.h"

namespace game {

using engine::MaterialRef;
using engine::bone::BoneRig;

namespace {

constexpr const char* TINT_COLOR = "_TintColor";

/// A private copy in one slot of a rig, and the material it was copied from (so a swap that names the
/// file material still finds the slot).
struct SlotCopy {
  std::weak_ptr<engine::Material> copy;
  std::weak_ptr<engine::Material> source;
};

// The private copies made for each rig, by slot. Weak: the rig's own material list owns them, so they go
// with it.
std::unordered_map<engine::Ref<BoneRig>, std::vector<SlotCopy>>& CopiesByRig() {
  static std::unordered_map<engine::Ref<BoneRig>, std::vector<SlotCopy>> copies;
  return copies;
}

int NextCopyNumber() {
  static int next = 0;
  return ++next;
}

}  // namespace

// --- component ---

Anim* OvBoneAnim::anim() { return BackendOver<BoneRig>(m_anim, *this, "OvBoneAnim", "BoneRig"); }

void OvBoneAnim::Update() {
  anim();   // the back-end exists from the first frame
  if (m_anim) m_anim->Update();
}

void OvBoneAnim::LateUpdate() {
  if (m_anim) m_anim->WriteAlpha();
}

std::vector<MaterialRef> OvBoneAnim::ReplaceMaterials(OvAnim* anim) {
  return ReplaceMaterials(anim != nullptr ? anim->GetComponent<BoneRig>() : nullptr);
}

std::vector<MaterialRef> OvBoneAnim::ReplaceMaterials(BoneRig* rig) {
  if (rig == nullptr) return {};
  auto& copiesByRig = CopiesByRig();
  const std::vector<MaterialRef>& current = rig->materials();
  if (auto found = copiesByRig.find(engine::Ref<BoneRig>(rig)); found != copiesByRig.end()) {
    const auto& known = found->second;
    bool ours = known.size() == current.size();
    for (std::size_t i = 0; ours && i < current.size(); ++i) ours = known[i].copy.lock() == current[i];
    if (ours) return current;
  }

  std::erase_if(copiesByRig, [](const auto& entry) { return !entry.first; });   // rigs that are gone
  auto& known = copiesByRig[engine::Ref<BoneRig>(rig)];
  known.resize(current.size());
  std::vector<MaterialRef> result;
  for (std::size_t i = 0; i < current.size(); ++i) {
    const MaterialRef source = current[i];
    if (!source) {
      result.push_back(nullptr);
      known[i] = {};
      continue;
    }
    // A slot that already holds its copy keeps it (copying a copy would only grow its name, and whoever
    // writes that copy would lose the rig); only a slot given another material since gets a new one.
    if (known[i].copy.lock() == source) {
      result.push_back(source);
      continue;
    }
    MaterialRef copy = engine::bone::CopyBoneMaterial(
        *source, source->name() + "(OvBoneAnim, " + std::to_string(NextCopyNumber()) + ")");
    rig->SetMaterial(i, copy);
    known[i] = {copy, source};
    result.push_back(std::move(copy));
  }
  return result;
}

MaterialRef OvBoneAnim::CopiedFrom(BoneRig* rig, const MaterialRef& material) {
  if (rig == nullptr || !material) return nullptr;
  const auto& copiesByRig = CopiesByRig();
  const auto found = copiesByRig.find(engine::Ref<BoneRig>(rig));
  if (found == copiesByRig.end()) return nullptr;
  for (const SlotCopy& slot : found->second)
    if (slot.copy.lock() == material) return slot.source.lock();
  return nullptr;
}

engine::Transform* OvBoneAnim::GetBoneTransform(Anim* anim, std::string_view boneName) {
  if (anim == nullptr || boneName.empty()) {
    engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) + " OvBoneAnim.GetBoneTransformation(" +
                         (anim != nullptr ? anim->sceneObject().Name() : std::string("null")) + ", " +
                         std::string(boneName) + ") had a problem. Returning null.");
    return nullptr;
  }
  BoneRig* rig = anim->sceneObject().GetComponent<BoneRig>();
  if (rig == nullptr) return nullptr;
  engine::SceneObject* bone = rig->GetBone(boneName).Get();
  return bone != nullptr ? &bone->GetTransform() : nullptr;
}

// --- back-end ---

OvBoneAnim::BoneAnim::BoneAnim(OvBoneAnim& owner, BoneRig& rig)
    : CompletingAnim(owner.GetTransform(), "OvBoneAnim.ClipCompleted"),
      m_color(rig.meshColor()),
      m_boneAnimation(&rig) {}

void OvBoneAnim::BoneAnim::Update() {
  if (m_animationPaused) return;   // pauses do not count
  if (m_completion.Tick(engine::Time::deltaTime())) ClipCompleted.Invoke();
}

void OvBoneAnim::BoneAnim::WriteAlpha() {
  BoneRig* rig = Rig();
  if (rig == nullptr) return;
  // Materials are shared between rigs: one animation's fade must not reach the others.
  if (m_alpha != 1.0f && !m_privateMaterials) {
    ReplaceMaterials(rig);
    m_privateMaterials = true;
  }
  for (const MaterialRef& material : rig->materials()) {
    if (!material || !material->HasProperty(TINT_COLOR)) continue;
    material->SetColor(TINT_COLOR, material->GetColor(TINT_COLOR).WithAlpha(m_alpha));
  }
}

void OvBoneAnim::BoneAnim::SetColor(engine::Color color) {
  m_color = color;
  BoneRig* rig = Rig();
  if (rig == nullptr) return;
  for (const engine::Ref<engine::SceneObject>& bone : rig->bones())
    if (engine::SceneObject* b = bone.Get()) rig->SetBoneColor(b->Name(), color, 1.0f);
}

bool OvBoneAnim::BoneAnim::isHidden() {
  BoneRig* rig = Rig();
  engine::bone::BoneRenderer* renderer = rig != nullptr ? rig->renderer() : nullptr;
  return renderer != nullptr && !renderer->IsEnabled();
}

void OvBoneAnim::BoneAnim::SetIsHidden(bool hidden) {
  BoneRig* rig = Rig();
  if (engine::bone::BoneRenderer* renderer = rig != nullptr ? rig->renderer() : nullptr) renderer->SetEnabled(!hidden);
}

std::optional<std::string> OvBoneAnim::BoneAnim::currentClip() {
  BoneRig* rig = Rig();
  if (rig == nullptr || !rig->IsPlaying()) return std::nullopt;
  for (const engine::bone::BoneClipState& state : rig->states())
    if (rig->IsPlaying(state.name())) return state.name();
  engine::Log::Error("[" + engine::FormatFloat(engine::Time::time()) +
                     "] How is a bone animation playing, but not playing any of its clips?");
  return std::nullopt;
}

std::vector<std::string> OvBoneAnim::BoneAnim::clipNames() {
  std::vector<std::string> names;
  if (BoneRig* rig = Rig())
    for (const engine::bone::BoneClipState& state : rig->states())
      if (!state.name().empty()) names.push_back(state.name());
  return names;
}

bool OvBoneAnim::BoneAnim::isPlaying() {
  BoneRig* rig = Rig();
  return rig != nullptr && rig->IsPlaying();
}

bool OvBoneAnim::BoneAnim::OnCamera(engine::Camera* camera) {
  std::optional<engine::Bounds> view;
  if (IQuibCamera* follow = IQuibCamera::instance()) view = follow->cameraBounds();
  if (!view && camera != nullptr) view = BoundsUtility::OrthoCameraBounds(*camera);
  return view.has_value() && BoundsUtility::Intersect2D(bounds(), *view);
}

engine::Bounds OvBoneAnim::BoneAnim::bounds() {
  BoneRig* rig = Rig();
  engine::bone::BoneRenderer* renderer = rig != nullptr ? rig->renderer() : nullptr;
  return renderer != nullptr ? renderer->bounds() : engine::Bounds{};
}

void OvBoneAnim::BoneAnim::SetSpeed(float speed) {
  m_speed = speed;
  if (BoneRig* rig = Rig())
    for (engine::bone::BoneClipState& state : rig->states()) state.SetSpeed(speed);
}

float OvBoneAnim::BoneAnim::normalizedTime() {
  BoneRig* rig = Rig();
  if (rig == nullptr || !rig->IsPlaying()) return 0.0f;
  const std::optional<std::string> clip = currentClip();
  if (!clip || clip->empty()) return 0.0f;
  const engine::bone::BoneClipState* state = rig->GetState(*clip);
  return state != nullptr ? state->normalizedTime() : 0.0f;
}

void OvBoneAnim::BoneAnim::Pause(bool pause) {
  BoneRig* rig = Rig();
  if (pause) {
    if (m_animationPaused) return;
    m_prePauseSpeeds.clear();
    if (rig != nullptr)
      for (engine::bone::BoneClipState& state : rig->states()) {
        m_prePauseSpeeds.push_back(state.speed());
        state.SetSpeed(0.0f);
      }
    m_animationPaused = true;
  } else {
    if (!m_animationPaused) return;
    if (rig != nullptr) {
      std::vector<engine::bone::BoneClipState>& states = rig->states();
      for (std::size_t i = 0; i < m_prePauseSpeeds.size() && i < states.size(); ++i)
        states[i].SetSpeed(m_prePauseSpeeds[i]);
    }
    m_animationPaused = false;
  }
}

void OvBoneAnim::BoneAnim::SwitchOffAutomaticPlay() {
  BoneRig* rig = Rig();
  if (rig == nullptr) return;
  if (rig->playAutomatically()) rig->SetPlayAutomatically(false);
  if (auto* clips = rig->GetComponent<engine::ClipAnimation>()) clips->SetPlayAutomatically(false);
}

void OvBoneAnim::BoneAnim::Play() {
  SwitchOffAutomaticPlay();
  if (BoneRig* rig = Rig()) rig->Play();
}

void OvBoneAnim::BoneAnim::Play(std::string_view clip) {
  BoneRig* rig = Rig();
  if (rig == nullptr || clip.empty() || !rig->HasClip(clip)) return;
  SwitchOffAutomaticPlay();
  if (rig->IsPlaying(clip)) rig->Rewind(clip);
  rig->Play(clip);
  m_completion.Arm(GetLength(clip));
}

void OvBoneAnim::BoneAnim::Queue(std::string_view clip) {
  BoneRig* rig = Rig();
  if (rig != nullptr && rig->HasClip(clip)) rig->PlayQueued(clip);
}

void OvBoneAnim::BoneAnim::PlayIfNotPlaying(std::string_view clip) {
  BoneRig* rig = Rig();
  if (rig != nullptr && rig->HasClip(clip) && !rig->IsPlaying(clip)) rig->Play(clip);
}

void OvBoneAnim::BoneAnim::Stop() {
  if (BoneRig* rig = Rig()) rig->Stop();
}

bool OvBoneAnim::BoneAnim::HasClip(std::string_view clip) {
  BoneRig* rig = Rig();
  return rig != nullptr && rig->HasClip(clip);
}

bool OvBoneAnim::BoneAnim::IsPlaying(std::string_view clip) {
  BoneRig* rig = Rig();
  return rig != nullptr && rig->IsPlaying(clip);
}

float OvBoneAnim::BoneAnim::GetLength(std::string_view clip) {
  BoneRig* rig = Rig();
  const engine::bone::BoneClipState* state = rig != nullptr ? rig->GetState(clip) : nullptr;
  return state != nullptr ? state->length() : 0.0f;
}

void OvBoneAnim::BoneAnim::SetNormalizedTime(std::string_view clip, float t) {
  BoneRig* rig = Rig();
  if (rig == nullptr || clip.empty() || !rig->HasClip(clip)) return;
  SwitchOffAutomaticPlay();
  engine::bone::BoneClipState* state = rig->GetState(clip);
  if (state == nullptr) return;
  state->SetEnabled(true);
  state->SetWeight(1.0f);
  state->SetNormalizedTime(t);
}

void OvBoneAnim::BoneAnim::CrossFade(std::string_view clip, float fadeTime) {
  if (BoneRig* rig = Rig()) rig->CrossFade(clip, fadeTime);
}

void OvBoneAnim::BoneAnim::QueueCrossFade(std::string_view clip, float fadeTime) {
  if (BoneRig* rig = Rig()) rig->CrossFadeQueued(clip, fadeTime);
}

std::string OvBoneAnim::BoneAnim::defaultClip() {
  BoneRig* rig = Rig();
  if (rig == nullptr) return {};
  const std::string& name = rig->defaultClip();
  const std::vector<std::string> names = clipNames();
  if (!name.empty() && !names.empty() && names.front() != name)
    engine::Log::Warning(RealTimeText() + " Default clip " + name + " on " + rig->Name() + " does not match clip 0 " +
                         names.front());
  return name;
}

void OvBoneAnim::BoneAnim::PlayRandomClip(std::string_view prefix) {
  std::vector<std::string> candidates;
  for (std::string& name : clipNames())
    if (name.rfind(prefix, 0) == 0) candidates.push_back(std::move(name));
  if (candidates.empty()) return;
  const int pick = engine::Engine::Current().Service<engine::Random>().Range(0, int(candidates.size()));
  PlayIfNotPlaying(candidates[std::size_t(pick)]);
}

}  // namespace game
