#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "framework/transitions/chain_transition.h"
#include "framework/transitions/conditional_transition.h"
#include "framework/transitions/panel_transition.h"
#include "framework/transitions/transition_runner.h"
#include "presentation/ui/layout_placement.h"
#include "presentation/ui/panel_view_base.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// Where a panel stands. IN and OUT are at rest; the other two hold while its transition runs.
enum class PanelTransitionState : std::int32_t { IN = 0, TRANSITIONING_IN = 1, OUT = 2, TRANSITIONING_OUT = 3 };

/// What the menu manager needs of a panel presenter to swap panels: their transitions, prepared for a
/// chain of its own or run by the presenter.
class HasPanelTransitions {
public:
  virtual ~HasPanelTransitions() = default;
  virtual PanelTransitionState state() const = 0;
  /// Built, not started and not tracked: the caller runs it.
  virtual TransitionPtr PrepareTransitionIn() = 0;
  virtual TransitionPtr PrepareTransitionOut(bool unbind) = 0;
  virtual void TransitionOut(bool unbind) = 0;
  virtual void TransitionIn() = 0;
  /// Completes the presenter's own running transition at once, every remaining step included.
  virtual void ForceCompleteActiveTransitions() = 0;
};

/// The presenter of a panel that comes in and goes out through its "in" and "out" transitions.
///
/// Coming in, in order: activate the object, bind when unbound, reposition the layout components and put
/// the panel to its dismissed state (state TRANSITIONING_IN), activate again, then the before hook, the
/// panel's "in" and the after hook, then state IN. Going out, when there is a view: state
/// TRANSITIONING_OUT, the before hook, the panel's "out", the after hook, deactivate the object; then
/// the unbind when asked, then state OUT. Each flag drops its step. A transition the presenter runs
/// first completes the one it runs already, so a panel opened and closed quickly never stays half way.
template <class ModelType, class ViewType>
class PanelPresenter : public MBGenericViewComponentPresenter<ModelType, ViewType>, public HasPanelTransitions {
  static_assert(std::is_base_of_v<HasPanelView, ViewType>, "a panel presenter's view has a panel");
  using Base = MBGenericViewComponentPresenter<ModelType, ViewType>;
  using Self = PanelPresenter<ModelType, ViewType>;

public:
  using ModelPtr = typename Base::ModelPtr;

  void Fields(engine::FieldSink& f) {
    Base::Fields(f);
    f.Add("m_additionalLayoutComponents", m_additionalLayoutComponents);
    f.Add("m_setActiveOnTransitionIn", m_setActiveOnTransitionIn);
    f.Add("m_setInactiveOnTransitionOut", m_setInactiveOnTransitionOut);
    f.Add("m_ensureResetBindGoOnTransitionIn", m_ensureResetBindGoOnTransitionIn);
  }

  /// Called with the "in" or "out" transition's time and the frame time, when set.
  OnTransitionFrameDelegate transitionInFrameDel;
  OnTransitionFrameDelegate transitionOutFrameDel;

  /// Does nothing: a panel's view object comes in through its transition, not through Go.
  void Go() override {}

  PanelTransitionState state() const override { return m_state; }
  bool isInOrTransitioningIn() const {
    return this->HasView() && (m_state == PanelTransitionState::IN || m_state == PanelTransitionState::TRANSITIONING_IN);
  }

  TransitionPtr PrepareTransitionIn() override {
    auto chain = std::make_shared<ChainTransition>();
    const engine::Ref<Self> self(this);
    if (m_setActiveOnTransitionIn) chain->AddAction([self] { Activate(self); });
    if (m_ensureResetBindGoOnTransitionIn) {
      chain->AddAction([self] {
        if (Self* p = self.Get(); p != nullptr && !p->isBound()) p->ResetBindGo();
      });
    }
    chain->AddAction([self] {
      if (Self* p = self.Get()) {
        p->DismissImmediate();
        p->SetState(PanelTransitionState::TRANSITIONING_IN);
      }
    });
    if (m_setActiveOnTransitionIn) chain->AddAction([self] { Activate(self); });
    chain->AddJIT({[self]() -> TransitionPtr { return self ? self->BeforeTransitionIn() : nullptr; },
                   [self]() -> TransitionPtr { return self ? self->PreparePanelTransitionIn() : nullptr; },
                   [self]() -> TransitionPtr { return self ? self->AfterTransitionIn() : nullptr; }});
    chain->AddAction([self] {
      if (Self* p = self.Get()) p->SetState(PanelTransitionState::IN);
    });
    return chain;
  }

