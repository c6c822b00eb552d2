#pragma once

#include <string_view>
#include <vector>

#include "engine/core/scene/component.h"
#include "engine/core/scene/ref.h"

namespace engine {
class ClipAnimation;
class FieldSink;
class ParticleSystem;
}  // namespace engine

namespace game {

class OvAnim;

/// Plays or stops a set of legacy clip animations, facade animations and particle systems together;
/// nothing in code calls it: scene data does, through the named operations "Play" (a clip name),
/// "PlayDefault" and "Stop".
class MultiAnimation final : public engine::Component {
public:
  void Fields(engine::FieldSink& f);

  /// Clip animations that have the clip play it (the others are left alone); every facade animation is
  /// asked to play it; every particle system starts.
  void Play(std::string_view animationName);
  void Play();
  void Stop();

  std::vector<engine::Ref<engine::ClipAnimation>> engineAnimations;
  std::vector<engine::Ref<OvAnim>> packedSpriteAnimations;
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
};

}  // namespace game
