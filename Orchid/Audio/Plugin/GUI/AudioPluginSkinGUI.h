// The plug-in's editor: one skin window inside an isolation widget that it creates in the host's
// window, the skin chosen per preset or globally with its fallback chain and messages, the
// plug-in's objects, variables and actions offered to the skin, and the skin settings carried in
// the plug-in's state and presets.
//
// Threads. The window members, OnIdle and every command run on the editor's GUI thread, the
// thread that opened the window (asserted in debug builds). Connect comes from the thread that
// makes or releases the filter; the state members and BeginLoadState from whichever thread saves
// or loads a state, the host's under its filter lock among them. The editor lock guards the
// connections, the skin choice as written to states, the actions made per connection and the
// deferred state; the GUI thread holds it only for such bookkeeping and never while it calls
// into the plug-in or the skin, so the host's order (filter lock, then editor lock) cannot be
// reversed. Work for the GUI thread from elsewhere is posted to it.
#pragma once

#include "Orchid/Audio/Plugin/GUI/EditorSkinWindow.h"
#include "Orchid/Audio/Plugin/GUI/SkinSettings.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ActionWrapper.h"
#include "Orchid/GUI/IMenu.h"
#include "Orchid/GUI/Widgets/IsolationWidget.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/ThreadAffinity.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CMIDICCSetting;
class IPreset;

class CAudioPluginSkinGUI : public virtual IPluginGUI
{
public:
  // One row of the editor's commands: the menus and the skins run them through the actions
  // the editor makes from this table.
  struct SCommand
  {
    char const* menuText;    // the action's name ("Next Preset"); "" for none
    char const* skinAction;  // the name a skin refers to it by; null when skins cannot
    bool posted;             // runs later on the GUI thread, whatever thread asked
    void (CAudioPluginSkinGUI::*run)();
    // Whether the command can work with what is connected; null: always.
    bool (CAudioPluginSkinGUI::*available)() const;
  };
  // In the order the actions are made and offered to skins.
  static SCommand const kCommands[];
  static int const kCommandCount;

  // The skin window comes from the factory (not null).
  explicit CAudioPluginSkinGUI(EditorSkinWindowFactory makeSkinWindow);
  ~CAudioPluginSkinGUI() override;
  CAudioPluginSkinGUI(CAudioPluginSkinGUI const&) = delete;
  CAudioPluginSkinGUI& operator=(CAudioPluginSkinGUI const&) = delete;

  // IPluginGUI.
  void Connect(IPluginGUIConnections const* connections) override;
  bool OpenWindow(HWND parent) override;
  void CloseWindow() override;
  void SetVisible(bool visible) override;
  void SetRect(RECT const* rect) override;
  void InvalidateWindow() override;
  SIZE* GetSize(SIZE* size) override;
  char const* GetName() const override { return ""; }
  HWND GetWindowHandle() const override;
  Core::IEventProvider* GetResizeEvents() override { return &m_resizeEvents; }
  Core::IEventProvider* GetModifiedEvents() override { return &m_modifiedPageEvents; }
  double GetZoom() const override;
  void BeginLoadState() override;
  void EndLoadState() override {}
  void OnIdle() override;
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;
  bool SerializePresetTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializePresetFrom(Serialization::IReadDataStream const& stream) override;

  // Skin choice and loading (GUI thread). A skin whose load runs out of memory fails like any
  // other, and the editor goes on to the next choice.
  bool LoadSkin();
  bool LoadSkinWithFallback();
  // Until a skin loads or the user cancels; for a preset, only a skin of the skins folders.
  bool ChooseSkinFile();
  // Whether a preset may keep the skin at the path: one a state or preset can bring back.
  bool IsAllowedPresetSkin(char const* path) const;
  std::string RefusedPresetSkinText(char const* path) const;
  void UseGlobalSkin();
  void SetPresetSkin();
  bool IsUsingGlobalSkin() const;
  Core::CCharString GetSkinFile() const;
  void GetGlobalSkinPath(Core::CCharString& path) const;
  void GetFactorySkinPath(Core::CCharString& path) const;
  void StoreGlobalSkin(char const* path);

