/*
 * Runs the plug-in's editor: an outer isolation widget inside the host's window, with the skin
 * window as its child. Connect attaches the plug-in's objects, OpenWindow creates the outer widget
 * and walks a chain of fallback skins, and BuildSkinWindow makes one attempt: define variables,
 * parse the file, expose the objects it names, apply the kept state, create the window. The skin
 * choice, the state copy, the pending state and the open flag are shared with other threads under
 * m_lock; window work belongs to the GUI thread. Menu and skin commands come from one table whose
 * row numbers also index m_actions.
 */
#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"

#include "Orchid/Audio/Plugin/AudioPluginDataPath.h"
#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"
#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"
#include "Orchid/Audio/Plugin/AudioPluginModel.h"
#include "Orchid/Audio/Plugin/GUI/PluginObjectsExposure.h"
#include "Orchid/Audio/Plugin/GUI/PluginSkinVariables.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/GUI/Dialogs/FileOpenDialog.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/SkinEngine/Model/ModelFiles.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "win32/Dialogs.h"
#include "win32/Environment.h"
#include "win32/Files.h"
#include "win32/Shell.h"
#include "win32/Windows.h"

#include <cassert>
#include <memory>
#include <new>
#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::IConstAction;
using DataModel::Objects::TActionWrapper;
using DataModel::Objects::TConstAsyncActionWrapper;
using Lock = System::CCriticalSection;

// A skin file the host asks the editor to show instead of its own choice (halyard-host
// snapshot --skin); never stored in a state or in the global settings.
constexpr char kSkinOverrideVariable[] = "ORCHID_EDITOR_SKIN";

char const kCouldNotLoadSkin[] = "Could not load skin. Please choose a valid skin file.";

// Holds the critical section for one block, so an early return or an exception releases it as
// well. The methods below keep these blocks short and copy values out before they load skins or
// show messages.
class CScopedLock
{
public:
  explicit CScopedLock(Lock& lock) : m_lock(lock) { m_lock.Lock(); }
  ~CScopedLock() { m_lock.Unlock(); }
  CScopedLock(CScopedLock const&) = delete;
  CScopedLock& operator=(CScopedLock const&) = delete;

private:
  Lock& m_lock;
};

// Takes ownership of the text and frees it with delete[], so it must come from new[]. Null gives
// an empty string.
Core::CCharString TakeText(char* text)
{
  std::unique_ptr<char[]> owned(text);
  return Core::CCharString(text ? text : "");
}

