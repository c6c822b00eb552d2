// The quib executable. The frame loop lives in engine/app; this file only wires the game into it.
#include "app/level_start_option.h"
#include "app/register_all_types.h"
#include "engine/app/runner.h"

int main(int argc, char** argv) {
  engine::RunnerSetup setup;
  setup.contentDirDefault = QUIB_CONTENT_DIR_DEFAULT;
  setup.registerTypes = app::RegisterAllTypes;
  setup.extraOptions.push_back(app::LevelStartOption::Declaration());
  setup.started = app::LevelStartOption::AddIfAsked;
  return engine::RunMain(argc, argv, std::move(setup));
}
