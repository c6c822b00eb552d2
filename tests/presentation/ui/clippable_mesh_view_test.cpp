/*
 * Checks the quad that a view builds for a picture: its size, how a clipping rectangle trims it,
 * and when its renderer is shown. The fixture fixes the screen and camera so that sizes come out
 * as round numbers, and wakes each view only when its parts are in place. Tests then change the
 * clip, size, texture or visibility and compare the mesh corner by corner. Rectangles are given in
 * world space, vertices are in the object's own space, and texture coordinates run from 0 to 1.
 */
#include "presentation/ui/clippable_mesh_view.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

/// A 64 x 32 picture drawn by a camera of orthographic size 5 on a screen 640 pixels high: one unit is
/// 64 pixels, so the quad is 1 x 0.5.
class ClippableMeshViewTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    // The height sets the scale: an orthographic size of 5 shows 10 units, and 640 / 10 = 64
    // pixels per unit.
    m_engine.GetScreen().Resize(960, 640);
    engine::SceneObject& cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    m_camera = &cameraObject.AddComponent<engine::Camera>();
    m_camera->SetOrthographicSize(5);
    m_texture = engine::Texture::Create(64, 32);
  }

  // Builds the view on an inactive object and activates it last, so that it wakes with its
  // renderer, material and camera already set. A null texture is allowed and gives a view without
  // size. Each call points m_renderer and m_material at the newest view's parts.
  ClippableMeshView& MakeView(engine::TextureRef texture, Vec3 position = {}, float scale = 1) {
    engine::SceneObject& o = engine::SceneObject::Create("Picture");
    o.SetActive(false);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale({scale, scale, 1});
    o.AddComponent<engine::MeshFilter>();
    m_renderer = &o.AddComponent<engine::MeshRenderer>();
    m_material = engine::Material::Create();
    m_material->SetMainTexture(std::move(texture));
    m_renderer->SetSharedMaterial(m_material);
    ClippableMeshView& view = o.AddComponent<ClippableMeshView>();
    view.m_renderCamera = m_camera;
    o.SetActive(true);
    return view;
  }
  static Rect3D World(float xMin, float yMin, float xMax, float yMax) {
    return Rect3D(engine::Rect::MinMax(xMin, yMin, xMax, yMax));
  }
  // Compares the four corners in the order top left, bottom left, bottom right, top right. u holds
  // left and right, v holds bottom and top, so the top left corner expects (u.x, v.y). The z of
  // the vertices is not compared.
  static void ExpectQuad(const ClippableMeshView& view, Vec2 tl, Vec2 br, Vec2 u, Vec2 v) {
    const std::vector<Vec3> expectedVertices = {{tl.x, tl.y, 0}, {tl.x, br.y, 0}, {br.x, br.y, 0}, {br.x, tl.y, 0}};
    const std::vector<Vec2> expectedUv = {{u.x, v.y}, {u.x, v.x}, {u.y, v.x}, {u.y, v.y}};   // v: bottom, top
    // Stops the helper before the loop can index past a mesh with fewer corners.
    ASSERT_EQ(view.mesh()->vertices().size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(view.mesh()->vertices()[i].x, expectedVertices[i].x, 1e-5f) << "vertex " << i;
      EXPECT_NEAR(view.mesh()->vertices()[i].y, expectedVertices[i].y, 1e-5f) << "vertex " << i;
      EXPECT_NEAR(view.mesh()->uv()[i].x, expectedUv[i].x, 1e-5f) << "uv " << i;
      EXPECT_NEAR(view.mesh()->uv()[i].y, expectedUv[i].y, 1e-5f) << "uv " << i;
    }
  }

  engine::Camera* m_camera = nullptr;
  engine::TextureRef m_texture;
  engine::MeshRenderer* m_renderer = nullptr;
  engine::MaterialRef m_material;
};

TEST_F(ClippableMeshViewTest, TheQuadTakesOneTexturePixelPerScreenPixel) {
  ClippableMeshView& view = MakeView(m_texture);
  ExpectQuad(view, {-0.5f, 0.25f}, {0.5f, -0.25f}, {0, 1}, {0, 1});
  // Two triangles share the diagonal from corner 3 to corner 1. Both run clockwise as seen with y
  // up, so they face the same way.
  EXPECT_EQ(view.mesh()->triangles(), (std::vector<int>{0, 3, 1, 3, 2, 1}));
  EXPECT_TRUE(m_renderer->enabled());
  EXPECT_EQ(m_renderer->GetComponent<engine::MeshFilter>()->mesh(), view.mesh());
}