bool IsFile(char const* path)
{
  if (!path || !path[0])
    return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool IsFolder(char const* path)
{
  if (!path || !path[0])
    return false;
  const DWORD attributes = GetFileAttributesA(path);
  // INVALID_FILE_ATTRIBUTES has all bits set, the directory bit included, so without the first
  // test a missing path would count as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

Core::CCharString ReadSkinOverride()
{
  char value[1024];
  // The call returns 0 for a missing variable and the needed size, terminator included, when the
  // buffer is too small. A path of up to 1023 characters is therefore taken; a longer one counts
  // as no override instead of being cut short.
  const DWORD length = GetEnvironmentVariableA(kSkinOverrideVariable, value, sizeof value);
  return length > 0 && length < sizeof value ? Core::CCharString(value) : Core::CCharString();
}

// The data folder the paths were made for, else the one beside this module.
Core::CCharString DataFolderOf(IAudioPluginDataPath const* paths)
{
  // A dynamic_cast of null yields null, so DataFolderOf(nullptr), as the constructor calls it,
  // goes straight to the folder beside the module. Paths of another class, or with an empty data
  // folder, end there too.
  if (auto const* base = dynamic_cast<CAudioPluginFilePathsBase const*>(paths))
    if (base->GetDataFolder()[0])
      return base->GetDataFolder();
  return TakeText(GetPluginDataFolderPath());
}

// The last name of a path.
std::string LastNameOf(char const* path)
{
  // Trailing slashes go first: "/a/Dual/" gives "Dual" and not an empty name. A lone "/" is kept
  // by the size test and then gives an empty name, as null does. Only '/' counts as a separator.
  std::string text = path ? path : "";
  while (text.size() > 1 && text.back() == '/')
    text.pop_back();
  const std::size_t slash = text.rfind('/');
  return slash == std::string::npos ? text : text.substr(slash + 1);
}

// The plug-in's own folders among the places that the file dialogs offer: the user's presets and
// skins, named after the edition's user folder ("Dual Presets"), and the data folder by its name.
void OfferFoldersToFileDialogs(IAudioPluginDataPath const& paths, Core::CCharString const& dataFolder)
{
  const std::string user = LastNameOf(paths.GetUserPath());
  // Without a user folder name the places are called plain "Presets" and "Skins", with no leading
  // space.
  const std::string prefix = user.empty() ? std::string() : user + " ";
  PlatformAddFileDialogPlace((prefix + "Presets").c_str(), paths.GetUserPresetsPath());
  PlatformAddFileDialogPlace((prefix + "Skins").c_str(), paths.GetUserSkinsPath());
  PlatformAddFileDialogPlace(LastNameOf(dataFolder.CStr()).c_str(), dataFolder.CStr());
}

}  // namespace

// Each row holds the menu text, the name a skin uses, whether the call is posted, the handler and
// the availability test. A null skin name keeps the command out of skins; a null test means it
// needs no condition. Row i belongs to m_actions[i], so both must keep the same order and length.
CAudioPluginSkinGUI::SCommand const CAudioPluginSkinGUI::kCommands[] = {
    {"", "OpenMenu", true, &CAudioPluginSkinGUI::ShowSkinMenu, nullptr},
    {"Presets", "OpenPresetsMenu", true, &CAudioPluginSkinGUI::ShowPresetsMenu, nullptr},
    {"Load...", "LoadPreset", true, &CAudioPluginSkinGUI::LoadPresetFromFile, &CAudioPluginSkinGUI::HasPresetsManager},
    {"Save As...", "SavePreset", false, &CAudioPluginSkinGUI::SavePresetAs, &CAudioPluginSkinGUI::HasPresetsManager},
    {"Check for Updates", "OpenWebsite", false, &CAudioPluginSkinGUI::OpenHomeWebPage, nullptr},
    {"About", "DisplayAbout", true, &CAudioPluginSkinGUI::ShowAboutDialog, nullptr},
    {"Next Preset", "NextPreset", true, &CAudioPluginSkinGUI::NextPreset, &CAudioPluginSkinGUI::HasPresetsManager},
    {"Previous Preset", "PreviousPreset", true, &CAudioPluginSkinGUI::PreviousPreset,
     &CAudioPluginSkinGUI::HasPresetsManager},
    {"Save As Default", "SaveAsDefaultPreset", false, &CAudioPluginSkinGUI::SaveAsDefaultPreset,
     &CAudioPluginSkinGUI::HasPresetsManager},
    {"Reset Default", nullptr, false, &CAudioPluginSkinGUI::ResetDefaultPreset,
     &CAudioPluginSkinGUI::HasPresetsManager},
    {"User Manual", "OpenManual", false, &CAudioPluginSkinGUI::OpenUserManual, &CAudioPluginSkinGUI::HasUserManual},
    {"", "ResetPresetMIDISettings", false, &CAudioPluginSkinGUI::ResetPresetMIDISettings,
     &CAudioPluginSkinGUI::HasMIDISettings},
    {"Legal Information", nullptr, false, &CAudioPluginSkinGUI::OpenLegalFolder, &CAudioPluginSkinGUI::HasLegalFolder},
};
int const CAudioPluginSkinGUI::kCommandCount = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);

// Until Connect supplies paths, the settings know the data folder beside the module and no user
// skins folder. The state copy starts as a fresh one from the skin window, so the first build
// already has a state to apply.
CAudioPluginSkinGUI::CAudioPluginSkinGUI(EditorSkinWindowFactory makeSkinWindow)
    : m_settings(DataFolderOf(nullptr).CStr(), ""), m_skinWindow(makeSkinWindow()),
      m_resizeCommand(this, &CAudioPluginSkinGUI::OnSkinResized),
      m_resizeNotifyCommand(this, &CAudioPluginSkinGUI::NotifyResize),
      m_stateChangedCommand(this, &CAudioPluginSkinGUI::OnSkinStateChanged),
      m_editCommittedCommand(this, &CAudioPluginSkinGUI::OnSkinEditCommitted),
      m_programChangedCommand(this, &CAudioPluginSkinGUI::OnProgramChanged),
      m_clearGlobalMIDIInputCommand(this, &CAudioPluginSkinGUI::ClearUseGlobalMIDIInput),
      m_clearGlobalMIDIOutputCommand(this, &CAudioPluginSkinGUI::ClearUseGlobalMIDIOutput),
      m_applyPendingCommand(this, &CAudioPluginSkinGUI::ApplyPendingState),
      m_disableModelCommand(this, &CAudioPluginSkinGUI::DisableSkinModel),
      m_recordUndoCommand(this, &CAudioPluginSkinGUI::RecordUndoStep)
{
  m_stateCopy = m_skinWindow->NewStateCopy();
  System::IThreadInvoker* invoker = &m_isolationWidget.GetThreadInvoker();
  // One action per row, pushed in table order, since later code finds an action by its row number.
  // Posted rows run through the isolation widget's thread invoker; the others run directly in the
  // caller.
  for (SCommand const& command : kCommands) {
    if (command.posted) {
      auto action = std::make_unique<TConstAsyncActionWrapper<CAudioPluginSkinGUI>>(invoker, this, command.run);
      action->info.SetName(command.menuText);
      m_actions.push_back(std::move(action));
    } else {
      auto action = std::make_unique<TActionWrapper<CAudioPluginSkinGUI>>(this, command.run);
      action->info.SetName(command.menuText);
      m_actions.push_back(std::move(action));
    }
  }
  m_skinWindow->GetStateChangedEvents()->AddListener(&m_stateChangedCommand);
  m_skinWindow->GetEditCommittedEvents()->AddListener(&m_editCommittedCommand);
  // The skin's context gesture opens the menu named "OpenMenu" when the table has one.
  for (int i = 0; i < kCommandCount; ++i)
    if (kCommands[i].skinAction && std::string(kCommands[i].skinAction) == "OpenMenu")
      m_skinWindow->SetContextCommand(m_actions[static_cast<std::size_t>(i)].get());
}

