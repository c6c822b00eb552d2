#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"

namespace game::test {

/// A back-end that records the commands it gets ("Pause(true)", "Play(idle)") and answers from a table
/// of clip lengths.
class RecordingAnim final : public Anim {
public:
  std::vector<std::string> calls;
  std::map<std::string, float, std::less<>> lengths;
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
  std::vector<std::string> clipNames() override {
    std::vector<std::string> names;
    for (const auto& [name, length] : lengths) names.push_back(name);
    return names;
  }
  bool isPlaying() override { return false; }
  bool OnCamera(engine::Camera*) override { return false; }
  engine::Bounds bounds() override { return {}; }
  float speed() override { return 1; }
  void SetSpeed(float) override {}
  float normalizedTime() override { return 0; }
  void Pause(bool pause) override { calls.push_back(pause ? "Pause(true)" : "Pause(false)"); }
  void Play() override { calls.push_back("Play()"); }
  void Play(std::string_view clip) override { calls.push_back("Play(" + std::string(clip) + ")"); }
  void Queue(std::string_view clip) override { calls.push_back("Queue(" + std::string(clip) + ")"); }
  void PlayIfNotPlaying(std::string_view clip) override { calls.push_back("PlayIfNotPlaying(" + std::string(clip) + ")"); }
  void Stop() override { calls.push_back("Stop()"); }
  bool HasClip(std::string_view clip) override { return lengths.count(clip) != 0; }
  bool IsPlaying(std::string_view) override { return false; }
  float GetLength(std::string_view clip) override {
    auto it = lengths.find(clip);
    return it != lengths.end() ? it->second : 0.0f;
  }
  void SetNormalizedTime(std::string_view, float) override {}
  void PlayRandomClip(std::string_view) override {}
};

/// An OvAnim over a RecordingAnim of its own, whose clip names are an authored field (so copies keep them).
class RecordedOvAnim final : public OvAnim {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_clips", m_clips); }
  void Awake() override {
    m_backend.owner = &Object();
    for (const std::string& clip : m_clips) m_backend.lengths[clip] = 1.0f;
  }
  Anim* anim() override { return m_hasBackend ? &m_backend : nullptr; }

  std::vector<std::string> m_clips;
  RecordingAnim m_backend;
  bool m_hasBackend = true;
};

}  // namespace game::test
