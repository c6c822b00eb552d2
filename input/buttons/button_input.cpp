#include "input/buttons/button_input.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/scene/ref.h"

namespace game {

namespace {

struct ButtonInputState {
  std::vector<engine::Ref<IInputSource>> sources;
  std::int64_t mergedFrame = -1;
  std::uint32_t current = 0;
  std::uint32_t previous = 0;
};

ButtonInputState* State() {
  engine::Engine* e = engine::Engine::CurrentOrNull();
  return e != nullptr ? &e->Service<ButtonInputState>() : nullptr;
}

ButtonInputState* Merged() {
  ButtonInputState* s = State();
  if (s == nullptr) return nullptr;
  const std::int64_t frame = engine::Time::frameCount();
  if (s->mergedFrame == frame) return s;
  s->mergedFrame = frame;
  s->previous = s->current;
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < s->sources.size(); ++i) {
    if (IInputSource* source = s->sources[i].Get()) mask |= source->GetButtons();
  }
  s->current = mask;
  return s;
}

}  // namespace

void ButtonInput::RegisterSource(IInputSource& source) {
  ButtonInputState* s = State();
  if (s == nullptr) return;
  std::erase_if(s->sources, [](const engine::Ref<IInputSource>& r) { return !r; });
  for (const auto& r : s->sources)
    if (r.Get() == &source) return;
  s->sources.emplace_back(&source);
}

void ButtonInput::UnregisterSource(IInputSource& source) {
  ButtonInputState* s = State();
  if (s == nullptr) return;
  std::erase_if(s->sources, [&source](const engine::Ref<IInputSource>& r) { return !r || r.Peek() == &source; });
}

bool ButtonInput::anyButton() {
  const ButtonInputState* s = Merged();
  return s != nullptr && s->current != 0 && s->current != Bits(ButtonCode::Run);
}

bool ButtonInput::GetButtonDown(ButtonCode mask) {
  const ButtonInputState* s = Merged();
  const std::uint32_t bits = Bits(mask);
  if (s == nullptr || bits == 0) return false;
  return (s->current & bits) == bits && (s->previous & bits) == 0;
}

std::uint32_t ButtonInput::CurrentMask() {
  const ButtonInputState* s = Merged();
  return s != nullptr ? s->current : 0;
}

std::uint32_t ButtonInput::PreviousMask() {
  const ButtonInputState* s = Merged();
  return s != nullptr ? s->previous : 0;
}

}  // namespace game