// Listeners go first, so that destroying the windows does not call back into an editor being taken
// apart. The open flag is cleared before Connect(nullptr), which then only detaches from the model
// and the presets and does not close the windows a second time.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
  m_skinWindow->GetStateChangedEvents()->RemoveListener(&m_stateChangedCommand);
  m_skinWindow->GetEditCommittedEvents()->RemoveListener(&m_editCommittedCommand);
  m_skinWindow->GetWidget().GetSizeChangedEvents().RemoveListener(&m_resizeCommand);
  m_skinWindow->SetContextCommand(nullptr);
  {
    CScopedLock lock(m_lock);
    m_open.store(false, std::memory_order_relaxed);
  }
  m_skinWindow->GetWidget().DestroyNativeWindow();
  m_isolationWidget.DestroyNativeWindow();
  Connect(nullptr);
  ClearExtraActions();
  m_pendingState.reset();
  DropOpeners();
}

void CAudioPluginSkinGUI::AssertGUIThread() const
{
  // With NDEBUG defined, assert expands to nothing, so this finds a call from the wrong thread in
  // debug builds but does not stop one elsewhere.
  assert(m_guiThread.IsCurrent() && "the editor's window members run on its GUI thread");
}

// ---- connections ----

void CAudioPluginSkinGUI::Connect(IPluginGUIConnections const* connections)
{
  // Everything tied to the old objects is undone before CopyFrom replaces the pointers; afterwards
  // there would be no way left to reach the old model and presets and remove the listeners. An
  // open window is closed because its skin was built on the old objects. Null connections leave
  // the editor detached.
  CScopedLock lock(m_lock);
  if (IPresetsManager* presets = m_connections.GetPresetsManager())
    presets->GetProgramEvents()->RemoveListener(&m_programChangedCommand);
  if (IAudioPluginModel* model = m_connections.GetModel()) {
    model->GetBeginChangeEvents()->RemoveListener(m_skinWindow->GetModelBeginChangeListener());
    model->GetEndChangeEvents()->RemoveListener(m_skinWindow->GetModelEndChangeListener());
  }
  if (IsOpen()) {
    m_open.store(false, std::memory_order_relaxed);
    m_skinWindow->GetWidget().DestroyNativeWindow();
    m_isolationWidget.DestroyNativeWindow();
  }
  // Both actions hold a pointer to the old history manager, so they must not outlive the
  // connection to it.
  m_redoAction.reset();
  m_undoAction.reset();
  ClearExtraActions();
  m_lastMessageProxy.reset();

  m_connections.CopyFrom(connections);
  m_skinWindow->SetHistoryManager(m_connections.GetHistory());
  if (!connections)
    return;
  if (IAudioPluginModel* model = m_connections.GetModel()) {
    model->GetBeginChangeEvents()->AddListener(m_skinWindow->GetModelBeginChangeListener());
    model->GetEndChangeEvents()->AddListener(m_skinWindow->GetModelEndChangeListener());
  }
  if (Serialization::IHistoryManager* history = m_connections.GetHistory()) {
    System::IThreadInvoker* invoker = &m_isolationWidget.GetThreadInvoker();
    m_undoAction = std::make_unique<TConstAsyncActionWrapper<Serialization::IHistoryManager>>(
        invoker, history, &Serialization::IHistoryManager::Undo, &Serialization::IHistoryManager::CanUndo,
        &Serialization::IHistoryManager::GetUndoStateEvents);
    m_undoAction->info.SetName("Undo");
    m_redoAction = std::make_unique<TConstAsyncActionWrapper<Serialization::IHistoryManager>>(
        invoker, history, &Serialization::IHistoryManager::Redo, &Serialization::IHistoryManager::CanRedo,
        &Serialization::IHistoryManager::GetRedoStateEvents);
    m_redoAction->info.SetName("Redo");
  }
  if (IPresetsManager* presets = m_connections.GetPresetsManager()) {
    presets->GetProgramEvents()->AddListener(&m_programChangedCommand);
    // Only a flag is set here; OnIdle does the polling later on the GUI thread.
    m_presetNamePending.store(true, std::memory_order_relaxed);
  }
  IAudioPluginDataPath const* paths = m_connections.GetDataPath();
  m_settings = CSkinSettings(DataFolderOf(paths).CStr(), paths ? paths->GetUserSkinsPath() : "");
  if (paths)
    OfferFoldersToFileDialogs(*paths, DataFolderOf(paths));
  // Without default settings this call leaves its argument as it was, so the earlier skin file
  // stays chosen.
  GetGlobalSkinPath(m_choice.skinFile);
}

