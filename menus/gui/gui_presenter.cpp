#include "menus/gui/gui_presenter.h"

#include <memory>

#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "framework/transitions/chain_transition.h"
#include "menus/pause/pause_presenter.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/ui/panel_presenter.h"
#include "presentation/ui/scrim.h"

namespace game {

namespace {

std::string Stamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "] "; }

/// The step that destroys the menu it was made for, whatever is shown by the time it runs.
std::function<void()> DestroyStep(const engine::Ref<engine::SceneObject>& menu) {
  return [menu] {
    if (engine::SceneObject* m = menu.Get()) engine::Destroy(*m);
  };
}

std::string WithoutClone(std::string name) {
  static constexpr std::string_view CLONE = "(Clone)";
  for (std::size_t at = name.find(CLONE); at != std::string::npos; at = name.find(CLONE)) name.erase(at, CLONE.size());
  return name;
}

}  // namespace

void GuiPresenter::Fields(engine::FieldSink& f) {
  Base::Fields(f);
  f.Add("m_guiScrim", m_guiScrim);
}

void GuiPresenter::Start() {
  SetModel(std::make_shared<GuiModel>());
  m_guiEventStack.clear();
  ResetBindGo();
}

void GuiPresenter::DoBind() {
  if (m_bound) return;
  GuiModel* model = GetModel();
  if (model == nullptr) return;
  model->OpenGuiRequested.Add(*this, &GuiPresenter::OnOpenRequested);
  model->CloseGuiRequested.Add(*this, &GuiPresenter::OnCloseRequested);
  model->GoBackToPreviousGuiRequested.Add(*this, &GuiPresenter::OnGoBackRequested);
  m_bound = true;
}

void GuiPresenter::DoUnbind() {
  if (GuiModel* model = GetModel()) {
    model->OpenGuiRequested.Remove(*this, &GuiPresenter::OnOpenRequested);
    model->CloseGuiRequested.Remove(*this, &GuiPresenter::OnCloseRequested);
    model->GoBackToPreviousGuiRequested.Remove(*this, &GuiPresenter::OnGoBackRequested);
  }
  m_bound = false;
  Base::DoUnbind();
}

void GuiPresenter::FadeScrim(float alpha, std::function<void()> callback) {
  Scrim* scrim = m_guiScrim.Get();
  if (scrim == nullptr) {
    // Without a scrim nothing fades: the waiting step runs at once.
    if (callback) callback();
    return;
  }
  scrim->SetAlpha(alpha, SCRIM_RATE, std::move(callback));
}

void GuiPresenter::OnOpenRequested(const GuiEvent& request) {
  if (m_disabled) return;
  const GuiEvent e = request;   // kept whole across the raises below
  const engine::TemplateAsset* templ = nullptr;
  if (GuiView* view = GetView()) {
    const auto& templates = view->presenterTemplates();
    if (const auto it = templates.find(e.name()); it != templates.end()) templ = it->second;
  }
  if (templ == nullptr) {
    engine::Log::Error(Stamp() + "Cannot find GuiPresenter with name " + e.name() + ".", &Object());
    return;
  }
  if (e.showScrim()) FadeScrim(MENU_SCRIM_ALPHA);
  EventBus::instance().Raise(PauseEvent(true, false, e.name()));
  engine::SceneObject* menu = engine::Instantiate(templ, &Object());
  if (menu == nullptr) return;
  // Under the manager at its own place: a local offset of the manager's position would count it twice.
  menu->GetTransform().SetLocalPosition({});
  menu->GetTransform().SetLocalRotation({});
  menu->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  menu->SetName(WithoutClone(menu->Name()));
  engine::Log::Info("Menu opened: " + menu->Name());
  m_guiEventStack.push_back(e);
  MBPresenter* presenter = menu->GetComponent<MBPresenter>();
  const bool isPauseMenu = dynamic_cast<PausePresenter*>(presenter) != nullptr;
  ChangePresenter(*menu, presenter, e.model());
  if (!isPauseMenu) return;
  if (GuiView* view = GetView(); view != nullptr && view->m_menuPauseSfx) AudioManager::PlayOneShot(view->m_menuPauseSfx);
}

