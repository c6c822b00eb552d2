/*
 * Plays a skeleton's clips by turning each sampled pose into scene-object transforms, collider
 * switches and a list of draw items. EnsureBuilt does the one-time set-up, and many public calls
 * run it first, so they also work before Awake. After that, Step drives the frame: advance the
 * animator, advance the flashes, sample into m_pose, write the pose to the bone objects, rebuild
 * the draw data from their world transforms, then call the trigger handlers. Bones are addressed
 * by their index in the skeleton data, and m_bones, m_tints and m_pose.bones are read with that
 * same index, so their order must stay in step.
 */
#include "engine/bone/bone_rig.h"

#include <algorithm>
#include <cmath>

#include "engine/bone/bone_collider_relay.h"
#include "engine/bone/bone_renderer.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/settings/project_settings.h"
#include "engine/core/time/time.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::bone {
namespace {

// One bone-less skeleton, made on first use and shared by the rigs that need it. It still carries
// a material path. Returning the static pointer by reference keeps the data alive for callers such
// as skeleton() that hand out a plain reference to it.
const std::shared_ptr<const SkeletonData>& EmptySkeleton() {
  static const std::shared_ptr<const SkeletonData> empty = [] {
    auto s = std::make_shared<SkeletonData>();
    s->materials.emplace_back(DEFAULT_BONE_MATERIAL);
    return std::shared_ptr<const SkeletonData>(std::move(s));
  }();
  return empty;
}

// Looks at immediate children, so a deeper object of the same name is not picked up. An object
// waiting to be destroyed is passed over, because a bone built on it would soon vanish. With
// duplicate names the first child wins.
SceneObject* DirectChild(SceneObject& parent, const std::string& name) {
  Transform& t = parent.GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) {
    SceneObject& child = t.Child(i).Object();
    if (child.Name() == name && !child.IsDestroyRequested()) return &child;
  }
  return nullptr;
}

Color BlendToward(Color color, Color target, float weight) {
  const float w = std::clamp(weight, 0.0f, 1.0f);
  return {color.r + (target.r - color.r) * w, color.g + (target.g - color.g) * w,
          color.b + (target.b - color.b) * w, color.a};
}

}  // namespace

void BoneRig::Fields(FieldSink& f) {
  f.Add("m_skeleton", m_skeleton);
  f.Add("m_defaultClip", m_defaultClipField);
  f.Add("m_playAutomatically", m_playAutomatically);
  f.Add("m_meshColor", m_meshColor);
  f.Add("m_materials", m_materials);
}

// Falls back to the empty skeleton while no data is set, so name lookups on a rig that has not
// been built find nothing instead of reading a null pointer.
const SkeletonData& BoneRig::skeleton() const { return m_data ? *m_data : *EmptySkeleton(); }

void BoneRig::Awake() { EnsureBuilt(); }

// The order matters: BuildColliders indexes the objects made by BuildBones, WritePose needs both,
// and RebuildDrawData needs the written transforms, the tints and the loaded materials.
void BoneRig::EnsureBuilt() {
  if (m_built) return;
  // Set before the work starts, so a call that comes back here during the build returns at once
  // instead of building twice.
  m_built = true;
  // Data handed in through SetSkeletonData wins over the path.
  if (!m_data) m_data = m_skeleton.empty() ? EmptySkeleton() : LoadSkeleton(m_skeleton);
  m_animator = std::make_unique<BoneAnimator>(m_data);
  if (!m_defaultClipField.empty()) {
    if (m_animator->HasClip(m_defaultClipField)) {
      m_animator->SetDefaultClip(m_defaultClipField);
    } else {
      Log::Error(m_data->source + ": the rig's default clip '" + m_defaultClipField +
                     "' is not in the skeleton; the file's default is used",
                 &Object());
    }
  }
  // The setup pose gives the bones a defined position even when no clip is ever sampled.
  m_pose.SetToSetup(*m_data);
  m_tints.assign(m_data->bones.size(), {});
  // The tint starts at the authored colour but with weight 0, so Blend leaves slot colours
  // unchanged until a weight is set.
  for (std::size_t i = 0; i < m_tints.size(); ++i) m_tints[i].color = m_data->bones[i].color;
  BoneRenderer* renderer = Object().GetComponent<BoneRenderer>();
  if (renderer == nullptr) renderer = &Object().AddComponent<BoneRenderer>();
  m_renderer = Ref<BoneRenderer>(renderer);
  LoadMaterials();
  BuildBones();
  BuildColliders();
  WritePose();
  RebuildDrawData();
}

