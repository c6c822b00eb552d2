#pragma once

#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
class Renderer;
class SceneObject;
}  // namespace engine
namespace engine::ui {
class Panel;
}

namespace game {

class Anim;
class OvAnim;

/// The one loading overlay: a panel, a dark full-screen backing and a running character, shown while
/// levels load. It lives across scene loads from its first wake; a second display removes its own
/// object. Showing is immediate; hiding happens 0.5 s of engine time after the request, and a show
/// within that time cancels it.
class LoadingDisplay final : public engine::Component {
public:
  /// Seconds between a hide request and the overlay going transparent.
  static constexpr float HIDE_DELAY = 0.5f;

  void Fields(engine::FieldSink& f);
  void Awake() override;

  static LoadingDisplay* instance();
  static void SetInstance(LoadingDisplay* display);

  /// Shows or hides the overlay; asking for what is already asked does nothing.
  void Display(bool show);
  bool IsCurrentlyLoading() const { return m_currentlyLoading; }
  /// The placed running animation, or null (no templates).
  Anim* currentAnimation() const;

  std::vector<engine::Ref<OvAnim>> m_loadingTemplates;   // one, at random, runs while loading
  engine::Ref<engine::SceneObject> m_animParent;         // where the animation is placed
  engine::Ref<engine::Renderer> m_scrimRenderer;         // the dark backing; its material's alpha is set

private:
  void PlaceAnimation();
  engine::Routine HideLater();
  void SetScrimAlpha(float alpha);

  engine::Ref<OvAnim> m_currentInstance;
  engine::Ref<engine::ui::Panel> m_panel;
  bool m_currentlyLoading = false;
};

}  // namespace game