bool CAudioPluginSkinGUI::HasPresetsManager() const { return m_connections.GetPresetsManager() != nullptr; }

bool CAudioPluginSkinGUI::HasMIDISettings() const
{
  return m_connections.GetMIDIController() != nullptr && m_connections.GetDefaultSettings() != nullptr;
}

// The file is looked up on disk at each call, so a path that is set but leads nowhere makes the
// command unavailable. HasLegalFolder does the same for a folder.
bool CAudioPluginSkinGUI::HasUserManual() const
{
  IAudioPluginDataPath const* paths = m_connections.GetDataPath();
  return paths && IsFile(paths->GetManualPath());
}

bool CAudioPluginSkinGUI::HasLegalFolder() const
{
  IAudioPluginDataPath const* paths = m_connections.GetDataPath();
  return paths && IsFolder(paths->GetLegalPath());
}

// The index is the row in kCommands; one outside the table gives null. The editor keeps ownership
// of the action.
IConstAction* CAudioPluginSkinGUI::GetAction(int index) const
{
  return index >= 0 && index < static_cast<int>(m_actions.size()) ? m_actions[static_cast<std::size_t>(index)].get()
                                                                  : nullptr;
}

// Null when there is no history. The pointer, like the one for redo, holds only until the next
// Connect, which replaces both actions.
IConstAction* CAudioPluginSkinGUI::GetUndoAction() const { return m_undoAction.get(); }
IConstAction* CAudioPluginSkinGUI::GetRedoAction() const { return m_redoAction.get(); }

// ---- the window ----

bool CAudioPluginSkinGUI::OpenWindow(HWND parent)
{
  if (!parent || !IsWindow(parent))
    return false;
  AssertGUIThread();
  // The thread that opens the window becomes the one that AssertGUIThread compares with from now
  // on.
  m_guiThread.BindToCurrentThread();
  GUI::ICreatableWidget& skin = m_skinWindow->GetWidget();
  // When both windows exist they are moved under the new parent as they are. The skin is not
  // loaded again, so its state survives.
  if (m_isolationWidget.HasNativeWindow() && skin.HasNativeWindow()) {
    SetParent(m_isolationWidget.GetHandle(), parent);
    m_isolationWidget.SetSize(skin.GetSize());
    m_skinWindow->SetZoom(m_skinWindow->GetZoom());
    return true;
  }
  GUI::IWidget* host = GUI::CWidgetAdapter::FromWindow(parent);
  if (!host)
    return false;
  m_isolationWidget.SetPosition(Core::C2DPoint(0, 0));
  m_isolationWidget.SetVisible(false);
  if (!m_isolationWidget.HasNativeWindow() && !m_isolationWidget.Create(*host))
    return false;
  // An earlier open whose skin failed to load has left this listener registered. Removing it first
  // keeps it registered once when OpenWindow is called again.
  skin.GetSizeChangedEvents().RemoveListener(&m_resizeCommand);
  skin.GetSizeChangedEvents().AddListener(&m_resizeCommand);
  LoadSkinWithFallback();
  m_isolationWidget.SetSize(skin.GetSize());
  m_isolationWidget.InvalidateAll();
  // The history's first step (or its current one again), outside the editor lock: recording
  // serialises the plug-in's state, which asks the editor for its settings.
  if (Serialization::IHistoryManager* history = m_connections.GetHistory())
    history->UpdateCurrentState();
  return true;
}

// The order matters: the state copy is refreshed while the skin window still exists, then the flag
// is cleared, and only then are the windows destroyed, the child before its parent.
void CAudioPluginSkinGUI::CloseWindow()
{
  AssertGUIThread();
  GUI::ICreatableWidget& skin = m_skinWindow->GetWidget();
  skin.GetSizeChangedEvents().RemoveListener(&m_resizeCommand);
  if (skin.HasNativeWindow())
    RefreshStateCopy();
  std::unique_ptr<CTempState> pending;
  {
    // Clearing the flag and taking the pending state in one locked step leaves no gap in which a
    // state could be queued for a window that is about to go.
    CScopedLock lock(m_lock);
    m_open.store(false, std::memory_order_relaxed);
    pending = std::move(m_pendingState);
  }
  skin.DestroyNativeWindow();
  m_isolationWidget.DestroyNativeWindow();
  ClearExtraActions();
  // An opener that fails once the window is gone has nothing to show its message over.
  DropOpeners();
  // A state read just before closing is kept: its flag now, its skin state for the next load.
  if (pending) {
    if (pending->hasModified)
      SetModified(pending->modified);
    // This replaces the copy refreshed above: the pending state was read later than what the
    // window showed, so it is the one the next build has to apply.
    if (pending->state) {
      CScopedLock lock(m_lock);
      m_stateCopy = std::move(pending->state);
    }
  }
}