void BoneRig::LoadMaterials() {
  BoneRenderer* renderer = m_renderer.Get();
  if (renderer == nullptr) return;
  // An authored list replaces the file's list as a whole; the two are not merged index by index.
  const std::vector<std::string>& paths = m_materials.empty() ? m_data->materials : m_materials;
  std::vector<MaterialRef> loaded;
  loaded.reserve(paths.size());
  for (const std::string& path : paths) loaded.push_back(LoadBoneMaterial(path));
  // Keeps at least one entry in the list, since shapes are drawn with index 0 and slot indexes are
  // clamped to the list's range.
  if (loaded.empty()) loaded.push_back(LoadBoneMaterial(DEFAULT_BONE_MATERIAL));
  renderer->SetSharedMaterials(std::move(loaded));
}

// A parent must come before its children in the data, because its object is read from m_bones
// while that list is still being filled. For a root (parent -1) and an arm (parent 0), the root
// goes under the rig's object and the arm is then looked up under m_bones[0].
void BoneRig::BuildBones() {
  m_bones.clear();
  for (const BoneData& bone : m_data->bones) {
    SceneObject& parent = bone.parent >= 0 ? *m_bones[std::size_t(bone.parent)].Get() : Object();
    SceneObject* object = DirectChild(parent, bone.name);
    if (object == nullptr) object = &SceneObject::Create(bone.name, &parent);
    m_bones.emplace_back(object);
  }
}

void BoneRig::BuildColliders() {
  m_colliderObjects.clear();
  m_colliders.clear();
  for (const ColliderData& data : m_data->colliders) {
    SceneObject& bone = *m_bones[std::size_t(data.bone)].Get();
    SceneObject* object = DirectChild(bone, data.name);
    if (object == nullptr) object = &SceneObject::Create(data.name, &bone);
    object->SetTag(data.tag);
    // A negative layer means the file sets none, and the collider takes the layer of the rig's
    // object.
    object->SetLayer(data.layer >= 0 ? data.layer : Object().Layer());
    object->GetTransform().SetLocalPosition({data.offset.x, data.offset.y, 0.0f});
    // Its own kinematic body: the collider's contacts are its own, never routed to the character's body.
    Rigidbody* body = object->GetComponent<Rigidbody>();
    if (body == nullptr) body = &object->AddComponent<Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    Collider* collider = nullptr;
    if (data.shape == ColliderData::Shape::Box) {
      auto& box = object->AddComponent<BoxCollider>();
      box.SetSize({data.size.x, data.size.y, 1.0f});
      collider = &box;
    } else {
      auto& sphere = object->AddComponent<SphereCollider>();
      sphere.SetRadius(data.radius);
      collider = &sphere;
    }
    collider->SetIsTrigger(true);
    BoneColliderRelay* relay = object->GetComponent<BoneColliderRelay>();
    if (relay == nullptr) relay = &object->AddComponent<BoneColliderRelay>();
    relay->Setup(*this, data.tag);
    m_colliderObjects.emplace_back(object);
    m_colliders.emplace_back(collider);
  }
  // Records the colliders as enabled, one entry per collider. The WritePose that follows in
  // EnsureBuilt then switches off those the setup pose disables.
  m_colliderEnabled.assign(m_colliders.size(), 1);
}

void BoneRig::Start() {
  // A clip that other code started before Start is left running. Otherwise the default clip is
  // started and sampled here without advancing time, so its opening pose is in place before the
  // first Update.
  if (m_playAutomatically && !m_animator->IsPlaying()) {
    m_animator->Play();
    if (m_animator->Sample(m_pose)) WritePose();
    RebuildDrawData();
  }
}

