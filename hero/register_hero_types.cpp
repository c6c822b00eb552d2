#include "hero/register_hero_types.h"

namespace game {

void RegisterHeroTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace game
