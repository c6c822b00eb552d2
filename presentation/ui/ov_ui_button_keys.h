#pragma once

#include <cstdint>
#include <initializer_list>

#include "engine/audio/audio_clip.h"
#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"
#include "engine/ui/pointer_receivers.h"

namespace engine {
class FieldSink;
}
namespace engine::ui {
class Tweener;
}

namespace game {

/// Moves a highlight between menu buttons with the direction buttons and presses the highlighted one
/// with Ok. Each navigable button carries one; their up, down, left and right links form the menu's
/// graph, and one of them, for the whole game, is the selected one.
///
/// Every selection and every press stamps the engine frame, and nothing navigates in a stamped frame, so
/// however many buttons run after the first, one press moves the highlight one step, and a newly
/// selected button does not act in the frame it was selected. Keys the toolkit delivers (arrows, Tab)
/// obey the same stamp, so they and the buttons together move at most once per frame; a delivered key
/// the receiving button has no link for leaves the frame unstamped for the highlighted button.
class OvUIButtonKeys final : public engine::Component,
                             public engine::ui::KeyReceiver,
                             public engine::ui::ClickReceiver {
public:
  void Fields(engine::FieldSink& f);
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;
  /// The toolkit's click on this object: selects m_selectOnClick when set.
  void OnClick() override;
  /// The toolkit's key on this object: Tab walks the links, an arrow takes its own link.
  void OnKey(engine::KeyCode key) override;

  /// The selected button, or null.
  static OvUIButtonKeys* selectedObject();
  /// Un-highlights the old selection unless it is overridden, highlights the new one and stamps the
  /// frame (also when selecting none).
  static void SetSelectedObject(OvUIButtonKeys* keys);
  static void ClearSelection() { SetSelectedObject(nullptr); }
  /// Selects the OvUIButtonKeys on `component`'s object; nothing when there is none.
  static void Select(engine::Component* component);
  /// Whether the OvUIButtonKeys on `component`'s object is the selected one.
  static bool IsSelected(engine::Component* component);
  /// The engine frame in which navigation input was last taken; 0 at start.
  static std::int64_t lastFrameInputReceived();
  static void SetLastFrameInputReceived(std::int64_t frame);

  bool highlightOverride() const { return m_highlightOverride; }
  /// Keeps the highlight while not selected.
  void SetHighlightOverride(bool on);
  bool highlighted() const { return m_highlighted; }
  /// Shows or hides the highlight: the tweener runs forwards to show it and backwards to hide it.
  void SetHighlighted(bool on);
  OvUIButtonKeys* selectOnUp() const { return m_selectOnUp.Get(); }
  void SetSelectOnUp(OvUIButtonKeys* keys) { m_selectOnUp = keys; }
  OvUIButtonKeys* selectOnDown() const { return m_selectOnDown.Get(); }
  void SetSelectOnDown(OvUIButtonKeys* keys) { m_selectOnDown = keys; }

  bool m_startsSelected = false;                 // select on enable when nothing is selected
  engine::Ref<engine::ui::Tweener> m_tweenTarget;   // the highlight effect; optional
  engine::AudioClip m_selectedSfx;               // played when a direction moves the selection away
  engine::Ref<OvUIButtonKeys> m_selectOnClick;
  engine::Ref<OvUIButtonKeys> m_selectOnUp;
  engine::Ref<OvUIButtonKeys> m_selectOnDown;
  engine::Ref<OvUIButtonKeys> m_selectOnLeft;
  engine::Ref<OvUIButtonKeys> m_selectOnRight;

private:
  bool CanTakeInput() const;
  /// Selects the first live link of `links`; false when none is set.
  static bool SelectFirst(std::initializer_list<const engine::Ref<OvUIButtonKeys>*> links);

  bool m_highlightOverride = false;
  bool m_highlighted = false;
};

}  // namespace game
