#pragma once

#include <functional>
#include <string>

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"

namespace engine {
class FieldSink;
}

namespace game {

class OvAnim;

/// A door with timed open and close animations and a blocking collider, opened and closed on request
/// (by a level graph's action; nothing else calls it). It starts open: its collider is off. It runs on
/// the engine's frame time, so it keeps moving while the game is paused.
class BossDoor final : public Doodad {
public:
  using Callback = std::function<void()>;

  void Fields(engine::FieldSink& f);
  void Awake() override;
  void DoUpdate() override;

  /// Starts opening; `callback` (may be empty) runs once when the door is open. Replaces a closing.
  void Open(Callback callback);
  /// Starts closing; `callback` runs once when the collider is solid. Replaces an opening.
  void Close(Callback callback);

  bool opening() const { return m_opening; }
  bool closing() const { return m_closing; }
  float elapsedTime() const { return m_elapsedTime; }
  /// The door's art, made on first use.
  OvAnim* doorAnim();

  engine::Ref<OvAnim> m_doorAnimTemplate;
  std::string m_openClipName;
  float m_openTime = 0.0f;    // seconds
  std::string m_closeClipName;
  float m_closeTime = 0.0f;   // seconds

private:
  void SetColliderEnabled(bool enabled);

  engine::Ref<OvAnim> m_doorAnim;
  bool m_opening = false;
  bool m_closing = false;
  Callback m_openCallback;
  Callback m_closeCallback;
  float m_elapsedTime = 0.0f;
};

}  // namespace game
