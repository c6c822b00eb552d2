/*
 * Helpers that the render tests share for writing content files and for building cameras and
 * sprites. Each builder makes a new scene object, places it and returns a reference to the
 * component added, for the test to adjust further.
 */
#include "render_test_support.h"

#include <unistd.h>

#include <fstream>

#include "engine/core/scene/transform.h"

namespace engine::test {

void RenderTest::WriteContent(const std::string& relative, const std::string& text) {
  const std::filesystem::path file = m_content / relative;
  std::filesystem::create_directories(file.parent_path());
  // The unnamed stream closes at the end of this statement, so the file is complete on return.
  std::ofstream(file, std::ios::binary) << text;
}

Camera& RenderTest::AddCamera(const std::string& name, float x, float y, float size, bool main) {
  SceneObject& o = SceneObject::Create(name);
  o.GetTransform().SetPosition({x, y, -10.0f});
  if (main) o.SetTag("MainCamera");
  Camera& c = o.AddComponent<Camera>();
  c.SetOrthographicSize(size);
  return c;
}

SpriteRenderer& RenderTest::AddSprite(const std::string& name, Vec3 position, bool withSprite) {
  SceneObject& o = SceneObject::Create(name);
  o.GetTransform().SetPosition(position);
  SpriteRenderer& r = o.AddComponent<SpriteRenderer>();
  if (withSprite) {
    // Made on first use and then shared by the test's later sprites.
    if (m_texture == nullptr) {
      m_texture = Texture::Create(32, 32);
      m_texture->SetName("plain");
      m_texture->Fill(Color(0.2f, 0.4f, 0.6f, 1.0f));
      m_texture->Apply();
    }
    r.SetSprite(Sprite::Create(m_texture, Rect(0, 0, 32, 32), {0.5f, 0.5f}, 32.0f, "plain"));
  }
  return r;
}

}  // namespace engine::test
