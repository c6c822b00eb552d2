#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvUITxt;

/// Shows the last three terrain names it was given, newest on top, to see what the hero walks on.
class TerrainDebugDisplay final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);
  void Start() override;

  /// Ignores an empty name; otherwise keeps it as the newest of three and shows them.
  void AddString(std::string_view newTerrainName);

  const std::vector<std::string>& terrainNames() const { return m_terrainNames; }
  void SetDebugText(OvUITxt& text);

private:
  void EnsureNames();

  engine::Ref<OvUITxt> m_debugText;
  std::vector<std::string> m_terrainNames;
  bool m_hasNames = false;
};

}  // namespace game
