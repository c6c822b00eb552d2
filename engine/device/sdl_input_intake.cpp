/*
 * Collects SDL events between frames and folds them into one sample. Presses are kept twice, as
 * live state and as a tap, so a key pressed and released between two samples still shows for one
 * frame. Pad buttons are the exception: events supply just their taps, while held buttons and axes
 * are polled from the first open controller during sampling. A frame's events must be handled
 * before Sample, which then clears the taps, the cancel flag and the lifted contacts.
 */
#include "engine/device/sdl_input_intake.h"

#include <SDL.h>

#include <algorithm>

namespace engine {
namespace {

/// SDL's mouse buttons (1 left, 2 middle, 3 right) to ours (0 left, 1 right, 2 middle).
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

SdlInputIntake::SdlInputIntake() = default;

Vec2 SdlInputIntake::MouseAt(int x, int y) const {
  // Window coordinates to drawable pixels (they differ on high-density screens), y flipped.
  const float sx = m_screenWidth > 0 && m_drawableWidth > 0 ? float(m_drawableWidth) / float(m_screenWidth) : 1.0f;
  // A size that is not set yet gives a scale of 1, which also keeps the division away from zero.
  const float sy = m_screenHeight > 0 && m_drawableHeight > 0 ? float(m_drawableHeight) / float(m_screenHeight) : 1.0f;
  // In an 800x600 window with a 1600x1200 drawable, (100, 150) becomes (200, 900).
  return {float(x) * sx, float(m_screenHeight - y) * sy};
}

SdlInputIntake::~SdlInputIntake() {
  // The handles opened in AddController are owned here, so this object must be destroyed before
  // SDL shuts down.
  for (const Controller& c : m_controllers) SDL_GameControllerClose(c.handle);
}

void SdlInputIntake::ConfigureHints() {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInputIntake::SetScreenSize(int width, int height) {
  m_screenWidth = width;
  m_screenHeight = height;
}

void SdlInputIntake::SetDrawableSize(int width, int height) {
  m_drawableWidth = width;
  m_drawableHeight = height;
}

void SdlInputIntake::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
      // Repeats are ignored so that a key released by focus loss does not become held again
      // through auto-repeat. The range check keeps the scancode within the bitsets.
      if (e.key.repeat == 0 && e.key.keysym.scancode > 0 && e.key.keysym.scancode < KEY_CODE_COUNT) {
        m_keysLive.set(std::size_t(e.key.keysym.scancode));
        m_keysTapped.set(std::size_t(e.key.keysym.scancode));
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.scancode > 0 && e.key.keysym.scancode < KEY_CODE_COUNT) {
        // The tap bit stays set until the next sample, so a quick press is not lost.
        m_keysLive.reset(std::size_t(e.key.keysym.scancode));
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) m_mouse = MouseAt(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Done before the button is looked up, so a button without an index still moves the mouse.
      m_mouse = MouseAt(e.button.x, e.button.y);
      const int b = MouseButtonIndex(e.button.button);
      if (b < 0) break;
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        m_mouseLive |= std::uint8_t(1u << b);
        m_mouseTapped |= std::uint8_t(1u << b);
      } else {
        m_mouseLive &= std::uint8_t(~(1u << b));
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      // SDL gives finger positions as 0..1 fractions of the window with y down: (0.25, 0.25) on a
      // 1600x1200 drawable becomes (400, 900).
      const Vec2 p{e.tfinger.x * float(m_drawableWidth), (1.0f - e.tfinger.y) * float(m_drawableHeight)};
      // Lifted contacts are passed over because a finger id can come back before the next sample.
      // The new touch then gets its own contact and the old one keeps its lift.
      auto it = std::find_if(m_contacts.begin(), m_contacts.end(),
                             [&](const LiveContact& c) { return c.id == e.tfinger.fingerId && !c.lifted; });
      if (it == m_contacts.end()) {
        if (e.type == SDL_FINGERUP) break;   // never saw it go down (focus came back mid-touch)
        m_contacts.push_back({e.tfinger.fingerId, p, false});
        // The push may have moved the vector's storage, so the iterator is taken again.
        it = m_contacts.end() - 1;
      }
      it->position = p;
      if (e.type == SDL_FINGERUP) it->lifted = true;
      break;
    }
    // SDL puts a device index in this event, but an instance id in the removal event below.
    case SDL_CONTROLLERDEVICEADDED: AddController(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: RemoveController(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
      // Taps from other controllers are ignored, since m_padTapped belongs to player 0 alone.
      if (e.cbutton.which == PlayerZero() && e.cbutton.button < InputMap::PAD_BUTTON_COUNT) {
        m_padTapped[e.cbutton.button] = true;
      }
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        m_focused = false;
        ReleaseEverything();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
        m_focused = true;
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        // Updates the window size only; the drawable size has to come through SetDrawableSize.
        m_screenWidth = e.window.data1;
        m_screenHeight = e.window.data2;
      }
      break;
    default: break;
  }
}

// Contacts are dropped without being marked lifted; the cancel flag reports their end in the next
// sample. The mouse position is kept.
void SdlInputIntake::ReleaseEverything() {
  m_keysLive.reset();
  m_keysTapped.reset();
  m_mouseLive = 0;
  m_mouseTapped = 0;
  m_padTapped.fill(false);
  m_contacts.clear();
  m_cancelTouches = true;
}

void SdlInputIntake::AddController(int deviceIndex) {
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  if (std::any_of(m_controllers.begin(), m_controllers.end(), [id](const Controller& c) { return c.instanceId == id; })) {
    return;   // already open: SDL announces controllers present at start-up too
  }
  if (SDL_GameController* handle = SDL_GameControllerOpen(deviceIndex)) m_controllers.push_back({id, handle});
}

void SdlInputIntake::RemoveController(std::int32_t instanceId) {
  auto it = std::find_if(m_controllers.begin(), m_controllers.end(),
                         [instanceId](const Controller& c) { return c.instanceId == instanceId; });
  if (it == m_controllers.end()) return;
  if (it == m_controllers.begin()) m_padTapped.fill(false);   // the next one becomes player 0 fresh
  // The handle must be closed before the erase, which invalidates the iterator.
  SDL_GameControllerClose(it->handle);
  m_controllers.erase(it);
}

// SDL instance ids are not negative, so -1 matches no controller's events.
std::int32_t SdlInputIntake::PlayerZero() const { return m_controllers.empty() ? -1 : m_controllers.front().instanceId; }

void SdlInputIntake::Sample(DeviceSample& out) {
  out.Clear();
  out.keys = m_keysLive | m_keysTapped;
  out.mouseButtons = std::uint8_t(m_mouseLive | m_mouseTapped);
  out.mousePosition = m_mouse;
  out.cancelTouches = m_cancelTouches;
  for (const LiveContact& c : m_contacts) out.contacts.push_back({c.id, c.position, c.lifted});
  // Polling would still see buttons that are physically down, which ReleaseEverything cannot
  // clear, so an unfocused window reports the pad as connected but idle.
  if (!m_controllers.empty() && m_focused) {
    SDL_GameController* pad = m_controllers.front().handle;
    std::array<bool, InputMap::PAD_BUTTON_COUNT> buttons{};
    for (int b = 0; b < InputMap::PAD_BUTTON_COUNT; ++b) {
      buttons[std::size_t(b)] = m_padTapped[std::size_t(b)] || SDL_GameControllerGetButton(pad, SDL_GameControllerButton(b)) != 0;
    }
    std::array<std::int16_t, InputMap::PAD_AXIS_COUNT> axes{};
    for (int a = 0; a < InputMap::PAD_AXIS_COUNT; ++a) {
      axes[std::size_t(a)] = SDL_GameControllerGetAxis(pad, SDL_GameControllerAxis(a));
    }
    out.padConnected = true;
    InputMap::Current().Evaluate(buttons, axes, out);
  } else {
    out.padConnected = !m_controllers.empty();
  }
  m_keysTapped.reset();
  m_mouseTapped = 0;
  m_padTapped.fill(false);
  m_cancelTouches = false;
  // Erased after being copied out, so a lift appears in exactly one sample.
  std::erase_if(m_contacts, [](const LiveContact& c) { return c.lifted; });
}

}  // namespace engine
