/*
 * Checks text labels from their fields down to the quads on screen, and the font service that
 * rasters their lines. A label's text, font, anchor and alignment give its local bounds; building
 * a render frame then turns each line into one quad in the draw list. Most expected sizes rest on
 * the built-in font's fixed glyph cell of 6 by 8 pixels, scaled so that one line is characterSize
 * units high. The system font test has no fixed cell and works from measured sizes instead.
 */
#include "engine/text/text_mesh.h"

#include <gtest/gtest.h>

#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/resources/resources.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_world.h"
#include "engine/text/default_font.h"
#include "engine/text/font_service.h"
#include "tests/engine/text/text_test_support.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

class TextMeshTest : public test::TextTest {
protected:
  TextMesh& MakeLabel(const std::string& text, const std::string& name = "Label") {
    SceneObject& object = m_engine.CreateObject(name);
    TextMesh& label = object.AddComponent<TextMesh>();
    label.SetText(text);
    return label;
  }
  // The camera stands back at z = -10, so labels left at z = 0 are in front of it.
  Camera& MakeCamera() {
    SceneObject& object = m_engine.CreateObject("Camera");
    object.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = object.AddComponent<Camera>();
    camera.SetOrthographicSize(5.0f);
    return camera;
  }
  /// Screen rectangles of the quads drawn for the first item of `name`, in order.
  static std::vector<Rect> QuadsOf(const DrawList& list, std::string_view name) {
    std::vector<Rect> out;
    for (const DrawCommand& c : list.Commands()) {
      // A negative item index belongs to no item and must be skipped before it is used as an index
      // below.
      if (c.item < 0 || c.kind != DrawCommandKind::Quad) continue;
      // Quads are matched by object name alone, so a label under test needs a name no other object
      // in the scene has.
      if (list.ObjectName(list.Items()[std::size_t(c.item)]) == name) out.push_back(c.rect);
    }
    return out;
  }
};

TEST_F(TextMeshTest, AnchorPlacesTheBlockAndAlignmentItsLines) {
  // The built-in font: lines 8 pixels high, 6 pixels a glyph. At one world unit a line, "ab" is 1.5 wide
  // and "abcd" 3 wide.
  struct Case { TextAnchor anchor; TextAlignment alignment; Vec2 min, max; float firstLineX0; };
  // The anchor fixes the 3 by 2 block relative to the object, and alignment only shifts the
  // shorter line inside it. For LowerRight with Center, the block starts at -3 and "ab" is inset
  // by (3 - 1.5) / 2 = 0.75, giving -2.25.
  const Case cases[] = {
      {TextAnchor::MiddleCenter, TextAlignment::Left, {-1.5f, -1.0f}, {1.5f, 1.0f}, -1.5f},
      {TextAnchor::UpperLeft, TextAlignment::Right, {0.0f, -2.0f}, {3.0f, 0.0f}, 1.5f},
      {TextAnchor::LowerRight, TextAlignment::Center, {-3.0f, 0.0f}, {0.0f, 2.0f}, -2.25f},
      {TextAnchor::MiddleLeft, TextAlignment::Left, {0.0f, -1.0f}, {3.0f, 1.0f}, 0.0f},
      {TextAnchor::UpperCenter, TextAlignment::Center, {-1.5f, -2.0f}, {1.5f, 0.0f}, -0.75f},
  };
  const Camera& camera = MakeCamera();
  TextMesh& label = MakeLabel("ab\nabcd");
  label.SetCharacterSize(1.0f);
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.anchor));
    label.SetAnchor(c.anchor);
    label.SetAlignment(c.alignment);
    Bounds local;
    ASSERT_TRUE(label.LocalBounds(local));
    EXPECT_EQ(local.Min().XY(), c.min);
    EXPECT_EQ(local.Max().XY(), c.max);
    EXPECT_EQ(label.lineCount(), 2);

    RenderWorld::Current().BuildFrame();
    const std::vector<Rect> quads = QuadsOf(RenderWorld::Current().List(), "Label");
    // One quad for each line, not for each glyph.
    ASSERT_EQ(quads.size(), 2u);
    // The first line's upper left corner is projected to the screen. Screen y grows upwards and a
    // rectangle's y is its lower edge, so the height is added before comparing.
    const Vec3 firstLine = camera.WorldToScreenPoint({c.firstLineX0, c.max.y, 0.0f});
    EXPECT_NEAR(quads[0].x, firstLine.x, 1e-3f);
    EXPECT_NEAR(quads[0].y + quads[0].height, firstLine.y, 1e-3f);
  }
}

