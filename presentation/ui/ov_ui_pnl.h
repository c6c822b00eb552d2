#pragma once

#include "engine/core/scene/component.h"
#include "presentation/ui/ui_interfaces.h"

namespace game {

/// The panel facade: forwards every operation to the back-end its subclass supplies; its transform is
/// its own.
class OvUIPnl : public engine::Component, public virtual UIPnl {
public:
  UIPnlEvent& DismissCompleted() override { return pnl().DismissCompleted(); }
  UIPnlEvent& BringInCompleted() override { return pnl().BringInCompleted(); }
  engine::Transform& transform() override { return GetTransform(); }
  TransitionPtr PrepareTransition(const PanelTransition& t, OnTransitionFrameDelegate onFrameDel) override {
    return pnl().PrepareTransition(t, std::move(onFrameDel));
  }
  void StartTransition(const PanelTransition& t) override { pnl().StartTransition(t); }
  void BringInImmediate() override { pnl().BringInImmediate(); }
  void DismissImmediate() override { pnl().DismissImmediate(); }

  /// The back-end; subclasses make it on first read and keep it.
  virtual UIPnl& pnl() = 0;
};

/// The panel-manager facade. Nothing in the game subclasses it yet.
class OvUIPnlMgr : public engine::Component, public virtual UIPnlMgr {
public:
  void BringIn(UIPnl& p) override { uipanelmgr().BringIn(p); }
  void BringInImmediate(UIPnl& p) override { uipanelmgr().BringInImmediate(p); }
  void Dismiss(UIPnl& p) override { uipanelmgr().Dismiss(p); }
  void DismissImmediate(UIPnl& p) override { uipanelmgr().DismissImmediate(p); }

  virtual UIPnlMgr& uipanelmgr() = 0;
};

}  // namespace game
