/*
 * Moves the spikes through a small state machine that DoUpdate advances once a frame. OnInit reads
 * the ids and timings and creates the art; a request, from OnInit itself or from an id event, only
 * raises activating or deactivating. DoUpdate acts on a waiting request once its delay has passed,
 * and Appear and Disappear then play the clip and sound and flip visible. The trigger goes on when
 * elapsedAppearTime reaches appearTime and off in Disappear. The one clock elapsedTime serves both
 * delays and the cycle, so resetting it shifts them all.
 */
#include "objects/hazards/spikes_timed.h"

#include "core/base/game_time.h"
#include "core/base/kinematics/real_time_text.h"
#include "core/combat/hit_box.h"
#include "core/doodads/doodad_parameter_components.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/scene/transform.h"
#include "engine/core/time/time.h"
#include "engine/physics/collider.h"
#include "engine/ui/tweener_kinds.h"
#include "framework/events/event_bus.h"
#include "framework/events/id_event.h"
#include "framework/utils/bounds_utility.h"
#include "hero/quib.h"
#include "objects/hazards/hazard_view.h"
#include "objects/hazards/spikes_timed_parameters.h"
#include "presentation/anim/ov_anim.h"
#include "presentation/audio/audio_manager.h"

namespace game {

namespace {

void Warn(const std::string& message, const engine::SceneObject& object) {
  engine::Log::Warning(RealTimeText() + " " + message, &object);
}

/// Strict overlap of the x-y rectangles of two boxes: touching edges do not count.
bool RectanglesOverlap(const engine::Bounds& a, const engine::Bounds& b) {
  // With x spans 0 to 2 and 2 to 3 the second test is 2 < 2, so boxes that only meet do not
  // overlap. Depth is left out.
  return a.Min().x < b.Max().x && b.Min().x < a.Max().x && a.Min().y < b.Max().y && b.Min().y < a.Max().y;
}

}  // namespace

// Only the authored art and sound are listed: ids, delays and the repeat flag are filled by OnInit
// from the placement's parameters.
void SpikesTimed::Fields(engine::FieldSink& f) {
  QuibTriggerDoodad::Fields(f);
  f.Add("m_animTemplate", m_animTemplate);
  f.Add("m_animParent", m_animParent);
  f.Add("m_activateSfx", m_activateSfx);
  f.Add("m_activateSfxDelay", m_activateSfxDelay);
  f.Add("m_deactivateSfx", m_deactivateSfx);
  f.Add("m_appearClipName", m_appearClipName);
  f.Add("m_disappearClipName", m_disappearClipName);
}

std::optional<DoodadParameterTypes> SpikesTimed::doodadParameterTypes() {
  return DoodadParameters::CombineTypes(
      DoodadParameterTypes{std::type_index(typeid(SpikesTimedParameters)),
                           std::type_index(typeid(ActiveDeactiveEventIdDoodadParameter)),
                           std::type_index(typeid(RepeatableActionParameter))},
      Doodad::doodadParameterTypes());
}

Anim* SpikesTimed::spikeAnim() const { return m_spikeAnim.Get(); }

void SpikesTimed::OnInit(const std::vector<DoodadParameters*>* parameters) {
  QuibTriggerDoodad::OnInit(parameters);

  const auto* ids = GetParameter<ActiveDeactiveEventIdDoodadParameter>();
  activateEventId = ids != nullptr ? ids->activeEventId() : std::string();
  deactivateEventId = ids != nullptr ? ids->deactiveEventId() : std::string();
  const auto* repeat = GetParameter<RepeatableActionParameter>();
  // Repeating is the default; only a parameter that says false limits the spikes to one rise and
  // sink.
  repeatAction = repeat == nullptr || repeat->repeatAction();

  // Cleared before ActivateSpikes is called below: a leftover deactivating would keep that call
  // from resetting the clock.
  activating = false;
  deactivating = false;
  visible = false;
  hasFired = false;
  elapsedAppearTime = 0.0f;

  const auto* timing = GetParameter<SpikesTimedParameters>();
  if (timing != nullptr) {
    activationDelayTime = timing->m_activationDelaySeconds;
    deactivationDelayTime = timing->m_deactivationDelaySeconds;
    cyclesOnActivation = timing->m_cyclesOnActivation;
    interval = timing->m_interval;
  } else {
    Warn("SpikedTimed was expecting to get SpikesTimedParameters passed to it!", Object());
  }

  // With no activation id no event can call the spikes up, since HandleIdEvent never matches an
  // empty id, so they ask for their own rise here.
  if (activateEventId.empty() || (timing != nullptr && timing->startOnAwake)) ActivateSpikes();

  if (m_animTemplate.Get() == nullptr || m_animParent.Get() == nullptr) {
    Warn("SpikesTimed is missing animation data.", Object());
    // Leaves before m_initted is set, so after a failed first init DoUpdate never gets as far as
    // the timing.
    return;
  }
  if (m_spikeAnim.Get() != nullptr) {
    Warn("Not instantiating animation because SpikesTimed already has one.", Object());
  } else if (Anim* art = OvAnim::InstantiateAnim(m_animTemplate.Get(), &m_animParent.Get()->GetTransform())) {
    if (auto* ov = dynamic_cast<OvAnim*>(art)) m_spikeAnim = engine::Ref<OvAnim>(*ov);
    // Spikes whose art slides into view start where the slide starts: down, out of sight.
    if (auto* tweener = art->sceneObject().GetComponent<engine::ui::PositionTweener>())
      art->transform().SetLocalPosition(tweener->from);
  }

  if (engine::Collider* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
  if (Anim* art = spikeAnim()) m_visibleBounds = art->bounds();
  m_initted = true;
}

void SpikesTimed::OnEnable() {
  Spikes::OnEnable();
  EventBus::instance().AddListener<IdEvent>(*this, &SpikesTimed::HandleIdEvent);
}

void SpikesTimed::OnDisable() {
  EventBus::instance().RemoveListener<IdEvent>(*this, &SpikesTimed::HandleIdEvent);
  Spikes::OnDisable();
}

void SpikesTimed::ActivateSpikes() {
  // A waiting sink keeps its clock. Say the sink delay is 1 s, the rise delay 2 s and there is no
  // cycling: a rise asked for 0.6 s into the sink delay lets the sink happen 0.4 s later, which
  // zeroes the clock, and the rise follows 2 s after that. With no sink waiting, asking again
  // restarts the delay.
  if (!deactivating) elapsedTime = 0.0f;
  activating = true;
}

void SpikesTimed::DeactivateSpikes() {
  // The mirror case: a rise still waiting keeps its clock and comes first, and the sink delay is
  // then counted from that rise.
  if (!activating) elapsedTime = 0.0f;
  deactivating = true;
}

void SpikesTimed::HandleIdEvent(const IdEvent& e) {
  if (!IsEnabled()) return;
  // The rise is tested first, so if both ids are the same the event only ever asks for a rise.
  if (!activateEventId.empty() && e.eventId() == activateEventId) ActivateSpikes();
  else if (!deactivateEventId.empty() && e.eventId() == deactivateEventId) DeactivateSpikes();
}

bool SpikesTimed::onScreen() const {
  const std::optional<engine::Bounds> view = HazardCameraBounds();
  return view && BoundsUtility::Intersect2D(m_visibleBounds, *view);
}

void SpikesTimed::DoUpdate() {
  // The on-screen box learns every pose the art passes through, also while the game stands still.
  if (Anim* art = spikeAnim()) m_visibleBounds.Encapsulate(art->bounds());
  if (!m_initted || HazardGameIsPaused()) return;

  const float dt = engine::Time::deltaTime();
  elapsedTime += dt;

  // A rise request made while already activated stays pending until a sink has cleared activated.
  // The sink branch is skipped while a rise is being waited for.
  if (activating && !activated) {
    if (elapsedTime >= activationDelayTime) {
      if (!repeatAction && hasFired) return;
      elapsedTime = 0.0f;
      activating = false;
      activated = true;
      if (!visible) Appear();
    }
  } else if (deactivating && activated && elapsedTime >= deactivationDelayTime) {
    elapsedTime = 0.0f;
    deactivating = false;
    activated = false;
    if (visible) {
      Disappear();
      hasFired = true;
    }
  }

  if (!activated) return;
  // For spikes that do not repeat, the first sink sets hasFired and the cycle stops here, leaving
  // them down.
  if (!repeatAction && hasFired) return;

  // In a running cycle at least one frame passes with the spikes down, which zeroes this count
  // before the next rise.
  elapsedAppearTime = visible ? elapsedAppearTime + dt : 0.0f;
  engine::Collider* trigger = GetComponent<engine::Collider>();
  // The IsEnabled test makes this happen once per rise; afterwards OnTriggerStay takes over the
  // hurting. If no appear clip has ever played, appearTime is still 0 and the trigger goes on
  // without a wait.
  if (elapsedAppearTime >= appearTime && trigger != nullptr && !trigger->IsEnabled()) {
    trigger->SetEnabled(true);
    HurtQuibUnderneath();
  }

  if (cyclesOnActivation) {
    if (elapsedTime >= interval) {
      if (visible) {
        Disappear();
        hasFired = true;
      } else {
        Appear();
      }
      // Set to zero rather than reduced by interval, so the overshoot is dropped: with interval 1
      // and frames of 0.3 s the flip comes at 1.2 s, and the next one 1.2 s later.
      elapsedTime = 0.0f;
    }
  } else if (!visible) {
    Appear();
  }
}

void SpikesTimed::HurtQuibUnderneath() {
  Quib* quib = Quib::instance();
  HitBox* box = quib != nullptr ? quib->hitBox() : nullptr;
  const engine::Collider* boxCollider = box != nullptr ? box->GetComponent<engine::Collider>() : nullptr;
  const engine::Collider* trigger = GetComponent<engine::Collider>();
  if (boxCollider == nullptr || trigger == nullptr) return;
  // Tests the collider of his hit box, not the one on his root that OnTriggerStay filters for, and
  // calls HurtQuib directly instead of waiting for a trigger event.
  if (RectanglesOverlap(trigger->GetBounds(), boxCollider->GetBounds())) HurtQuib(*quib);
}

void SpikesTimed::Appear() {
  Anim* art = spikeAnim();
  if (art != nullptr && !m_appearClipName.empty() && art->HasClip(m_appearClipName)) {
    art->Play(m_appearClipName);
    appearTime = art->GetLength(m_appearClipName);
  } else {
    Warn("SpikesTimed is unable to play an appear animation clip.", Object());
  }
  if (m_activateSfx) {
    // With a delay, the on-screen test is made when the sound is due, not when the rise starts.
    if (m_activateSfxDelay > 0.0f) StartRoutine(DelayedActivateSfx(), "DelayedActivateSfx");
    else if (onScreen()) AudioManager::PlayOneShot(m_activateSfx);
  } else {
    Warn("SpikesTimed is unable to play an appear sound effect.", Object());
  }
  // Set even when the clip or sound is missing; otherwise spikes that do not cycle would call
  // Appear and warn again every frame.
  visible = true;
}

void SpikesTimed::Disappear() {
  Anim* art = spikeAnim();
  if (art != nullptr && !m_disappearClipName.empty() && art->HasClip(m_disappearClipName)) art->Play(m_disappearClipName);
  else Warn("SpikesTimed is unable to play a disappear animation clip.", Object());
  // The trigger goes off as the sinking starts, not when the disappear clip ends, so sinking
  // spikes do no harm.
  if (engine::Collider* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
  else Warn("SpikesTimed is missing a trigger collider.", Object());
  if (m_deactivateSfx && onScreen()) AudioManager::PlayOneShot(m_deactivateSfx);
  visible = false;
}

engine::Routine SpikesTimed::DelayedActivateSfx() {
  float remaining = m_activateSfxDelay;
  while (remaining > 0.0f) {
    co_await engine::EndOfFrame();
    remaining -= GameTime::deltaTime();
  }
  if (onScreen()) AudioManager::PlayOneShot(m_activateSfx);
}

}  // namespace game