void BoneRig::Update() { Step(Time::deltaTime()); }

void BoneRig::Step(float delta) {
  EnsureBuilt();
  m_firedTriggers.clear();
  // The callback just records the triggers. Calling handlers from here would let them start or
  // stop clips while the animator is still advancing.
  const bool sample = m_animator->Advance(delta, [this](const BoneClipState&, const TriggerData& trigger) {
    m_firedTriggers.push_back(&trigger);
  });
  // Flashes run on their own clock, so colours can change in a frame where no clip needs sampling.
  // That is why the draw data is rebuilt below whatever Sample returns.
  AdvanceFlashes(delta);
  if (sample && m_animator->Sample(m_pose)) WritePose();
  RebuildDrawData();
  // Handlers run after the frame's pose is written, so they may play, stop or destroy freely; a
  // handler that destroys this rig at once ends the dispatch (nothing of it may be touched then).
  const Ref<BoneRig> self(this);
  // The size is read again on every pass: a handler that calls Step on this rig empties the list,
  // and this loop then ends without reading past it.
  for (std::size_t i = 0; i < m_firedTriggers.size(); ++i) {
    m_userTriggers.Invoke(m_firedTriggers[i]->tag);
    if (!self) return;
  }
  m_firedTriggers.clear();
}

void BoneRig::OnDestroy() {
  // Dropping the handlers also releases whatever their functions captured.
  m_userTriggers.Clear();
  m_colliderTriggers.Clear();
}

void BoneRig::WritePose() {
  // Bones whose object has been destroyed are skipped, so game code may remove one without
  // stopping the others from being posed.
  for (std::size_t i = 0; i < m_bones.size() && i < m_pose.bones.size(); ++i) {
    SceneObject* object = m_bones[i].Get();
    if (object == nullptr) continue;
    Transform& t = object->GetTransform();
    const BonePose::Bone& b = m_pose.bones[i];
    // The pose is two-dimensional, so the object's own z is kept and a depth set on a bone
    // survives animation.
    const Vec3 position{b.position.x, b.position.y, t.LocalPosition().z};
    const Quat rotation = Quat::Euler(0.0f, 0.0f, b.rotation);
    const Vec3 scale{b.scale.x, b.scale.y, 1.0f};
    // Only real changes: each write wakes the physics and the bounds of everything below the bone.
    if (!(t.LocalPosition() == position) || !(t.LocalRotation() == rotation)) t.SetLocalPose(position, rotation);
    if (!(t.LocalScale() == scale)) t.SetLocalScale(scale);
  }
  for (std::size_t i = 0; i < m_colliders.size() && i < m_pose.collidersEnabled.size(); ++i) {
    const char enabled = m_pose.collidersEnabled[i];
    // Compares with the last value written, not with the collider's own state. If other code
    // toggles a collider, that holds until the pose's value for it next changes.
    if (enabled == m_colliderEnabled[i]) continue;
    m_colliderEnabled[i] = enabled;
    if (Collider* collider = m_colliders[i].Get()) collider->SetEnabled(enabled != 0);
  }
}

// --- clips -----------------------------------------------------------------------------------------

