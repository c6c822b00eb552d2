#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/fsm/component_value.h"
#include "engine/fsm/value.h"
#include "framework/mvp/model.h"
#include "world/story/scripted_action.h"

namespace game {

/// Lets the camera stay inside the room's edges, or not, then finishes.
class CameraClamp final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_clampCamera", m_clampCamera); }
  void OnEnter() override;

private:
  engine::fsm::FsmBool m_clampCamera;
};

/// Makes the camera follow the hero, or stop following him; tried each frame until the camera exists.
class CameraFollow final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_followPlayer", m_followPlayer); }
  void OnEnter() override { Apply(); }
  void OnUpdate() override { Apply(); }

private:
  void Apply();

  engine::fsm::FsmBool m_followPlayer;
};

/// Shakes the camera for `m_duration` seconds, then finishes.
class ShakeCamera final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_duration", m_duration); }
  void OnEnter() override;

private:
  engine::fsm::FsmFloat m_duration;
};

/// Turns the active room's camera shake on or off, then finishes.
class SetRoomShakeAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_shakeCamera", m_shakeCamera); }
  void OnEnter() override;

private:
  engine::fsm::FsmBool m_shakeCamera;
};

/// Puts the camera at the hero plus `m_relativeOffset`, keeping its depth, then finishes. Kept for old
/// graphs: CameraPlayerViewportTween places the camera by the screen instead.
class CameraRelativeToPlayer final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_relativeOffset", m_relativeOffset); }
  void OnEnter() override;

private:
  engine::fsm::FsmVector2 m_relativeOffset;
};

/// Turns cinematic mode on or off (off when the variable is missing), then finishes.
class CinematicAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_inCinematic", m_inCinematic); }
  void OnEnter() override;

private:
  engine::fsm::FsmBool m_inCinematic;
};

/// Sends the game to the ending's cinema, then finishes.
class GoToEndingCinematicAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
};

/// Pauses the world, leaving the hero running (or unpauses it with `m_unpause`), then finishes. Like
/// every pause, the last one raised wins.
class PauseAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_unpause", m_unpause); }
  void OnEnter() override;

private:
  engine::fsm::FsmBool m_unpause;
};

/// Plays `m_audioClipToControl` as the music (looping with `m_musicLoops`, faded in) or stops it, then
/// finishes. Does nothing without the music service.
class MusicControlAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_audioClipToControl", m_audioClipToControl);
    f.Add("m_audioEnabled", m_audioEnabled);
    f.Add("m_musicLoops", m_musicLoops);
  }
  void OnEnter() override;

private:
  engine::AudioClip m_audioClipToControl;
  engine::fsm::FsmBool m_audioEnabled;
  engine::fsm::FsmBool m_musicLoops;
};

/// Opens the menu `m_guiName` over a scrim, with `m_optionalModel` when set, then finishes. The model is
/// an object value (the first `DefaultModel` on it), so a graph can take it from its machine's scene
/// object: the blacksmith hands his menu the model that makes it sell upgrades.
class GuiAction final : public ScriptedAction {
public:
  void Fields(engine::FieldSink& f) {
    f.Add("m_guiName", m_guiName);
    f.Add("m_optionalModel", m_optionalModel);
  }
  void OnEnter() override;

private:
  engine::fsm::FsmString m_guiName;
  engine::fsm::ComponentValue<DefaultModel> m_optionalModel;
};

/// Holds the hero where he stood when the state was entered, every frame, until the state is left. Never
/// finishes by itself. Without a hero it warns and holds nothing.
class FreezeQuibPosition final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink&) {}
  void OnEnter() override;
  void OnUpdate() override;

private:
  bool m_holding = false;
  engine::Vec2 m_savedPosition;
};

}  // namespace game
