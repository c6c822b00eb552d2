#pragma once

#include "framework/mvp/mb_view.h"
#include "framework/mvp/model.h"
#include "framework/scenes/scene_presenter.h"

namespace game {

/// The presenter of the slideshow scenes (the introduction and the ending). It starts as every scene
/// presenter does and takes control from the app controller when it wakes after the start.
///
/// This is the part the place flow needs. The cards, their fades and hold times, the music, the skip and
/// the choice of the next place come with the front end.
class CinemaScenePresenter final : public ScenePresenter<NoModel, EmptyView> {};

}  // namespace game
