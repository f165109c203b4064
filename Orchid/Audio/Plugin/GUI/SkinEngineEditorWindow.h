// The skin engine's skin window as the editor shows its skin in it: the skin window with the
// editor's variables, the plug-in model's changes reaching it as edits, the undo steps of edits
// made from the skin, and a zoom factor of 1.
#pragma once

#include "Orchid/Audio/Plugin/GUI/EditorSkinWindow.h"
#include "Orchid/SkinEngine/Window/GUISkinWindow.h"
#include "Orchid/System/ThreadAffinity.h"

#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CSkinEngineEditorWindow : public IEditorSkinWindow
{
public:
  CSkinEngineEditorWindow();
  ~CSkinEngineEditorWindow() override;
  CSkinEngineEditorWindow(CSkinEngineEditorWindow const&) = delete;
  CSkinEngineEditorWindow& operator=(CSkinEngineEditorWindow const&) = delete;

  // The factory the editions give the editor.
  static std::unique_ptr<IEditorSkinWindow> Make();

  GUI::ICreatableWidget& GetWidget() override { return m_window; }
  SkinEngine::ISkinModelExposure* PreParseSkinFile(char const* path) override;
  void SetSkinFile(char const* path) override { m_window.SetSkinFilePath(path); }
  SkinEngine::ISkinModel& GetSkinModel() override { return *m_window.GetSkinData().GetSkinModel(); }
  Containers::INamedAttributes& GetVariables() override { return m_variables; }
  bool IsCaptured() const override;
  Core::IEventProvider* GetStateChangedEvents() override { return &m_window.GetStateChangedEvents(); }
  Core::IEventProvider* GetEditCommittedEvents() override { return &m_editCommittedEvents; }
  Core::ICommand* GetModelBeginChangeListener() override { return &m_beginChange; }
  Core::ICommand* GetModelEndChangeListener() override { return &m_endChange; }
  void SetContextCommand(Core::ICommand* command) override { m_window.SetContextCommand(command); }
  void SetHistoryManager(Serialization::IHistoryManager* history) override { m_history = history; }
  Serialization::ISerializable& GetState() override { return m_window; }
  std::unique_ptr<Serialization::ISerializable> NewStateCopy() const override;
  void CopyStateTo(Serialization::ISerializable& copy) override;
  void ApplyState(Serialization::ISerializable const& copy) override;
  double GetZoom() const override { return 1.0; }
  void SetZoom(double) override {}
  void SetFullReport(bool on) override { m_window.SetFullReport(on); }
  SSkinDescription GetSkinDescription() const override;

  SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_window; }

private:
  // An edit of a plug-in object made from the skin: a change inside one of the skin's gestures,
  // committed (an undo step and the edit-committed event) when the gesture ends.
  void OnModelBeginChange() {}
  void OnModelEndChange();
  void OnGestureEnd();
  void Commit();

  SkinEngine::CGUISkinWindow m_window;
  Containers::CNamedAttributes m_variables;
  Serialization::IHistoryManager* m_history = nullptr;
  Core::CEventProvider m_editCommittedEvents;
  Core::TCommand<CSkinEngineEditorWindow> m_beginChange{this, &CSkinEngineEditorWindow::OnModelBeginChange};
  Core::TCommand<CSkinEngineEditorWindow> m_endChange{this, &CSkinEngineEditorWindow::OnModelEndChange};
  Core::TCommand<CSkinEngineEditorWindow> m_gestureEnd{this, &CSkinEngineEditorWindow::OnGestureEnd};
  Core::TCommand<CSkinEngineEditorWindow> m_userStateChanged{this, &CSkinEngineEditorWindow::Commit};
  bool m_changedDuringGesture = false;
  // The thread that loads skins into the window.
  System::CThreadAffinity m_guiThread;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
