/*
 * Keeps a sliding window of terrain names, oldest first, and rewrites the text from it on each
 * non-empty name. Names are still recorded when no text is set.
 */
#include "devtools/diagnostics/terrain_debug_display.h"

#include "engine/core/reflect/field_sink.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

namespace {
constexpr std::size_t SHOWN = 3;
}

void TerrainDebugDisplay::Fields(engine::FieldSink& f) { f.Add("m_debugText", m_debugText); }

void TerrainDebugDisplay::SetDebugText(OvUITxt& text) { m_debugText = engine::Ref<OvUITxt>(text); }

void TerrainDebugDisplay::Start() { EnsureNames(); }

void TerrainDebugDisplay::EnsureNames() {
  if (m_hasNames) return;
  m_terrainNames.assign(SHOWN, std::string());
  m_hasNames = true;
}

void TerrainDebugDisplay::AddString(std::string_view newTerrainName) {
  if (newTerrainName.empty()) return;
  // AddString may run before Start; the blank entries made here keep indexes 0 to 2 valid from the
  // first name on.
  EnsureNames();
  m_terrainNames.emplace_back(newTerrainName);
  while (m_terrainNames.size() > SHOWN) m_terrainNames.erase(m_terrainNames.begin());
  if (OvUITxt* text = m_debugText.Get())
    text->SetText(m_terrainNames[2] + "\n" + m_terrainNames[1] + "\n" + m_terrainNames[0]);
}

}  // namespace game
