#pragma once

#include "framework/mvp/mb_view.h"
#include "framework/mvp/model.h"
#include "framework/scenes/scene_presenter.h"

namespace game {

/// The title scene's presenter. It starts as every scene presenter does: a title opened before the start
/// boots first; otherwise it takes control from the app controller and owns the place "titlescene".
///
/// This is the part the road from boot to the title needs. The title's own model and view, the press-start
/// screen, the save-slot, options and credits panels and the idle cinema come with the front end.
class TitleScenePresenter final : public ScenePresenter<NoModel, EmptyView> {};

}  // namespace game
