/*
 * Award puts entries at the back of a queue, and Update takes one from the front when the animator
 * is ready for it, so achievements completed together are shown one after another.
 */
#include "economy/achievements/achievements_award.h"

#include <algorithm>

#include "engine/audio/audio_clip_field.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/render/animator.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite_widget.h"
#include "presentation/audio/audio_manager.h"

namespace game {

void AchievementsAward::Fields(engine::FieldSink& f) {
  f.Add("achievementSprite", achievementSprite);
  f.Add("achievementLabel", achievementLabel);
  f.Add("animator", animator);
  f.Add("triggerName", triggerName);
  f.Add("fanfare", fanfare);
}

void AchievementsAward::Award(const std::string& titleText, const std::string& spriteName) {
  // Only waiting entries are compared: a title whose banner has already started has left the list
  // and can be queued again.
  const bool queued = std::any_of(m_achievementList.begin(), m_achievementList.end(),
                                  [&](const Achievement& a) { return a.titleText == titleText; });
  if (!queued) m_achievementList.push_back({titleText, spriteName});
}

void AchievementsAward::Update() {
  if (m_achievementList.empty()) return;
  engine::Animator* banner = animator.Get();
  // Without an animator the entries stay in the queue and are not dropped.
  if (banner == nullptr || !banner->IsCurrentStateTag(0, "0")) return;
  const Achievement next = m_achievementList.front();
  if (engine::ui::SpriteWidget* sprite = achievementSprite.Get()) sprite->SetSpriteName(next.spriteName);
  if (engine::ui::Label* label = achievementLabel.Get()) label->SetText(next.titleText);
  // Fired after the sprite and the text are set, so the banner does not start with those of the
  // achievement before.
  banner->SetTrigger(triggerName);
  if (fanfare) AudioManager::PlayOneShot(fanfare);
  m_achievementList.pop_front();
}

}  // namespace game
