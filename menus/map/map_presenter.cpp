/*
 * Drives the world map from opening to the launch of a level. Go prepares the icons, finds where
 * the player stands, makes the avatar, draws the roads and only then opens input, unless a road
 * still has to be built. Moves come from held keys through MoveToIcon or as a queue through
 * TravelThrough; both end in WalkTo, and the avatar's arrival calls HandleQuibArrived, which
 * starts the next leg or reads the keys again. The current location changes when a walk starts,
 * not when it ends.
 */
#include "menus/map/map_presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/i_inventory_service.h"
#include "core/base/i_save_service.h"
#include "core/base/item_ids.h"
#include "engine/audio/audio_clip_field.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/log/log.h"
#include "engine/core/math/quat.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/fsm/fsm.h"
#include "engine/render/camera.h"
#include "framework/places/app_controller.h"
#include "framework/places/pixel_places.h"
#include "framework/services/service_locator.h"
#include "input/buttons/button_input.h"
#include "menus/map/map_hud.h"
#include "menus/map/map_icon.h"
#include "menus/map/map_paths.h"
#include "menus/map/quib_avatar.h"
#include "menus/map/world_map_draggable_camera.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/loading_display.h"
#include "presentation/ui/scrim.h"
#include "world/progress/saved_level_records.h"