void CAudioPluginSkinGUI::SetVisible(bool visible)
{
  AssertGUIThread();
  if (m_isolationWidget.GetVisible() != visible)
    m_isolationWidget.SetVisible(visible);
}

// The position applies to the outer widget alone, while the size goes to both. A rectangle of 10,
// 20, 410, 320 puts the outer widget at 10, 20 and makes both 400 by 300. The skin is sized last,
// and OnSkinResized lets the outer widget follow the size it took.
void CAudioPluginSkinGUI::SetRect(RECT const* rect)
{
  AssertGUIThread();
  if (!rect)
    return;
  const Core::C2DSize size(rect->right - rect->left, rect->bottom - rect->top);
  m_isolationWidget.SetPosition(Core::C2DPoint(rect->left, rect->top));
  m_isolationWidget.SetSize(size);
  m_skinWindow->GetWidget().SetSize(size);
}

void CAudioPluginSkinGUI::InvalidateWindow()
{
  AssertGUIThread();
  m_isolationWidget.InvalidateAll();
}

SIZE* CAudioPluginSkinGUI::GetSize(SIZE* size)
{
  AssertGUIThread();
  if (!size)
    return size;
  // The size reported is the skin's own, which the outer widget follows.
  const Core::C2DSize skin = m_skinWindow->GetWidget().GetSize();
  size->cx = skin.width;
  size->cy = skin.height;
  return size;
}

HWND CAudioPluginSkinGUI::GetWindowHandle() const { return m_isolationWidget.GetHandle(); }

double CAudioPluginSkinGUI::GetZoom() const { return m_skinWindow->GetZoom(); }

void CAudioPluginSkinGUI::OnIdle()
{
  AssertGUIThread();
  // The exchange reads and clears the flag in one step and does so before polling. A program
  // change that arrives during the poll sets it again and is picked up at the next idle call.
  if (m_presetNamePending.exchange(false, std::memory_order_relaxed))
    PollPresetName();
  PollOpeners();
}

// MessageBoxA runs its own message loop until the user answers, so other window messages are
// handled meanwhile. The skin loading steps call this with m_lock released, so a thread that needs
// the lock does not wait for the user.
void CAudioPluginSkinGUI::ShowMessage(char const* text, char const* caption, unsigned type) const
{
  MessageBoxA(m_isolationWidget.GetHandle(), text, caption, type);
}

// ---- skin choice and loading ----

bool CAudioPluginSkinGUI::IsUsingGlobalSkin() const
{
  CScopedLock lock(m_lock);
  return m_choice.useDefault;
}

Core::CCharString CAudioPluginSkinGUI::GetSkinFile() const
{
  CScopedLock lock(m_lock);
  return m_choice.skinFile;
}

// Without default settings the path is left untouched, so callers that pass a new string get an
// empty one. GetFactorySkinPath behaves alike.
void CAudioPluginSkinGUI::GetGlobalSkinPath(Core::CCharString& path) const
{
  if (IAudioPluginDefaultSettings const* defaults = m_connections.GetDefaultSettings()) {
    char* file = nullptr;
    defaults->GetSkinFile(&file);
    path = TakeText(file);
  }
}

void CAudioPluginSkinGUI::GetFactorySkinPath(Core::CCharString& path) const
{
  if (IAudioPluginDefaultSettings const* defaults = m_connections.GetDefaultSettings()) {
    char* file = nullptr;
    defaults->GetDefaultSkinFile(&file);
    path = TakeText(file);
  }
}

void CAudioPluginSkinGUI::StoreGlobalSkin(char const* path)
{
  if (IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings()) {
    defaults->SetSkinFile(path);
    defaults->Save();
  }
}

// Has to run before the skin file is parsed. The hook comes last and so sees the variables already
// published.
void CAudioPluginSkinGUI::DefineSkinVariables()
{
  Containers::INamedAttributes& variables = m_skinWindow->GetVariables();
  PublishPluginSkinVariables(variables, m_connections);
  OnDefineVariables(variables);
}

void CAudioPluginSkinGUI::ClearExtraActions() { m_extraActions.clear(); }

