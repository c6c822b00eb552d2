#pragma once

#include <memory>
#include <string_view>

#include "core/base/pool/template_poolable.h"
#include "presentation/anim/anim.h"

namespace game {

class PauseEvent;

/// The scene component every animation is held by: it implements Anim by forwarding each operation to
/// the back-end its subclass supplies through `anim()`, read anew at each call. It freezes only when a
/// pause also pauses the hero; every other pause event resumes it. Without a back-end every operation
/// logs one warning (once per component) and answers a neutral value.
///
/// Subclasses that override OnEnable or OnDisable call these first.
class OvAnim : public TemplatePoolable, public Anim {
public:
  /// The back-end, or null when it is not made (yet).
  virtual Anim* anim() = 0;

  void OnEnable() override;
  void OnDisable() override;

  /// Pauses exactly when the event pauses the game and the hero; otherwise resumes.
  void OnGamePaused(const PauseEvent& e);

  /// Instantiates `animTemplate` at `parent`'s world pose, under `parent`, at local scale 1. A missing
  /// template or parent, or a failed copy, logs a warning and gives null.
  static Anim* InstantiateAnim(OvAnim* animTemplate, engine::Transform* parent);

  void AddClipCompleted(const AnimCallback& callback) override;
  void RemoveClipCompleted(const AnimCallback& callback) override;
  void AddLoopCycleCompleted(const AnimCallback& callback) override;
  void RemoveLoopCycleCompleted(const AnimCallback& callback) override;
  engine::Transform& transform() override;
  engine::SceneObject& sceneObject() override;
  float alpha() override;
  void SetAlpha(float alpha) override;
  engine::Color color() override;
  void SetColor(engine::Color color) override;
  bool isHidden() override;
  void SetIsHidden(bool hidden) override;
  std::optional<std::string> currentClip() override;
  std::vector<std::string> clipNames() override;
  bool isPlaying() override;
  bool OnCamera(engine::Camera* camera) override;
  engine::Bounds bounds() override;
  float speed() override;
  void SetSpeed(float speed) override;
  float normalizedTime() override;
  void Pause(bool pause) override;
  void Play() override;
  void Play(std::string_view clip) override;
  void Queue(std::string_view clip) override;
  void PlayIfNotPlaying(std::string_view clip) override;
  void Stop() override;
  bool HasClip(std::string_view clip) override;
  bool IsPlaying(std::string_view clip) override;
  float GetLength(std::string_view clip) override;
  void SetNormalizedTime(std::string_view clip, float t) override;
  void PlayRandomClip(std::string_view prefix) override;

protected:
  /// The back-end `slot` holds, made on first use over the `Driven` component on this object as
  /// Made(self, driven). While there is none: null, with one error (once per component) naming this
  /// class, `className`, and the missing `drivenName`.
  template <class Driven, class Made, class Self>
  Anim* BackendOver(std::unique_ptr<Made>& slot, Self& self, std::string_view className,
                    std::string_view drivenName) {
    if (!slot) {
      Driven* driven = GetComponent<Driven>();
      if (driven == nullptr) {
        ReportMissingDriven(className, drivenName);
        return nullptr;
      }
      slot = std::make_unique<Made>(self, *driven);
    }
    return slot.get();
  }

private:
  /// The back-end; null (with the one warning) when there is none.
  Anim* Backend();
  void ReportMissingDriven(std::string_view className, std::string_view drivenName);

  bool m_listening = false;
  bool m_warnedNoBackend = false;
  bool m_reportedMissingDriven = false;
};

}  // namespace game