  TransitionPtr PrepareTransitionOut(bool unbind) override {
    const engine::Ref<Self> self(this);
    auto withView = std::make_shared<ChainTransition>();
    withView->AddAction([self] {
      if (Self* p = self.Get()) p->SetState(PanelTransitionState::TRANSITIONING_OUT);
    });
    withView->AddJIT({[self]() -> TransitionPtr { return self ? self->BeforeTransitionOut() : nullptr; },
                      [self]() -> TransitionPtr { return self ? self->PreparePanelTransitionOut() : nullptr; },
                      [self]() -> TransitionPtr { return self ? self->AfterTransitionOut() : nullptr; }});
    withView->AddAction([self] {
      if (Self* p = self.Get(); p != nullptr && p->m_setInactiveOnTransitionOut) p->Object().SetActive(false);
    });
    auto chain = std::make_shared<ChainTransition>();
    chain->Add(std::make_shared<ConditionalTransition>()->If(
        [self] {
          Self* p = self.Get();
          return p != nullptr && p->HasView();
        },
        withView));
    chain->AddAction([self, unbind] {
      if (Self* p = self.Get(); p != nullptr && unbind) p->Unbind();
    });
    chain->AddAction([self] {
      if (Self* p = self.Get()) p->SetState(PanelTransitionState::OUT);
    });
    chain->SetTransitionName(this->Object().Name() + "-tranout");
    return chain;
  }

  /// A chain of GoWith(model) and the transition-in, both built now.
  TransitionPtr PrepareGoAndTransitionInWith(ModelPtr model) {
    const engine::Ref<Self> self(this);
    auto chain = std::make_shared<ChainTransition>();
    chain->AddAction([self, model] {
      if (Self* p = self.Get()) p->GoWith(model);
    });
    chain->Add(PrepareTransitionIn());
    return chain;
  }

  void TransitionIn() override { DoTransition(PrepareTransitionIn()); }
  void TransitionOut(bool unbind) override { DoTransition(PrepareTransitionOut(unbind)); }
  void GoAndTransitionInWith(ModelPtr model) { DoTransition(PrepareGoAndTransitionInWith(std::move(model))); }
  /// Every step of a transition-out without unbinding runs before this returns.
  void TransitionOutImmediate() {
    if (TransitionPtr t = DoTransition(PrepareTransitionOut(false))) t->CompleteEarly();
  }

  void ForceCompleteActiveTransitions() override {
    if (TransitionPtr active = m_activeTrans) {
      m_activeTrans = nullptr;
      active->CompleteEarly();
    }
    m_activeTrans = nullptr;
  }

  /// Repositions every layout component, then puts the panel to its dismissed state at once.
  void DismissImmediate() {
    for (LayoutPlacement* layout : layoutComponents()) layout->Reposition();
    if (UIPnl* panel = Panel()) panel->DismissImmediate();
  }

  /// The transition this presenter runs now, or none.
  const TransitionPtr& activeTransition() const { return m_activeTrans; }

  void SetSetActiveOnTransitionIn(bool v) { m_setActiveOnTransitionIn = v; }
  void SetSetInactiveOnTransitionOut(bool v) { m_setInactiveOnTransitionOut = v; }
  void SetEnsureResetBindGoOnTransitionIn(bool v) { m_ensureResetBindGoOnTransitionIn = v; }
  void SetAdditionalLayoutComponents(std::vector<engine::Ref<LayoutPlacement>> layouts) {
    m_additionalLayoutComponents = std::move(layouts);
  }

protected:
  bool setActiveOnTransitionIn() const { return m_setActiveOnTransitionIn; }
  bool setInactiveOnTransitionOut() const { return m_setInactiveOnTransitionOut; }
  bool ensureResetBindGoOnTransitionIn() const { return m_ensureResetBindGoOnTransitionIn; }
  void SetState(PanelTransitionState state) { m_state = state; }

