/*
 * Checks a component lookup that remembers its result, either in a ref the caller passes or
 * separately for each engine. The cases cover no engine, no match, a remembered match and its
 * destruction.
 */
#include "core/base/find_in_scenes.h"

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"

namespace game {
namespace {

struct Single final : engine::Component {};

TEST(FindInScenes, RemembersTheOneFoundAndSearchesAgainOnceItIsGone) {
  {
    engine::Ref<Single> remembered;
    EXPECT_EQ(FindInScenes(remembered), nullptr) << "no engine running";
  }
  engine::Engine e;
  engine::Ref<Single> remembered;
  EXPECT_EQ(FindInScenes(remembered), nullptr) << "none in the scenes";
  engine::SceneObject& first = e.CreateObject("first");
  Single& a = first.AddComponent<Single>();
  EXPECT_EQ(FindInScenes(remembered), &a) << "an empty answer is not remembered";

  Single& b = e.CreateObject("second").AddComponent<Single>();
  // With another candidate present and the first one inactive, getting the first back shows that
  // the remembered ref is used.
  first.SetActive(false);
  EXPECT_EQ(FindInScenes(remembered), &a) << "the remembered one, while it lives";

  engine::Destroy(first);
  // Destroy is followed by a frame before the lookup is repeated.
  e.Frame(1.0 / 60.0);
  EXPECT_EQ(FindInScenes(remembered), &b) << "destroyed: the search runs again";
}

TEST(FindInScenes, EachEngineRemembersItsOwn) {
  engine::Engine first;
  Single& a = first.CreateObject("a").AddComponent<Single>();
  EXPECT_EQ(FindInScenes<Single>(), &a);
  {
    engine::Engine second;   // now the running one
    EXPECT_EQ(FindInScenes<Single>(), nullptr) << "the first engine's object is not this one's";
    Single& b = second.CreateObject("b").AddComponent<Single>();
    EXPECT_EQ(FindInScenes<Single>(), &b);
  }
  // Once the inner engine is gone, the lookup answers for the outer one again.
  EXPECT_EQ(FindInScenes<Single>(), &a);
}

}  // namespace
}  // namespace game