  // The preset's state as the skin sees it (AudioPluginSkinGUIState.cpp; GUI thread).
  void SetModified(bool modified);
  bool IsModified() const { return m_modified; }
  Core::IEventProvider* GetModifiedFlagEvents() { return &m_modifiedFlagEvents; }
  char const* GetPresetName() const { return m_presetName.CStr(); }
  Core::IEventProvider* GetPresetNameEvents() { return &m_presetNameEvents; }

  // Commands of the table (AudioPluginSkinGUIMenus.cpp; GUI thread).
  void NextPreset();
  void PreviousPreset();
  void SaveAsDefaultPreset();
  void ResetDefaultPreset();
  void ResetPresetMIDISettings();
  void OpenUserManual();
  void OpenLegalFolder();
  bool HasPresetsManager() const;
  bool HasMIDISettings() const;
  bool HasUserManual() const;
  bool HasLegalFolder() const;

  void RecordUndoStep();
  // Posts RecordUndoStep to the GUI thread while the editor is open; nothing while it is closed.
  void RecordUndoStepLater();

  // Menus and dialogs (AudioPluginSkinGUIMenus.cpp; GUI thread).
  void ShowSkinMenu();
  void ShowPresetsMenu();
  // The presets (factory tree as a submenu, user tree in place) and the file commands.
  void BuildPresetsMenu(GUI::IMenu& menu);
  void LoadPresetFromFile();
  void SavePresetAs();
  void SelectPreset(IPreset* preset);
  void ShowAboutDialog();
  void OpenHomeWebPage();
  void OpenSkinsWebPage();
  void ShowGlobalSettings();
  void ShowPresetSettings();
  // The action of kCommands named menuText; null when there is none.
  DataModel::Objects::IConstAction* FindAction(char const* menuText) const;
  // The last controller message, re-read on the skin's timer; made on first use on the GUI
  // thread, dropped by Connect; null without a MIDI controller.
  CConstMIDICCMessageTimerProxy* GetLastMessageProxy();

  // The actions made from kCommands, in its order; and "Undo", "Redo" while a history is connected.
  DataModel::Objects::IConstAction* GetAction(int index) const;
  DataModel::Objects::IConstAction* GetUndoAction() const;
  DataModel::Objects::IConstAction* GetRedoAction() const;
  IEditorSkinWindow& GetSkinWindow() { return *m_skinWindow; }
  GUI::CIsolationWidget& GetIsolationWidget() { return m_isolationWidget; }

protected:
  // Hooks of derived editors, in the order LoadSkin calls them.
  virtual void OnDefineVariables(Containers::INamedAttributes& variables);
  virtual void OnSkinPreParsed(SkinEngine::ISkinModelExposure& exposure);
  virtual void OnExposeObjects(SkinEngine::ISkinModelExposure& exposure, SkinEngine::ISkinModel& model);
  virtual void OnSkinLoaded();

private:
  // What a state read while the editor is open leaves for the GUI thread: the skin to reload, the
  // modified flag and the skin's state. Later reads replace earlier ones; a reload stays asked for.
  struct CTempState
  {
    bool needsReload = false;
    bool hasModified = false;
    bool modified = false;
    std::unique_ptr<Serialization::ISerializable> state;
  };
  class CUndoAction;