TEST_F(TextMeshTest, DrawnWithItsTextAndColourAndNothingWhenEmpty) {
  MakeCamera();
  TextMesh& label = MakeLabel("Score 10", "Score");
  label.SetColor({1, 0, 0, 0.5f});
  MakeLabel("", "Blank");
  RenderWorld::Current().BuildFrame();
  const DrawList& list = RenderWorld::Current().List();
  const DrawItemInfo* item = list.FindItem("Score");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(list.ArtName(*item), "Score 10");
  EXPECT_EQ(list.FindItem("Blank"), nullptr);
  bool tinted = false;
  for (const DrawCommand& c : list.Commands())
    if (c.item >= 0 && list.ObjectName(list.Items()[std::size_t(c.item)]) == "Score") tinted = c.color == Color(1, 0, 0, 0.5f);
  EXPECT_TRUE(tinted);

  label.SetText("Score 11");   // a new text draws at once
  RenderWorld::Current().BuildFrame();
  EXPECT_EQ(RenderWorld::Current().List().ArtName(*RenderWorld::Current().List().FindItem("Score")), "Score 11");
}

TEST_F(TextMeshTest, BuiltInFontRastersAsciiAndMarksTheRest) {
  FontService& fonts = FontService::Current();
  ASSERT_TRUE(fonts.DefaultIsBuiltin());
  const TextRaster hi = fonts.Rasterise(nullptr, 48, "Hi");
  ASSERT_NE(hi.texture, nullptr);
  // Two glyphs of 6 pixels: the requested size of 48 does not scale the built-in font.
  EXPECT_EQ(hi.width, 12);
  EXPECT_EQ(hi.height, 8);
  EXPECT_EQ(hi.texture->GetPixel(0, 0).a, 1.0f);   // the foot of 'H'
  EXPECT_EQ(hi.texture->GetPixel(0, 7).a, 0.0f);   // the clear top row
  // The two characters take 5 bytes in UTF-8, so counting bytes would give 30 pixels instead of
  // 12.
  EXPECT_EQ(fonts.Rasterise(nullptr, 48, "é€").width, 12);   // one glyph per code point
}

TEST_F(TextMeshTest, RasterCacheIsBoundedAndReusesLines) {
  FontService& fonts = FontService::Current();
  fonts.SetCacheCapacity(2);
  const TextRaster a = fonts.Rasterise(nullptr, 48, "a");
  // The same texture coming back shows the line was reused, not rastered again.
  EXPECT_EQ(fonts.Rasterise(nullptr, 48, "a").texture, a.texture);
  fonts.Rasterise(nullptr, 48, "b");
  // A third line exceeds the capacity of 2, which pushes out "a", last used before "b".
  fonts.Rasterise(nullptr, 48, "c");
  EXPECT_EQ(fonts.CachedLines(), 2u);
  EXPECT_NE(fonts.Rasterise(nullptr, 48, "a").texture, a.texture);   // "a" was the least recent: dropped
}

