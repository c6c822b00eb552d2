#pragma once

#include "framework/mvp/mb_view.h"

namespace game {

/// The credits panel's view: everything it shows is set on its presenter.
class CreditsView final : public MBView {};

}  // namespace game
