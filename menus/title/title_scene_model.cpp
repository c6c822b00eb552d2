#include "menus/title/title_scene_model.h"

#include "core/base/i_save_service.h"
#include "economy/save/save_service.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

/// The slot files belong to the save service; without the locator the menu changes nothing.
SaveService* Saves() {
  ServiceLocator* locator = ServiceLocator::Get();
  if (locator == nullptr) return nullptr;
  return dynamic_cast<SaveService*>(locator->GetService<ISaveService>().Get());
}

}  // namespace

void TitleSceneModel::Delete(int fileIndex) {
  if (SaveService* saves = Saves()) saves->Delete(fileIndex);
}

void TitleSceneModel::Copy(int sourceFileIndex, int targetFileIndex) {
  if (SaveService* saves = Saves()) saves->Copy(sourceFileIndex, targetFileIndex);
}

}  // namespace game
