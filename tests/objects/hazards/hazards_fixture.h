#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/time/time.h"
#include "objects/register_objects_types.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/contracts/i_quib_camera.h"
#include "tests/presentation/anim/neutral_anim.h"
#include "tests/hero/quib_fixture.h"
#include "tests/presentation/audio/counting_audio.h"
#include "tests/presentation/content_types.h"

namespace game::test {

/// The back-end of TimedClipArt: one clip at a time, each running for its authored length of engine
/// time; its drawn area is a unit square round its object.
class TimedClipBackend final : public NeutralAnim {
public:
  const std::vector<std::string>* clips = nullptr;
  const std::vector<float>* lengths = nullptr;
  std::vector<std::string> played;   // every clip asked for, in order
  std::string current;
  float endsAt = 0.0f;   // engine time at which the current clip has run out

  float LengthOf(std::string_view clip) const {
    for (std::size_t i = 0; i < clips->size() && i < lengths->size(); ++i)
      if ((*clips)[i] == clip) return (*lengths)[i];
    return 0.0f;
  }
  std::optional<std::string> currentClip() override { return current; }
  std::vector<std::string> clipNames() override { return *clips; }
  bool isPlaying() override { return engine::Time::time() < endsAt; }
  engine::Bounds bounds() override { return engine::Bounds(owner->GetTransform().Position(), {1, 1, 1}); }
  void Play() override { Play(clips->empty() ? std::string() : clips->front()); }
  void Play(std::string_view clip) override {
    played.emplace_back(clip);
    current = std::string(clip);
    endsAt = engine::Time::time() + LengthOf(clip);
  }
  void Queue(std::string_view clip) override { Play(clip); }
  void PlayIfNotPlaying(std::string_view clip) override {
    if (current != clip || !isPlaying()) Play(clip);
  }
  void Stop() override { endsAt = 0.0f; }
  bool HasClip(std::string_view clip) override {
    for (const std::string& c : *clips)
      if (c == clip) return true;
    return false;
  }
  bool IsPlaying(std::string_view clip) override { return current == clip && isPlaying(); }
  float GetLength(std::string_view clip) override { return LengthOf(clip); }
};

/// Art with authored clips and lengths (copies keep them) over a TimedClipBackend.
class TimedClipArt final : public OvAnim {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_clips", m_clips);
    f.Add("m_lengths", m_lengths);
  }
  void Awake() override {
    m_backend.owner = &Object();
    m_backend.clips = &m_clips;
    m_backend.lengths = &m_lengths;
  }
  Anim* anim() override { return &m_backend; }
  const std::vector<std::string>& played() const { return m_backend.played; }

  std::vector<std::string> m_clips;
  std::vector<float> m_lengths;

private:
  TimedClipBackend m_backend;
};

/// The follow camera as the hazards see it: a view box the test moves.
struct CameraStub final : engine::Component, IQuibCamera {
  void Awake() override { IQuibCamera::Install(*this); }
  void OnDestroy() override { IQuibCamera::Uninstall(*this); }
  engine::Bounds cameraBounds() override { return view; }
  void SetFollowQuib(bool) override {}
  engine::Bounds view{{0, 5, 0}, {30, 18, 100}};
};

/// The code-built hero on his floor (top at y = 0, x from -10 to 10), every level-object type
/// registered, one-shots counted instead of played, and a follow camera over the floor when asked.
class HazardsTest : public QuibTest {
protected:
  HazardsTest() {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    RegisterContentTypes(registry);
    RegisterObjectsTypes(registry);
    registry.AddComponent<TimedClipArt>("TimedClipArt");
  }
  void SetUp() override {
    QuibTest::SetUp();
    auto audio = std::make_unique<CountingAudio>();
    m_audio = audio.get();
    AudioManager::SetImpl(std::move(audio));
  }

  CameraStub& MakeCamera() {
    engine::SceneObject& o = m_engine.CreateObjectAsleep("FollowCamera");
    m_camera = &o.AddComponent<CameraStub>();
    m_engine.WakeTree(o);
    return *m_camera;
  }

  /// Art under an inactive holder, so the copies come out active; `clips` with their lengths.
  TimedClipArt& ArtTemplate(const std::map<std::string, float>& clips) {
    engine::SceneObject& holder = m_engine.CreateObject("ArtTemplates");
    holder.SetActive(false);
    engine::SceneObject& o = m_engine.CreateObjectAsleep("Art", &holder);
    TimedClipArt& art = o.AddComponent<TimedClipArt>();
    for (const auto& [name, length] : clips) {
      art.m_clips.push_back(name);
      art.m_lengths.push_back(length);
    }
    m_engine.WakeTree(o);
    return art;
  }

  /// A trigger box on `o` of `size` centred `center` above its position.
  static engine::BoxCollider& TriggerBox(engine::SceneObject& o, engine::Vec2 size, engine::Vec2 center = {}) {
    engine::BoxCollider& box = o.AddComponent<engine::BoxCollider>();
    box.SetSize({size.x, size.y, 1});
    box.SetCenter({center.x, center.y, 0});
    box.SetIsTrigger(true);
    return box;
  }

  /// Steps `seconds` of engine frames (the game clock runs with them unless paused).
  void StepSeconds(float seconds) { Step(int(seconds * 60.0f + 0.5f)); }

  CountingAudio* m_audio = nullptr;   // owned by AudioManager until the fixture's tear-down
  CameraStub* m_camera = nullptr;
};

}  // namespace game::test
