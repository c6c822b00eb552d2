#pragma once

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "tests/hero/quib_fixture.h"
#include "tests/presentation/content_types.h"

namespace game::test {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The shipped hero standing on the room's floor (top at y = 0, x -10 .. 10).
class HeroRoomTest : public test::QuibTest {
protected:
  HeroRoomTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    test::RegisterContentTypes(registry);
    engine::fsm::FsmRuntime::Current().Library().AddText("hero",
                                                        ReadFile(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/hero.json"));
    engine::fsm::FsmRuntime::Current().Library().AddText(
        "hero_swim", ReadFile(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/graphs/hero_swim.json"));
  }

  /// The hero from his template at (x, y of his box's bottom), set up at `level`; `beforeInit` may change
  /// the copy before its set-up.
  Quib& Spawn(int level = 1, float x = 0.0f, float bottom = 0.0f, int maxLevel = 3,
              const std::function<void(Quib&)>& beforeInit = {}) {
    m_save->quib = QuibData{level, maxLevel};
    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/hero/quib.json");
    EXPECT_TRUE(asset);
    const float heights[] = {1.0f, 1.5f, 2.0f};
    engine::SceneObject* copy =
        engine::Instantiate(asset, {x, bottom + heights[level - 1] * 0.5f + 0.0225f, 0}, engine::Quat{});
    m_quib = copy->GetComponent<Quib>();
    if (beforeInit) beforeInit(*m_quib);
    m_quib->Init();
    Step(3);
    return *m_quib;
  }

  void Hold(std::initializer_list<ButtonCode> codes) {
    m_buttons->held = 0;
    for (ButtonCode c : codes) m_buttons->Hold(c);
  }
  std::string State() { return Machine().ActiveStateName(); }
  float Bottom() { return HeroController().position().y - HeroController().height() * 0.5f; }
  QuibMovementController& Movement() { return *m_quib->quibMovementController(); }

  /// The highest bottom reached until the hero is back in Idle (or `frames` pass).
  float PeakUntilIdle(int frames = 600) {
    float peak = Bottom();
    for (int i = 0; i < frames; ++i) {
      Step();
      peak = std::max(peak, Bottom());
      if (State() == "Idle" && i > 5) break;
    }
    return peak;
  }
};

}  // namespace game::test