TEST_F(ClippableMeshViewTest, OverriddenSizesWinOverTheTexture) {
  engine::SceneObject& o = engine::SceneObject::Create("Sized");
  o.SetActive(false);
  o.AddComponent<engine::MeshFilter>();
  engine::MeshRenderer& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(engine::Material::Create());
  renderer.sharedMaterial()->SetMainTexture(m_texture);
  ClippableMeshView& view = o.AddComponent<ClippableMeshView>();
  view.m_renderCamera = m_camera;
  // The override is in world units, not pixels: 3 gives x from -1.5 to 1.5. The height is not
  // overridden and still comes from the texture, 32 / 64 = 0.5.
  view.m_overrideTextureWidth = 3;
  o.SetActive(true);
  ExpectQuad(view, {-1.5f, 0.25f}, {1.5f, -0.25f}, {0, 1}, {0, 1});
}

TEST_F(ClippableMeshViewTest, ClippingTrimsTheQuadAndItsTextureCoordinates) {
  struct Case {
    const char* name;
    Rect3D rect;
    bool shown;
    Vec2 tl, br, u, v;   // u: left, right; v: bottom, top
  };
  // The rows run in order on one view. Each rectangle is applied to the full quad and not to the
  // last result: "the top half" regains the full width after "the left half". In the middle
  // square, x -0.25 lies (-0.25 + 0.5) / 1 = 0.25 of the way across, which is its left u. The last
  // row expects the mesh of the row before it, so it cannot be moved alone.
  const Case cases[] = {
      {"covering it all", World(-1, -1, 1, 1), true, {-0.5f, 0.25f}, {0.5f, -0.25f}, {0, 1}, {0, 1}},
      {"the left half", World(-1, -1, 0, 1), true, {-0.5f, 0.25f}, {0, -0.25f}, {0, 0.5f}, {0, 1}},
      {"the top half", World(-1, 0, 1, 1), true, {-0.5f, 0.25f}, {0.5f, 0}, {0, 1}, {0.5f, 1}},
      {"a middle square", World(-0.25f, -0.125f, 0.25f, 0.125f), true, {-0.25f, 0.125f}, {0.25f, -0.125f},
       {0.25f, 0.75f}, {0.25f, 0.75f}},
      {"wholly to the left: hidden, mesh kept", World(-3, -1, -2, 1), false, {-0.25f, 0.125f}, {0.25f, -0.125f},
       {0.25f, 0.75f}, {0.25f, 0.75f}},
  };
  ClippableMeshView& view = MakeView(m_texture);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view.SetClippingRect(c.rect);
    EXPECT_EQ(m_renderer->enabled(), c.shown);
    EXPECT_EQ(view.clipped100Pct(), !c.shown);
    ExpectQuad(view, c.tl, c.br, c.u, c.v);
  }
  // Called while the view is fully clipped, so it has to show the renderer again as well as
  // restore the quad.
  view.Unclip();
  EXPECT_TRUE(m_renderer->enabled());
  ExpectQuad(view, {-0.5f, 0.25f}, {0.5f, -0.25f}, {0, 1}, {0, 1});
}

TEST_F(ClippableMeshViewTest, TheRectangleIsTakenIntoTheObjectsSpace) {
  // Scaled by 2 at x 10, the quad covers world x 9 to 11: clipping at world x 10 keeps its left half.
  ClippableMeshView& view = MakeView(m_texture, {10, 0, 0}, 2);
  // World x 10 becomes (10 - 10) / 2 = 0 in the object's space, and world x 0 becomes -5, beyond
  // the quad's left edge at -0.5, so that edge stays.
  view.SetClippingRect(World(0, -5, 10, 5));
  ExpectQuad(view, {-0.5f, 0.25f}, {0, -0.25f}, {0, 0.5f}, {0, 1});
  EXPECT_EQ(view.ClippingRect().topRight().x, 10.0f);   // kept as written, in world space
}

