#include "engine/platform/platform_stage.h"

#include "engine/core/engine.h"
#include "engine/platform/achievements.h"
#include "engine/platform/web_request.h"

namespace engine::platform {
namespace {

/// Per-Engine marker: made on first use, it registers the stage with the Engine that owns it.
struct PlatformStageService {
  PlatformStageService() { Engine::Current().AddStage(Stage::Input, "platform", [] { PumpPlatform(); }); }
};

}  // namespace

void EnsurePlatformStage() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->Service<PlatformStageService>();
}

void PumpPlatform() {
  WebRequest::PumpAll();
  Achievements::Instance().Pump();
}

}  // namespace engine::platform
