/*
 * Adds up a texture offset frame by frame and writes it to the renderer's material.
 */
#include "world/scene/pan.h"

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/renderer.h"

namespace game {

void pan::Fields(engine::FieldSink& f) { f.Add("Speed", Speed); }

void pan::Update() {
  if (Speed == 0.0f) {
    if (!m_warned) {
      engine::Log::Warning("pan on " + Object().Name() + " has a Speed of 0; it scrolls nothing until Speed is set.",
                           &Object());
      m_warned = true;
    }
    return;
  }
  // Speed is a divisor, so a larger one scrolls slower: 0.5 adds 0.002 a frame, 2 adds 0.0005, and
  // a negative one scrolls the other way. No delta time enters, so the pace follows the frame
  // rate.
  m_move += 0.001f / Speed;
  engine::Renderer* renderer = Object().GetComponent<engine::Renderer>();
  if (renderer == nullptr) return;
  if (engine::MaterialRef own = renderer->material()) own->SetTextureOffset("_MainTex", {m_move, 0.0f});
}

}  // namespace game