void CAudioPluginSkinGUI::ExposePluginObjects(SkinEngine::ISkinModelExposure& exposure)
{
  SkinEngine::ISkinModel& model = m_skinWindow->GetSkinModel();
  // The actions of the table, and "Undo" and "Redo" with a history; each only when the skin
  // refers to its name.
  for (int i = 0; i < kCommandCount; ++i) {
    SCommand const& command = kCommands[i];
    // Availability is tested while the skin is being built. A command that becomes available later
    // is offered to the skin only after the next build.
    if (!command.skinAction || (command.available && !(this->*command.available)()))
      continue;
    if (exposure.IsNameExposed(command.skinAction))
      model.AddAction(command.skinAction, m_actions[static_cast<std::size_t>(i)].get(), 0);
  }
  if (m_undoAction && exposure.IsNameExposed("Undo"))
    model.AddAction("Undo", m_undoAction.get(), 0);
  if (m_redoAction && exposure.IsNameExposed("Redo"))
    model.AddAction("Redo", m_redoAction.get(), 0);

  if (m_connections.GetMIDIController()) {
    // Zero means that the skin does not refer to the name, in which case no wrapper is made.
    if (const int flags = exposure.IsExposedObject("current_preset.name")) {
      DataModel::Objects::CStringInfo info;
      info.SetName("Preset Name");
      info.SetDefaultValue("No Name");
      // Both wrappers keep a pointer to the editor and ask it for the present value when read,
      // while its event lists announce changes. The skin's model must therefore not use them after
      // the editor is gone.
      auto* name = DataModel::NewConstCaptureValueWrapper(
          this, info, [](CAudioPluginSkinGUI* editor) { return editor->GetPresetName(); }, &m_presetNameEvents);
      model.AddConstStringWrapper("current_preset.name", name, flags, 1);
    }
    if (const int flags = exposure.GetParamFlags("current_preset.modified")) {
      const DataModel::Objects::CParamInfo info(DataModel::Objects::Boolean, "Preset Modified", nullptr, nullptr, 0.0,
                                                1.0, 0.0);
      auto* modified = DataModel::NewConstCaptureValueWrapper(
          this, info, [](CAudioPluginSkinGUI* editor) { return editor->IsModified(); }, &m_modifiedFlagEvents);
      model.AddConstParamWrapper("current_preset.modified", modified, flags, 1);
    }
    ExposeControlSetupActions(exposure, model);
    OnExposeObjects(exposure, model);
  }

  ExposePluginObjectsToSkin(m_connections, model, &exposure, m_skinWindow->GetModelBeginChangeListener(),
                            m_skinWindow->GetModelEndChangeListener(), &m_clearGlobalMIDIInputCommand,
                            &m_clearGlobalMIDIOutputCommand);
  // The plug-in's own models, under their names.
  if (IAudioPluginModel* pluginModel = m_connections.GetModel()) {
    // A cast of null, or of a model of another kind, gives null, so such a model is passed over.
    for (ISkinModel* own : {pluginModel->GetModel(), pluginModel->GetSharedModel()})
      if (auto* source = dynamic_cast<SkinEngine::ISkinModel*>(own))
        SkinEngine::ExposeModelObjectsToSkin(model, *source, &exposure);
  }
}

// Running out of memory is turned into an ordinary failure, so the fallback chain can go on with
// another skin. BuildSkinWindow may already have set the open flag by then, hence the cleanup
// here. Other exceptions pass through.
bool CAudioPluginSkinGUI::LoadSkin()
{
  try {
    return BuildSkinWindow();
  } catch (std::bad_alloc const&) {
    m_skinWindow->GetWidget().DestroyNativeWindow();
    ClearExtraActions();
    CScopedLock lock(m_lock);
    m_open.store(false, std::memory_order_relaxed);
    return false;
  }
}

bool CAudioPluginSkinGUI::BuildSkinWindow()
{
  GUI::ICreatableWidget& skin = m_skinWindow->GetWidget();
  // The old window goes before the extra actions, which its skin may still refer to.
  skin.DestroyNativeWindow();
  ClearExtraActions();
  bool modifiedPending = false;
  bool modified = false;
  {
    // The values are copied out so that SetModified runs without the lock held.
    CScopedLock lock(m_lock);
    modifiedPending = m_modifiedPending;
    modified = m_choice.modified;
  }
  if (modifiedPending)
    SetModified(modified);
  DefineSkinVariables();
  // An override comes from its own member and leaves m_choice alone, so a later load without it
  // finds the preset's or global choice unchanged.
  const Core::CCharString file = m_loadingOverride ? m_skinOverride : GetSkinFile();
  SkinEngine::ISkinModelExposure* exposure = m_skinWindow->PreParseSkinFile(file.CStr());
  // The old window is gone at this point, but the state copy has not been touched yet, so the next
  // attempt can still apply it.
  if (!exposure)
    return false;
  OnSkinPreParsed(*exposure);
  ExposePluginObjects(*exposure);
  // From here on a state read elsewhere waits for this thread: the state copy given to the
  // window now would otherwise be overwritten by the live state after the build.
  std::unique_ptr<Serialization::ISerializable> state;
  {
    CScopedLock lock(m_lock);
    m_open.store(true, std::memory_order_relaxed);
    // The copy is taken out under the lock and applied outside it.
    state.swap(m_stateCopy);
  }
  if (state)
    m_skinWindow->ApplyState(*state);
  {
    CScopedLock lock(m_lock);
    // Put back only if no other copy has been stored in the meantime; a newer one wins. Keeping it
    // matters when the creation below fails, because the next skin in the chain then starts from
    // the same state.
    if (!m_stateCopy)
      m_stateCopy = std::move(state);
  }
  m_skinWindow->SetSkinFile(file.CStr());
  skin.SetVisible(true);
  const bool built = skin.Create(m_isolationWidget);
  {
    CScopedLock lock(m_lock);
    // The flag was raised early, so it is now set to whether a window really exists.
    m_open.store(built, std::memory_order_relaxed);
  }
  if (!built)
    return false;
  OnSkinLoaded();
  RefreshStateCopy();
  return true;
}

