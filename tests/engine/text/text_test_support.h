#pragma once

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/app/application.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/render/register_render_types.h"
#include "engine/text/register_text_types.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

/// Sets $QUIB_FONT while it lives and puts back what was there.
class FontEnv {
public:
  explicit FontEnv(const char* value) {
    if (const char* old = std::getenv("QUIB_FONT")) m_old = old;
    if (value != nullptr) setenv("QUIB_FONT", value, 1);
    else unsetenv("QUIB_FONT");
  }
  ~FontEnv() {
    if (m_old) setenv("QUIB_FONT", m_old->c_str(), 1);
    else unsetenv("QUIB_FONT");
  }
  FontEnv(const FontEnv&) = delete;
  FontEnv& operator=(const FontEnv&) = delete;

private:
  std::optional<std::string> m_old;
};

/// A fresh Engine over tests/engine/text/fixtures with the text types, drawing with the built-in font.
class TextTest : public EngineTest {
protected:
  void SetUp() override {
    m_engine.App().GetState().contentPath = QUIB_TEST_FIXTURES;
    TypeRegistry& registry = m_engine.Service<TypeRegistry>();
    RegisterRenderTypes(registry);
    RegisterTextTypes(registry);
  }
  FontEnv m_font{"builtin"};
};

}  // namespace engine::test
