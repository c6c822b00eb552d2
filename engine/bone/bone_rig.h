#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bone/bone_animator.h"
#include "engine/bone/bone_handler_list.h"
#include "engine/bone/bone_render_seam.h"
#include "engine/core/math/color.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Collider;
}  // namespace engine

namespace engine::bone {

class BoneRenderer;

/// The 2D bone-animation component: plays a skeleton file's clips on its object. Bones are real child
/// scene objects named after the bones (an authored child of that name is reused, so templates can hang
/// objects under bones), posed every frame; bone colliders are trigger children of their bones, each
/// with its own kinematic body, reporting what they touch with their tag. One BoneRenderer on the same
/// object holds what is drawn and its bounds. The frame step runs late in Update, on the scaled delta;
/// a disabled rig or an inactive object does not advance.
class BoneRig final : public Component {
public:
  /// After the game's updates, before LateUpdate.
  static constexpr int EXECUTION_ORDER = 10000;

  using UserTriggerFn = std::function<void(const std::string& tag)>;
  using ColliderTriggerFn = std::function<void(const std::string& tag, Collider& other, bool isEnter)>;

  void Fields(FieldSink& f);
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- set-up ---
  const std::string& skeletonPath() const { return m_skeleton; }
  /// Before the rig wakes: the skeleton file to load. Tests and tools may hand data in directly.
  void SetSkeletonPath(std::string path) { m_skeleton = std::move(path); }
  void SetSkeletonData(std::shared_ptr<const SkeletonData> data) { m_data = std::move(data); }
  const SkeletonData& skeleton() const;
  bool playAutomatically() const { return m_playAutomatically; }
  void SetPlayAutomatically(bool play) { m_playAutomatically = play; }
  Color meshColor() const { return m_meshColor; }
  void SetMeshColor(Color color) { m_meshColor = color; }

  // --- clips ---
  bool Play();
  bool Play(std::string_view clip);
  bool PlayQueued(std::string_view clip);
  bool Rewind(std::string_view clip);
  void Stop();
  bool Stop(std::string_view clip);
  bool CrossFade(std::string_view clip, float fadeTime);
  bool CrossFadeQueued(std::string_view clip, float fadeTime);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view clip) const;
  bool HasClip(std::string_view clip) const;
  std::vector<std::string> clipNames() const;
  const std::string& defaultClip() const;
  void SetDefaultClip(std::string clip);
  /// Clip states in file order (empty before the rig wakes).
  std::vector<BoneClipState>& states();
  BoneClipState* GetState(std::string_view clip);

  // --- bones ---
  /// The bone objects in file order.
  const std::vector<Ref<SceneObject>>& bones() const { return m_bones; }
  /// The bone object of that name, or an empty Ref.
  Ref<SceneObject> GetBone(std::string_view name) const;
  /// The collider object of a bone collider, or an empty Ref.
  Ref<SceneObject> GetColliderObject(std::string_view name) const;

  // --- colours ---
  /// Blends the bone's slots (and its shape) toward `color` by `weight` (0..1). Ends a flash on it.
  bool SetBoneColor(std::string_view bone, Color color, float weight);
  Color GetBoneColor(std::string_view bone) const;
  float GetBoneColorWeight(std::string_view bone) const;
  /// Every bone back to its authored colour at weight 0; running flashes end.
  void ResetBoneColors();
  /// Runs `iterations` cycles over `duration` seconds of scaled time, each going linearly from
  /// (startColor, startWeight) to (endColor, endWeight). With resetOnFinish the bone then returns to
  /// what it had before the flash; otherwise it keeps the end colour. A new flash replaces a running one.
  bool FlashBone(std::string_view bone, Color startColor, float startWeight, Color endColor, float endWeight,
                 float duration, int iterations, bool resetOnFinish);
  void FlashAllBones(Color startColor, float startWeight, Color endColor, float endWeight, float duration,
                     int iterations, bool resetOnFinish);
  bool IsFlashing(std::string_view bone) const;

