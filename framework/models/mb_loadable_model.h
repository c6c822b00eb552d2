#pragma once

#include <optional>
#include <string>

#include "framework/events/delegate.h"
#include "framework/models/error_type.h"
#include "framework/mvp/model.h"

namespace game {

/// A model on a scene object that loads its data itself (from a server, a file): one load at a time
/// under a lock that a stuck load gives up after LoadLockTimeoutSeconds, each load with its own id,
/// the last error, and a time-to-live after which the data counts as expired. Times are the engine's
/// scaled time.
class MBLoadableModel : public DefaultModel {
public:
  static constexpr float DEFAULT_LOAD_LOCK_TIMEOUT_SECONDS = 10.0f;

  Delegate<MBLoadableModel&> LoadSucceeded{"MBLoadableModel.LoadSucceeded"};
  Delegate<MBLoadableModel&> LoadFailed{"MBLoadableModel.LoadFailed"};

  virtual bool IsLoaded() const { return m_isLoaded; }
  /// Seconds the data stays fresh; below 0 it never expires.
  virtual float TTL() const { return -1.0f; }
  bool IsExpired() const;
  float LastSuccessfulLoadTime() const { return m_lastSuccessfulLoadTime; }
  bool IsError() const { return m_errorMessage.has_value(); }
  ErrorType errorType() const { return m_errorType; }
  const std::optional<std::string>& ErrorMessage() const { return m_errorMessage; }
  bool IsLoadInProgress() const { return m_isLoadInProgress; }
  const std::optional<std::string>& LoadId() const { return m_loadId; }

  /// Starts DoLoad when the lock is free (or its holder timed out).
  virtual void Load();
  /// Releases the lock; false: the base cannot stop a load.
  virtual bool CancelLoad();
  virtual void Reload();
  void Unload();

  /// The holder of the lock finished. The forms with an id ignore, with a warning, a load that no
  /// longer holds the lock (it was taken over), so a stale result never ends a newer load.
  virtual void LoadSuccess();
  void LoadSuccess(const std::string& loadId);
  void LoadFail(ErrorType errorType, const std::string& message);
  void LoadFail(const std::string& loadId, ErrorType errorType, const std::string& message);

  void ClearError();

protected:
  virtual void DoLoad() = 0;
  virtual void DoUnload() = 0;
  virtual float LoadLockTimeoutSeconds() const { return DEFAULT_LOAD_LOCK_TIMEOUT_SECONDS; }
  virtual void NotifyUpdate(bool success);

  /// False while another load holds a lock that has not timed out.
  bool AcquireLoadLock();
  void ReleaseLoadLock();
  void SetIsLoaded(bool loaded);
  void Unloaded();

private:
  bool HoldsLock(const std::string& loadId, const char* what);

  std::optional<std::string> m_errorMessage;
  ErrorType m_errorType = ErrorType::NONE;
  bool m_isLoaded = false;
  bool m_isLoadInProgress = false;
  float m_loadLockTimeout = 0.0f;
  float m_lastSuccessfulLoadTime = 0.0f;
  std::optional<std::string> m_loadId;
};

}  // namespace game
