/*
 * Composes the label text once, on start, from the application version and a build manifest read
 * at that moment, so later changes do not reach it.
 */
#include "menus/title/title_version_label.h"

#include "engine/core/app/application.h"
#include "engine/core/scene/scene_object.h"
#include "engine/text/text_mesh.h"
#include "framework/manifest/manifest_reader.h"
#include "menus/title/version_text.h"

namespace game {

void TitleVersionLabel::Start() {
  engine::TextMesh* label = Object().GetComponent<engine::TextMesh>();
  if (label == nullptr) return;
  label->SetText(TitleVersionText(engine::Application::version(), ManifestReader().GetBuildManifest()));
}

}  // namespace game
