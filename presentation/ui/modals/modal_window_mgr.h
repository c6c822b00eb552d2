#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/scene/ref.h"
#include "framework/mvp/mb_generic_view_component_presenter.h"
#include "presentation/ui/modals/modal_window_interfaces.h"
#include "presentation/ui/modals/modal_window_mgr_view.h"

namespace game {

/// Opens modal windows one at a time. Bound to a window-manager model, it queues the windows asked for:
/// the head is shown and brought in, the others wait hidden. While a window that asked for it is open,
/// the screen's controls are blocked by a full-screen button (and dimmed by an overlay when asked).
///
/// A close request removes the window it names (wherever it waits); closing the head opens the next
/// live window, and an empty queue unblocks the screen. A window that does not block the screen, when it
/// opens at the head, leaves the screen unblocked.
class ModalWindowMgr final : public MBGenericViewComponentPresenter<ModalWindowManagerModel, ModalWindowMgrView> {
  using Base = MBGenericViewComponentPresenter<ModalWindowManagerModel, ModalWindowMgrView>;

public:
  void Reset() override;
  void Go() override { UndisableScreen(); }
  bool AnyActive() const { return !m_windowQueue.empty(); }
  /// The queued windows' instance ids, the open one first.
  std::vector<std::int32_t> QueuedIds() const;

  void UndisableScreen();
  void DisableScreen(bool withOverlay);

protected:
  void DoBind() override;
  void DoUnbind() override;

private:
  struct QueuedWindow {
    engine::Ref<ModalWindowView> window;
    std::int32_t instanceId;
    bool disableScreenControls;
    bool overlayScreen;
  };

  void OnModalWindowOpenRequest(EventSender sender, const ModalWindowOpenEventArgs& args);
  void OnModalWindowCloseRequest(EventSender sender, const ModalWindowEventArgs& args);
  void PlaceWindow(ModalWindowView& window);
  void OpenWindow(const QueuedWindow& entry);
  /// Opens the first live window of the queue, dropping dead ones; unblocks the screen when none is left.
  void OpenHead();
  /// Forgets destroyed windows; when the open one was among them, the next one opens.
  void DropDeadWindows();

  std::vector<QueuedWindow> m_windowQueue;   // the open window first
  ModalWindowManagerModel* m_subscribed = nullptr;
  std::weak_ptr<Model> m_subscribedLife;
};

}  // namespace game