void GuiPresenter::ChangePresenter(engine::SceneObject& menu, MBPresenter* presenter, Model* model) {
  const engine::Ref<engine::SceneObject> previous = m_activeMenu;
  const engine::Ref<MBPresenter> previousPresenter = m_activePresenter;
  const engine::Ref<engine::SceneObject> next(menu);
  const engine::Ref<MBPresenter> nextPresenter(presenter);
  const std::uint64_t open = ++m_opens;

  if (presenter != nullptr) presenter->GoWith(model);
  if (m_opens != open) {
    // The menu's start opened another, which replaced the menu shown and is on top of the stack now;
    // this one would otherwise stay on screen with nothing left to close it.
    if (engine::SceneObject* m = next.Get()) engine::Destroy(*m);
    return;
  }

  auto chain = std::make_shared<ChainTransition>();
  // Only a menu still shown goes out here: one a nested request closed is already on its way.
  if (previous.Get() != nullptr && m_activeMenu == previous) {
    if (auto* panels = dynamic_cast<HasPanelTransitions*>(previousPresenter.Get()))
      chain->Add(panels->PrepareTransitionOut(true));
    chain->AddAction(DestroyStep(previous));
  }
  chain->AddAction([next] {
    if (engine::SceneObject* m = next.Get()) m->SetActive(true);
  });
  if (auto* panels = dynamic_cast<HasPanelTransitions*>(nextPresenter.Get())) chain->Add(panels->PrepareTransitionIn());
  chain->StartTransition(TransitionFrameTime(), true);
  m_activeMenu = next;
  m_activePresenter = nextPresenter;
}

void GuiPresenter::ClosePresenter() {
  const engine::Ref<engine::SceneObject> menu = m_activeMenu;
  if (menu.Get() == nullptr) return;
  engine::Log::Info("Menu closed: " + menu->Name());
  auto chain = std::make_shared<ChainTransition>();
  if (auto* panels = dynamic_cast<HasPanelTransitions*>(m_activePresenter.Get()))
    chain->Add(panels->PrepareTransitionOut(true));
  chain->AddAction(DestroyStep(menu));
  // Forgotten before the chain starts, so a request raised by its first steps finds no menu to close twice.
  m_activeMenu = {};
  m_activePresenter = {};
  if (!m_guiEventStack.empty()) m_guiEventStack.pop_back();
  chain->StartTransition(TransitionFrameTime(), true);
}

void GuiPresenter::OnCloseRequested(const GuiEvent& request) {
  engine::SceneObject* menu = m_activeMenu.Get();
  if (menu == nullptr) return;
  const std::string name = request.name();
  if (menu->Name() != name) {
    engine::Log::Warning(Stamp() + "Cannot find GuiPresenter with name " + name + ".", &Object());
    return;
  }
  ClosePresenter();
  m_guiEventStack.clear();
  if (m_roomCallback) {
    FadeScrim(1.0f, RoomChangeStep());
    return;
  }
  FadeScrim(0.0f);
  EventBus::instance().Raise(PauseEvent(false, false, name));
}

void GuiPresenter::OnGoBackRequested(const GuiEvent& request) {
  const std::string name = request.name();
  // A stray go back (another menu's, or one with no menu up) must not close a menu or lift a pause
  // somebody else raised.
  engine::SceneObject* menu = m_activeMenu.Get();
  if (menu == nullptr || menu->Name() != name) {
    engine::Log::Warning(Stamp() + "Cannot find GuiPresenter with name " + name + ".", &Object());
    return;
  }
  engine::Log::Info(Stamp() + "Closing presenter " + name + " and showing the previous one.");
  ClosePresenter();
  if (m_guiEventStack.empty()) {
    FadeScrim(0.0f);
    EventBus::instance().Raise(PauseEvent(false, false));
    return;
  }
  const GuiEvent previous = m_guiEventStack.back();
  m_guiEventStack.pop_back();
  OnOpenRequested(previous);
}

void GuiPresenter::CloseAll() {
  while (!m_guiEventStack.empty()) {
    const GuiEvent request = m_guiEventStack.back();
    m_guiEventStack.pop_back();
    OnCloseRequested(request);
  }
  FadeScrim(0.0f);
}

void GuiPresenter::DisableGui() {
  CloseAll();
  m_disabled = true;
}

void GuiPresenter::StartRoomTransition(std::function<void()> callback) {
  m_roomCallback = std::move(callback);
  FadeScrim(1.0f, RoomChangeStep());
}

std::function<void()> GuiPresenter::RoomChangeStep() {
  const engine::Ref<GuiPresenter> self(*this);   // the scrim may outlive the manager
  return [self] {
    if (GuiPresenter* gui = self.Get()) gui->HandleRoomChangeScrimCallback();
  };
}

void GuiPresenter::HandleRoomChangeScrimCallback() {
  std::function<void()> callback = std::move(m_roomCallback);
  m_roomCallback = nullptr;
  if (callback) callback();
  FadeScrim(0.0f);
}

}  // namespace game
