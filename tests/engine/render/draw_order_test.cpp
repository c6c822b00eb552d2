/*
 * Checks which sprites reach a frame's draw list and in what sequence: by camera depth, then
 * sorting layer, sorting order, distance and creation. The tests build a small scene through the
 * RenderTest helpers, call Frame() to produce the list, and compare item names or raw draw
 * commands with the expected ones. The scene lives on between calls, so some tests change a camera
 * and call Frame() again. The bounds test needs neither camera nor frame, because it reads the
 * renderer directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/math/quat.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class DrawOrderTest : public RenderTest {};

using Names = std::vector<std::string>;

TEST_F(DrawOrderTest, SortingLayerThenOrderThenDepthThenCreation) {
  World().SetSortingLayers({"Background", "Default", "Foreground"});
  AddCamera("Main");
  struct Item {
    const char* name;
    const char* layer;
    int order;
    float z;
  };
  // Weaker keys are set against stronger ones. "back" has order 100 and is nearest, yet its layer
  // draws it first; "front" has order -5 and still comes last; "ordered" is the farthest but its
  // order 1 puts it after "near". tieA and tieB agree in every key, which leaves creation order,
  // here the array order.
  const Item items[] = {
      {"front", "Foreground", -5, 0},   {"near", "Default", 0, -2},   {"far", "Default", 0, 3},
      {"tieA", "Default", 0, 1},        {"tieB", "Default", 0, 1},    {"ordered", "Default", 1, 9},
      {"back", "Background", 100, -9},
  };
  for (const Item& i : items) {
    SpriteRenderer& r = AddSprite(i.name, {0, 0, i.z});
    r.SetSortingLayerName(i.layer);
    r.SetSortingOrder(i.order);
  }
  EXPECT_EQ(Frame().ItemNames(), (Names{"back", "far", "tieA", "tieB", "near", "ordered", "front"}));
}

TEST_F(DrawOrderTest, UnknownSortingLayerWarnsOnceAndSortsAsDefault) {
  LogCapture log;
  World().SetSortingLayers({"Default", "Top"});
  AddCamera("Main");
  // Created first but expected last, so creation order alone cannot produce the right answer.
  AddSprite("top", {0, 0, 0}).SetSortingLayerName("Top");
  AddSprite("lost", {0, 0, 0}).SetSortingLayerName("Nowhere");
  AddSprite("plain", {0, 0, 0});
  EXPECT_EQ(Frame().ItemNames(), (Names{"lost", "plain", "top"}));
  // A second frame meets the unknown name again; the count of 1 below holds only if the warning is
  // not repeated per frame.
  Frame();
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasContaining(LogLevel::Warning, "Nowhere"));
}

TEST_F(DrawOrderTest, CullingByLayerMaskActivityAndViewBox) {
  Camera& cam = AddCamera("Main", 0, 0, 1.0f);   // sees x in [-16/9, 16/9], y in [-1, 1]
  SpriteRenderer& inside = AddSprite("inside", {0, 0, 0});
  AddSprite("edge", {2.2f, 0, 0});               // box [1.7, 2.7] overlaps the view's right edge
  SpriteRenderer& outside = AddSprite("outside", {4, 0, 0});
  AddSprite("above", {0, 3, 0});
  AddSprite("layer5", {0, 0, 0}).Object().SetLayer(5);
  AddSprite("inactive", {0, 0, 0}).Object().SetActive(false);
  AddSprite("disabled", {0, 0, 0}).SetEnabled(false);
  EXPECT_EQ(Frame().ItemNames(), (Names{"inside", "edge", "layer5"}));
  // Visibility reflects the latest Frame(), so these checks must come before the camera changes
  // below.
  EXPECT_TRUE(inside.isVisible());
  EXPECT_FALSE(outside.isVisible());
  // Layer n is bit n of the mask: clearing bit 5 hides "layer5" and leaves the other layers on.
  cam.SetCullingMask(~(1u << 5));
  EXPECT_EQ(Frame().ItemNames(), (Names{"inside", "edge"}));
  // The view now spans x from about 2.22 to 5.78. "edge" with its box [1.7, 2.7] still overlaps
  // it, "outside" at 4 comes in, and "inside" drops out.
  cam.Object().GetTransform().SetPosition({4, 0, -10});
  EXPECT_EQ(Frame().ItemNames(), (Names{"edge", "outside"}));
  EXPECT_FALSE(inside.isVisible());
  EXPECT_TRUE(outside.isVisible());
}

TEST_F(DrawOrderTest, CamerasDrawInDepthOrderAndClearAsTheirFlagsSay) {
  Camera& ui = AddCamera("UI", 100, 0, 5, false);
  // The largest finite float, on the camera created first: it must still sort after the two at -1,
  // which tie and so keep their creation order, World before Overlay.
  ui.SetDepth(3.4028235e38f);
  ui.SetClearFlags(CameraClearFlags::DepthOnly);
  Camera& world = AddCamera("World", 0, 0);
  world.SetDepth(-1);
  // Covering only half the screen's height is what makes the black clear necessary in this frame.
  world.SetRect({0, 0, 1, 0.5f});
  world.SetBackgroundColor(Color(0, 0, 1, 0));
  Camera& overlay = AddCamera("Overlay", 200, 0, 5, false);
  overlay.SetDepth(-1);
  overlay.SetClearFlags(CameraClearFlags::Nothing);
  AddSprite("hud", {100, 0, 0});
  AddSprite("hero", {0, 0, 0});
  AddSprite("fx", {200, 0, 0});

  const DrawList& list = Frame();
  EXPECT_EQ(list.ItemNames(), (Names{"hero", "fx", "hud"}));
  // The frame: the screen cleared to black, then per camera its viewport and, for SolidColor, a clear.
  std::vector<std::string> steps;
  for (const DrawCommand& c : list.Commands()) {
    if (c.kind == DrawCommandKind::Viewport) steps.push_back("viewport");
    if (c.kind == DrawCommandKind::Clear) steps.push_back(c.color == Color::Black() ? "clear black" : "clear blue");
    // Commands without an item have a negative index. Consecutive draws collapse into one step, so
    // the expected list names only the first item of a run and does not depend on how many
    // commands a sprite takes.
    if (c.item >= 0 && (steps.empty() || steps.back().rfind("draw", 0) != 0))
      steps.push_back("draw " + std::string(list.ObjectName(list.Items()[std::size_t(c.item)])));
  }
  EXPECT_EQ(steps, (Names{"viewport", "clear black", "viewport", "clear blue", "draw hero", "viewport", "draw fx",
                          "viewport", "draw hud"}));
  // The camera index counts in drawing order, not creation order: UI was created first but is
  // number 2.
  EXPECT_EQ(list.Items()[0].camera, 0);
  EXPECT_EQ(list.Items()[2].camera, 2);

  // A first camera that fills the whole screen with its colour leaves nothing of the black to show.
  world.SetRect({0, 0, 1, 1});
  int blackClears = 0;
  for (const DrawCommand& c : Frame().Commands())
    if (c.kind == DrawCommandKind::Clear && c.color == Color::Black()) ++blackClears;
  EXPECT_EQ(blackClears, 0);
}

TEST_F(DrawOrderTest, NoClippingByDepth) {
  AddCamera("Main");
  // With the camera at z = -10 the depths are -990 for "water" and 5010 for "distant", and both
  // must still be listed, farthest first.
  AddSprite("water", {0, 0, -1000});   // behind the camera
  AddSprite("distant", {0, 0, 5000});   // past the far plane
  EXPECT_EQ(Frame().ItemNames(), (Names{"distant", "water"}));
}

TEST_F(DrawOrderTest, ExtremeOrdersAndDepthsOnBothSidesOfTheCamera) {
  AddCamera("Main");   // at z = -10: a sprite at z = -10 has depth 0, those below it negative depths
  constexpr float NAN_Z = std::numeric_limits<float>::quiet_NaN();
  struct Item {
    const char* name;
    int order;
    float z;
  };
  // The two extreme orders would overflow if the sort subtracted them instead of comparing. The
  // lowest int is written as a subtraction because 2147483648 does not fit an int literal.
  const Item items[] = {
      {"top", 2147483647, 0},        {"bottom", -2147483647 - 1, 0}, {"behindNear", 0, -11},
      {"behindFar", 0, -12},         {"onCamera", 0, -10},           {"onCameraLater", 0, -10},
      {"ahead", 0, 1},               {"aheadFar", 0, 2},             {"minusOne", -1, 50},
      {"nowhere", 0, NAN_Z},         {"nowhereNegative", 0, -NAN_Z},
  };
  for (const Item& i : items) AddSprite(i.name, {0, 0, i.z}).SetSortingOrder(i.order);
  // A depth that is not a number sorts as the farthest, whatever its sign bit.
  EXPECT_EQ(Frame().ItemNames(), (Names{"bottom", "minusOne", "nowhere", "nowhereNegative", "aheadFar", "ahead",
                                        "onCamera", "onCameraLater", "behindNear", "behindFar", "top"}));
}

struct BoundsCase {
  const char* name;
  Vec3 scale;
  Vec3 euler;
  Vec3 min, max;
};

TEST_F(DrawOrderTest, BoundsFollowTheFullTransform) {
  // A 1 x 1 sprite with its pivot at the bottom left, at (2, 0).
  TextureRef t = Texture::Create(32, 32);
  // Turning the unit square by 45 degrees about its pivot sends corner (1, 0) to (h, h), (0, 1) to
  // (-h, h) and (1, 1) to (0, 2h), with h about 0.707. Hence x runs from 2 - h to 2 + h and y from
  // 0 to 2h.
  const float h = std::sqrt(0.5f);
  const BoundsCase cases[] = {
      {"plain", {1, 1, 1}, {0, 0, 0}, {2, 0, 0}, {3, 1, 0}},
      {"mirrored by scale", {-1, 1, 1}, {0, 0, 0}, {1, 0, 0}, {2, 1, 0}},
      {"half turn about up", {1, 1, 1}, {0, 180, 0}, {1, 0, 0}, {2, 1, 0}},
      {"both cancel", {-1, 1, 1}, {0, 180, 0}, {2, 0, 0}, {3, 1, 0}},
      {"rotated 45", {1, 1, 1}, {0, 0, 45}, {2 - h, 0, 0}, {2 + h, 2 * h, 0}},
      {"scaled", {2, 3, 1}, {0, 0, 0}, {2, 0, 0}, {4, 3, 0}},
  };
  for (const BoundsCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Passing false leaves the renderer without art, so the sprite with the corner pivot can be
    // set by hand.
    SpriteRenderer& r = AddSprite(c.name, {2, 0, 0}, false);
    r.SetSprite(Sprite::Create(t, Rect(0, 0, 32, 32), {0, 0}));
    r.Object().GetTransform().SetLocalScale(c.scale);
    r.Object().GetTransform().SetLocalRotation(Quat::Euler(c.euler));
    const Bounds b = r.bounds();
    // The tolerance absorbs rounding in the rotations, where a half turn does not give exact
    // zeros.
    EXPECT_TRUE(ApproxEqual(b.Min(), c.min, 1e-4f)) << b.Min().x << "," << b.Min().y << "," << b.Min().z;
    EXPECT_TRUE(ApproxEqual(b.Max(), c.max, 1e-4f)) << b.Max().x << "," << b.Max().y << "," << b.Max().z;
  }
}

TEST_F(DrawOrderTest, MirroredSpritesDrawWithSwappedTextureEnds) {
  AddCamera("Main");
  SpriteRenderer& scaled = AddSprite("scaled", {0, 0, 0});
  scaled.Object().GetTransform().SetLocalScale({-1, 1, 1});
  AddSprite("flipped", {0, 0, 1}).SetFlipX(true);
  AddSprite("plain", {0, 0, 2});
  const DrawList& list = Frame();
  std::vector<float> uvWidths;
  for (const DrawCommand& c : list.Commands())
    if (c.kind == DrawCommandKind::Quad) {
      // Mirroring must never reach the rectangle: its width stays positive, and a negative texture
      // width carries the flip, whether it came from scale or from SetFlipX.
      EXPECT_GT(c.rect.width, 0.0f);
      uvWidths.push_back(c.uvRect.width);
    }
  EXPECT_EQ(uvWidths, (std::vector<float>{1.0f, -1.0f, -1.0f}));   // plain (farthest) first
}

}  // namespace
}  // namespace engine::test
