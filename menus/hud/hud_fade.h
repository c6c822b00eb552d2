#pragma once

namespace game {

/// The frame time the HUD's fades count: the game clock while the gameplay scene is the one loaded (so a
/// fade halts while the game is paused), the engine's frame delta anywhere else.
float HudFadeDelta();

}  // namespace game
