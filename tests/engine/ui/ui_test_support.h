#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/ui/register_ui_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine::ui::test {

/// The test content folder: a small localisation table and UI scenes.
inline const std::string CONTENT = std::string(QUIB_TEST_FIXTURES) + "/content";

/// A fresh Engine reading the test content, with the toolkit's types registered.
class UiTest : public engine::test::EngineTest {
protected:
  UiTest() {
    setenv("QUIB_FONT", "builtin", 1);   // text sizes and pictures that do not depend on the machine's fonts
    m_engine.App().GetState().contentPath = CONTENT;
    RegisterUiTypes(m_registry);
    TypeRegistry::SetCurrent(&m_registry);
  }
  ~UiTest() override { TypeRegistry::SetCurrent(nullptr); }

  TypeRegistry m_registry;
};

}  // namespace engine::ui::test
