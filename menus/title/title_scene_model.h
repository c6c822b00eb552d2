/*
 * Carries requests from the title's panels to whoever listens: a panel calls a plain method
 * through its own narrow interface, and the method invokes the matching delegate. The model keeps
 * no state besides these delegates. Delete and Copy raise no event.
 */
#pragma once

#include "framework/events/delegate.h"
#include "menus/title/title_model_interfaces.h"

namespace game {

/// The title's model, shared by the title and its panels: each panel reports through one of its events.
/// File changes go to the save service, and only while the service locator runs.
class TitleSceneModel final : public IFileSelectModel,
                              public IFileConfirmModel,
                              public IOptionModel,
                              public ICreditsModel {
public:
  // The getters return the member by reference, so Add and Remove work on the same delegate that
  // the methods below invoke.
  Delegate<>& LoadRequested() override { return m_loadRequested; }
  Delegate<>& CancelledFileSelect() override { return m_cancelledFileSelect; }
  Delegate<>& OptionSelected() override { return m_optionSelected; }
  Delegate<bool>& ResponseReceived() override { return m_responseReceived; }
  Delegate<>& OptionClosed() override { return m_optionClosed; }
  Delegate<>& CreditsSelected() override { return m_creditsSelected; }
  Delegate<>& CreditsClosed() override { return m_creditsClosed; }

  void Delete(int fileIndex) override;
  void Copy(int sourceFileIndex, int targetFileIndex) override;
  void SelectOption() override { m_optionSelected.Invoke(); }
  void CloseFileSelect() override { m_cancelledFileSelect.Invoke(); }
  void LoadGame() override { m_loadRequested.Invoke(); }
  void AnnounceResponse(bool confirmSuccess) override { m_responseReceived.Invoke(confirmSuccess); }
  // Raises the same event as AnnounceResponse, but is not part of IFileConfirmModel, so it needs
  // the concrete type.
  void DispatchResponseReceived(bool confirmSuccess) { m_responseReceived.Invoke(confirmSuccess); }
  void CloseOption() override { m_optionClosed.Invoke(); }
  void SelectCredits() override { m_creditsSelected.Invoke(); }
  void CloseCredits() override { m_creditsClosed.Invoke(); }

private:
  // Each delegate is constructed with a text naming its class and event; keep the two in step when
  // an event is renamed.
  Delegate<> m_loadRequested{"TitleSceneModel.LoadRequested"};
  Delegate<> m_cancelledFileSelect{"TitleSceneModel.CancelledFileSelect"};
  Delegate<bool> m_responseReceived{"TitleSceneModel.ResponseReceived"};
  Delegate<> m_optionSelected{"TitleSceneModel.OptionSelected"};
  Delegate<> m_optionClosed{"TitleSceneModel.OptionClosed"};
  Delegate<> m_creditsSelected{"TitleSceneModel.CreditsSelected"};
  Delegate<> m_creditsClosed{"TitleSceneModel.CreditsClosed"};
};

}  // namespace game
