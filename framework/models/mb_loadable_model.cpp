/*
 * Keeps the load state of a model: lock, load id, last error, loaded flag and time stamp. Load
 * takes the lock and calls DoLoad, which must end in LoadSuccess or LoadFail; both free the lock,
 * record the outcome and notify listeners.
 */
#include "framework/models/mb_loadable_model.h"

#include "engine/core/engine.h"
#include "engine/core/log/log.h"
#include "engine/core/time/time.h"
#include "engine/core/util/random.h"
#include "engine/core/util/type_name.h"
#include "framework/mvp/mvp_text.h"

namespace game {

namespace {
float Now() { return engine::Time::time(); }
}  // namespace

bool MBLoadableModel::IsExpired() const {
  if (TTL() < 0.0f) {
    return false;
  }
  // With a TTL of 60 and a stamp of 100, the data is still fresh at 160 and expired just after.
  // Unloading also moves the stamp, so this does not tell whether data is present.
  return Now() > m_lastSuccessfulLoadTime + TTL();
}

bool MBLoadableModel::AcquireLoadLock() {
  const float now = Now();
  // A lock taken at 20 s with the default 10 s timeout still refuses at 30 s and can be taken over
  // just after.
  if (m_isLoadInProgress && now <= m_loadLockTimeout) {
    return false;
  }
  m_isLoadInProgress = true;
  m_loadLockTimeout = now + LoadLockTimeoutSeconds();
  const int draw = engine::Engine::Current().Service<engine::Random>().Range(0, 2147483647);
  // A takeover replaces the id, which is how the earlier load's late result is recognised.
  m_loadId = std::to_string(draw) + "-" + FloatText(now);
  return true;
}

void MBLoadableModel::ReleaseLoadLock() {
  m_isLoadInProgress = false;
  m_loadLockTimeout = 0.0f;
  m_loadId.reset();
}

void MBLoadableModel::Load() {
  if (AcquireLoadLock()) {
    DoLoad();
  }
}

bool MBLoadableModel::CancelLoad() {
  ReleaseLoadLock();
  return false;
}

void MBLoadableModel::Reload() {
  // Cancelling first frees the lock, so the Load below is not refused.
  CancelLoad();
  Unload();
  Load();
}

void MBLoadableModel::Unload() {
  ClearError();
  DoUnload();
  Unloaded();
}

void MBLoadableModel::LoadSuccess() {
  // State is settled before listeners run, so a listener may call Load again from its handler.
  ReleaseLoadLock();
  m_isLoaded = true;
  m_lastSuccessfulLoadTime = Now();
  NotifyUpdate(true);
}

void MBLoadableModel::LoadSuccess(const std::string& loadId) {
  if (HoldsLock(loadId, "LoadSuccess")) {
    LoadSuccess();
  }
}

void MBLoadableModel::LoadFail(ErrorType errorType, const std::string& message) {
  engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) + "::LoadFail: " + message);
  // The loaded flag and time stamp stay as they were: data from an earlier success still counts as
  // loaded.
  ReleaseLoadLock();
  m_errorType = errorType;
  m_errorMessage = message;
  NotifyUpdate(false);
}

void MBLoadableModel::LoadFail(const std::string& loadId, ErrorType errorType, const std::string& message) {
  if (HoldsLock(loadId, "LoadFail")) {
    LoadFail(errorType, message);
  }
}

bool MBLoadableModel::HoldsLock(const std::string& loadId, const char* what) {
  // The timeout is not checked: an overdue load may still deliver its result if no other load took
  // the lock.
  if (m_isLoadInProgress && m_loadId == loadId) {
    return true;
  }
  engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) + "::" + what +
                       ": ignored the result of load " + loadId + ", which no longer holds the lock");
  return false;
}

void MBLoadableModel::NotifyUpdate(bool success) {
  (success ? LoadSucceeded : LoadFailed).Invoke(*this);
}

void MBLoadableModel::ClearError() {
  m_errorMessage.reset();
  m_errorType = ErrorType::NONE;
}

void MBLoadableModel::SetIsLoaded(bool loaded) {
  m_isLoaded = loaded;
  m_lastSuccessfulLoadTime = Now();
}

void MBLoadableModel::Unloaded() {
  m_isLoaded = false;
  m_lastSuccessfulLoadTime = Now();
}

}  // namespace game
