#pragma once

// The pieces the benchmarks that place the shipped hero in a test room share: the data folder, stubs
// for the services he asks for, solid tiles and file reading.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/i_inventory_service.h"
#include "core/contracts/i_universe.h"
#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/physics/box_collider.h"
#include "input/buttons/button_input.h"
#include "input/buttons/i_input_source.h"

namespace bench::hero_room {

inline const std::string DATA =
    (std::filesystem::path(__FILE__).parent_path().parent_path() / "data").string();

struct Items final : engine::Component, game::IInventoryService {
  int GetQuantity(std::string_view) const override { return 0; }
  void AddItem(std::string_view) override {}
  void AddItem(std::string_view, int, bool) override {}
  bool RemoveItem(std::string_view, int) override { return false; }
  std::string UseItem(std::string_view) override { return "none"; }
};

/// One active room over the whole test room: the ledge probe looks for ledges only inside it.
struct Universe final : engine::Component, game::IUniverse, game::IPixelRoom {
  game::IPixelRoom* activeRoom() const override { return const_cast<Universe*>(this); }
  const std::vector<engine::Ref<game::IMovingPlatform>>& movingPlatforms() override { return platforms; }
  engine::Bounds bounds() const override { return {{32, 9, 0}, {66, 20, 1}}; }
  std::vector<engine::Ref<game::IMovingPlatform>> platforms;
};

struct Buttons final : engine::Component, game::IInputSource {
  void OnEnable() override { game::ButtonInput::RegisterInputSource(*this); }
  void OnDisable() override { game::ButtonInput::UnregisterInputSource(*this); }
  std::uint32_t GetButtons() override { return held; }
  std::uint32_t held = 0;
};

inline void Solid(engine::Engine& e, engine::Vec3 centre, engine::Vec3 size) {
  engine::SceneObject& o = e.CreateObject("tile");
  o.GetTransform().SetPosition(centre);
  o.SetLayer(10);
  o.AddComponent<engine::BoxCollider>().SetSize(size);
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace bench::hero_room