// Tries in turn the override, the chosen skin, a file picked by the user, the global skin and the
// factory skin, and stops at the first that loads. Returns false only when the factory skin fails
// as well. An override that loads returns early and so never reaches the storing step at the end.
bool CAudioPluginSkinGUI::LoadSkinWithFallback()
{
  // The host's own skin first, when it names one; its failure is reported like any other.
  m_skinOverride = ReadSkinOverride();
  if (m_skinOverride.GetLength() > 0) {
    // Its author tries it: every warning and every information message is shown.
    m_loadingOverride = true;
    m_skinWindow->SetFullReport(true);
    const bool loaded = LoadSkin();
    m_skinWindow->SetFullReport(false);
    m_loadingOverride = false;
    if (loaded)
      return true;
    ShowMessage(kCouldNotLoadSkin, "Error", MB_ICONERROR);
  }
  // A preset skin refused when the state was read falls back to the global skin at once.
  bool refused = false;
  {
    CScopedLock lock(m_lock);
    refused = m_refusedPresetSkin;
    m_refusedPresetSkin = false;
  }
  if (refused)
    ShowMessage("Loading global skin.", "Information", MB_ICONINFORMATION);

  Core::CCharString global;
  GetGlobalSkinPath(global);
  {
    CScopedLock lock(m_lock);
    // An empty choice counts as the global skin. With the flag set the path is read afresh from
    // the settings, so a global skin changed elsewhere is picked up here.
    if (m_choice.skinFile.GetLength() == 0 || m_choice.useDefault) {
      m_choice.skinFile = global;
      m_choice.useDefault = true;
    }
  }
  bool loaded = LoadSkin();
  if (!loaded) {
    ShowMessage(kCouldNotLoadSkin, "Error", MB_ICONERROR);
    loaded = ChooseSkinFile();
  }
  // Skipped when the global skin was the one in use, since that has just failed.
  if (!loaded && !IsUsingGlobalSkin()) {
    {
      CScopedLock lock(m_lock);
      m_choice.useDefault = true;
      m_choice.skinFile = global;
    }
    ShowMessage("Loading global skin.", "Information", MB_ICONINFORMATION);
    loaded = LoadSkin();
    if (!loaded)
      ShowMessage("Could not load global skin. Loading factory default skin instead.", "Error", MB_ICONERROR);
  }
  if (!loaded) {
    Core::CCharString factory;
    GetFactorySkinPath(factory);
    {
      CScopedLock lock(m_lock);
      m_choice.skinFile = factory;
      // If the global skin is a.xml and the factory skin b.xml, the flag becomes true and the last
      // step stores b.xml as the new global skin, so the next editor does not start with the one
      // that failed.
      m_choice.useDefault = !global.EqualsString(factory.CStr());
    }
    loaded = LoadSkin();
    if (!loaded) {
      ShowMessage("Could not load factory default skin. Please reinstall the software.", "Error", MB_ICONERROR);
      return false;
    }
  }
  // This also makes a file permanent that the user picked in the dialog while the global skin was
  // in use.
  if (IsUsingGlobalSkin())
    StoreGlobalSkin(GetSkinFile().CStr());
  return true;
}

// Asks again until a skin loads or the user cancels. The global flag must be set beforehand, as it
// decides the title and whether the folder rule applies. A cancel after a failed load leaves the
// failed file in m_choice, which SetPresetSkin uses to tell the two cases apart.
bool CAudioPluginSkinGUI::ChooseSkinFile()
{
  const Core::CCharString remembered = GetSkinFile();
  for (;;) {
    GUI::Dialogs::CFileOpenDialog dialog;
    dialog.SetTitle(IsUsingGlobalSkin() ? "Choose global skin" : "Choose skin for current preset");
    dialog.AddFilter("Skin Files (*.xml)", "xml");
    dialog.SetDefaultExtension("xml");
    // Each round starts from the file chosen before the dialog first opened, not from the one that
    // just failed.
    if (remembered.GetLength() > 0 && IsFile(remembered.CStr()))
      dialog.SetFileName(remembered.CStr());
    char* chosen = nullptr;
    if (!dialog.Show(&m_isolationWidget, chosen))
      return false;
    const Core::CCharString path = TakeText(chosen);
    // A preset keeps only a skin that a state may bring back; the user is told where skins lie.
    if (!IsUsingGlobalSkin() && !IsAllowedPresetSkin(path.CStr())) {
      ShowMessage(RefusedPresetSkinText(path.CStr()).c_str(), "Skin Not In A Skins Folder", MB_ICONWARNING);
      continue;
    }
    {
      CScopedLock lock(m_lock);
      m_choice.skinFile = path;
    }
    if (LoadSkin())
      return true;
    ShowMessage(kCouldNotLoadSkin, "Error", MB_ICONERROR);
  }
}

