/*
 * Checks the layer helpers: which layers count as enemies, which bits the masks carry, and how a
 * layer is spread over an object tree. Only the tree test needs an engine; the others call static
 * functions or read constants.
 */
#include "core/base/layers/quib_layers.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

TEST(QuibLayers, IsEnemyOverTheLayerRange) {
  struct Case {
    int layer;
    bool enemy, logs;
  };
  // Layers run from 0 to 31, one for each bit of a 32-bit mask, so -1 and 32 lie just outside:
  // they answer false and log one error.
  const Case cases[] = {{9, false, false},  {17, true, false},  {20, false, false}, {21, true, false},
                        {22, false, false}, {23, true, false},  {-1, false, true},  {32, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layer);
    engine::test::LogCapture log;
    EXPECT_EQ(QuibLayers::IsEnemy(c.layer), c.enemy);
    // ASSERT stops the test on a wrong count, so the index [0] below never reads an empty list.
    ASSERT_EQ(log.Count(engine::LogLevel::Error), c.logs ? 1 : 0);
    if (c.logs) {
      EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].front(), '{') << "the real time comes first";
    }
  }
}

TEST(QuibLayers, MasksHoldTheirLayers) {
  EXPECT_EQ(QuibLayers::_defaultLayerMask, (1u << 10) | (1u << 16) | (1u << 28));
  EXPECT_EQ(QuibLayers::_defaultNpcLayerMask, QuibLayers::_defaultLayerMask | (1u << 8));
}

TEST(QuibLayers, SetAllChildrenToLayerReachesInactiveDescendants) {
  engine::Engine engine;
  engine::SceneObject& root = engine.CreateObject("root");
  engine::SceneObject& child = engine.CreateObject("child", &root);
  engine::SceneObject& grandchild = engine.CreateObject("grandchild", &child);
  child.SetActive(false);
  // Despite its name the call also changes the object it is given, and it goes down through the
  // inactive child to the grandchild.
  QuibLayers::SetAllChildrenToLayer(&root.GetTransform(), 12);
  EXPECT_EQ(root.Layer(), 12);
  EXPECT_EQ(child.Layer(), 12);
  EXPECT_EQ(grandchild.Layer(), 12);
  QuibLayers::SetAllChildrenToLayer(nullptr, 3);  // nothing happens
}

}  // namespace
}  // namespace game
