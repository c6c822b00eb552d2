#pragma once

#include <vector>

#include "engine/fsm/action.h"

namespace game {

/// Plays the clip an object variable holds when its state is entered, then finishes.
class PlayOneShotAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_audioClip", m_audioClip); }
  void OnEnter() override;

private:
  engine::fsm::FsmObject m_audioClip;
};

/// Plays one clip picked at random from a list of object variables when its state is entered, then
/// finishes. An element without a clip plays nothing.
class RandomOneShotAction final : public engine::fsm::Action {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_audioClips", m_audioClips); }
  void OnEnter() override;

private:
  engine::fsm::FsmArray<engine::fsm::ObjectValue> m_audioClips;
};

}  // namespace game