  void DoUnbind() override {
    if (this->HasView()) this->ReleaseView();
    m_state = PanelTransitionState::OUT;
    Base::DoUnbind();
  }

  /// The own layout component (first), then the additional ones; absent ones are skipped.
  virtual std::vector<LayoutPlacement*> layoutComponents() {
    std::vector<LayoutPlacement*> out;
    if (LayoutPlacement* own = OvUtils::GetComponent<LayoutPlacement>(*this)) out.push_back(own);
    for (const engine::Ref<LayoutPlacement>& layout : m_additionalLayoutComponents)
      if (LayoutPlacement* l = layout.Get()) out.push_back(l);
    return out;
  }

  /// Steps of subclasses around the panel's own transitions; none adds nothing.
  virtual TransitionPtr BeforeTransitionIn() { return nullptr; }
  virtual TransitionPtr AfterTransitionIn() { return nullptr; }
  virtual TransitionPtr BeforeTransitionOut() { return nullptr; }
  virtual TransitionPtr AfterTransitionOut() { return nullptr; }

  virtual void TransitionInFrame(float transitionTimer, float dTimer) {
    if (transitionInFrameDel) transitionInFrameDel(transitionTimer, dTimer);
  }
  virtual void TransitionOutFrame(float transitionTimer, float dTimer) {
    if (transitionOutFrameDel) transitionOutFrameDel(transitionTimer, dTimer);
  }

  TransitionPtr PreparePanelTransitionIn() {
    UIPnl* panel = Panel();
    if (panel == nullptr) return nullptr;
    const engine::Ref<Self> self(this);
    return panel->PrepareTransition(PanelTransition::IN(), [self](float t, float dt) {
      if (Self* p = self.Get()) p->TransitionInFrame(t, dt);
    });
  }
  TransitionPtr PreparePanelTransitionOut() {
    UIPnl* panel = Panel();
    if (panel == nullptr) return nullptr;
    const engine::Ref<Self> self(this);
    return panel->PrepareTransition(PanelTransition::OUT(), [self](float t, float dt) {
      if (Self* p = self.Get()) p->TransitionOutFrame(t, dt);
    });
  }

private:
  static void Activate(const engine::Ref<Self>& self) {
    if (Self* p = self.Get()) p->Object().SetActive(true);
  }

  /// The view's panel; null without a view or a panel.
  UIPnl* Panel() {
    ViewType* view = this->GetView();
    return view != nullptr ? static_cast<HasPanelView*>(view)->panel() : nullptr;
  }

  /// Completes the running transition, then starts `t` wrapped in a chain that forgets it at its end,
  /// and hands it to the runner. Leading instant steps run inside this call. Returns `t`.
  TransitionPtr DoTransition(TransitionPtr t) {
    ForceCompleteActiveTransitions();
    auto wrap = std::make_shared<ChainTransition>();
    std::weak_ptr<Transition> weakWrap = wrap;
    const engine::Ref<Self> self(this);
    wrap->Add(t);
    wrap->AddAction([self, weakWrap] {
      // Only the wrap still tracked is forgotten; a later transition's is left alone.
      Self* p = self.Get();
      if (p != nullptr && p->m_activeTrans == weakWrap.lock()) p->m_activeTrans = nullptr;
    });
    m_activeTrans = wrap;
    wrap->StartTransition(TransitionFrameTime(), true);
    return t;
  }

  std::vector<engine::Ref<LayoutPlacement>> m_additionalLayoutComponents;   // editor-set; may hold empty slots
  bool m_setActiveOnTransitionIn = true;
  bool m_setInactiveOnTransitionOut = true;
  bool m_ensureResetBindGoOnTransitionIn = true;
  TransitionPtr m_activeTrans;
  PanelTransitionState m_state = PanelTransitionState::OUT;
};

}  // namespace game
