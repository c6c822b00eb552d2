// Compiles the generic presenters once with concrete types, so their templates are checked by the build.
#include "framework/mvp/mb_generic_view_placement_presenter.h"
#include "framework/mvp/mb_view.h"
#include "framework/mvp/template_generic_object_placement.h"
#include "framework/scenes/multiplace_scene_presenter.h"

namespace game {

template class MultiplaceScenePresenter<NoModel, EmptyView>;
template class MBGenericViewPlacementPresenter<NoModel, EmptyView, GenericViewPlacement<EmptyView>>;
template class GenericViewPlacement<EmptyView>;

}  // namespace game
