#include "menus/gui/gui_presenter.h"

#include "engine/core/data/instantiate.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "framework/events/event_bus.h"
#include "framework/events/pause_event.h"
#include "framework/mvp/mb_presenter.h"
#include "presentation/ui/scrim.h"

namespace game {

namespace {
std::string Stamp() { return "[" + engine::FormatFloat(engine::Time::time()) + "] "; }
}  // namespace

void GuiPresenter::Fields(engine::FieldSink& f) {
  f.Add("m_guiScrim", m_guiScrim);
  f.Add("m_guiTemplates", m_guiTemplates);
}

void GuiPresenter::Start() {
  m_guiEventStack.clear();
  if (!m_bound) {
    EventBus::instance().AddListener<GuiEvent>(*this, &GuiPresenter::OnGuiEvent);
    m_bound = true;
  }
}

void GuiPresenter::OnDestroy() {
  if (m_bound) EventBus::instance().RemoveListener<GuiEvent>(*this, &GuiPresenter::OnGuiEvent);
  m_bound = false;
}

void GuiPresenter::OnGuiEvent(const GuiEvent& e) {
  switch (e.command()) {
    case GuiEvent::Command::OPEN: OnOpenRequested(e); return;
    case GuiEvent::Command::CLOSE: OnCloseRequested(e); return;
    case GuiEvent::Command::GOBACK: OnGoBackRequested(e); return;
  }
  engine::Log::Warning("GuiModel::OnGuiEvent - Unrecognized GuiEvent command!");
}

const engine::TemplateAsset* GuiPresenter::TemplateNamed(const std::string& name) {
  if (!m_templatesBuilt) {
    m_templatesBuilt = true;
    for (const engine::AssetRef<engine::TemplateAsset>& t : m_guiTemplates)
      if (t && t->Root() != nullptr) m_presenterTemplates.emplace(t->Root()->Name(), t.Get());
  }
  const auto it = m_presenterTemplates.find(name);
  return it != m_presenterTemplates.end() ? it->second : nullptr;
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

void GuiPresenter::OnOpenRequested(const GuiEvent& e) {
  if (m_disabled) return;
  const engine::TemplateAsset* templ = TemplateNamed(e.name());
  if (templ == nullptr) {
    engine::Log::Error(Stamp() + "Cannot find GuiPresenter with name " + e.name() + ".", &Object());
    return;
  }
  if (e.showScrim()) FadeScrim(MENU_SCRIM_ALPHA);
  EventBus::instance().Raise(PauseEvent(true, false, e.name()));
  engine::SceneObject* menu = engine::Instantiate(templ, &Object());
  if (menu == nullptr) return;
  menu->GetTransform().SetLocalRotation({});
  menu->GetTransform().SetLocalPosition(GetTransform().Position());
  menu->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
  menu->SetName(templ->Root()->Name());
  m_guiEventStack.push_back(e);
  // The menu shown before is replaced.
  if (engine::SceneObject* old = m_activeMenu.Get()) engine::Destroy(*old);
  m_activeMenu = engine::Ref<engine::SceneObject>(menu);
  MBPresenter* presenter = menu->GetComponent<MBPresenter>();
  if (presenter != nullptr) m_activePresenter = engine::Ref<engine::Component>(*presenter);
  else if (menu->ComponentCount() > 0) m_activePresenter = engine::Ref<engine::Component>(menu->ComponentAt(0));
  else m_activePresenter = {};
  // A presenter menu starts at once with the request's model (the pause menu pauses the hero here).
  if (presenter != nullptr) presenter->GoWith(e.model());
  menu->SetActive(true);
}

void GuiPresenter::ClosePresenter() {
  if (engine::SceneObject* menu = m_activeMenu.Get()) engine::Destroy(*menu);
  m_activeMenu = {};
  m_activePresenter = {};
  if (!m_guiEventStack.empty()) m_guiEventStack.pop_back();
}

void GuiPresenter::OnCloseRequested(const GuiEvent& e) {
  engine::SceneObject* menu = m_activeMenu.Get();
  if (menu == nullptr) return;
  if (menu->Name() != e.name()) {
    engine::Log::Warning(Stamp() + "Cannot find GuiPresenter with name " + e.name() + ".", &Object());
    return;
  }
  ClosePresenter();
  m_guiEventStack.clear();
  if (m_roomCallback) {
    FadeScrim(1.0f, RoomChangeStep());
    return;
  }
  FadeScrim(0.0f);
  EventBus::instance().Raise(PauseEvent(false, false, e.name()));
}

void GuiPresenter::OnGoBackRequested(const GuiEvent& e) {
  engine::Log::Info(Stamp() + "Closing presenter " + e.name() + " and showing the previous one.");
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
