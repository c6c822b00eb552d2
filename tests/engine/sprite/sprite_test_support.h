#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/app/application.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/physics/register_physics_types.h"
#include "engine/render/register_render_types.h"
#include "engine/sprite/register_sprite_types.h"
#include "tests/support/engine_fixture.h"

namespace engine::test {

/// A fresh Engine whose content folder is tests/engine/sprite/fixtures, with the sprite library's types.
class SpriteTest : public EngineTest {
protected:
  void SetUp() override {
    m_engine.App().GetState().contentPath = QUIB_TEST_FIXTURES;
    TypeRegistry& registry = m_engine.Service<TypeRegistry>();
    RegisterPhysicsTypes(registry);
    RegisterRenderTypes(registry);
    RegisterSpriteTypes(registry);
  }

  /// Reads `fields` into `record` as if it came from `source` (a scene file), as scene loading does.
  template <class T>
  void ReadFields(T& record, const std::string& fields, const std::string& source = "data/scenes/room.json") {
    FieldReadContext ctx(source);
    FieldReadContext::Scope scope(ctx, "objects[0].components[0].fields");
    ASSERT_TRUE(ReadRecord(nlohmann::json::parse(fields), record, ctx));
  }
};

}  // namespace engine::test
