/*
 * Fills the portrait panel with the hero's form name and an animated copy of his figure. Go writes
 * the name and builds the figure; DisplayQuib clears the old figure, copies the animation template
 * held by the hero's animation controller, and starts the clip cycle on the copy. From then on
 * Update feeds frame time to the cycle, which picks the next clip from the model's list. Without a
 * figure or a model, Update does nothing.
 */
#include "menus/hud/quib_portrait_presenter.h"

#include <string>
#include <vector>

#include "core/base/layers/quib_layers.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/mvp/mvp_text.h"
#include "hero/quib.h"
#include "hero/quib_animation_controller.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/ui/ov_ui_txt.h"

namespace game {

void PortraitClipCycle::Start(Anim& anim, const std::string& idleClip) {
  engine::Log::Info("[" + EngineTimeText() + "] Playing clip " + idleClip);
  anim.Play(idleClip);
  animTime = anim.GetLength(idleClip);
  // The index is left alone here; a new figure begins at the first clip because DisplayQuib
  // replaces the whole cycle before calling Start.
  elapsedTime = 0.0f;
}

void PortraitClipCycle::Step(Anim& anim, const std::vector<std::string>& clips, float deltaTime) {
  elapsedTime += deltaTime;
  // The comparison is strict: a clip of 1.0 s still holds at exactly 1.0 s elapsed and gives way
  // on the next frame with a positive delta.
  if (elapsedTime <= animTime || clips.empty()) return;
  // The index moves past a clip as soon as it is picked, so with three clips it reaches 3 after
  // the last and wraps to 0 here.
  if (animIndex >= clips.size()) animIndex = 0;
  const std::string& clip = clips[animIndex++];
  if (!anim.HasClip(clip)) return;
  elapsedTime = 0.0f;
  animTime = anim.GetLength(clip);
  anim.Play(clip);
}

void QuibPortraitPresenter::Go() {
  Base::Go();
  DisplayName();
  DisplayQuib();
}

void QuibPortraitPresenter::DisplayName() {
  QuibPortraitView* view = GetView();
  QuibPortraitModel* model = GetModel();
  if (view == nullptr || model == nullptr) return;
  if (OvUITxt* label = view->m_quibName.Get()) label->SetText(model->quibName());
}

void QuibPortraitPresenter::DestroyExistingQuib() {
  QuibPortraitView* view = GetView();
  engine::SceneObject* parent = view != nullptr ? view->m_animParent.Get() : nullptr;
  if (parent == nullptr) return;
  engine::Transform& t = parent->GetTransform();
  for (std::size_t i = 0; i < t.ChildCount(); ++i) engine::Destroy(t.Child(i).Object());
  m_quibAnimation.Reset();
}

void QuibPortraitPresenter::DisplayQuib() {
  DestroyExistingQuib();
  QuibPortraitView* view = GetView();
  engine::SceneObject* parent = view != nullptr ? view->m_animParent.Get() : nullptr;
  Quib* quib = Quib::instance();
  QuibAnimationController* controller = quib != nullptr ? quib->animationController() : nullptr;
  OvAnim* source = controller != nullptr ? controller->m_characterAnimationTemplate.Get() : nullptr;
  // The old figure is already gone by now, so a missing hero or template leaves the portrait
  // without one.
  if (parent == nullptr || source == nullptr) return;
  engine::SceneObject* copy = engine::Instantiate(&source->Object(), parent);
  if (copy == nullptr) return;
  copy->GetTransform().SetLocalScale({1, 1, 1});
  copy->GetTransform().SetLocalPosition({0, 0, 0});
  QuibLayers::SetAllChildrenToLayer(&copy->GetTransform(), Object().Layer());
  m_quibAnimation = engine::Ref<OvAnim>(copy->GetComponent<OvAnim>());
  OvAnim* anim = m_quibAnimation.Get();
  if (anim == nullptr) return;
  m_cycle = PortraitClipCycle();
  m_cycle.Start(*anim, GetModel() != nullptr ? GetModel()->idleClipName() : std::string("idle"));
}

void QuibPortraitPresenter::Update() {
  OvAnim* anim = m_quibAnimation.Get();
  QuibPortraitModel* model = GetModel();
  if (anim != nullptr && model != nullptr) m_cycle.Step(*anim, model->clipsToPlay(), engine::Time::deltaTime());
}

}  // namespace game
