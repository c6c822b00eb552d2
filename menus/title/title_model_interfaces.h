#pragma once

#include "framework/events/delegate.h"
#include "framework/mvp/model.h"

namespace game {

/// What the save-slot menu asks of the title: files through the save service, the options panel, the way
/// back to the press-start screen and a load.
class IFileSelectModel : public virtual Model {
public:
  virtual Delegate<>& LoadRequested() = 0;
  virtual Delegate<>& CancelledFileSelect() = 0;
  virtual Delegate<>& OptionSelected() = 0;
  virtual void Delete(int fileIndex) = 0;
  virtual void Copy(int sourceFileIndex, int targetFileIndex) = 0;
  virtual void SelectOption() = 0;
  virtual void CloseFileSelect() = 0;
  virtual void LoadGame() = 0;
};

/// The two-button confirmation panel's answer.
class IFileConfirmModel : public virtual Model {
public:
  virtual Delegate<bool>& ResponseReceived() = 0;
  virtual void AnnounceResponse(bool confirmSuccess) = 0;
};

/// The options panel's way out and into the credits.
class IOptionModel : public virtual Model {
public:
  virtual Delegate<>& OptionClosed() = 0;
  virtual Delegate<>& CreditsSelected() = 0;
  virtual void CloseOption() = 0;
  virtual void SelectCredits() = 0;
};

/// The credits panel's way out.
class ICreditsModel : public virtual Model {
public:
  virtual Delegate<>& CreditsClosed() = 0;
  virtual void CloseCredits() = 0;
};

}  // namespace game