bool BoneRig::Play() {
  // Building on demand lets a clip be chosen before Awake. The call touches the animator alone;
  // the bone objects follow when the pose is next sampled and written.
  EnsureBuilt();
  return m_animator->Play();
}
bool BoneRig::Play(std::string_view clip) {
  EnsureBuilt();
  return m_animator->Play(clip);
}
bool BoneRig::PlayQueued(std::string_view clip) {
  EnsureBuilt();
  return m_animator->PlayQueued(clip);
}
bool BoneRig::Rewind(std::string_view clip) {
  EnsureBuilt();
  return m_animator->Rewind(clip);
}
void BoneRig::Stop() {
  EnsureBuilt();
  m_animator->Stop();
}
bool BoneRig::Stop(std::string_view clip) {
  EnsureBuilt();
  return m_animator->Stop(clip);
}
bool BoneRig::CrossFade(std::string_view clip, float fadeTime) {
  EnsureBuilt();
  return m_animator->CrossFade(clip, fadeTime);
}
bool BoneRig::CrossFadeQueued(std::string_view clip, float fadeTime) {
  EnsureBuilt();
  return m_animator->CrossFadeQueued(clip, fadeTime);
}
// Being const, this does not build the rig; before the build the answer is false.
bool BoneRig::IsPlaying() const { return m_animator && m_animator->IsPlaying(); }
bool BoneRig::IsPlaying(std::string_view clip) const { return m_animator && m_animator->IsPlaying(clip); }
bool BoneRig::HasClip(std::string_view clip) const { return skeleton().FindClip(clip) >= 0; }
// Unnamed clips are left out, so positions here can differ from clip indexes: clips "idle", "" and
// "run" give "idle" and "run", with "run" at 1 instead of 2.
std::vector<std::string> BoneRig::clipNames() const {
  std::vector<std::string> names;
  for (const ClipData& c : skeleton().clips)
    if (!c.name.empty()) names.push_back(c.name);
  return names;
}
// Before the build this gives the authored override, which is empty when the file's own default is
// going to apply.
const std::string& BoneRig::defaultClip() const {
  static const std::string none;
  return m_animator ? m_animator->defaultClip() : (m_defaultClipField.empty() ? none : m_defaultClipField);
}
void BoneRig::SetDefaultClip(std::string clip) {
  // The animator must get the name first, since the next line moves the string away. Before the
  // build there is no animator, and EnsureBuilt picks the name up from the field.
  if (m_animator) m_animator->SetDefaultClip(clip);
  m_defaultClipField = std::move(clip);
}
std::vector<BoneClipState>& BoneRig::states() {
  EnsureBuilt();
  return m_animator->states();
}
BoneClipState* BoneRig::GetState(std::string_view clip) {
  EnsureBuilt();
  return m_animator->GetState(clip);
}

// --- bones -----------------------------------------------------------------------------------------

Ref<SceneObject> BoneRig::GetBone(std::string_view name) const {
  const int index = skeleton().FindBone(name);
  // The size check covers a rig whose data is set but whose objects are not built yet: the name is
  // found, but there is nothing to return.
  return index >= 0 && std::size_t(index) < m_bones.size() ? m_bones[std::size_t(index)] : Ref<SceneObject>();
}

Ref<SceneObject> BoneRig::GetColliderObject(std::string_view name) const {
  const int index = skeleton().FindCollider(name);
  return index >= 0 && std::size_t(index) < m_colliderObjects.size() ? m_colliderObjects[std::size_t(index)]
                                                                     : Ref<SceneObject>();
}

// --- colours ---------------------------------------------------------------------------------------

bool BoneRig::SetBoneColor(std::string_view bone, Color color, float weight) {
  EnsureBuilt();
  const int index = skeleton().FindBone(bone);
  if (index < 0) return false;
  BoneTint& tint = m_tints[std::size_t(index)];
  // A flash left running would overwrite the new colour at the next Step.
  tint.flash.active = false;
  tint.color = color;
  tint.weight = std::clamp(weight, 0.0f, 1.0f);
  return true;
}

Color BoneRig::GetBoneColor(std::string_view bone) const {
  const int index = skeleton().FindBone(bone);
  // While a flash runs this is its current colour, not the one it will return to. An unknown bone
  // gives white.
  return index >= 0 && std::size_t(index) < m_tints.size() ? m_tints[std::size_t(index)].color : Color::White();
}

float BoneRig::GetBoneColorWeight(std::string_view bone) const {
  const int index = skeleton().FindBone(bone);
  return index >= 0 && std::size_t(index) < m_tints.size() ? m_tints[std::size_t(index)].weight : 0.0f;
}

void BoneRig::ResetBoneColors() {
  EnsureBuilt();
  for (std::size_t i = 0; i < m_tints.size(); ++i) {
    m_tints[i].flash.active = false;
    // Goes back to the authored colour, not to what a running flash had saved.
    m_tints[i].color = m_data->bones[i].color;
    m_tints[i].weight = 0.0f;
  }
}

