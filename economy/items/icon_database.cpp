/*
 * Turns item ids into loaders for their icons. The list filled through Fields is moved into a map
 * on the first lookup, and GetIcon searches that map, falling back to GetDefaultIcon, which
 * reports why the id had no icon and then looks up the shared default in the same map. Both paths
 * end in LoaderOf, which wraps the template's component in a new loader for each call.
 */
#include "economy/items/icon_database.h"

#include "economy/items/item_database.h"
#include "engine/core/app/application.h"
#include "engine/core/log/format.h"
#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/core/util/ascii_lower.h"
#include "framework/loaders/template_loader.h"
#include "framework/services/service_locator.h"

namespace game {

namespace {

std::string EngineTime() { return "[" + engine::FormatFloat(engine::Time::time()) + "]"; }

}  // namespace

void Icon::Fields(engine::FieldSink& f) {
  f.Add("id", id);
  f.Add("icon", icon);
}

void IconDatabase::Fields(engine::FieldSink& f) { f.Add("m_iconTemplates", m_iconTemplates); }

const std::map<std::string, engine::AssetRef<engine::TemplateAsset>, std::less<>>& IconDatabase::iconDatabase() {
  // A flag is tested rather than an empty map, so an empty list is not gone through again on each
  // call. Entries put into m_iconTemplates after the first call never reach the map.
  if (!m_built) {
    m_built = true;
    for (const Icon& entry : m_iconTemplates) m_iconDatabase.emplace(entry.id, entry.icon);   // the first wins
    m_iconTemplates.clear();
  }
  return m_iconDatabase;
}

// An unset template, or one without a root or component, still gives a loader, but one around a
// null reference; the null loader is kept for the case of no default icon.
IconLoaderPtr IconDatabase::LoaderOf(const engine::AssetRef<engine::TemplateAsset>& icon) {
  engine::SceneObject* root = icon ? icon->Root() : nullptr;
  engine::Component* component = root != nullptr ? root->GetComponent<engine::Component>() : nullptr;
  return std::make_unique<TemplateLoader<engine::Component>>(engine::Ref<engine::Component>(component));
}

IconLoaderPtr IconDatabase::GetIcon(std::string_view itemId) {
  if (!itemId.empty()) {
    const auto& icons = iconDatabase();
    if (const auto it = icons.find(itemId); it != icons.end()) return LoaderOf(it->second);
  }
  return GetDefaultIcon(itemId);
}

IconLoaderPtr IconDatabase::GetDefaultIcon(std::string_view itemId) {
  // An id naming an empty equipment slot ("NoEquipped...") is no item: it takes the default icon quietly.
  if (engine::AsciiLower(itemId).find("noequipped") == std::string::npos) {
    // The two warnings exclude each other: an id without item data is reported in every build, one
    // that has data but no icon only in development builds. An id such as "NoEquippedHat" is
    // lowered to "noequippedhat", contains the marker and skips both.
    ItemDatabase* items = itemDatabase();
    if (items == nullptr || !items->GetPreIdItemData(itemId)) {
      engine::Log::Warning(EngineTime() + " Could not find any item data for " + std::string(itemId), &Object());
    } else if (engine::Application::isDevelopmentBuild()) {
      engine::Log::Warning(EngineTime() + " Found no icon for item id " + std::string(itemId), &Object());
    }
  }
  const auto& icons = iconDatabase();
  const auto it = icons.find(DEFAULT_ICON_ID);
  if (it == icons.end() || !it->second) {
    // Every id without an icon would land here: say it once, at the first.
    if (!m_reportedNoDefault) {
      m_reportedNoDefault = true;
      engine::Log::Error("IconDatabase on '" + Object().Name() + "' has no \"" + DEFAULT_ICON_ID +
                             "\" icon; items without an icon of their own show none",
                         &Object());
    }
    return nullptr;
  }
  return LoaderOf(it->second);
}

ItemDatabase* IconDatabase::itemDatabase() const {
  ServiceLocator* locator = ServiceLocator::Get();
  return locator != nullptr ? locator->GetService<ItemDatabase>().Get() : nullptr;
}

}  // namespace game
