#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/app/application.h"
#include "engine/core/app/screen.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/register_render_types.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

/// A fresh Engine with the render types registered, a small screen, and a content folder of its own in
/// a temporary directory (tests write their PNG and JSON files there).
class RenderTest : public EngineTest {
protected:
  RenderTest() {
    RegisterRenderTypes(m_engine.Service<TypeRegistry>());
    Screen::SetSize(320, 180);
    m_content = std::filesystem::temp_directory_path() /
                ("quib-render-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
    std::filesystem::create_directories(m_content / "resources");
    m_savedContent = Application::contentPath();
    Application::SetContentPath(m_content.string());
  }
  ~RenderTest() override {
    Application::SetContentPath(m_savedContent);
    std::error_code ec;
    std::filesystem::remove_all(m_content, ec);
  }

  /// Writes `text` at `relative` under the content folder (folders made as needed).
  void WriteContent(const std::string& relative, const std::string& text);

  /// An orthographic camera at (x, y, -10) looking along +z, tagged "MainCamera" when `main`.
  Camera& AddCamera(const std::string& name, float x = 0, float y = 0, float size = 5.0f, bool main = true);
  /// An object with a sprite renderer and, unless `withSprite` is false, a 32 x 32 sprite (1 x 1 unit,
  /// centred) over a plain texture.
  SpriteRenderer& AddSprite(const std::string& name, Vec3 position, bool withSprite = true);

  RenderWorld& World() { return RenderWorld::Current(); }
  const DrawList& Frame() {
    Step();
    return World().List();
  }

  std::filesystem::path m_content;
  std::string m_savedContent;
  TextureRef m_texture;
  static inline int s_counter = 0;
};

}  // namespace engine::test