TEST_F(TextMeshTest, UnreadableFontFallsBackToTheDefaultWithOneError) {
  test::LogCapture log;
  AssetRef<FontAsset> broken = Resources::Load<FontAsset>("Fonts/Broken");
  ASSERT_NE(broken, nullptr);
  TextMesh& label = MakeLabel("Hi");
  label.SetFont(broken);
  EXPECT_EQ(label.lineCount(), 1);
  // A new text needs the broken font again, yet the error count below must stay at one.
  label.SetText("Hello");
  EXPECT_EQ(label.lineCount(), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << ::testing::PrintToString(log.Texts(LogLevel::Error));
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/resources/Fonts/Broken.ttf"));
  Bounds local;
  label.LocalBounds(local);
  EXPECT_FLOAT_EQ(local.Size().y, 0.5f);   // one line of the default characterSize
}

TEST_F(TextMeshTest, FieldsAsSceneFilesWriteThem) {
  test::LogCapture log;
  TextMesh& label = MakeLabel("");
  FieldReadContext ctx("data/scenes/title.json");
  // Reading succeeds as a whole even though the font is missing; that field alone is reported,
  // under the source name given to ctx.
  ASSERT_TRUE(ReadRecord(nlohmann::json::parse(R"({"m_text": "v1.4.2", "m_anchor": "UpperLeft", "m_alignment": "Right",
      "m_fontSize": 24, "m_characterSize": 1, "m_color": [1, 1, 0, 0.5], "m_font": "resources/Fonts/Gone.ttf"})"),
                         label, ctx));
  EXPECT_EQ(label.text(), "v1.4.2");
  EXPECT_EQ(label.anchor(), TextAnchor::UpperLeft);
  EXPECT_EQ(label.alignment(), TextAlignment::Right);
  EXPECT_EQ(label.fontSize(), 24);
  EXPECT_EQ(label.color(), Color(1, 1, 0, 0.5f));
  EXPECT_EQ(label.font(), nullptr);   // the missing font leaves the default in force
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "data/scenes/title.json: m_font"));
  Bounds local;
  label.LocalBounds(local);
  // With UpperLeft the block hangs down and to the right from the object, so its maximum is (4.5,
  // 0).
  EXPECT_EQ(local.Max().XY(), (Vec2{6 * 6 / 8.0f, 0.0f}));   // six glyphs of 6 pixels, 8 pixels a unit
}

// Runs with the machine's own default font, so expectations are relations or loose limits, not
// fixed pixel sizes.
class SystemFontTest : public test::TextTest {
protected:
  test::FontEnv m_system{nullptr};
};

TEST_F(SystemFontTest, SystemFontRastersAntialiasedLines) {
  FontService& fonts = FontService::Current();
  // Without a system font the service falls back to the built-in one, whose fixed 8 pixel lines
  // would fail the checks below.
  if (fonts.DefaultIsBuiltin()) GTEST_SKIP() << "no system font on this machine";
  const int lineHeight = fonts.LineHeight(nullptr, 48);
  EXPECT_GT(lineHeight, 40);
  const TextRaster shortLine = fonts.Rasterise(nullptr, 48, "Hi");
  const TextRaster longLine = fonts.Rasterise(nullptr, 48, "Hi there");
  ASSERT_NE(shortLine.texture, nullptr);
  EXPECT_GT(longLine.width, shortLine.width);
  // Measuring must agree with the raster's width, since layout and drawing would otherwise drift
  // apart.
  EXPECT_EQ(fonts.Measure(nullptr, 48, "Hi there"), longLine.width);
  bool partial = false;
  for (const Color& c : longLine.texture->GetPixels()) partial = partial || (c.a > 0.05f && c.a < 0.95f);
  EXPECT_TRUE(partial);   // blended edges, not the bitmap font

  SceneObject& object = m_engine.CreateObject("Label");
  TextMesh& label = object.AddComponent<TextMesh>();
  label.SetText("Hi\nthere");
  Bounds local;
  label.LocalBounds(local);
  EXPECT_FLOAT_EQ(local.Size().y, 1.0f);   // two lines of 0.5
  // "there" is the wider line. Its pixel width becomes world units through the line height: 0.5
  // units for every lineHeight pixels.
  EXPECT_NEAR(local.Size().x, float(fonts.Measure(nullptr, 48, "there")) * 0.5f / float(lineHeight), 1e-5f);
}

}  // namespace
}  // namespace engine