// `bone` must be a valid index; the callers take it from a successful lookup or from a loop over
// m_tints.
void BoneRig::StartFlash(std::size_t bone, Color startColor, float startWeight, Color endColor, float endWeight,
                         float duration, int iterations, bool resetOnFinish) {
  BoneTint& tint = m_tints[bone];
  Flash& flash = tint.flash;
  // Replacing a running flash keeps what the bone had before the first one, so a reset restores that.
  if (!flash.active) {
    flash.savedColor = tint.color;
    flash.savedWeight = tint.weight;
  }
  flash.active = true;
  flash.startColor = startColor;
  flash.startWeight = startWeight;
  flash.endColor = endColor;
  flash.endWeight = endWeight;
  flash.duration = std::max(0.0f, duration);
  // At least one cycle, because AdvanceFlashes divides the duration by this number.
  flash.iterations = std::max(1, iterations);
  flash.elapsed = 0.0f;
  flash.resetOnFinish = resetOnFinish;
  // Applied at once, so GetBoneColor reports the start colour even before the next Step.
  tint.color = startColor;
  tint.weight = std::clamp(startWeight, 0.0f, 1.0f);
}

bool BoneRig::FlashBone(std::string_view bone, Color startColor, float startWeight, Color endColor, float endWeight,
                        float duration, int iterations, bool resetOnFinish) {
  EnsureBuilt();
  const int index = skeleton().FindBone(bone);
  if (index < 0) return false;
  StartFlash(std::size_t(index), startColor, startWeight, endColor, endWeight, duration, iterations, resetOnFinish);
  return true;
}

void BoneRig::FlashAllBones(Color startColor, float startWeight, Color endColor, float endWeight, float duration,
                            int iterations, bool resetOnFinish) {
  EnsureBuilt();
  for (std::size_t i = 0; i < m_tints.size(); ++i)
    StartFlash(i, startColor, startWeight, endColor, endWeight, duration, iterations, resetOnFinish);
}

bool BoneRig::IsFlashing(std::string_view bone) const {
  const int index = skeleton().FindBone(bone);
  return index >= 0 && std::size_t(index) < m_tints.size() && m_tints[std::size_t(index)].flash.active;
}

void BoneRig::AdvanceFlashes(float delta) {
  for (BoneTint& tint : m_tints) {
    Flash& flash = tint.flash;
    if (!flash.active) continue;
    flash.elapsed += delta;
    // Tested before the cycle is worked out, so a flash of zero duration finishes on the next
    // ordinary step and is not used as a divisor. Finishing sets the exact end or saved values,
    // however far the step overshot.
    if (flash.elapsed >= flash.duration) {
      flash.active = false;
      tint.color = flash.resetOnFinish ? flash.savedColor : flash.endColor;
      tint.weight = std::clamp(flash.resetOnFinish ? flash.savedWeight : flash.endWeight, 0.0f, 1.0f);
      continue;
    }
    const float cycle = flash.duration / float(flash.iterations);
    // The phase runs from 0 up to 1 and then jumps back to the start colour; it does not swing
    // back. With 1.2 seconds and 3 iterations a cycle is 0.4; at 0.5 elapsed the remainder is 0.1
    // and the phase 0.25, so a weight going from 0 to 1 stands at 0.25.
    const float phase = std::fmod(flash.elapsed, cycle) / cycle;
    tint.color = LerpUnclamped(flash.startColor, flash.endColor, phase);
    tint.weight = std::clamp(flash.startWeight + (flash.endWeight - flash.startWeight) * phase, 0.0f, 1.0f);
  }
}

// --- materials -------------------------------------------------------------------------------------

const std::vector<MaterialRef>& BoneRig::materials() const {
  static const std::vector<MaterialRef> none;
  const BoneRenderer* renderer = m_renderer.Get();
  return renderer != nullptr ? renderer->sharedMaterials() : none;
}

