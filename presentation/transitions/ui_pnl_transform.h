#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/transitions/transition_utils.h"
#include "presentation/ui/ui_interfaces.h"

namespace engine::ui {
class Panel;
}

namespace game {

/// A panel made of the transition components on one object: it hands out the transition named "in",
/// "out", ... (one component itself, or a new join of all of that name, in component order) and raises
/// BringInCompleted and DismissCompleted when its "in" and "out" transitions complete. Names are
/// compared exactly, so components must be named in lower case. The table is built on first use and
/// kept: components added or renamed later are not seen.
class UIPnlTransform : public virtual UIPnl {
public:
  explicit UIPnlTransform(engine::Transform& transform);
  ~UIPnlTransform() override;
  UIPnlTransform(const UIPnlTransform&) = delete;
  UIPnlTransform& operator=(const UIPnlTransform&) = delete;

  UIPnlEvent& DismissCompleted() override { return m_dismissCompleted; }
  UIPnlEvent& BringInCompleted() override { return m_bringInCompleted; }
  engine::Transform& transform() override { return *m_transform; }
  void SetTransform(engine::Transform& transform);

  /// The transition of that name, not started; null when the panel has none. The frame callback is
  /// accepted and not called.
  TransitionPtr PrepareTransition(const PanelTransition& t, OnTransitionFrameDelegate onFrameDel) override;
  /// Starts the transition of that name at the frame time and runs it; nothing when there is none.
  void StartTransition(const PanelTransition& t) override;
  /// Starts the "in" transition and completes it early: the panel shows its "in" end state at once.
  void BringInImmediate() override;
  /// The same with "out".
  void DismissImmediate() override;

  /// The table, built on first use.
  const TransitionGroups& transitionsByName();

private:
  TransitionPtr Find(const PanelTransition& t);
  void Watch(const std::string& name, UIPnlEvent& event);
  void OnGroupMemberCompleted(const std::string& name, UIPnlEvent& event);

  UIPnlEvent m_bringInCompleted{"BringInCompleted"};
  UIPnlEvent m_dismissCompleted{"DismissCompleted"};
  engine::Transform* m_transform;
  std::optional<TransitionGroups> m_transitionsByName;
  struct Watched {
    std::weak_ptr<Transition> transition;
    std::uint64_t id;
  };
  std::vector<Watched> m_watched;                      // our one handler on each "in" and "out" transition
  std::shared_ptr<UIPnlTransform*> m_life = std::make_shared<UIPnlTransform*>(this);
};

/// A panel over a toolkit panel: its transform is the toolkit panel's.
class WidgetPnl final : public UIPnlTransform {
public:
  explicit WidgetPnl(engine::ui::Panel& panel);

  engine::ui::Panel* uiPanel() const { return m_uiPanel.Get(); }
  void SetUiPanel(engine::ui::Panel* panel);

private:
  engine::Ref<engine::ui::Panel> m_uiPanel;
};

}  // namespace game
