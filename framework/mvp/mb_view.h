#pragma once

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "framework/mvp/presenter.h"
#include "framework/mvp/view.h"

namespace game {

/// The base view component. Its presenter is the first Presenter component on its own object (or on its
/// parent's, with PresenterIsParent), found on first use and kept.
class MBView : public engine::Component, public View {
public:
  Presenter* GetPresenter() override;
  void Reset() override {}
  /// Deactivates its own object.
  void Release() override;

protected:
  virtual bool PresenterIsParent() const { return false; }
  void SetPresenter(Presenter* presenter) { m_presenter = engine::Ref<Presenter>(presenter); }

private:
  engine::Ref<Presenter> m_presenter;
};

/// A view that shows nothing, for presenters whose state is not drawn.
class EmptyView final : public MBView {};

/// A view that is not a scene component.
class ViewBase : public View {
public:
  Presenter* GetPresenter() override { return m_presenter; }
  void Reset() override {}
  void Release() override {}

protected:
  void SetPresenter(Presenter* presenter) { m_presenter = presenter; }

private:
  Presenter* m_presenter = nullptr;
};

}  // namespace game