bool BoneRig::SetMaterial(std::size_t index, MaterialRef material) {
  EnsureBuilt();
  BoneRenderer* renderer = m_renderer.Get();
  // A null material is refused like a bad index, so the list keeps its length and gains no empty
  // entry.
  if (renderer == nullptr || index >= renderer->sharedMaterials().size() || !material) return false;
  std::vector<MaterialRef> slots = renderer->sharedMaterials();
  slots[index] = std::move(material);
  renderer->SetSharedMaterials(std::move(slots));
  return true;
}

int BoneRig::SwapMaterial(const MaterialRef& from, MaterialRef to) {
  EnsureBuilt();
  BoneRenderer* renderer = m_renderer.Get();
  if (renderer == nullptr || !from || !to) return 0;
  // Working on a copy keeps `from` intact during the loop even when the caller passed a reference
  // into materials(). Swapping a for c in {a, b, a} gives {c, b, c} and returns 2.
  std::vector<MaterialRef> slots = renderer->sharedMaterials();
  int swapped = 0;
  for (MaterialRef& m : slots) {
    if (m == from) {
      m = to;
      ++swapped;
    }
  }
  if (swapped > 0) renderer->SetSharedMaterials(std::move(slots));
  return swapped;
}

// --- triggers --------------------------------------------------------------------------------------

void BoneRig::DispatchColliderTrigger(const std::string& tag, Collider& other, bool isEnter) {
  // Handlers compare this tag from the skeleton file with the ones they know ("attack"): check it here,
  // once for all of them. A collider without a tag is simply untagged.
  if (!tag.empty()) CheckTag(tag);
  // An untagged collider is still reported, with an empty tag.
  m_colliderTriggers.Invoke(tag, other, isEnter);
}

// --- drawing ---------------------------------------------------------------------------------------

BoneRenderer* BoneRig::renderer() const { return m_renderer.Get(); }

// The mesh colour is multiplied in before the tint, so at weight 1 the tint's red, green and blue
// replace it completely while its alpha still counts. Red 0.8 with mesh red 0.5 gives 0.4; a tint
// red of 1.0 at weight 0.5 then gives 0.7.
Color BoneRig::Blend(Color color, std::size_t bone) const {
  const BoneTint& tint = m_tints[bone];
  return BlendToward(color * m_meshColor, tint.color, tint.weight);
}

Color BoneRig::ShapeColor(std::size_t bone) const {
  const BoneData& data = m_data->bones[bone];
  // A bone without an authored colour gets one from its name, still multiplied by the pose's
  // colour so that colour animation shows.
  const Color base = data.hasColor ? m_pose.bones[bone].color : ColorFromName(data.name) * m_pose.bones[bone].color;
  return Blend(base, bone);
}

