// The shipped dialogue box: its portraits are the speakers the table and the villagers name, each drawn
// on a colour of its own that no other shipped picture uses, so a screenshot can tell whose box is up.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>

#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/register_ui_types.h"
#include "engine/ui/sprite_widget.h"
#include "tests/presentation/content_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"
#include "world/register_world_types.h"
#include "world/story/dialogue_box.h"
#include "world/story/portrait_selector.h"

namespace game {
namespace {

using Rgb = std::array<long, 3>;

// The portraits' colours, as devtools/assets/art_kit.py lists them.
const std::map<std::string, Rgb> PORTRAIT_COLOURS = {
    {"quib", {64, 176, 160}}, {"ghost", {72, 56, 120}}, {"elder", {186, 58, 96}}, {"villager_a", {212, 150, 40}},
    {"blacksmith", {93, 141, 187}}};

// Rounds instead of truncating, so that a byte stored as a fraction comes back as itself: 64/255
// times 255 may land just under 64 and would otherwise become 63. Alpha is dropped.
Rgb RgbOf(const engine::Color& c) { return {std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)}; }

class DialogueBoxContentTest : public engine::test::EngineTest {
protected:
  // The content path and the types must be in place before a test loads the template, which is
  // found by a path relative to the content and is built from registered component types.
  DialogueBoxContentTest() {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    test::RegisterContentTypes(registry);
    engine::RegisterUiTypes(registry);
    RegisterWorldTypes(registry);
  }
};

TEST_F(DialogueBoxContentTest, EachPortraitDrawsAColourOfItsOwn) {
  // Capturing starts before the load, so the error count at the end covers loading and
  // instantiating too.
  engine::test::LogCapture log;
  const auto box = engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>("templates/ui/DialogueBox.json");
  ASSERT_TRUE(box);
  engine::SceneObject* copy = engine::Instantiate(box);
  ASSERT_NE(copy, nullptr);
  DialogueBox* dialogue = copy->GetComponent<DialogueBox>();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_NE(dialogue->m_portraitSelector.Get(), nullptr);
  const auto& portraits = dialogue->m_portraitSelector.Get()->portraitDictionary();
  // Equal sizes, together with every listed id being found below, mean that the two sets of ids
  // are the same.
  ASSERT_EQ(portraits.size(), PORTRAIT_COLOURS.size());

  for (const auto& [id, colour] : PORTRAIT_COLOURS) {
    SCOPED_TRACE(id);
    ASSERT_TRUE(portraits.contains(id));
    const auto* widget = portraits.at(id).Get()->GetComponent<engine::ui::SpriteWidget>();
    ASSERT_NE(widget, nullptr);
    const engine::SpriteRef sprite = widget->sprite();
    ASSERT_NE(sprite, nullptr);
    const engine::Texture& texture = *sprite->texture();
    // Only the sprite's own rectangle is counted, so portraits may share one texture without
    // mixing their colours.
    const engine::Rect r = sprite->rect();
    // Its own colour fills most of its backdrop; the others' colours are nowhere in it.
    std::map<Rgb, int> counts;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x) ++counts[RgbOf(texture.GetPixel(x, y))];
    // The bar is a quarter of the rectangle: a sprite of 64 by 64 needs more than 1024 pixels of
    // exactly its colour.
    EXPECT_GT(counts[colour], int(r.width * r.height) / 4);
    for (const auto& [other, otherColour] : PORTRAIT_COLOURS) {
      if (other != id) {
        // Looking up a colour that was never counted adds it with 0, which is the value wanted
        // here.
        EXPECT_EQ(counts[otherColour], 0) << other;
      }
    }
  }

  // No other shipped picture uses them.
  const std::filesystem::path data = QUIB_CONTENT_DIR_DEFAULT;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "resources")) {
    // The box's own picture is passed over by file name, as it is the one expected to hold these
    // colours.
    if (entry.path().extension() != ".png" || entry.path().filename() == "dialogue_box.png") continue;
    const std::string path = std::filesystem::relative(entry.path(), data).generic_string();
    SCOPED_TRACE(path);
    const engine::TextureRef texture = engine::Texture::LoadFile(path);
    ASSERT_NE(texture, nullptr);
    int uses = 0;
    for (const engine::Color& c : texture->GetPixels()) {
      // Fully transparent pixels are never seen, so their stored colour does not matter; a partly
      // transparent one still counts.
      if (c.a <= 0.0f) continue;
      for (const auto& [id, colour] : PORTRAIT_COLOURS) uses += RgbOf(c) == colour ? 1 : 0;
    }
    // A single matching pixel is enough to fail, and the trace names the picture.
    EXPECT_EQ(uses, 0);
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace game
