/*
 * Static shortcuts that look up the current cache on each call and forward to it, keeping no state
 * of their own.
 */
#include "engine/core/resources/resources.h"

namespace engine {

ResourceCache* Resources::Cache() {
  ResourceCache* cache = ResourceCache::Current();
  if (cache == nullptr) Log::Error("Resources: no engine is running; nothing loaded");
  return cache;
}

bool Resources::Unload(const Asset& asset) {
  ResourceCache* cache = Cache();
  return cache != nullptr && cache->Unload(asset);
}

int Resources::UnloadUnused() {
  ResourceCache* cache = Cache();
  // Without a cache nothing is freed, hence zero.
  return cache != nullptr ? cache->UnloadUnused() : 0;
}

}  // namespace engine
