/*
 * Merges the registered sources' buttons into one mask per frame and answers queries by comparing
 * that mask with the one before it. Button queries go through Merged, so whichever comes first in
 * a frame does the work and the later ones read the same two masks. The masks, the source list and
 * the prompt override sit in one state object fetched from the current engine; without an engine
 * the masks read as 0 and registration does nothing.
 */
#include "input/buttons/button_input.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/ref.h"
#include "engine/core/time/time.h"

namespace game {

namespace {

constexpr std::uint32_t RUN = Bits(ButtonCode::Run);
constexpr std::uint32_t LEFT_OR_RIGHT = Bits(ButtonCode::Left | ButtonCode::Right);

/// What the game shares about buttons, one per engine.
struct ButtonInputState {
  std::vector<engine::Ref<IInputSource>> inputSources;   // registration order, duplicates kept
  std::uint32_t currentButtonCodes = 0;
  std::uint32_t previousButtonCodes = 0;
  bool overrideActive = false;
  ButtonInput::InputType overriddenPlatform = ButtonInput::InputType::Keyboard;
  std::int64_t lastFrameUpdated = 0;   // the first frame is 1, so it merges
};

// Stateless: it answers for whichever engine is current, so one process-wide pointer serves every engine.
ButtonInput::PhysicsStepTest s_physicsStepTest = nullptr;

ButtonInputState* State() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr ? &e->Service<ButtonInputState>() : nullptr;
}

ButtonInputState* Merged() {
  ButtonInputState* s = State();
  if (s == nullptr) return nullptr;
  const std::int64_t frame = engine::Time::frameCount();
  // A second merge in the same frame would copy the current mask over the previous one and wipe
  // out the presses and releases just found.
  if (s->lastFrameUpdated >= frame) return s;
  // The previous mask belongs to the last merge, which lies several frames back if nothing merged
  // in between.
  s->previousButtonCodes = s->currentButtonCodes;
  std::uint32_t mask = 0;
  // Index and size are read afresh each round, so a source registered from within GetButtons
  // cannot invalidate the loop as it would an iterator.
  for (std::size_t i = 0; i < s->inputSources.size(); ++i) {
    IInputSource* source = s->inputSources[i].Get();
    if (source == nullptr) continue;
    std::uint32_t held = source->GetButtons();
    // A controller holds Run at all times; merged as it is, it would make the keyboard's walk keys useless.
    if ((held & LEFT_OR_RIGHT) == 0) held &= ~RUN;
    // An idle controller holding Run (8) adds 0 here, so with Left (64) from the keyboard the
    // result is 64, a walk. A controller holding Left itself adds 72.
    mask |= held;
  }
  s->currentButtonCodes = mask;
  s->lastFrameUpdated = frame;
  return s;
}

}  // namespace

void ButtonInput::Fields(engine::FieldSink& f) {
  f.Add("m_debugOverride", m_debugOverride);
  f.Add("m_overrideWith", m_overrideWith);
}

// Runs from Awake and Start only, so changing the fields later does not reach the shared state.
// With several components the last one to copy wins.
void ButtonInput::CopyOverride() const {
  ButtonInputState* s = State();
  if (s == nullptr) return;
  s->overrideActive = m_debugOverride;
  s->overriddenPlatform = m_overrideWith;
}

void ButtonInput::Awake() { CopyOverride(); }

void ButtonInput::Start() { CopyOverride(); }

void ButtonInput::Update() { UpdateButtons(); }

void ButtonInput::RegisterInputSource(IInputSource& source) {
  ButtonInputState* s = State();
  if (s == nullptr) return;
  s->inputSources.emplace_back(&source);
}

void ButtonInput::UnregisterInputSource(IInputSource& source) {
  ButtonInputState* s = State();
  if (s == nullptr) return;
  for (auto it = s->inputSources.begin(); it != s->inputSources.end(); ++it) {
    if (it->Peek() == &source) {
      s->inputSources.erase(it);
      // Leaving the loop keeps a second registration of the same source in the list, and avoids
      // stepping an iterator that erase has just invalidated.
      break;
    }
  }
  // Sources that died without leaving are dropped too; the merge skips them either way.
  std::erase_if(s->inputSources, [](const engine::Ref<IInputSource>& r) { return !r; });
}

void ButtonInput::UpdateButtons() { Merged(); }

bool ButtonInput::GetButton(ButtonCode code) {
  const ButtonInputState* s = Merged();
  const std::uint32_t bits = Bits(code);
  const std::uint32_t current = s != nullptr ? s->currentButtonCodes : 0;
  // For Left and Right together the bits are 192; holding Left alone gives 64, which is not equal,
  // so the answer is false.
  return (current & bits) == bits;
}

bool ButtonInput::GetButtonDown(ButtonCode code) {
  const ButtonInputState* s = Merged();
  const std::uint32_t bits = Bits(code);
  const std::uint32_t current = s != nullptr ? s->currentButtonCodes : 0;
  const std::uint32_t previous = s != nullptr ? s->previousButtonCodes : 0;
  // One bit already held rules out the whole mask: going from Left (64) to Left and Right (192) is
  // no press of 192. Buttons asked for together must go down in the same merge.
  if ((previous & bits) != 0) return false;
  return (current & bits) == bits;
}

bool ButtonInput::GetButtonUp(ButtonCode code) {
  const ButtonInputState* s = Merged();
  const std::uint32_t bits = Bits(code);
  const std::uint32_t current = s != nullptr ? s->currentButtonCodes : 0;
  const std::uint32_t previous = s != nullptr ? s->previousButtonCodes : 0;
  if ((previous & bits) != bits) return false;
  // Buttons asked for together must also be let go in the same merge. Going from 192 to 64 and
  // then to 0 never reports a release of 192, as the second step no longer starts with both bits
  // held.
  return (current & bits) == 0;
}

bool ButtonInput::anyButton() {
  const ButtonInputState* s = Merged();
  return s != nullptr && s->currentButtonCodes != 0 && s->currentButtonCodes != RUN;
}

bool ButtonInput::anyButtonDown() {
  const ButtonInputState* s = Merged();
  if (s_physicsStepTest != nullptr && s_physicsStepTest()) {
    engine::Log::Warning(engine::FormatFloat(engine::Time::realTime()) +
                         " Buttons should not be polled inside a physics step: several frames can run before one"
                         " physics step, so input might be missed.");
  }
  // Going from 72 to 74 leaves bit 2, so a new Jump counts even while Left and Run stay held.
  return s != nullptr && (s->currentButtonCodes & ~s->previousButtonCodes) != 0;
}

ButtonInput::InputType ButtonInput::inputSource() {
  // Reads the state without merging, since the answer does not depend on any button.
  const ButtonInputState* s = State();
  if (s == nullptr || !s->overrideActive) return InputType::Touch;
  return s->overriddenPlatform;
}

std::uint32_t ButtonInput::CurrentMask() {
  const ButtonInputState* s = Merged();
  return s != nullptr ? s->currentButtonCodes : 0;
}

std::uint32_t ButtonInput::PreviousMask() {
  const ButtonInputState* s = Merged();
  return s != nullptr ? s->previousButtonCodes : 0;
}

void ButtonInput::SetPhysicsStepTest(PhysicsStepTest test) { s_physicsStepTest = test; }

}  // namespace game
