#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "presentation/anim/ov_anim.h"
#include "tests/presentation/anim/neutral_anim.h"

namespace game::test {

/// A back-end that records the commands it gets ("Pause(true)", "Play(idle)") and answers from a table
/// of clip lengths.
class RecordingAnim final : public NeutralAnim {
public:
  std::vector<std::string> calls;
  std::map<std::string, float, std::less<>> lengths;

  std::vector<std::string> clipNames() override {
    std::vector<std::string> names;
    for (const auto& [name, length] : lengths) names.push_back(name);
    return names;
  }
  void Pause(bool pause) override { calls.push_back(pause ? "Pause(true)" : "Pause(false)"); }
  void Play() override { calls.push_back("Play()"); }
  void Play(std::string_view clip) override { calls.push_back("Play(" + std::string(clip) + ")"); }
  void Queue(std::string_view clip) override { calls.push_back("Queue(" + std::string(clip) + ")"); }
  void PlayIfNotPlaying(std::string_view clip) override { calls.push_back("PlayIfNotPlaying(" + std::string(clip) + ")"); }
  void Stop() override { calls.push_back("Stop()"); }
  bool HasClip(std::string_view clip) override { return lengths.count(clip) != 0; }
  float GetLength(std::string_view clip) override {
    auto it = lengths.find(clip);
    return it != lengths.end() ? it->second : 0.0f;
  }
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