  bool IsOpen() const { return m_open.load(std::memory_order_relaxed); }
  void AssertGUIThread() const;
  // The skin's variables, objects and actions; the exposure says which names the skin wants.
  void DefineSkinVariables();
  void ExposePluginObjects(SkinEngine::ISkinModelExposure& exposure);
  bool BuildSkinWindow();
  void ClearExtraActions();
  // Applies a read choice (useDefault, skinFile) and says whether the skin must be reloaded.
  bool ApplyReadChoice(SSkinSettingsRead const& read);
  // The settings of a state or, with `preset`, of a preset file (see SerializePresetTo).
  bool WriteSettings(Serialization::IWriteDataStream& stream, bool preset) const;
  bool ReadSettings(Serialization::IReadDataStream const& stream, bool preset);
  void ApplyPendingState();
  void DisableSkinModel();
  void ShowMessage(char const* text, char const* caption, unsigned type) const;
  // Opens the address or file through the shell; when no program could be started for it, or
  // the one started ends with a failure, the user is told (the latter by PollOpeners).
  void OpenWithShell(char const* target);
  // Tells of each opener that ended with a failure since the last poll; run on the idle timer.
  void PollOpeners();
  // Forgets the openers still running, telling nothing of them.
  void DropOpeners();
  // The snapshot of the skin's state that other threads write; GUI thread.
  void RefreshStateCopy();

  // Event handlers.
  void OnSkinResized();
  void NotifyResize();
  void OnSkinStateChanged();
  void OnSkinEditCommitted();
  void OnProgramChanged();
  void PollPresetName();
  void ClearUseGlobalMIDIInput();
  void ClearUseGlobalMIDIOutput();
  bool CanUseGlobalSkin() const { return !IsUsingGlobalSkin(); }
  // The per-parameter control setup actions ("Show_dsp.input0_ControlSetup" ...) the skin asks for.
  void ExposeControlSetupActions(SkinEngine::ISkinModelExposure& exposure, SkinEngine::ISkinModel& model);

  mutable System::CCriticalSection m_lock;
  CGUIConnections m_connections;
  // The choice as states write it; under the lock.
  SSkinChoice m_choice;
  CSkinSettings m_settings;
  // What a state read on another thread left for the GUI thread; under the lock.
  std::unique_ptr<CTempState> m_pendingState;
  // A preset skin a state named was refused: the next load says so; under the lock.
  bool m_refusedPresetSkin = false;
  // A state read while closed changed the modified flag: the next load applies it; under the lock.
  bool m_modifiedPending = false;
  // The skin the host asks for (halyard-host snapshot --skin), read and tried first at every load.
  Core::CCharString m_skinOverride;
  bool m_loadingOverride = false;

  std::unique_ptr<IEditorSkinWindow> m_skinWindow;
  GUI::CIsolationWidget m_isolationWidget;
  std::atomic<bool> m_open{false};
  // Bound when the window opens.
  System::CThreadAffinity m_guiThread;
  // The last copy of the skin's state, for states saved on other threads; under the lock.
  std::unique_ptr<Serialization::ISerializable> m_stateCopy;

  Core::TCommand<CAudioPluginSkinGUI> m_resizeCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_resizeNotifyCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_stateChangedCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_editCommittedCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_programChangedCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_clearGlobalMIDIInputCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_clearGlobalMIDIOutputCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_applyPendingCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_disableModelCommand;
  Core::TCommand<CAudioPluginSkinGUI> m_recordUndoCommand;
  Core::CEventProvider m_resizeEvents;
  Core::CEventProvider m_modifiedPageEvents;

  std::vector<std::unique_ptr<DataModel::Objects::IConstAction>> m_actions;
  std::unique_ptr<DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>> m_undoAction;
  std::unique_ptr<DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager>> m_redoAction;
  std::vector<std::unique_ptr<DataModel::Objects::IConstAction>> m_extraActions;

  std::atomic<bool> m_presetNamePending{false};
  Core::CCharString m_presetName;
  Core::CEventProvider m_presetNameEvents;
  bool m_modified = false;
  Core::CEventProvider m_modifiedFlagEvents;

  // Menus and dialogs: each settings form's own state between openings, and the last controller
  // message for learning.
  Serialization::CMemDataObject m_presetSettingsDialogState;
  Serialization::CMemDataObject m_globalSettingsDialogState;
  std::unique_ptr<CConstMIDICCMessageTimerProxy> m_lastMessageProxy;
  // The openers started and not yet ended, each with what it opens; GUI thread.
  struct SOpener
  {
    HANDLE process;
    std::string target;
  };
  std::vector<SOpener> m_openers;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
