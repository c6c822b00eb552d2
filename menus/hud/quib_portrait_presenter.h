#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "menus/hud/quib_portrait_model.h"
#include "menus/hud/quib_portrait_view.h"

namespace game {

class Anim;
class OvAnim;

/// The portrait's clip cycle: the idle clip to start, then, each time the playing clip's length has
/// passed, the next of the clips in turn. A clip the animation lacks is passed over with the timer still
/// running, so the next frame tries the one after it.
struct PortraitClipCycle {
  void Start(Anim& anim, const std::string& idleClip);
  void Step(Anim& anim, const std::vector<std::string>& clips, float deltaTime);

  float elapsedTime = 0.0f;
  float animTime = 0.0f;
  std::size_t animIndex = 0;
};

/// Shows the hero's current form, animating, with its name. The figure is a copy of the form's own
/// animation template, replaying the model's clips one after another as each ends.
class QuibPortraitPresenter final : public MBGenericViewComponentPresenter<QuibPortraitModel, QuibPortraitView> {
  using Base = MBGenericViewComponentPresenter<QuibPortraitModel, QuibPortraitView>;

public:
  void Fields(engine::FieldSink& f) { Base::Fields(f); }
  void Go() override;
  void Update() override;

  void DisplayName();
  /// Replaces the figure with a fresh copy of the current form's and plays its idle clip.
  void DisplayQuib();
  void DestroyExistingQuib();

  OvAnim* quibAnimation() const { return m_quibAnimation.Get(); }

private:
  engine::Ref<OvAnim> m_quibAnimation;
  PortraitClipCycle m_cycle;
};

}  // namespace game
