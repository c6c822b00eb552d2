#pragma once

#include <deque>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/ref.h"
#include "framework/utils/singleton.h"

namespace engine {
class Animator;
class FieldSink;
}  // namespace engine
namespace engine::ui {
class Label;
class SpriteWidget;
}  // namespace engine::ui

namespace game {

/// The banner that shows a completed achievement at the top of the screen, under the persistent HUD canvas
/// so it shows over every scene. Completions queue; one banner plays at a time, the next when the
/// animator is back in a state tagged "0".
class AchievementsAward final : public Singleton<AchievementsAward> {
public:
  struct Achievement {
    std::string titleText;
    std::string spriteName;
    bool operator==(const Achievement&) const = default;
  };

  void Fields(engine::FieldSink& f);
  void Update() override;

  /// Queues a banner, unless one with the same title is already waiting.
  void Award(const std::string& titleText, const std::string& spriteName);
  const std::deque<Achievement>& achievementList() const { return m_achievementList; }

  engine::Ref<engine::ui::SpriteWidget> achievementSprite;
  engine::Ref<engine::ui::Label> achievementLabel;
  engine::Ref<engine::Animator> animator;
  std::string triggerName = "Award";
  engine::AudioClip fanfare;   // played as each banner starts

private:
  std::deque<Achievement> m_achievementList;
};

}  // namespace game
