#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/scene/ref.h"
#include "presentation/ui/ov_ui_btn.h"
#include "presentation/ui/stored_btn.h"

namespace game {

class OvMultiBtn;

/// The back-end of OvMultiBtn: passes its children's clicks on at most once per engine frame, with one
/// guard for Clicked and another for GotClicked (one frame can raise both once). Its other values are
/// stored only; Hide reaches every child.
class MultiBtn final : public Trackable, public StoredBtn {
public:
  explicit MultiBtn(engine::Transform& transform) : StoredBtn(transform) {}

  /// Subscribes to `child`'s clicks.
  void Watch(OvUIBtn& child);
  void HandleChildClicked();
  void HandleChildGotClicked(EventSender sender, const EventArgs& args);

  /// Acts like one click of a child, through the same per-frame guards.
  void Click() override;
  /// Hides or shows every child and stores the flag.
  void Hide(bool tf) override;
  void Unclip() override {}
  void SetSize(float, float) override {}
  void Init() override {}

  std::int64_t lastClickedFrameCount() const { return m_lastClickedFrameCount; }
  std::int64_t lastGotClickedFrameCount() const { return m_lastGotClickedFrameCount; }

private:
  // Both start below any frame count, so a click in the very first frame is passed on too.
  std::int64_t m_lastClickedFrameCount = -1;
  std::int64_t m_lastGotClickedFrameCount = -1;
  std::vector<engine::Ref<OvUIBtn>> m_children;
};

/// One button made of every other button below it: on first use it collects the OvUIBtn components of
/// its object and active descendants (those on its own object excluded) and merges their clicks. Buttons
/// added later are not picked up.
class OvMultiBtn final : public OvUIBtn {
public:
  UIBtn& button() override;
  MultiBtn& multiButton();

private:
  std::unique_ptr<MultiBtn> m_button;
};

}  // namespace game