  // --- materials ---
  /// The materials slots draw with, by the slots' material index: the shared materials of the rig's
  /// BoneRenderer (empty without one). Materials loaded from one file are shared with every other rig.
  const std::vector<MaterialRef>& materials() const;
  /// Puts `material` at `index` (the facade's private copies); false for an index out of range.
  bool SetMaterial(std::size_t index, MaterialRef material);
  /// Replaces `from` by `to` at every index that holds it; the number of indexes changed.
  int SwapMaterial(const MaterialRef& from, MaterialRef to);

  // --- triggers ---
  /// fn(tag) when a clip's user trigger is passed. (owner, key) identifies the handler: adding it again
  /// changes nothing; a destroyed owner's handler is dropped.
  template <class Owner>
  bool AddUserTriggerHandler(const Ref<Owner>& owner, std::string key, UserTriggerFn fn) {
    return m_userTriggers.Add(owner, std::move(key), std::move(fn));
  }
  template <class Owner>
  bool RemoveUserTriggerHandler(const Ref<Owner>& owner, std::string_view key) {
    return m_userTriggers.Remove(owner, key);
  }
  /// fn(tag, other, isEnter) when a bone collider starts or stops touching another collider.
  template <class Owner>
  bool AddColliderTriggerHandler(const Ref<Owner>& owner, std::string key, ColliderTriggerFn fn) {
    return m_colliderTriggers.Add(owner, std::move(key), std::move(fn));
  }
  template <class Owner>
  bool RemoveColliderTriggerHandler(const Ref<Owner>& owner, std::string_view key) {
    return m_colliderTriggers.Remove(owner, key);
  }
  template <class Owner>
  bool HasColliderTriggerHandler(const Ref<Owner>& owner, std::string_view key) const {
    return m_colliderTriggers.Contains(owner, key);
  }
  /// Called by a bone collider's relay.
  void DispatchColliderTrigger(const std::string& tag, Collider& other, bool isEnter);

  // --- drawing ---
  BoneRenderer* renderer() const;
  /// The pose written last.
  const BonePose& pose() const { return m_pose; }
  /// Advances by `delta` seconds as the frame step does (tests and tools; the runner uses Update).
  void Step(float delta);

private:
  struct Flash {
    bool active = false;
    Color startColor, endColor;
    float startWeight = 0.0f, endWeight = 0.0f;
    float duration = 0.0f;
    int iterations = 1;
    float elapsed = 0.0f;
    bool resetOnFinish = false;
    Color savedColor;
    float savedWeight = 0.0f;
  };
  struct BoneTint {
    Color color = Color::White();
    float weight = 0.0f;
    Flash flash;
  };

  void EnsureBuilt();
  void BuildBones();
  void BuildColliders();
  void LoadMaterials();
  void StartFlash(std::size_t bone, Color startColor, float startWeight, Color endColor, float endWeight,
                  float duration, int iterations, bool resetOnFinish);
  void AdvanceFlashes(float delta);
  void WritePose();
  void RebuildDrawData();
  Color ShapeColor(std::size_t bone) const;
  Color Blend(Color color, std::size_t bone) const;

  // authored
  std::string m_skeleton;                       // content path of the skeleton file
  std::string m_defaultClipField;               // overrides the file's default clip when set
  bool m_playAutomatically = true;
  Color m_meshColor = Color::White();
  std::vector<std::string> m_materials;         // overrides the file's material paths when set

  // runtime
  std::shared_ptr<const SkeletonData> m_data;
  std::unique_ptr<BoneAnimator> m_animator;
  BonePose m_pose;
  std::vector<Ref<SceneObject>> m_bones;
  std::vector<Ref<SceneObject>> m_colliderObjects;
  std::vector<Ref<Collider>> m_colliders;
  std::vector<char> m_colliderEnabled;          // last value written, per collider
  std::vector<BoneTint> m_tints;
  std::vector<const TriggerData*> m_firedTriggers;  // this frame's, dispatched after the advance
  BoneHandlerList<const std::string&> m_userTriggers;
  BoneHandlerList<const std::string&, Collider&, bool> m_colliderTriggers;
  Ref<BoneRenderer> m_renderer;
  bool m_built = false;
};

}  // namespace engine::bone
