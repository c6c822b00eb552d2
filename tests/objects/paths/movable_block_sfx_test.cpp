/*
 * Checks that a block's sound follows its path: silent while the path rests at a point, playing
 * while it moves. The sound component goes on an object with an audio source, and the path manager
 * sits on a child of that object and moves a separate one. A second test adds the component to an
 * object without a source and expects a warning.
 */
#include "objects/paths/movable_block_sfx.h"

#include <gtest/gtest.h>

#include "objects/paths/waypoint_manager.h"
#include "presentation/audio/ov_audio_source.h"
#include "tests/objects/platforms/push_block_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

class MovableBlockSfxTest : public test::PushBlockRoomTest {};

TEST_F(MovableBlockSfxTest, TheSoundPlaysWhileThePathMovesAndPausesWhileItRests) {
  // The push block's scrape source stands in for a block's grinding loop.
  PushBlock& block = PlaceBlock(2.0f);
  OvAudioSource& sound = *block.m_pushSfx.Get();
  engine::SceneObject& holder = sound.Object();
  engine::SceneObject& mover = m_engine.CreateObject("Mover");
  engine::SceneObject& path = m_engine.CreateObjectAsleep("Path", &holder);
  m_engine.CreateObjectAsleep("A", &path).GetTransform().SetPosition({20, 20, 0});
  m_engine.CreateObjectAsleep("B", &path).GetTransform().SetPosition({21, 20, 0});
  WaypointManager& manager = path.AddComponent<WaypointManager>();
  manager.waypoints = {Waypoint{"", 0.5f, ""}, Waypoint{"", 0.5f, ""}};
  manager.waypointEdges = {WaypointEdge{"", 2.0f}};
  manager.movingObject = engine::Ref<engine::SceneObject>(&mover);
  m_engine.WakeTree(path);
  holder.AddComponent<MovableBlockSfx>();

  Step(10);
  EXPECT_FALSE(sound.isPlaying()) << "resting at the first point";
  // One unit at speed 2 takes half a second, as long as each rest. The extra step after each
  // change gives the sound time to follow.
  ASSERT_TRUE(StepUntil([&] { return manager.isMoving(); }, 60));
  Step();
  EXPECT_TRUE(sound.isPlaying());
  ASSERT_TRUE(StepUntil([&] { return !manager.isMoving(); }, 60));
  Step();
  EXPECT_FALSE(sound.isPlaying());
}

TEST_F(MovableBlockSfxTest, WithoutASourceItWarns) {
  engine::test::LogCapture log;
  m_engine.CreateObject("Silent").AddComponent<MovableBlockSfx>();
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Warning, " MovableBlockSfx needs a OvAudioSource attached to play."));
}

}  // namespace
}  // namespace game