// Reads world transforms, so it must run after WritePose; otherwise the quads and bounds would lag
// behind the bones. Items are added in slot order, which is the order the renderer receives them
// in.
void BoneRig::RebuildDrawData() {
  BoneRenderer* renderer = m_renderer.Get();
  if (renderer == nullptr) return;
  std::vector<BoneDrawItem>& items = renderer->MutableItems();
  items.clear();
  const SkeletonData& data = *m_data;
  bool shapes = false;

  const auto addShape = [&](std::size_t bone, int slot) {
    SceneObject* object = m_bones[bone].Get();
    if (object == nullptr) return;
    const Transform& t = object->GetTransform();
    const float length = std::max(data.bones[bone].length, 0.1f);
    // The minimum sizes keep very short bones visible. Length 1 gives a half width of 0.1 and
    // corners (0, 0), (0.25, -0.1), (1, 0), (0.25, 0.1). Length 0 is treated as 0.1 with a half
    // width of 0.05.
    const float half = std::max(0.2f * length, 0.1f) * 0.5f;
    BoneDrawItem item;
    item.kind = BoneDrawItem::Kind::Shape;
    item.corners[0] = t.TransformPoint({0.0f, 0.0f, 0.0f});
    item.corners[1] = t.TransformPoint({0.25f * length, -half, 0.0f});
    item.corners[2] = t.TransformPoint({length, 0.0f, 0.0f});
    item.corners[3] = t.TransformPoint({0.25f * length, half, 0.0f});
    item.color = ShapeColor(bone);
    item.material = 0;
    item.slot = slot;
    item.bone = int(bone);
    items.push_back(item);
    shapes = true;
  };

  for (std::size_t s = 0; s < data.slots.size() && s < m_pose.slots.size(); ++s) {
    const SlotData& slot = data.slots[s];
    const int attachmentIndex = m_pose.slots[s].attachment;
    const std::size_t bone = std::size_t(slot.bone);
    if (attachmentIndex < 0) {
      if (slot.attachment && slot.attachmentIndex < 0) addShape(bone, int(s));  // its art is missing
      continue;
    }
    const AttachmentData& attachment = data.attachments[std::size_t(attachmentIndex)];
    // A box needs no sprite, so the lookup is skipped for it.
    const bool art = attachment.type == AttachmentData::Type::Box || renderer->SpriteFor(attachment.sprite) != nullptr;
    if (!art) {
      addShape(bone, int(s));
      continue;
    }
    SceneObject* object = m_bones[bone].Get();
    if (object == nullptr) continue;
    const Transform& t = object->GetTransform();
    const Vec2 size = attachment.size.value_or(Vec2::One());
    const float radians = attachment.rotation * 3.14159265358979f / 180.0f;
    const float c = std::cos(radians), sn = std::sin(radians);
    const Vec2 local[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    BoneDrawItem item;
    item.kind = BoneDrawItem::Kind::Quad;
    for (int k = 0; k < 4; ++k) {
      const Vec2 p{local[k].x * size.x, local[k].y * size.y};
      // Scaled first, then rotated about the attachment's centre, then moved by the offset. With
      // size 2 x 1, rotation 90 and offset (3, 0), the corner (-0.5, -0.5) becomes (-1, -0.5),
      // turns to (0.5, -1) and ends at (3.5, -1) in the bone's space.
      const Vec2 r{p.x * c - p.y * sn + attachment.offset.x, p.x * sn + p.y * c + attachment.offset.y};
      item.corners[k] = t.TransformPoint({r.x, r.y, 0.0f});
    }
    const Color slotColor = m_pose.slots[s].color;
    // The attachment's own colour counts for boxes; a sprite takes the slot's colour alone.
    item.color = Blend(attachment.type == AttachmentData::Type::Box ? slotColor * attachment.color : slotColor, bone);
    // Out-of-range indexes go to the nearest valid one: with two materials, 5 becomes 1 and -2
    // becomes 0. The inner max keeps the upper limit at 0 when the list is empty.
    item.material = std::clamp(slot.material, 0, std::max(int(materials().size()) - 1, 0));
    // Points into the skeleton data, so that data must outlive the items.
    item.attachment = attachment.type == AttachmentData::Type::Sprite ? &attachment : nullptr;
    item.slot = int(s);
    item.bone = int(bone);
    items.push_back(item);
  }
  // Never nothing: a skeleton without slots (or whose slots show nothing) draws its bones.
  if (items.empty()) {
    for (std::size_t b = 0; b < m_bones.size(); ++b) addShape(b, -1);
  }

  const Vec3 origin = GetTransform().Position();
  // Stays a zero-size box at the rig's position when there are no items, for instance when the
  // bone objects are gone.
  Bounds bounds(origin, Vec3{});
  bool first = true;
  for (const BoneDrawItem& item : items) {
    for (const Vec3& corner : item.corners) {
      if (first) {
        // The first corner replaces the starting box instead of growing it. For a rig at x = 0
        // whose art spans 5 to 6, the bounds are 5 to 6, not 0 to 6.
        bounds = Bounds(corner, Vec3{});
        first = false;
      } else {
        bounds.Encapsulate(corner);
      }
    }
  }
  renderer->SetBounds(bounds);
  if (shapes && !m_bones.empty() && m_bones[0].Get() != nullptr) {
    renderer->SetLabel(Object().Name(), m_bones[0]->GetTransform().Position());
  } else {
    // An empty name clears a label left from an earlier frame once no shapes are drawn.
    renderer->SetLabel(std::string(), origin);
  }
}

}  // namespace engine::bone
