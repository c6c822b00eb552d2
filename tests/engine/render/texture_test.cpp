/*
 * Checks textures on the processor's side: made in code or loaded from PNG files, read and written
 * by pixel, and turned into the bytes that drawing uses. SetPixel and Fill change the pixels, and
 * the tests call Apply before they look at the drawing bytes.
 */
#include <gtest/gtest.h>

#include "engine/render/headless_backend.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class TextureTest : public RenderTest {};

TEST_F(TextureTest, MadeInCodeFilledAndLockedByApply) {
  TextureRef t = Texture::Create(4, 2);
  EXPECT_EQ(t->width(), 4);
  EXPECT_EQ(t->height(), 2);
  EXPECT_EQ(t->format(), Texture::RGBA32);
  EXPECT_EQ(t->filterMode(), FilterMode::Point);
  EXPECT_EQ(t->wrapMode(), TextureWrapMode::Clamp);
  EXPECT_EQ(t->GetPixel(0, 0), Color::Clear());
  t->Fill(Color::Red());
  t->SetPixel(3, 1, Color::Blue());
  EXPECT_EQ(t->GetPixel(1, 0), Color::Red());
  EXPECT_EQ(t->GetPixel(3, 1), Color::Blue());
  const std::uint32_t version = t->Version();
  // Passing true also gives up access to the pixels: afterwards a read returns clear and a write
  // is refused, with an error logged for each.
  t->Apply(true);
  EXPECT_GT(t->Version(), version);
  // Drawing sees the applied pixels, top row first: (3, 1) is the top right.
  EXPECT_EQ(t->DrawPixels()[3 * 4 + 2], 255);

  LogCapture log;
  EXPECT_FALSE(t->isReadable());
  EXPECT_EQ(t->GetPixel(1, 0), Color::Clear());
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  t->SetPixel(0, 0, Color::Green());
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TextureTest, LoadedFromPngOncePerPathAndListed) {
  // A 2 x 1 picture: red on the left, half-transparent green on the right.
  const std::uint8_t pixels[] = {255, 0, 0, 255, 0, 255, 0, 128};
  std::filesystem::create_directories(m_content / "resources/Textures");
  ASSERT_TRUE(WritePng((m_content / "resources/Textures/pair.png").string(), pixels, 2, 1));

  TextureRef a = Texture::Load("Textures/pair");
  ASSERT_NE(a, nullptr);
  // Both spellings lead to the same file, and the same object must come back, not an equal copy.
  EXPECT_EQ(a, Texture::LoadFile("resources/Textures/pair.png"));
  EXPECT_EQ(a->name(), "pair");
  EXPECT_EQ(a->width(), 2);
  EXPECT_EQ(a->height(), 1);
  EXPECT_EQ(a->format(), 4);
  EXPECT_EQ(a->GetPixel(0, 0), Color::Red());
  EXPECT_NEAR(a->GetPixel(1, 0).a, 128 / 255.0f, 1e-6f);

  bool listed = false;
  for (const Texture::Info& info : Texture::AllLoaded())
    if (info.name == "pair") listed = info.width == 2 && info.height == 1 && info.format == 4;
  EXPECT_TRUE(listed);

  LogCapture log;
  EXPECT_EQ(Texture::Load("Textures/missing"), nullptr);
  const std::uint8_t notPng[] = {1, 2, 3, 4};
  EXPECT_EQ(Texture::FromPngBytes(notPng, sizeof notPng, "web"), nullptr);
  EXPECT_TRUE(log.HasContaining(LogLevel::Error, "texture 'web'"));
}

TEST_F(TextureTest, WhiteSilhouetteKeepsAlphaAndFollowsApply) {
  TextureRef t = Texture::Create(1, 1);
  t->SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0.5f));
  t->Apply();
  const Texture& s = t->WhiteSilhouette();
  EXPECT_EQ(s.DrawPixels()[0], 255);
  // Alpha 0.5 is 127.5 in bytes and rounds up to 128, while the colour is replaced by white.
  EXPECT_EQ(s.DrawPixels()[3], 128);
  t->SetPixel(0, 0, Color(0, 0, 0, 1));
  t->Apply();
  // The silhouette is asked for again after Apply, which must have brought its alpha up to date.
  EXPECT_EQ(t->WhiteSilhouette().DrawPixels()[3], 255);
}

}  // namespace
}  // namespace engine::test
