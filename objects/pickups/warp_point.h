#pragma once

#include "core/doodads/doodad.h"
#include "engine/core/scene/ref.h"
#include "hero/i_warp_point.h"

namespace game {

class OvAudioSource;

/// A level's exit: a tall trigger whose vertical line the hero crosses to end the level. It remembers the
/// side he came in on, so walking in and back out on that side does nothing; crossing raises
/// LevelEndReachedEvent once, streams the hero out and switches its collider off.
class WarpPoint final : public Doodad, public IWarpPoint {
public:
  void Fields(engine::FieldSink& f);
  /// Base, then the hum starts.
  void OnInit(const std::vector<DoodadParameters*>* parameters) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  engine::Vec3 warpPosition() const override;
  /// Ends the level: the hum stops, the level end is raised, the hero streams out, the trigger goes off.
  void BitStreamQuib();

  engine::Ref<OvAudioSource> audioPlayer;   // optional
  bool m_quibInTrigger = false;
  bool m_quibLeftOfTrigger = false;

private:
  /// Whether `other` is the hero's own collider (its object carries the hero), so that his feet and
  /// contact colliders neither arm nor fire the warp.
  static bool IsQuib(engine::Collider& other);
  bool IsLeftOfTrigger(engine::Collider& other) const;
};

}  // namespace game
