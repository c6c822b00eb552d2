#pragma once

// The game's engine as quib sets it up headless over a content folder, for the whole-game suites and the
// boot benchmark.

#include <filesystem>

#include "app/register_all_types.h"
#include "engine/core/engine.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/scene_manager.h"

namespace game::test {

/// Headless, reading `content`, every type registered in the engine's registry (made the current one:
/// undo with TypeRegistry::SetCurrent(nullptr)), the build list read.
inline void SetUpHeadlessGame(engine::Engine& e, const std::filesystem::path& content) {
  e.App().GetState().headless = true;
  e.App().GetState().contentPath = content.string();
  engine::TypeRegistry& registry = e.Service<engine::TypeRegistry>();
  engine::TypeRegistry::SetCurrent(&registry);
  app::RegisterAllTypes(registry);
  e.Scenes().LoadBuildList(content / "build.json");
}

}  // namespace game::test