namespace game {

void MapPresenter::Fields(engine::FieldSink& f) {
  MBGenericViewComponentPresenter::Fields(f);
  f.Add("m_hud", m_hud);
  f.Add("m_globalScrim", m_globalScrim);
  f.Add("m_nodeReachedSfx", m_nodeReachedSfx);
  f.Add("m_levelSelectSfx", m_levelSelectSfx);
}

void MapPresenter::Awake() { m_fsm = GetComponent<engine::Fsm>(); }

void MapPresenter::OnEnable() {
  if (MapView* view = GetView())
    for (MapIcon* icon : view->mapIcons()) icon->Clicked.Add(*this, &MapPresenter::AnnounceMapIconClicked);
}

void MapPresenter::OnDisable() {
  if (MapView* view = m_view.Get())
    for (MapIcon* icon : view->mapIcons()) icon->Clicked.Remove(*this, &MapPresenter::AnnounceMapIconClicked);
}

void MapPresenter::AnnounceMapIconClicked(MapIcon& icon) { MapIconClicked.Invoke(icon); }

// A way-point becomes the location without an event. Walks call this at their start, so listeners
// hear of a level before the avatar gets there.
void MapPresenter::SetCurrentLocation(MapIcon* icon) {
  m_currentLocation = icon;
  if (icon != nullptr && icon->isLevel()) ReachedPlayableLevel.Invoke(*icon);
}

int MapPresenter::heartQuantity() const {
  ServiceLocator* locator = ServiceLocator::Get();
  IInventoryService* inventory = locator != nullptr ? locator->GetService<IInventoryService>().Get() : nullptr;
  // Three hearts are the base: with 2 HEART_PIECE items held this gives 5. Without an inventory it
  // is 0, not 3.
  return inventory != nullptr ? 3 + inventory->GetQuantity(ItemIds::HEART_PIECE) : 0;
}

void MapPresenter::Go() {
  m_inputActive = false;
  MBGenericViewComponentPresenter::Go();
  ServiceLocator* locator = ServiceLocator::Get();
  m_saves = locator != nullptr ? locator->GetService<ISaveService>().Get() : nullptr;
  // The icons take their records first, since the search for the location compares their level
  // ids, and the avatar is then placed at the location found.
  UpdateIcons();
  FindCurrentLocation();
  SaveIfFirstTimeAtMap();
  CreateQuibAvatar();
  if (engine::Camera* camera = engine::Camera::main().Get(); camera != nullptr && m_quibAvatar.Get() != nullptr) {
    // As the avatar's child the camera follows every walk; the local position centres it on the
    // avatar, 10 units off along z.
    camera->GetTransform().SetParent(&m_quibAvatar->GetTransform(), false);
    camera->GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
  }
  MapView* view = GetView();
  MapPaths* paths = view != nullptr ? view->mapPaths.Get() : nullptr;
  m_contructionNeeded = paths != nullptr && view != nullptr ? paths->ShowPaths(view->mapIcons()) : false;
  m_inputActive = !m_contructionNeeded;
  if (MapHud* hud = m_hud.Get()) {
    hud->SetTopBarVisible(!m_contructionNeeded);
    hud->SetBottomButtonsVisible(!m_contructionNeeded);
  }
  if (MapModel* model = GetModel(); model != nullptr && currentLocation() != nullptr)
    model->SetCurrentLevel(*currentLocation());
  if (MapHud* hud = m_hud.Get()) hud->Init(heartQuantity(), GetModel() != nullptr ? GetModel()->currentPixelQuantity() : 0);
  RefreshHud();
  if (Scrim* scrim = m_globalScrim.Get()) {
    scrim->SetAlphaNow(1.0f);
    scrim->SetAlpha(0.0f, 1.0f);
  }
  m_initialized = true;
  MapIcon* at = currentLocation();
  engine::Log::Info("Map ready at " + (at == nullptr ? std::string() : at->isLevel() ? at->levelId() : at->Object().Name()));
}

void MapPresenter::UpdateIcons() {
  MapView* view = GetView();
  if (view == nullptr) return;
  const int villagers = GetModel() != nullptr ? GetModel()->totalVillagers() : MapModel::TOTAL_VILLAGERS;
  for (MapIcon* icon : view->mapIcons()) {
    // Init and totalVillagers come before GetIconTemplate, whose choice rests on the level, its
    // record and, through isPerfected, the number of villagers to find.
    icon->Init();
    icon->totalVillagers = villagers;
    if (const engine::TemplateAsset* templ = GetIconTemplate(icon))
      if (engine::SceneObject* art = engine::Instantiate(templ)) icon->SetMapIcon(art);
  }
}

void MapPresenter::FindCurrentLocation() {
  MapView* view = GetView();
  if (view == nullptr || view->mapIcons().empty()) return;
  const std::vector<MapIcon*>& icons = view->mapIcons();
  // The first icon is the fallback when the save names no level or one the map does not have.
  SetCurrentLocation(icons.front());
  const std::string id = m_saves != nullptr ? m_saves->levelData().currentLevelId : std::string();
  // A way-point's levelId is empty as well, so an empty id would match the first way-point in the
  // list.
  if (id.empty()) return;
  const auto match = std::find_if(icons.begin(), icons.end(), [&id](MapIcon* icon) { return icon->levelId() == id; });
  if (match != icons.end()) SetCurrentLocation(*match);
}

void MapPresenter::SaveIfFirstTimeAtMap() {
  MapIcon* at = currentLocation();
  // Saving at once lets Continue find the map even when the player quits before the first road is built.
  if (at != nullptr && at->isTown() && !MapPaths::NextIconIsReachableByRoad(at) && m_saves != nullptr) m_saves->Save();
}

void MapPresenter::CreateQuibAvatar() {
  MapView* view = GetView();
  MapIcon* at = currentLocation();
  if (view == nullptr || at == nullptr) return;
  engine::SceneObject* made =
      engine::Instantiate(view->quibAvatarTemplate, at->GetTransform().Position(), engine::Quat::Identity());
  QuibAvatar* avatar = made != nullptr ? made->GetComponent<QuibAvatar>() : nullptr;
  if (avatar == nullptr) {
    engine::Log::Error("MapPresenter: the avatar template has no QuibAvatar; the map has no avatar", &Object());
    return;
  }
  m_quibAvatar = avatar;
  avatar->Init(GetModel() != nullptr ? GetModel()->quibLevel() : 1);
}

const engine::TemplateAsset* MapPresenter::GetIconTemplate(MapIcon* icon) {
  MapView* view = GetView();
  if (icon == nullptr || view == nullptr) return nullptr;
  if (icon->isTown()) return view->townIconTemplate.Get();
  if (!icon->isLevel()) return view->emptyNodeTemplate.Get();
  // A level can be both perfected and completed, so perfected is asked first: a completed level
  // with 3 of 3 villagers gets the perfected art, with 2 of 3 the completed one.
  if (icon->isPerfected()) return view->perfectedLevelIconTemplate.Get();
  if (icon->isCompleted()) return view->completedLevelIconTemplate.Get();
  return view->uncompletedLevelIconTemplate.Get();
}

// Without an avatar this is false, so the map then takes no moves and no launch.
bool MapPresenter::AvatarStanding() const {
  const QuibAvatar* avatar = m_quibAvatar.Get();
  return avatar != nullptr && !avatar->isWalking();
}

void MapPresenter::Update() {
  UpdateDragCamera();
  CheckMapInput();
}

void MapPresenter::UpdateDragCamera() {
  engine::Camera* camera = engine::Camera::main().Get();
  WorldMapDraggableCamera* drag = camera != nullptr ? camera->GetComponent<WorldMapDraggableCamera>() : nullptr;
  if (drag == nullptr) return;
  engine::Fsm* fsm = m_fsm.Get();
  // A drag while the avatar walks or the camera glides would fight over the camera.
  const bool idle = fsm != nullptr && fsm->ActiveStateName() == IDLE_STATE && AvatarStanding();
  if (drag->IsEnabled() != idle) drag->SetEnabled(idle);
}

void MapPresenter::CheckMapInput() {
  if (!AvatarStanding() || !m_inputActive) return;
  MapIcon* at = currentLocation();
  if (at != nullptr && at->isLevel() && ButtonInput::GetButtonDown(ButtonCode::Ok)) {
    LoadLevel(at->levelId());
    return;
  }
  // Held, not pressed: a held direction walks on from icon to icon.
  if (ButtonInput::GetButton(ButtonCode::Up)) MoveToIcon({0.0f, 1.0f});
  else if (ButtonInput::GetButton(ButtonCode::Down)) MoveToIcon({0.0f, -1.0f});
  else if (ButtonInput::GetButton(ButtonCode::Right)) MoveToIcon({1.0f, 0.0f});
  else if (ButtonInput::GetButton(ButtonCode::Left)) MoveToIcon({-1.0f, 0.0f});
}

// The angle in degrees between the pressed direction and the way to the icon, from 0 (straight
// ahead) to 180 (behind), taken from the dot product over both lengths. Direction (1, 0) with an
// icon offset by (3, 3) gives 3 / 4.243 = 0.707, so 45 degrees.
float MapPresenter::Angle(engine::Vec2 direction, const MapIcon* from, const MapIcon* to) {
  if (direction.x * direction.x + direction.y * direction.y < 1e-10f || from == nullptr || to == nullptr)
    return NO_ANGLE;
  const engine::Vec3 a = from->GetTransform().Position();
  const engine::Vec3 b = to->GetTransform().Position();
  const engine::Vec2 way{b.x - a.x, b.y - a.y};
  const float root = std::sqrt((direction.x * direction.x + direction.y * direction.y) * (way.x * way.x + way.y * way.y));
  // Two icons at the same spot have no direction between them and count as straight ahead; this
  // also avoids a division by zero.
  if (root < 1e-15f) return 0.0f;
  // Rounding can push the quotient just past 1, where acos gives NaN.
  const float cosine = std::clamp((direction.x * way.x + direction.y * way.y) / root, -1.0f, 1.0f);
  return std::acos(cosine) * 57.29578f;
}

void MapPresenter::MoveToIcon(engine::Vec2 direction) {
  MapIcon* at = currentLocation();
  if (at == nullptr) return;
  MapIcon* candidate = nullptr;
  // Of the two neighbours, the reachable one closest to the pressed direction wins, if it lies
  // inside the cone. With both inside and open, previous at 30 degrees and next at 10, next is
  // taken. An unreachable previous leaves the candidate null, so its smaller angle cannot block
  // the next.
  float previousAngle = NO_ANGLE;
  if (MapIcon* previous = at->previousIcon()) {
    previousAngle = Angle(direction, at, previous);
    if (previousAngle < CONE_DEGREES && previous->isReachableByRoad()) candidate = previous;
  }
  if (MapIcon* next = at->nextIcon()) {
    const float angle = Angle(direction, at, next);
    // Equal angles keep the previous icon.
    if (angle < CONE_DEGREES && next->isReachableByRoad() && (candidate == nullptr || angle < previousAngle))
      candidate = next;
  }
  if (candidate != nullptr) {
    SetCurrentLocation(candidate);
    WalkTo(*candidate);
  } else if (direction.x != 0.0f && m_quibAvatar.Get() != nullptr) {
    // No open road leads that way, so the avatar only turns on the spot; up and down leave its
    // facing alone.
    m_quibAvatar->FaceRight(direction.x > 0.0f);
  }
}

void MapPresenter::WalkTo(MapIcon& icon) {
  if (QuibAvatar* avatar = m_quibAvatar.Get())
    avatar->MoveTo(icon.GetTransform().Position(), [self = engine::Ref<MapPresenter>(this)] {
      // The callback holds a ref instead of a bare pointer, so an arrival after the presenter is
      // gone does nothing.
      if (MapPresenter* p = self.Get()) p->HandleQuibArrived();
    });
  if (MapModel* model = GetModel()) model->SetCurrentLevel(icon);
}

void MapPresenter::TravelThrough(std::deque<MapIcon*> icons) {
  engine::Log::Info(std::to_string(engine::Time::frameCount()) + " MapPresenter travelling through " +
                        std::to_string(icons.size()) + " icons",
                    &Object());
  if (QuibAvatar* avatar = m_quibAvatar.Get()) {
    if (engine::Camera* camera = engine::Camera::main().Get()) {
      // Travel needs the camera on the avatar again: it is attached, then centred in x and y, with
      // its z left as it was.
      camera->GetTransform().SetParent(&avatar->GetTransform(), true);
      const engine::Vec3 at = avatar->GetTransform().Position();
      camera->GetTransform().SetPosition({at.x, at.y, camera->GetTransform().Position().z});
    }
  }
  // A new travel replaces what is left of an old one. The first icon is walked to at once and the
  // rest wait: for A, B, C the queue holds B and C until A is reached.
  m_currentTravel.clear();
  for (MapIcon* icon : icons) m_currentTravel.emplace_back(icon);
  if (m_currentTravel.empty()) return;
  MapIcon* first = m_currentTravel.front().Get();
  m_currentTravel.pop_front();
  if (first != nullptr) GoToIcon(*first);
}

void MapPresenter::GoToIcon(MapIcon& icon) {
  if (QuibAvatar* avatar = m_quibAvatar.Get()) {
    const float x = avatar->GetTransform().Position().x;
    const float to = icon.GetTransform().Position().x;
    if (x != to) avatar->FaceRight(to > x);
  }
  SetCurrentLocation(&icon);
  WalkTo(icon);
}

void MapPresenter::HandleQuibArrived() {
  if (m_nodeReachedSfx) AudioManager::PlayOneShot(m_nodeReachedSfx);
  // The HUD is refreshed before the queue is read: GoToIcon moves the current location on, and the
  // HUD would then name the next icon instead of the one reached.
  RefreshHud();
  while (!m_currentTravel.empty()) {
    MapIcon* next = m_currentTravel.front().Get();
    m_currentTravel.pop_front();
    if (next != nullptr) {
      GoToIcon(*next);
      return;
    }
  }
  // With the queue empty the keys are read right here, so a held direction can start the next step
  // without waiting for Update.
  CheckMapInput();
}

void MapPresenter::RefreshHud() {
  MapHud* hud = m_hud.Get();
  MapIcon* at = currentLocation();
  if (hud == nullptr || at == nullptr) return;
  if (!at->isLevel()) hud->Hide();
  else if (at->isTown()) hud->Display(at->levelName());
  else hud->Display(at->levelName(), at->rescuedVillagers());
}

void MapPresenter::SelectLevel() {
  MapIcon* at = currentLocation();
  if (AvatarStanding() && m_inputActive && at != nullptr && at->isLevel()) LoadLevel(at->levelId());
}

void MapPresenter::LoadLevel(const std::string& levelId) {
  // Keeps a second call from starting another routine while the first one waits.
  if (m_loadingLevelInProgress) return;
  if (LoadingDisplay* loading = LoadingDisplay::instance()) loading->Display(true);
  m_inputActive = false;
  if (m_levelSelectSfx) AudioManager::PlayOneShot(m_levelSelectSfx);
  // The id must be in the save data before the routine goes on, since the routine writes the save
  // and then enters the gameplay place.
  if (m_saves != nullptr) m_saves->levelData().currentLevelId = levelId;
  engine::Log::Info("Map launch " + levelId);
  StartRoutine(FadeOutAndLoadGameplay());
  m_loadingLevelInProgress = true;
}

engine::Routine MapPresenter::FadeOutAndLoadGameplay() {
  if (Scrim* scrim = m_globalScrim.Get()) scrim->SetAlpha(1.0f, 2.0f);
  // Only this half second is awaited, not the scrim's fade. The save is requested before the
  // change of place, so it carries the chosen level.
  co_await engine::Seconds(0.5f);
  if (m_saves != nullptr) m_saves->Save();
  AppController::GoToPlaceAsync(PixelPlaces::GAMEPLAY());
}

void MapPresenter::ShowOptions() {
  if (AvatarStanding() && m_inputActive)
    if (engine::Fsm* fsm = m_fsm.Get()) fsm->SendEvent("options");
}

void MapPresenter::ZoomOut() {
  if (engine::Fsm* fsm = m_fsm.Get()) fsm->SendEvent("zoom");
}

void MapPresenter::CHEATUnlockAllLevels() {
  MapView* view = GetView();
  if (view == nullptr) return;
  SavedLevelRecords* records = m_saves != nullptr ? m_saves->GetSavedData<SavedLevelRecords>() : nullptr;
  for (MapIcon* icon : view->mapIcons()) {
    // Opening goes through the icon, while completion is handed straight to the saved records, as
    // a fresh record with just the id and the flag set. The town and the way-points get no such
    // record.
    icon->SetIsReachableByRoad(true);
    if (icon->isLevel() && !icon->isTown() && records != nullptr) {
      LevelRecord record;
      record.levelId = icon->levelId();
      record.isCompleted = true;
      records->SaveLevelRecord(record.levelId, &record);
    }
  }
  if (MapPaths* paths = view->mapPaths.Get()) paths->ShowPaths(view->mapIcons());
  UpdateIcons();
}

}  // namespace game