TEST_F(ClippableMeshViewTest, AnInactiveViewNeverShowsAndAHiddenOneShowsAgainWhenRebuilt) {
  ClippableMeshView& view = MakeView(m_texture);
  // Inactive outranks clipping: neither Unclip nor a new rectangle may show the renderer until the
  // view is made active again.
  view.SetIsActive(false);
  EXPECT_FALSE(m_renderer->enabled());
  view.Unclip();
  EXPECT_FALSE(m_renderer->enabled());
  view.SetClippingRect(World(-1, -1, 0, 1));
  EXPECT_FALSE(m_renderer->enabled());
  view.SetIsActive(true);
  EXPECT_TRUE(m_renderer->enabled());
  // Hide is weaker than being inactive and lasts only until the next rebuild, here the Unclip
  // below.
  view.Hide(true);
  EXPECT_FALSE(m_renderer->enabled());
  view.Unclip();
  EXPECT_TRUE(m_renderer->enabled());
}

TEST_F(ClippableMeshViewTest, WithoutATextureTheViewIsHiddenAndNothingIsNotANumber) {
  ClippableMeshView& view = MakeView(nullptr);
  EXPECT_FALSE(m_renderer->enabled());
  view.SetClippingRect(World(-1, -1, 0, 1));
  EXPECT_FALSE(m_renderer->enabled());
  // Texture coordinates are a fraction of the quad's size, so a size of zero must not lead to a
  // division that leaves NaN or infinity in the mesh.
  for (const Vec3& p : view.mesh()->vertices()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  for (const Vec2& uv : view.mesh()->uv()) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));

  view.SetSize(2, 1);   // a size from code is enough to show it
  EXPECT_TRUE(m_renderer->enabled());
  view.SetClippingRect(World(-2, -2, 0, 2));
  ExpectQuad(view, {-1, 0.5f}, {0, -0.5f}, {0, 0.5f}, {0, 1});
}

TEST_F(ClippableMeshViewTest, AViewWithoutSizeStaysHiddenUntilATextureOrASizeArrives) {
  ClippableMeshView& view = MakeView(nullptr);
  view.Unclip();
  EXPECT_FALSE(m_renderer->enabled()) << "unclipping a view of no size shows nothing";
  view.SetIsActive(true);
  EXPECT_FALSE(m_renderer->enabled());

  // The picture arrives on the shared material later; a forced reset sizes the quad from it.
  m_material->SetMainTexture(m_texture);
  // The quad was sized while there was no texture. The forced reset makes the view read the
  // material again and work out its size anew.
  view.Reset(true);
  EXPECT_TRUE(m_renderer->enabled());
  ExpectQuad(view, {-0.5f, 0.25f}, {0.5f, -0.25f}, {0, 1}, {0, 1});

  struct Case {
    const char* name;
    float w, h;
    bool shown;
  };
  // One missing dimension is enough to hide the view. The last row proves that the hidden state is
  // not permanent.
  for (const Case& c : {Case{"no width", 0, 1, false}, Case{"no height", 2, 0, false}, Case{"both again", 2, 1, true}}) {
    SCOPED_TRACE(c.name);
    view.SetSize(c.w, c.h);
    EXPECT_EQ(m_renderer->enabled(), c.shown);
    // The rectangle contains the view's centre, so when the view stays hidden it is for want of
    // size and not because it was clipped away.
    view.SetClippingRect(World(-0.5f, -2, 2, 2));
    EXPECT_EQ(m_renderer->enabled(), c.shown);
    for (const Vec3& p : view.mesh()->vertices()) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    for (const Vec2& uv : view.mesh()->uv()) EXPECT_TRUE(std::isfinite(uv.x) && std::isfinite(uv.y));
  }
}

TEST_F(ClippableMeshViewTest, ANewTextureGoesOnTheViewsOwnMaterialAndResetPutsTheFirstBack) {
  ClippableMeshView& view = MakeView(m_texture);
  // At 64 pixels per unit this picture would be 4 units wide, so a quad resized by UpdateTexture
  // would show up below.
  engine::TextureRef wide = engine::Texture::Create(256, 32);
  view.SetClippingRect(World(-1, -1, 0, 1));
  view.UpdateTexture(wide);
  EXPECT_EQ(view.GetTexture(), wide);
  EXPECT_EQ(m_material->mainTexture(), m_texture);   // the shared material is untouched
  ExpectQuad(view, {-0.5f, 0.25f}, {0, -0.25f}, {0, 0.5f}, {0, 1});   // same size, same clip
  // Besides bringing the first texture back, this drops the clipping rectangle: the full quad is
  // expected again.
  view.Reset();
  EXPECT_EQ(view.GetTexture(), m_texture);
  ExpectQuad(view, {-0.5f, 0.25f}, {0.5f, -0.25f}, {0, 1}, {0, 1});
}

}  // namespace
}  // namespace game
