/*
 * Turns the bound model's open and close requests into a queue whose front entry is the window on
 * show. An open request places the window, then either opens it or hides it until its turn; a
 * close request erases the named entry and, if that was the front, moves on to the next. Whichever
 * way a window reaches the front, OpenWindow sets the screen's blocking before bringing it in.
 * Entries are matched by instance id and hold a Ref, so windows destroyed while queued are noticed
 * and dropped on a later request.
 */
#include "presentation/ui/modals/modal_window_mgr.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "engine/core/math/bounds.h"
#include "engine/core/scene/scene_object.h"
#include "framework/mvp/mvp_text.h"

namespace game {

void ModalWindowMgr::Reset() {
  Base::Reset();
  UndisableScreen();
}

std::vector<std::int32_t> ModalWindowMgr::QueuedIds() const {
  std::vector<std::int32_t> ids;
  for (const QueuedWindow& q : m_windowQueue) ids.push_back(q.instanceId);
  return ids;
}

void ModalWindowMgr::DoBind() {
  if (ModalWindowManagerModel* model = GetModel()) {
    model->WindowOpenRequest().Add(*this, &ModalWindowMgr::OnModalWindowOpenRequest);
    model->WindowCloseRequest().Add(*this, &ModalWindowMgr::OnModalWindowCloseRequest);
    // Remembered apart from m_model, which may point to another model by the time DoUnbind runs.
    // The weak pointer tells whether this one still lives without keeping it alive.
    m_subscribed = model;
    m_subscribedLife = m_model;
  }
  Base::DoBind();
}

void ModalWindowMgr::DoUnbind() {
  // The model bound then, if it still lives (it may have been replaced since).
  if (m_subscribed != nullptr && !m_subscribedLife.expired()) {
    m_subscribed->WindowOpenRequest().Remove(*this, &ModalWindowMgr::OnModalWindowOpenRequest);
    m_subscribed->WindowCloseRequest().Remove(*this, &ModalWindowMgr::OnModalWindowCloseRequest);
  }
  m_subscribed = nullptr;
  m_subscribedLife.reset();
  Base::DoUnbind();
}

void ModalWindowMgr::UndisableScreen() {
  if (ModalWindowMgrView* view = GetView()) view->Release();
}

void ModalWindowMgr::DisableScreen(bool withOverlay) {
  ModalWindowMgrView* view = GetView();
  if (view == nullptr) return;
  // Runs before the two reads below, because those reads are what make the new objects.
  view->Release();   // fresh ones below
  if (UIBtn* button = view->bigButtonThatDisablesOverlayedButtons()) button->SetControlEnabled(true);
  if (withOverlay) {
    if (UIHidable* overlay = view->screenDisabledOverlay()) overlay->Hide(false);
  }
}

void ModalWindowMgr::PlaceWindow(ModalWindowView& window) {
  // In front of the blocking button, by a little more than its depth, on whichever side faces the camera.
  float z = 0.0f;
  ModalWindowMgrView* view = GetView();
  if (UIBtn* button = view != nullptr ? view->bigButtonThatDisablesOverlayedButtons() : nullptr) {
    const engine::Bounds bounds = button->bounds();
    const float c = bounds.center.z;
    const float p = GetTransform().Position().z;
    const float s = c > p ? -1.0f : 1.0f;
    // The window goes on the manager's side of the button. With the button at z 5, a depth extent
    // of 0.5 and the manager at 0, s is -1 and z is 5 - 0.55 = 4.45; with the manager at 10, z is
    // -5 + 0.55 = -4.45.
    z = (c - p) + s * bounds.extents.z * 1.1f;
  }
  engine::Transform& t = window.transform();
  // Parent first, since the position set next is relative to the manager.
  t.SetParent(&GetTransform(), false);
  t.SetLocalPosition(engine::Vec3{0.0f, 0.0f, z});
}

void ModalWindowMgr::OnModalWindowOpenRequest(EventSender, const ModalWindowOpenEventArgs& args) {
  ModalWindowView* window = args.window();
  if (window == nullptr) {
    engine::Log::Warning(ComponentFullName(*this) + ": an open request without a window; nothing opened");
    return;
  }
  PlaceWindow(*window);
  // Must come before the queue is examined, or a destroyed front entry would still count as open
  // and keep the new window waiting behind it.
  DropDeadWindows();
  const QueuedWindow entry{engine::Ref<ModalWindowView>(window), window->instanceId(), args.disableScreenControls(),
                           args.overlayScreen()};
  if (m_windowQueue.empty()) {
    m_windowQueue.push_back(entry);
    OpenWindow(entry);
    return;
  }
  const bool queued = std::any_of(m_windowQueue.begin(), m_windowQueue.end(),
                                  [&](const QueuedWindow& q) { return q.instanceId == entry.instanceId; });
  // A repeated request keeps the entry's place and its first flags. It returns before the Hide
  // below, which would otherwise hide the open window if that one asked again.
  if (queued) return;
  if (ModalWindowPresenter* presenter = window->windowPresenter()) presenter->Hide(true);
  m_windowQueue.push_back(entry);
}

void ModalWindowMgr::OnModalWindowCloseRequest(EventSender, const ModalWindowEventArgs& args) {
  ModalWindowView* window = args.window();
  const auto named = window == nullptr ? m_windowQueue.end()
                                       : std::find_if(m_windowQueue.begin(), m_windowQueue.end(),
                                                      [id = window->instanceId()](const QueuedWindow& q) {
                                                        return q.instanceId == id;
                                                      });
  if (named == m_windowQueue.end()) {
    // Closing a window that is not queued changes nothing, except that an empty queue unblocks.
    DropDeadWindows();
    if (m_windowQueue.empty()) UndisableScreen();
    return;
  }
  // Read before the erase, which invalidates the iterator. With 7, 9 and 12 queued, closing 9
  // leaves 7 on show, while closing 7 opens 9.
  const bool wasHead = named == m_windowQueue.begin();
  m_windowQueue.erase(named);
  if (wasHead) OpenHead();
}

void ModalWindowMgr::DropDeadWindows() {
  // Taken before the erase, after which the front is already a different, live entry. If nothing
  // is left the screen is not unblocked here: the close handler does that itself, and the open
  // handler goes on to open its new window.
  const bool headDied = !m_windowQueue.empty() && !m_windowQueue.front().window.IsAlive();
  std::erase_if(m_windowQueue, [](const QueuedWindow& q) { return !q.window.IsAlive(); });
  if (headDied && !m_windowQueue.empty()) OpenWindow(m_windowQueue.front());   // the next one shows
}

void ModalWindowMgr::OpenHead() {
  std::erase_if(m_windowQueue, [](const QueuedWindow& q) { return !q.window.IsAlive(); });
  if (m_windowQueue.empty()) {
    UndisableScreen();
    return;
  }
  OpenWindow(m_windowQueue.front());
}

void ModalWindowMgr::OpenWindow(const QueuedWindow& entry) {
  if (entry.disableScreenControls) {
    DisableScreen(entry.overlayScreen);
  } else {
    UndisableScreen();   // what placing the window made, and what an earlier window blocked
  }
  ModalWindowView* window = entry.window.Get();
  ModalWindowPresenter* presenter = window != nullptr ? window->windowPresenter() : nullptr;
  if (presenter == nullptr) {
    engine::Log::Warning(ComponentFullName(*this) + ": modal window " + std::to_string(entry.instanceId) +
                         " has no presenter; it is not brought in");
    return;
  }
  // Undoes the Hide(true) given to a window that had to wait; for one opened at once it is simply
  // shown.
  presenter->Hide(false);
  StartRoutine(presenter->BringIn(), "BringIn");
}

}  // namespace game
