#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/presenter.h"

namespace game {

class Model;

/// The base presenter component. Binding changes only through the hooks: Bind runs DoBind once per bound
/// period; Unbind runs DoUnbind, forgets the safe binding, unbinds the subpresenters from the last to the
/// first, then ReleaseView, once per bound period. Destroying a bound presenter unbinds it, so listeners a
/// presenter subscribes in DoBind and drops in DoUnbind never outlive it.
class MBPresenter : public engine::Component, public Presenter {
public:
  /// Unbinds a presenter only while its scene object lives (or it is not a component).
  class SafeBinding final : public game::Binding {
  public:
    void BindTo(Presenter* presenter);
    void Invalidate();
    void Unbind() override;
    bool isBound() const override;

  private:
    // The component check also covers a presenter component destroyed on an object that lives on.
    bool Reachable() const { return m_notAComponent || (m_sceneObject.IsAlive() && m_component.IsAlive()); }

    bool m_notAComponent = false;
    engine::Ref<engine::SceneObject> m_sceneObject;
    engine::Ref<engine::Component> m_component;
    Presenter* m_presenter = nullptr;   // read only while Reachable()
  };

  ~MBPresenter() override;

  void Reset() override {}
  void Bind() final;
  void Go() override {}
  void ResetBindGo() final;
  void Unbind() final;
  game::Binding& binding() override;
  bool isBound() const override { return m_isBound; }

  /// Shows the model given without its class; generic presenters take it as their model class.
  virtual void GoWith(Model* model) { (void)model; }
  /// Deactivates (true) or activates (false) the presenter's own object.
  virtual void Hide(bool hide);

  void OnDestroy() override;

protected:
  virtual void ReleaseView() {}
  virtual void DoBind() {}
  virtual void DoUnbind() {}

  void SetIsBound(bool bound) { m_isBound = bound; }
  /// Whether the presenter's object (captured now) is still alive.
  std::function<bool()> IsNotDestroyedCheck() const;
  /// Appends the bindings of the non-null presenters, in order; nothing is removed or de-duplicated.
  void AddSubpresenterBinding(std::initializer_list<Presenter*> subs);
  void UnbindAllSubpresenters();
  /// A subpresenter's binding with its owner, so a destroyed subpresenter is skipped, never touched.
  struct SubpresenterBinding {
    game::Binding* binding;
    engine::Ref<engine::Component> owner;   // null handle for a presenter that is not a component
    bool isComponent;
  };
  std::vector<SubpresenterBinding>* GetSubpresenterBindings(bool create);

private:
  bool m_isBound = false;
  std::unique_ptr<std::vector<SubpresenterBinding>> m_subpresenterBindings;
  std::unique_ptr<SafeBinding> m_binding;
};

}  // namespace game