bool CAudioPluginSkinGUI::IsAllowedPresetSkin(char const* path) const
{
  // Connect replaces m_settings under the same lock.
  CScopedLock lock(m_lock);
  return m_settings.IsAllowedPresetSkin(path);
}

std::string CAudioPluginSkinGUI::RefusedPresetSkinText(char const* path) const
{
  CScopedLock lock(m_lock);
  return m_settings.RefusalText(path);
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
  Core::CCharString remembered;
  Core::CCharString global;
  GetGlobalSkinPath(global);
  {
    CScopedLock lock(m_lock);
    if (m_choice.useDefault)
      return;
    m_choice.useDefault = true;
    remembered = m_choice.skinFile;
    m_choice.skinFile = global;
  }
  // When both paths name the same file, only the flag changes: no reload, no modified mark and no
  // undo step.
  if (global.EqualsString(remembered.CStr()))
    return;
  LoadSkinWithFallback();
  SetModified(true);
  RecordUndoStep();
}

void CAudioPluginSkinGUI::SetPresetSkin()
{
  Core::CCharString rememberedFile;
  bool rememberedDefault = true;
  {
    CScopedLock lock(m_lock);
    rememberedFile = m_choice.skinFile;
    rememberedDefault = m_choice.useDefault;
    // Cleared before the dialog opens, so that ChooseSkinFile asks for a preset skin and refuses
    // files outside the allowed folders.
    m_choice.useDefault = false;
  }
  // Loading creates a new skin window, so its place is noted here and set again at the end.
  const Core::C2DPoint position = m_skinWindow->GetWidget().GetPositionInParent();
  if (!ChooseSkinFile()) {
    bool restored = false;
    // A file that failed to load has already cost the old window and replaced the path, so the
    // earlier file is put back and loaded again. A plain cancel has changed neither and needs only
    // its flag back.
    if (!GetSkinFile().EqualsString(rememberedFile.CStr())) {
      {
        CScopedLock lock(m_lock);
        m_choice.skinFile = rememberedFile;
      }
      restored = LoadSkinWithFallback();
    }
    if (!restored) {
      CScopedLock lock(m_lock);
      m_choice.useDefault = rememberedDefault;
      return;
    }
  }
  {
    CScopedLock lock(m_lock);
    m_choice.useDefault = false;
  }
  m_skinWindow->GetWidget().SetPosition(position);
  SetModified(true);
  RecordUndoStep();
}

// ---- events ----

void CAudioPluginSkinGUI::OnSkinResized()
{
  // Size events can also come while no native window exists; those must not resize the outer
  // widget.
  if (!m_skinWindow->GetWidget().HasNativeWindow())
    return;
  m_isolationWidget.SetSize(m_skinWindow->GetWidget().GetSize());
  // The outer widget follows at once, but the resize listeners are told through a posted command,
  // after the present size handling has finished.
  m_isolationWidget.GetThreadInvoker().PostCommand(&m_resizeNotifyCommand, false);
}

void CAudioPluginSkinGUI::NotifyResize() { m_resizeEvents.Notify(); }

void CAudioPluginSkinGUI::OnSkinStateChanged()
{
  // Only a change made while the skin window is captured counts as the user's edit. Other changes
  // still refresh the page listeners and the state copy, but do not mark the preset as modified.
  if (m_skinWindow->IsCaptured())
    SetModified(true);
  m_modifiedPageEvents.Notify();
  RefreshStateCopy();
}

void CAudioPluginSkinGUI::OnSkinEditCommitted() { SetModified(true); }

// Handed to the skin as a command by ExposePluginObjects, like its output counterpart. Without a
// connected flag it does nothing.
void CAudioPluginSkinGUI::ClearUseGlobalMIDIInput()
{
  if (Core::TIValue<bool>* flag = m_connections.GetMIDIInputDefault())
    flag->SetValue(false);
}

void CAudioPluginSkinGUI::ClearUseGlobalMIDIOutput()
{
  if (Core::TIValue<bool>* flag = m_connections.GetMIDIOutputDefault())
    flag->SetValue(false);
}

// ---- hooks ----

void CAudioPluginSkinGUI::OnDefineVariables(Containers::INamedAttributes&) {}
// The hooks do nothing by default. In one build the variables hook runs before the parse, this one
// right after it, OnExposeObjects while objects are added and only with a MIDI controller, and
// OnSkinLoaded once the window exists.
void CAudioPluginSkinGUI::OnSkinPreParsed(SkinEngine::ISkinModelExposure&) {}
void CAudioPluginSkinGUI::OnExposeObjects(SkinEngine::ISkinModelExposure&, SkinEngine::ISkinModel&) {}
// Runs before the state copy is refreshed, so whatever an override changes in the skin's state is
// part of that copy.
void CAudioPluginSkinGUI::OnSkinLoaded() {}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
