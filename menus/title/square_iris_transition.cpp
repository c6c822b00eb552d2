/*
 * Drives a full-screen wipe by creating a scaling box and timing it on the real-time clock.
 * TransitionIn makes the box and leaves it covering the screen, and TransitionOut shrinks that
 * same box, or a new one if there is none. Both go through Restart, which wakes Update, and Update
 * reports the end.
 */
#include "menus/title/square_iris_transition.h"

#include "core/base/find_in_scenes.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/camera.h"
#include "menus/hud/gameplay_hud_presenter.h"
#include "world/scene/auto_scale_utility.h"

namespace game {

namespace {

// The width follows the main camera's aspect: at 16:9 it is 1.778 * 1536, about 2731, by 1536
// high. Without a camera the aspect counts as 1, which gives a square.
engine::Vec3 FullScale() {
  engine::Camera* camera = engine::Camera::main().Get();
  const float aspect = camera != nullptr ? camera->aspect() : 1.0f;
  return {aspect * SquareIrisTransition::FULL_SIZE, SquareIrisTransition::FULL_SIZE, 1.0f};
}

}  // namespace

void SquareIrisTransition::Fields(engine::FieldSink& f) {
  f.Add("spiralBoxTemplate", spiralBoxTemplate);
  f.Add("m_in", m_in);
}

AutoScaleUtility* SquareIrisTransition::MakeBox(engine::SceneObject* parent) {
  AutoScaleUtility* templ = spiralBoxTemplate.Get();
  engine::SceneObject* made = templ != nullptr ? engine::Instantiate(&templ->Object(), parent) : nullptr;
  AutoScaleUtility* box = made != nullptr ? made->GetComponent<AutoScaleUtility>() : nullptr;
  if (box == nullptr) return nullptr;
  box->GetTransform().SetLocalPosition({0.0f, 0.0f, -100.0f});
  box->timeToScale = m_totalTime;
  m_createdBox = box;
  return box;
}

void SquareIrisTransition::Restart(bool in) {
  m_elapsedTime = 0.0f;
  // Taken afresh because Update does not run while disabled; an old value would add the whole idle
  // time to the first step and end the wipe at once.
  m_realTimelLastFrame = engine::Time::realTime();
  m_in = in;
  SetEnabled(true);
}

void SquareIrisTransition::TransitionIn() {
  engine::SceneObject* parent = nullptr;
  if (GameplayHUDPresenter* hud = FindInScenes<GameplayHUDPresenter>()) parent = &hud->Object();
  else if (engine::Camera* camera = engine::Camera::main().Get()) parent = &camera->Object();
  // The square grows from its own first frame.
  if (AutoScaleUtility* box = MakeBox(parent)) {
    box->startScale = {0.0f, 0.0f, 0.0f};
    box->endScale = FullScale();
  }
  Restart(true);
}

void SquareIrisTransition::TransitionOut() {
  AutoScaleUtility* box = m_createdBox.Get();
  if (box == nullptr) box = MakeBox(&Object());
  if (box != nullptr) {
    box->startScale = FullScale();
    box->endScale = {0.0f, 0.0f, 0.0f};
    box->Scale();
  }
  Restart(false);
}

void SquareIrisTransition::Update() {
  const float now = engine::Time::realTime();
  m_elapsedTime += now - m_realTimelLastFrame;
  m_realTimelLastFrame = now;
  if (m_elapsedTime < m_totalTime) return;
  // Disabled before the callbacks, so one that starts another transition keeps the enabling done
  // by Restart.
  SetEnabled(false);
  if (m_in) {
    DispatchTransitionInCompleteEvent();
    return;
  }
  if (AutoScaleUtility* box = m_createdBox.Get()) engine::Destroy(&box->Object());
  m_createdBox = nullptr;
  DispatchTransitionOutCompleteEvent();
}

}  // namespace game
