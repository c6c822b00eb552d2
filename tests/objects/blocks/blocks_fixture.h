#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "objects/register_objects_types.h"
#include "presentation/audio/audio_manager.h"
#include "tests/hero/hero_room_fixture.h"
#include "tests/presentation/audio/counting_audio.h"

namespace game::test {

/// The hero on his floor (top at y = 0), built in code over a stub machine (MakeQuib) or shipped
/// (Spawn), with every level-object type registered and the one-shots counted instead of played.
class BlocksTest : public HeroRoomTest {
protected:
  BlocksTest() {
    RegisterObjectsTypes(m_engine.Service<engine::TypeRegistry>());
  }
  void SetUp() override {
    HeroRoomTest::SetUp();
    auto audio = std::make_unique<CountingAudio>();
    m_audio = audio.get();
    AudioManager::SetImpl(std::move(audio));
  }

  /// A copy of the shipped template `path` at `at`, of which the root carries T; null when it does not.
  template <class T>
  T* FromTemplate(const std::string& path, engine::Vec3 at) {
    const engine::AssetRef<engine::TemplateAsset> asset =
        engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
    EXPECT_TRUE(asset) << path;
    if (!asset) return nullptr;
    engine::SceneObject* copy = engine::Instantiate(asset, at, engine::Quat{});
    return copy != nullptr ? copy->GetComponent<T>() : nullptr;
  }

  CountingAudio* m_audio = nullptr;   // owned by AudioManager until the fixture's tear-down
};

}  // namespace game::test
