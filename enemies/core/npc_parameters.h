#pragma once

#include "core/doodads/doodad_parameters.h"
#include "engine/core/reflect/field_sink.h"

namespace game {

/// The four diagonals a bubble enemy can drift along, and none. The flyers' bubble action moves along it;
/// files name it "NoxBubbleAction.Direction".
enum class DiagonalDirection { topRight = 0, topLeft = 1, bottomRight = 2, bottomLeft = 3, none = 4 };

/// Whether a placed enemy starts facing left.
class LeftRightBoolParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_startLeft", m_startLeft); }
  bool left() const { return m_startLeft; }

  bool m_startLeft = false;
};

/// The diagonal a placed bubble enemy starts drifting along.
class DiagonalDirectionParameter final : public DoodadParameters {
public:
  void Fields(engine::FieldSink& f) { f.Add("m_startingDirection", m_startingDirection); }
  DiagonalDirection startingDirection() const { return m_startingDirection; }

  DiagonalDirection m_startingDirection = DiagonalDirection::bottomRight;
};

}  // namespace game
