#pragma once

namespace engine::platform {

/// Runs the platform's per-frame work: advances web requests and delivers the achievement service's
/// queued callbacks. Registered once per Engine as a frame stage (with the input stage, at the start
/// of the frame) the first time anything here needs it, so no runner has to know about it.
void EnsurePlatformStage();

/// The work of one frame; the stage calls it, and tests without an Engine call it directly.
void PumpPlatform();

}  // namespace engine::platform
