/*
 * Links three buttons to handlers that report memory or change the hero's level, with the result
 * written to one shared text. Start binds them in a development build only, and OnDestroy unbinds
 * them. The level handlers change the hero's stats first and then let ShowLevel read the level
 * back.
 */
#include "devtools/cheats/debug_button_click_script.h"

#include <fmt/format.h>

#include "core/base/find_in_scenes.h"
#include "devtools/diagnostics/debug_window_sound_logger.h"
#include "devtools/diagnostics/debug_window_texture_logger.h"
#include "engine/core/app/application.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "hero/quib.h"
#include "hero/quib_stats.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void DebugButtonClickScript::Fields(engine::FieldSink& f) {
  f.Add("m_cheatButton", m_cheatButton);
  f.Add("m_levelDownButton", m_levelDownButton);
  f.Add("m_levelUpButton", m_levelUpButton);
  f.Add("m_textToUpdate", m_textToUpdate);
}

void DebugButtonClickScript::Start() {
  if (!engine::Application::isDevelopmentBuild()) {
    Object().SetActive(false);
    return;
  }
  Object().SetActive(true);
  Bind();
}

void DebugButtonClickScript::Bind() {
  if (OvUIBtn* b = m_cheatButton.Get()) b->Clicked().AddUnique(*this, &DebugButtonClickScript::OnCheatClicked);
  if (OvUIBtn* b = m_levelDownButton.Get()) b->Clicked().AddUnique(*this, &DebugButtonClickScript::OnLevelDownClicked);
  if (OvUIBtn* b = m_levelUpButton.Get()) b->Clicked().AddUnique(*this, &DebugButtonClickScript::OnLevelUpClicked);
}

// Mirrors Bind: Remove is given the same object and method as AddUnique, so a button added there
// needs a line here. It also runs when Start returned early and nothing was bound.
void DebugButtonClickScript::Unbind() {
  if (OvUIBtn* b = m_cheatButton.Get()) b->Clicked().Remove(*this, &DebugButtonClickScript::OnCheatClicked);
  if (OvUIBtn* b = m_levelDownButton.Get()) b->Clicked().Remove(*this, &DebugButtonClickScript::OnLevelDownClicked);
  if (OvUIBtn* b = m_levelUpButton.Get()) b->Clicked().Remove(*this, &DebugButtonClickScript::OnLevelUpClicked);
}

Quib* DebugButtonClickScript::quib() { return FindInScenes<Quib>(m_quib); }

void DebugButtonClickScript::OnCheatClicked() {
  // Checked again because this method is public and can be called without Start having bound it.
  if (!engine::Application::isDevelopmentBuild()) return;
  const std::int32_t textures = DebugWindowTextureLogger::ShowTotalTextureCount();
  const std::int32_t sounds = DebugWindowSoundLogger::ShowTotalSoundCount();
  // The totals are bytes, shown in millions: 4194304 reads as 4.194 MB. Both loggers have already
  // run by now, so their log lines appear even without a text.
  if (OvUITxt* text = m_textToUpdate.Get())
    text->SetText(fmt::format("TextureMemory: {:.3f} MB. AudioMemory: {:.3f} MB.", textures / 1000000.0, sounds / 1000000.0));
}

void DebugButtonClickScript::OnLevelDownClicked() {
  Quib* hero = quib();
  if (hero == nullptr || hero->stats() == nullptr) return;
  hero->stats()->LevelDown();
  ShowLevel();
}

void DebugButtonClickScript::OnLevelUpClicked() {
  Quib* hero = quib();
  if (hero == nullptr || hero->stats() == nullptr) return;
  hero->stats()->LevelUp();
  // Reads the level back instead of assuming one step up, so the text is right even if LevelUp
  // changed nothing.
  ShowLevel();
}

void DebugButtonClickScript::ShowLevel() {
  Quib* hero = quib();
  OvUITxt* text = m_textToUpdate.Get();
  if (hero == nullptr || hero->stats() == nullptr || text == nullptr) return;
  text->SetText("Quib is now level " + std::to_string(hero->stats()->level()) + ".");
}

}  // namespace game
