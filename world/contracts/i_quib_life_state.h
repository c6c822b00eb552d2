#pragma once

#include "core/contracts/i_quib.h"

namespace game {

/// Old name of the hero contract's dying state, kept only while the gameplay presenter still names it:
/// new code asks IQuib. Remove this header once the presenter does too.
using IQuibLifeState = IQuib;

}  // namespace game
