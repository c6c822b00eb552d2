#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/scene_object.h"
#include "presentation/anim/anim.h"

namespace game::test {

/// An animation back-end that answers every question neutrally (opaque, white, shown, speed 1, no
/// clip, nothing playing, off every camera) and ignores every command, over the object `owner`. Test
/// back-ends derive from it and override only what their test reads.
class NeutralAnim : public Anim {
public:
  engine::SceneObject* owner = nullptr;

  void AddClipCompleted(const AnimCallback&) override {}
  void RemoveClipCompleted(const AnimCallback&) override {}
  void AddLoopCycleCompleted(const AnimCallback&) override {}
  void RemoveLoopCycleCompleted(const AnimCallback&) override {}
  engine::Transform& transform() override { return owner->GetTransform(); }
  engine::SceneObject& sceneObject() override { return *owner; }
  float alpha() override { return 1; }
  void SetAlpha(float) override {}
  engine::Color color() override { return engine::Color::White(); }
  void SetColor(engine::Color) override {}
  bool isHidden() override { return false; }
  void SetIsHidden(bool) override {}
  std::optional<std::string> currentClip() override { return std::nullopt; }
  std::vector<std::string> clipNames() override { return {}; }
  bool isPlaying() override { return false; }
  bool OnCamera(engine::Camera*) override { return false; }
  engine::Bounds bounds() override { return {}; }
  float speed() override { return 1; }
  void SetSpeed(float) override {}
  float normalizedTime() override { return 0; }
  void Pause(bool) override {}
  void Play() override {}
  void Play(std::string_view) override {}
  void Queue(std::string_view) override {}
  void PlayIfNotPlaying(std::string_view) override {}
  void Stop() override {}
  bool HasClip(std::string_view) override { return false; }
  bool IsPlaying(std::string_view) override { return false; }
  float GetLength(std::string_view) override { return 0; }
  void SetNormalizedTime(std::string_view, float) override {}
  void PlayRandomClip(std::string_view) override {}
};

}  // namespace game::test
