// The editor's menus, dialogs and commands: the presets menu and the preset commands, the main
// menu, the About box, the maker's web pages and the shell-open call, the two settings dialogs
// and the per-parameter control setup actions.
#include "Orchid/Audio/Plugin/GUI/AudioPluginSkinGUI.h"

#include "Orchid/Audio/Plugin/AudioPluginDataPath.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"
#include "Orchid/Audio/Plugin/GUI/MIDIAutomSetupCommand.h"
#include "Orchid/Audio/Plugin/GUI/MakerInfo.h"
#include "Orchid/Audio/Plugin/GUI/PluginSettingsDialog.h"
#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/DataModel/Objects/CaptureText.h"
#include "Orchid/GUI/Dialogs/FileOpenDialog.h"
#include "Orchid/GUI/ActionSource.h"
#include "Orchid/GUI/Dialogs/FileSaveDialog.h"
#include "Orchid/GUI/Menu.h"
#include "Orchid/GUI/ModalLoop.h"
#include "Orchid/GUI/PopupMenu.h"
#include "Orchid/GUI/WindowPlacement.h"
#include "Orchid/SkinEngine/Model/SkinShellOpen.h"
#include "Orchid/SkinEngine/Window/GUISkinAboutDialog.h"
#include "win32/Files.h"
#include "win32/Input.h"
#include "win32/Shell.h"
#include "win32/Sync.h"
#include "win32/Threads.h"
#include "win32/Windows.h"

#include <cstring>
#include <memory>
#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::CAction;
using DataModel::Objects::IConstAction;
using DataModel::Objects::TActionWrapper;
using PresetCommand = Core::TArgCommandWrapper<Core::TArgCommand<CAudioPluginSkinGUI, IPreset*>>;

// The load and save dialogs share this filter and extension, so a preset saved under the default
// extension is also listed when loading.
char const kPresetsFilter[] = "Presets Files (*.preset)";
char const kPresetsExtension[] = "preset";

Core::C2DPoint CursorPosition()
{
  // The point is zeroed first because GetCursorPos can fail; the caller then gets (0, 0) instead
  // of uninitialised values. The coordinates are screen coordinates.
  POINT cursor{};
  GetCursorPos(&cursor);
  return Core::C2DPoint(cursor.x, cursor.y);
}

// Where a menu that the action opens goes: below the skin's button that ran it, its left edges
// lined up; else (a right click, a key) at the pointer.
Core::C2DPoint MenuPointFor(IConstAction const* action)
{
  // The rectangle is used only when TakeActionSource returns true. A button with its left edge at
  // 40 and its bottom at 62 then puts the menu at (40, 62).
  Core::C2DRectangle button;
  if (GUI::TakeActionSource(action, button))
    return Core::C2DPoint(button.GetLeft(), button.GetBottom());
  return CursorPosition();
}

// Takes ownership of a new[] string and returns a copy; null becomes an empty string. The caller
// must not use or free the pointer afterwards. The pointer gets its owner before the copy is made,
// so the text is freed even if the copy throws.
std::string TextOf(char* text)
{
  std::unique_ptr<char[]> owned(text);
  return text ? std::string(text) : std::string();
}

// False for a null or empty path, for a path whose attributes cannot be read, and for a directory.
bool IsExistingFile(char const* path)
{
  if (!path || !path[0])
    return false;
  const DWORD attributes = GetFileAttributesA(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// "(None)", greyed.
void AddNoneItem(GUI::IMenu& menu)
{
  menu.AddItem("(None)");
  // Items are addressed by position from zero, so the one just added is at the count minus one: in
  // an empty menu the count becomes 1 and the position is 0. The greying must therefore directly
  // follow the adding.
  menu.SetItemEnabled(GetMenuItemCount(menu.GetHandle()) - 1, false);
}

// The top-level window of a widget, the owner of the editor's dialogs.
HWND TopLevelOf(GUI::IWidget& widget)
{
  // The isolation widget is a child inside the host's window, so GA_ROOT climbs to the host's own
  // top-level window. The result is null while the widget has no window.
  HWND window = widget.GetHandle();
  HWND root = window ? GetAncestor(window, GA_ROOT) : nullptr;
  return root ? root : window;
}

// Copies every field of the source settings into the target, entry by entry.
void CopyCCSettings(IConstMIDICCSettings const& source, IMIDICCSettings& target)
{
  // Lists of different lengths are copied up to the shorter one: with 12 source and 8 target
  // entries, 0 to 7 are copied. Target entries past the end of the source keep their values.
  const std::int32_t count = source.GetCount() < target.GetCount() ? source.GetCount() : target.GetCount();
  for (std::int32_t i = 0; i < count; ++i) {
    IMIDICCSetting const* from = source.GetAt(i);
    IMIDICCSetting* to = target.GetAt(i);
    // A gap in either list skips that index only; the entries after it still go to their own
    // positions.
    if (!from || !to)
      continue;
    to->SetMIDIEnabled(from->IsMIDIEnabled());
    to->SetType(from->GetType());
    to->SetChannel(from->GetChannel());
    to->SetNumber(from->GetNumber());
    to->SetAutomationEnabled(from->IsAutomationEnabled());
    to->SetCurve(from->GetCurve());
    to->SetMin(from->GetMin());
    to->SetMax(from->GetMax());
  }
}

// A tree of presets as the menu shows it: its flat list, the program number of its first preset,
// and the current program, whose entry is checked.
struct SPresetTree
{
  // The tree only refers to the list and the name, so both must outlive the building of the menu.
  // Folders store indices into this flat list, and firstProgram turns such an index into a program
  // number.
  IPresets& presets;
  std::int32_t firstProgram;
  std::int32_t currentProgram;
  std::string const& currentName;
};

// Declared ahead because the two functions call each other: a folder's items may include submenus,
// and each submenu is filled with a folder's items.
void AddPresetFolderItems(CAudioPluginSkinGUI& editor, Containers::IFolder<int>& folder, GUI::IMenu& menu,
                          SPresetTree const& tree);

// A submenu named after the folder; "(None)" when the folder holds nothing.
void AddPresetGroupMenu(CAudioPluginSkinGUI& editor, GUI::IMenu& menu, Containers::IFolder<int>& folder,
                        SPresetTree const& tree)
{
  // The submenu is allocated here and never deleted here; it is passed on with 1, as are the
  // preset actions made with new. Actions that have an owner elsewhere are added with 0. Keep that
  // pairing when adding items.
  auto* submenu = new GUI::CMenu(folder.GetName());
  Containers::IVector<int>* items = folder.GetItems();
  Containers::IVector<Containers::IFolder<int>>* subFolders = folder.GetSubFolders();
  // Either list may be null, which counts as empty. A folder that holds nothing but an empty
  // subfolder is not empty itself: it shows the subfolder, and "(None)" appears one level down.
  if ((!items || items->GetCount() == 0) && (!subFolders || subFolders->GetCount() == 0))
    AddNoneItem(*submenu);
  else
    AddPresetFolderItems(editor, folder, *submenu, tree);
  menu.AddSubMenu(submenu, 1);
}

// Subfolders first, then the folder's presets; indices outside the list are skipped. The current
// program is checked while its name is the one the program shows (a file loaded from elsewhere
// keeps the number but not the name).
void AddPresetFolderItems(CAudioPluginSkinGUI& editor, Containers::IFolder<int>& folder, GUI::IMenu& menu,
                          SPresetTree const& tree)
{
  // The same tree is passed down at every level, since indices in nested folders refer to the one
  // flat list and not to a list of their own.
  if (Containers::IVector<Containers::IFolder<int>>* subFolders = folder.GetSubFolders())
    for (std::int32_t i = 0; i < subFolders->GetCount(); ++i)
      if (Containers::IFolder<int>* subFolder = subFolders->GetAt(i))
        AddPresetGroupMenu(editor, menu, *subFolder, tree);
  Containers::IVector<int>* items = folder.GetItems();
  if (!items)
    return;
  for (std::int32_t i = 0; i < items->GetCount(); ++i) {
    int const* index = items->GetAt(i);
    // The folder's indices are checked against the flat list before use: with 10 presets, 0 to 9
    // are accepted, while -1 and 10 are passed over without an entry.
    if (!index || *index < 0 || *index >= tree.presets.GetCount())
      continue;
    IPreset* preset = tree.presets.GetAt(*index);
    if (!preset)
      continue;
    // The command keeps a bare pointer to the preset and runs when the item is picked, so the
    // presets list must not be rebuilt between the building of the menu and the end of its use.
    auto* action = new CAction(new PresetCommand(&editor, &CAudioPluginSkinGUI::SelectPreset, preset), true);
    action->info.SetName(preset->GetName());
    menu.AddActionItem(action, 1);
    // With 20 factory presets, firstProgram is 20 for the user tree, so user index 3 is checked
    // when the current program is 23 and the names agree. The item is again addressed as the last
    // one added, so this must stay right after AddActionItem.
    if (tree.firstProgram + *index == tree.currentProgram && tree.currentName == preset->GetName())
      menu.SetItemChecked(GetMenuItemCount(menu.GetHandle()) - 1, true);
  }
}

}  // namespace

// The match is exact and case-sensitive, and the row's index doubles as the action's index, so the
// actions must stay in the table's order. Rows with an empty menuText are never found here. The
// menus below look actions up by literal text, so a name changed in the table must be changed
// there as well.
IConstAction* CAudioPluginSkinGUI::FindAction(char const* menuText) const
{
  for (int i = 0; i < kCommandCount; ++i)
    if (kCommands[i].menuText[0] && std::strcmp(kCommands[i].menuText, menuText) == 0)
      return GetAction(i);
  return nullptr;
}

CConstMIDICCMessageTimerProxy* CAudioPluginSkinGUI::GetLastMessageProxy()
{
  // When the controller or the timer provider is absent nothing is stored, so a later call tries
  // again once both are there. A proxy that already exists is returned whatever these two lookups
  // give.
  IMIDIController* controller = m_connections.GetMIDIController();
  System::ITimerProvider* timers = m_skinWindow->GetSkinModel().GetTimerProvider();
  if (!m_lastMessageProxy && controller && timers)
    m_lastMessageProxy = std::make_unique<CConstMIDICCMessageTimerProxy>(controller->GetLastMessage(), *timers);
  return m_lastMessageProxy.get();
}

// ---- presets ----

void CAudioPluginSkinGUI::ShowPresetsMenu()
{
  AssertGUIThread();
  GUI::CPopupMenu menu;
  BuildPresetsMenu(menu);
  // The menu is placed by the source of the "Presets" action, the one a skin's button would have
  // run to get here.
  menu.Track(m_isolationWidget, MenuPointFor(FindAction("Presets")));
}

// Appends to whatever menu it is given, so it serves both the popup of its own and the "Presets"
// submenu of the main menu. Without a presets manager the menu is left as it was.
void CAudioPluginSkinGUI::BuildPresetsMenu(GUI::IMenu& menu)
{
  IPresetsManager* presets = m_connections.GetPresetsManager();
  if (!presets)
    return;
  IPresets& factory = presets->GetFactoryPresets();
  // The rescan comes before the user list and folder are fetched, because the entries made below
  // point at presets of that list. User files added since the last time thus show up too.
  presets->RescanUserPresets();
  IPresets& user = presets->GetUserPresets();
  const std::int32_t current = presets->GetProgramIndex();
  // The program's name is fetched once for both trees; TextOf takes over the returned string and
  // turns null into an empty name.
  const std::string name = TextOf(presets->GetProgramName());
  // Here "(None)" stands for both trees together. With user presets only, neither it nor the
  // factory submenu appears and the user entries open the menu.
  if (factory.GetCount() == 0 && user.GetCount() == 0)
    AddNoneItem(menu);
  if (factory.GetCount() > 0)
    AddPresetGroupMenu(*this, menu, presets->GetFactoryPresetsFolder(), SPresetTree{factory, 0, current, name});
  // Program numbers run through the factory presets first and then the user ones, hence the user
  // tree starts at the factory count: after 20 factory presets, user index 0 is program 20.
  AddPresetFolderItems(*this, presets->GetUserPresetsFolder(), menu,
                       SPresetTree{user, factory.GetCount(), current, name});
  menu.AddSeparator();
  // The file commands are offered only while a state is connected; without one the menu ends after
  // the presets.
  if (m_connections.GetState()) {
    menu.AddActionItem(FindAction("Load..."), 0);
    menu.AddActionItem(FindAction("Save As..."), 0);
    menu.AddSeparator();
    menu.AddActionItem(FindAction("Save As Default"), 0);
    menu.AddActionItem(FindAction("Reset Default"), 0);
  }
}

// Runs when a preset's menu item is picked. The modified flag is cleared before the undo step is
// posted, so the step is recorded with the flag already down.
void CAudioPluginSkinGUI::SelectPreset(IPreset* preset)
{
  if (!preset)
    return;
  // A preset that did not load leaves the current one as it was, its flag included.
  if (!preset->Load())
    return;
  SetModified(false);
  RecordUndoStepLater();
}

void CAudioPluginSkinGUI::LoadPresetFromFile()
{
  IPresetsManager* presets = m_connections.GetPresetsManager();
  if (!presets)
    return;
  GUI::Dialogs::CFileOpenDialog dialog;
  dialog.SetTitle("Load Preset");
  if (IAudioPluginDataPath const* paths = m_connections.GetDataPath())
    dialog.SetFileName((std::string(paths->GetUserPresetsPath()) + "/Preset File").c_str());
  dialog.AddFilter(kPresetsFilter, kPresetsExtension);
  dialog.SetDefaultExtension(kPresetsExtension);
  char* chosen = nullptr;
  // Cancelling leaves the preset, the modified flag and the undo history untouched.
  if (!dialog.Show(&m_isolationWidget, chosen))
    return;
  const std::string path = TextOf(chosen);
  // On failure the method returns before SetModified, so an unreadable file neither clears the
  // modified flag nor adds an undo step.
  if (!presets->LoadPresetFile(path.c_str())) {
    ShowMessage("Could not load preset file. Invalid preset file.", "Load Preset Error", MB_ICONERROR);
    return;
  }
  SetModified(false);
  RecordUndoStepLater();
}

void CAudioPluginSkinGUI::SavePresetAs()
{
  IPresetsManager* presets = m_connections.GetPresetsManager();
  if (!presets)
    return;
  GUI::Dialogs::CFileSaveDialog dialog;
  dialog.SetTitle("Save Preset As");
  // The proposed name is the current preset's, in the user presets folder, so accepting it
  // unchanged writes to a file of that name there.
  if (IAudioPluginDataPath const* paths = m_connections.GetDataPath())
    dialog.SetFileName((std::string(paths->GetUserPresetsPath()) + "/" + GetPresetName()).c_str());
  dialog.AddFilter(kPresetsFilter, kPresetsExtension);
  dialog.SetDefaultExtension(kPresetsExtension);
  char* chosen = nullptr;
  if (!dialog.Show(&m_isolationWidget, chosen))
    return;
  const std::string path = TextOf(chosen);
  // The preset counts as saved only once the file was written.
  if (!presets->SavePresetFile(path.c_str())) {
    ShowMessage("Could not save preset file.", "Save Preset Error", MB_ICONERROR);
    return;
  }
  SetModified(false);
  RecordUndoStepLater();
}

// ---- the main menu ----

void CAudioPluginSkinGUI::ShowSkinMenu()
{
  AssertGUIThread();
  // These wrappers live on the stack and are added to the menu with 0. They are declared before
  // the menu, so the menu is destroyed first and never outlives an action it lists.
  TActionWrapper<CAudioPluginSkinGUI> moreSkins(this, &CAudioPluginSkinGUI::OpenSkinsWebPage);
  moreSkins.info.SetName("Get More Skins");
  TActionWrapper<CAudioPluginSkinGUI> presetSkin(this, &CAudioPluginSkinGUI::SetPresetSkin);
  presetSkin.info.SetName("Set Preset Skin...");
  // CanUseGlobalSkin decides whether this action is available: it is not while the preset already
  // follows the global skin, which is also when the item carries its check mark.
  TActionWrapper<CAudioPluginSkinGUI> globalSkin(this, &CAudioPluginSkinGUI::UseGlobalSkin,
                                                 &CAudioPluginSkinGUI::CanUseGlobalSkin);
  globalSkin.info.SetName("Use Global Skin");
  TActionWrapper<CAudioPluginSkinGUI> presetSettings(this, &CAudioPluginSkinGUI::ShowPresetSettings);
  presetSettings.info.SetName("Preset Settings...");
  TActionWrapper<CAudioPluginSkinGUI> globalSettings(this, &CAudioPluginSkinGUI::ShowGlobalSettings);
  globalSettings.info.SetName("Global Settings...");

  GUI::CPopupMenu menu;
  // The check mark is set by position, and submenus and separators count. Without presets the
  // order is "Set Preset Skin..." at 0 and "Use Global Skin" at 1; with them, "Presets" is 0, the
  // separator 1, and the two skin items 2 and 3. An item inserted above these must shift both
  // numbers.
  int globalSkinPosition = 1;
  if (m_connections.GetPresetsManager()) {
    auto* presets = new GUI::CMenu("Presets");
    BuildPresetsMenu(*presets);
    menu.AddSubMenu(presets, 1);
    menu.AddSeparator();
    globalSkinPosition = 3;
  }
  menu.AddActionItem(&presetSkin, 0);
  menu.AddActionItem(&globalSkin, 0);
  menu.AddSeparator();
  // The undo and redo actions exist only while a history is connected, so each is tested before it
  // is added.
  if (m_undoAction)
    menu.AddActionItem(m_undoAction.get(), 0);
  if (m_redoAction)
    menu.AddActionItem(m_redoAction.get(), 0);
  menu.AddSeparator();
  menu.AddActionItem(&presetSettings, 0);
  menu.AddActionItem(&globalSettings, 0);
  menu.AddSeparator();
  if (HasUserManual())
    menu.AddActionItem(FindAction("User Manual"), 0);
  menu.AddActionItem(FindAction("Check for Updates"), 0);
  menu.AddActionItem(&moreSkins, 0);
  menu.AddSeparator();
  if (HasLegalFolder())
    menu.AddActionItem(FindAction("Legal Information"), 0);
  menu.AddActionItem(FindAction("About"), 0);
  // Done after the items are in, since the position refers to an item that must already exist.
  menu.SetItemChecked(globalSkinPosition, IsUsingGlobalSkin());
  // The opener is looked up by its skin name, because FindAction knows only menu texts. The loop
  // ends at the first matching row that has an action; if none is found, the null goes to
  // MenuPointFor.
  IConstAction const* opener = nullptr;
  for (int i = 0; i < kCommandCount && !opener; ++i)
    if (kCommands[i].skinAction && std::strcmp(kCommands[i].skinAction, "OpenMenu") == 0)
      opener = GetAction(i);
  menu.Track(m_isolationWidget, MenuPointFor(opener));
}

// ---- About box and links ----

void CAudioPluginSkinGUI::ShowAboutDialog()
{
  // Tries the skinned About window first and falls back to a message box with much the same facts
  // when there is no About skin file or its window cannot be created.
  AssertGUIThread();
  DSP::IConstFilterProductInfo const* product = m_connections.GetProductInfo();
  const IEditorSkinWindow::SSkinDescription skin = m_skinWindow->GetSkinDescription();
  IAudioPluginDataPath const* paths = m_connections.GetDataPath();
  if (paths && IsExistingFile(paths->GetAboutSkinPath())) {
    SkinEngine::CGUISkinAboutDialog about(paths->GetAboutSkinPath());
    if (product)
      about.SetProductInfo(*product);
    SkinEngine::CGUISkinWindow& window = about.GetSkinWindow();
    // The variables are set before Create, so the window is built with them already defined. Empty
    // names are replaced here, whereas the message box below leaves such lines out.
    window.SetSkinVariable("SKIN_NAME", skin.name.GetLength() > 0 ? skin.name.CStr() : "No Name");
    window.SetSkinVariable("SKIN_AUTHOR", skin.author.GetLength() > 0 ? skin.author.CStr() : "Unknown");
    window.SetSkinVariable("SKIN_ENGINE_VERSION", skin.engineVersion.CStr());
    // The window stays hidden until it has been created and centred, so it does not appear in one
    // place and jump to another. The settings dialogs do the same.
    about.SetVisible(false);
    if (about.Create(TopLevelOf(m_isolationWidget))) {
      GUI::CenterOnOwner(about);
      about.SetVisible(true);
      GUI::RunModalLoop(about);
      return;
    }
  }
  char const* name = product && product->GetName() && product->GetName()[0] ? product->GetName() : nullptr;
  const std::string caption = std::string("About ") + (name ? name : "This Plug-in");
  std::string text;
  if (name)
    text = std::string(name) + " (v" + (product->GetVersion() ? product->GetVersion() : "") + ")";
  else
    text = "This Plug-in";
  text += std::string("\nby ") + kMakerCompanyName + " (" + kMakerWebSite + ")\n";
  if (skin.name.GetLength() > 0)
    text += std::string("\nSkin: ") + skin.name.CStr();
  if (skin.author.GetLength() > 0)
    text += std::string("\nSkin design: ") + skin.author.CStr();
  if (skin.comment.GetLength() > 0)
    text += std::string("\nSkin comment: ") + skin.comment.CStr();
  text += std::string("\nSkinning engine version: ") + skin.engineVersion.CStr();
  if (product)
    text += std::string("\n\n") + (product->GetCopyright() ? product->GetCopyright() : "");
  ShowMessage(text.c_str(), caption.c_str(), MB_ICONINFORMATION);
}

void CAudioPluginSkinGUI::OpenHomeWebPage()
{
  // The address goes through the same target check the skin engine provides for skins. An address
  // it does not allow opens nothing, and no message is shown.
  const std::string address = std::string(kMakerWebSite) + "/?plugin";
  if (SkinEngine::CheckSkinOpenTarget(address.c_str(), "", {}).allowed)
    OpenWithShell(address.c_str());
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
  const std::string address = std::string(kMakerWebSite) + "/Skins/?plugin";
  if (SkinEngine::CheckSkinOpenTarget(address.c_str(), "", {}).allowed)
    OpenWithShell(address.c_str());
}

// ---- settings dialogs ----

void CAudioPluginSkinGUI::ShowGlobalSettings()
{
  AssertGUIThread();
  IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
  IMIDIController* controller = m_connections.GetMIDIController();
  CConstMIDICCMessageTimerProxy* lastMessage = GetLastMessageProxy();
  // The dialog needs all three, the last message being what it learns controllers from; if one is
  // absent the command ends without a message.
  if (!defaults || !controller || !lastMessage)
    return;
  const TCaptureInfos<IParamCaptures> inputInfos(m_connections.GetInputParams());
  const TCaptureInfos<IConstParamCaptures> outputInfos(m_connections.GetOutputParams());
  // The dialog edits these copies and not the defaults, so cancelling needs no undoing. They are
  // sized by the plug-in's parameters, one entry for each.
  CInputMIDICCSettings inputs(inputInfos.GetCount());
  COutputMIDICCSettings outputs(outputInfos.GetCount());
  defaults->GetInputCCSettings(inputs);
  defaults->GetOutputCCSettings(outputs);
  Core::TValue<double> refreshRate(defaults->GetOutputRefreshRate());
  Core::CCharString globalSkin;
  GetGlobalSkinPath(globalSkin);
  DataModel::CCaptureText skinPath(globalSkin.CStr());

  // One dialog class serves both settings commands, and the null arguments tell them apart: the
  // global form passes the refresh rate but none of the three "use global" flags, the preset form
  // the reverse.
  CPluginSettingsDialog dialog(*lastMessage, skinPath, inputInfos, inputs, outputInfos, outputs, &refreshRate, nullptr,
                               nullptr, nullptr);
  dialog.SetVisible(false);
  if (!dialog.Create(TopLevelOf(m_isolationWidget)))
    return;
  DSP::IConstFilterProductInfo const* product = m_connections.GetProductInfo();
  const std::string title = product && product->GetName() && product->GetName()[0]
                                ? std::string(product->GetName()) + " Global Settings"
                                : std::string("Global Settings");
  dialog.SetTitle(title.c_str());
  GUI::CenterOnOwner(dialog);
  // Restores how the form was left last time, before it is shown.
  dialog.DeSerializeFrom(m_globalSettingsDialogState);
  dialog.SetVisible(true);
  GUI::RunModalLoop(dialog);

  // The accepted values are all handed to the defaults before the single Save, so one write covers
  // the controller settings, the skin and the refresh rate.
  if (dialog.IsAccepted()) {
    defaults->SetInputCCSettings(inputs);
    defaults->SetOutputCCSettings(outputs);
    char const* newSkin = skinPath.GetValue() ? skinPath.GetValue() : "";
    defaults->SetSkinFile(newSkin);
    defaults->SetOutputRefreshRate(refreshRate.GetValue());
    defaults->Save();
    // A preset that follows the global skin shows the new one at once.
    bool reload = false;
    {
      // The lock covers only the comparison and the new path. The reload waits until the lock is
      // released, because loading calls into the skin and the editor lock must not be held then.
      System::CAutoLock lock(&m_lock);
      if (m_choice.useDefault && !m_choice.skinFile.EqualsString(newSkin) &&
          m_skinWindow->GetWidget().HasNativeWindow()) {
        m_choice.skinFile = newSkin;
        reload = true;
      }
    }
    // A reload here changes what the preset shows, so it counts as a modification, and the undo
    // step is recorded after it. A preset with a skin of its own gets neither.
    if (reload) {
      LoadSkinWithFallback();
      SetModified(true);
      RecordUndoStep();
    }
  }
  // The form's state is kept after cancelling as well as after accepting. It is cleared first so
  // that entries from the previous opening do not mix with the new ones.
  m_globalSettingsDialogState.Clear();
  dialog.SerializeTo(m_globalSettingsDialogState);
}

void CAudioPluginSkinGUI::ShowPresetSettings()
{
  AssertGUIThread();
  IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
  IMIDIController* controller = m_connections.GetMIDIController();
  CConstMIDICCMessageTimerProxy* lastMessage = GetLastMessageProxy();
  if (!defaults || !controller || !lastMessage)
    return;
  const TCaptureInfos<IParamCaptures> inputInfos(m_connections.GetInputParams());
  const TCaptureInfos<IConstParamCaptures> outputInfos(m_connections.GetOutputParams());
  // Sized by the controller's own settings, so the copies below, and the copies back on
  // acceptance, cover every entry.
  CInputMIDICCSettings inputs(controller->GetInputSettings().GetCount());
  COutputMIDICCSettings outputs(controller->GetOutputSettings().GetCount());
  CopyCCSettings(controller->GetInputSettings(), inputs);
  CopyCCSettings(controller->GetOutputSettings(), outputs);
  Core::TIValue<bool>* coreUseGlobalInput = m_connections.GetMIDIInputDefault();
  Core::TIValue<bool>* coreUseGlobalOutput = m_connections.GetMIDIOutputDefault();
  // Working copies of the flags; one that is not connected starts as false, and its value is then
  // not written back anywhere.
  Core::TValue<bool> useGlobalInput(coreUseGlobalInput && coreUseGlobalInput->GetValue());
  Core::TValue<bool> useGlobalOutput(coreUseGlobalOutput && coreUseGlobalOutput->GetValue());
  Core::TValue<bool> useGlobalSkin(IsUsingGlobalSkin());
  DataModel::CCaptureText skinPath(GetSkinFile().CStr());

  CPluginSettingsDialog dialog(*lastMessage, skinPath, inputInfos, inputs, outputInfos, outputs, nullptr,
                               &useGlobalSkin, &useGlobalInput, &useGlobalOutput);
  dialog.SetVisible(false);
  if (!dialog.Create(TopLevelOf(m_isolationWidget)))
    return;
  DSP::IConstFilterProductInfo const* product = m_connections.GetProductInfo();
  const std::string title = product && product->GetName() && product->GetName()[0]
                                ? std::string(product->GetName()) + " Current Preset Settings"
                                : std::string("Current Preset Settings");
  dialog.SetTitle(title.c_str());
  GUI::CenterOnOwner(dialog);
  dialog.DeSerializeFrom(m_presetSettingsDialogState);
  dialog.SetVisible(true);
  GUI::RunModalLoop(dialog);

  if (dialog.IsAccepted()) {
    // With the global flag ticked, the controller takes the defaults and the dialog's edits to
    // that list are dropped. Input and output are decided separately, so one can follow the
    // defaults while the other keeps its own settings.
    if (useGlobalInput.GetValue())
      defaults->GetInputCCSettings(controller->GetInputSettings());
    else
      CopyCCSettings(inputs, controller->GetInputSettings());
    if (useGlobalOutput.GetValue())
      defaults->GetOutputCCSettings(controller->GetOutputSettings());
    else
      CopyCCSettings(outputs, controller->GetOutputSettings());
    // The flags are written after the settings, so the choice made in the dialog is the last value
    // set here even if changing the settings touches them.
    if (coreUseGlobalInput)
      coreUseGlobalInput->SetValue(useGlobalInput.GetValue());
    if (coreUseGlobalOutput)
      coreUseGlobalOutput->SetValue(useGlobalOutput.GetValue());

    Core::CCharString wanted(skinPath.GetValue() ? skinPath.GetValue() : "");
    // A preset's own skin outside the skins folders is refused as Set Preset Skin... refuses it;
    // the preset keeps the skin it had.
    if (!useGlobalSkin.GetValue() && !IsAllowedPresetSkin(wanted.CStr())) {
      ShowMessage(RefusedPresetSkinText(wanted.CStr()).c_str(), "Skin Not In A Skins Folder", MB_ICONWARNING);
      // Both the flag and the path go back to what the preset has now, so the code below finds no
      // skin change. The controller settings accepted above stay applied.
      useGlobalSkin.SetValue(IsUsingGlobalSkin());
      wanted = GetSkinFile();
    }
    // A preset that follows the global skin takes the global path, whatever path the dialog's
    // field held.
    if (useGlobalSkin.GetValue())
      GetGlobalSkinPath(wanted);
    bool reload = false;
    {
      System::CAutoLock lock(&m_lock);
      // The flag is stored even when the path stays the same. If the preset's own skin is also the
      // global one, ticking the box changes only the flag and nothing is reloaded; the path is
      // replaced, and a reload asked for, only while the skin window exists.
      m_choice.useDefault = useGlobalSkin.GetValue();
      if (!m_choice.skinFile.EqualsString(wanted.CStr()) && m_skinWindow->GetWidget().HasNativeWindow()) {
        m_choice.skinFile = wanted;
        reload = true;
      }
    }
    if (reload)
      LoadSkinWithFallback();
    // Accepting marks the preset modified even if no value differs. The undo step comes after the
    // reload and the flag, so it records the finished result.
    SetModified(true);
    RecordUndoStep();
    m_modifiedPageEvents.Notify();
  }
  m_presetSettingsDialogState.Clear();
  dialog.SerializeTo(m_presetSettingsDialogState);
}

// ---- control setup actions ----

void CAudioPluginSkinGUI::ExposeControlSetupActions(SkinEngine::ISkinModelExposure& exposure,
                                                    SkinEngine::ISkinModel& model)
{
  IMIDIController* controller = m_connections.GetMIDIController();
  CConstMIDICCMessageTimerProxy* lastMessage = GetLastMessageProxy();
  // Without a controller or a message source no setup action is offered, and the skin loads
  // without them.
  if (!controller || !lastMessage)
    return;
  const TCaptureInfos<IParamCaptures> inputInfos(m_connections.GetInputParams());
  const TCaptureInfos<IConstParamCaptures> outputInfos(m_connections.GetOutputParams());
  // One row for each direction lets a single loop serve both. The rows hold references to the
  // controller's settings and to the lists above, so the table is for use within this call only.
  struct SDirection
  {
    char const* prefix;
    IMIDICCSettings& settings;
    IConstParamInfoList const& infos;
    Core::TIValue<bool>* useGlobal;
    bool output;
  } const directions[] = {
      {"Show_dsp.input", controller->GetInputSettings(), inputInfos, m_connections.GetMIDIInputDefault(), false},
      {"Show_dsp.output", controller->GetOutputSettings(), outputInfos, m_connections.GetMIDIOutputDefault(), true},
  };
  for (SDirection const& direction : directions) {
    for (std::int32_t i = 0; i < direction.settings.GetCount(); ++i) {
      // The number is the zero-based index in the settings list: the third input gives
      // "Show_dsp.input2_ControlSetup". Skins refer to these names, so their form must not change.
      const std::string name = direction.prefix + std::to_string(i) + "_ControlSetup";
      IMIDICCSetting* setting = direction.settings.GetAt(i);
      DataModel::Objects::IConstParamInfo const* info = direction.infos.GetAt(i);
      // Asking the exposure first keeps the cost down to the controls the skin really names; with
      // hundreds of parameters most would otherwise get an action nobody uses.
      if (!setting || !info || !exposure.IsNameExposed(name.c_str()))
        continue;
      auto* command =
          new CMIDIAutomSetupCommand(m_isolationWidget, *setting, *lastMessage, *info, m_skinWindow->GetSkinLock(),
                                     m_skinWindow->GetModelBeginChangeListener(),
                                     m_skinWindow->GetModelEndChangeListener(), direction.useGlobal, direction.output);
      auto action = std::make_unique<CAction>(command, true);
      // The model is given the bare pointer with 0, and m_extraActions keeps the action alive.
      // Moving the unique_ptr into the vector does not move the action itself, so the registered
      // pointer stays valid until the vector's entry goes.
      model.AddAction(name.c_str(), action.get(), 0);
      m_extraActions.push_back(std::move(action));
    }
  }
}

// ---- commands ----

void CAudioPluginSkinGUI::NextPreset()
{
  // Without a presets manager nothing is stepped, so the modified flag and the history are left
  // alone too.
  if (IPresetsManager* presets = m_connections.GetPresetsManager()) {
    presets->NextProgram();
    SetModified(false);
    RecordUndoStepLater();
  }
}

void CAudioPluginSkinGUI::PreviousPreset()
{
  if (IPresetsManager* presets = m_connections.GetPresetsManager()) {
    presets->PreviousProgram();
    SetModified(false);
    RecordUndoStepLater();
  }
}

void CAudioPluginSkinGUI::SaveAsDefaultPreset()
{
  IPresetsManager* presets = m_connections.GetPresetsManager();
  if (!presets)
    return;
  // The preset counts as saved only when the file was written.
  if (!presets->SaveAsDefaultPreset()) {
    ShowMessage("Could not save the default preset.", "Save Preset Error", MB_ICONERROR);
    return;
  }
  SetModified(false);
  RecordUndoStepLater();
}

void CAudioPluginSkinGUI::ResetDefaultPreset()
{
  // Only the manager is told; the modified flag and the undo history are not touched, unlike in
  // the other preset commands.
  if (IPresetsManager* presets = m_connections.GetPresetsManager())
    presets->ResetDefaultPreset();
}

void CAudioPluginSkinGUI::ResetPresetMIDISettings()
{
  IMIDIController* controller = m_connections.GetMIDIController();
  IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
  if (!controller || !defaults)
    return;
  // The defaults are written straight into the controller's settings, and then both flags are set
  // so that the preset counts as following the global ones. The undo step comes last and holds all
  // of it.
  defaults->GetInputCCSettings(controller->GetInputSettings());
  defaults->GetOutputCCSettings(controller->GetOutputSettings());
  if (Core::TIValue<bool>* flag = m_connections.GetMIDIInputDefault())
    flag->SetValue(true);
  if (Core::TIValue<bool>* flag = m_connections.GetMIDIOutputDefault())
    flag->SetValue(true);
  RecordUndoStep();
}

void CAudioPluginSkinGUI::OpenUserManual()
{
  // The check must come first, because the data path is dereferenced without a test of its own.
  if (HasUserManual())
    OpenWithShell(m_connections.GetDataPath()->GetManualPath());
}

void CAudioPluginSkinGUI::OpenLegalFolder()
{
  if (HasLegalFolder())
    OpenWithShell(m_connections.GetDataPath()->GetLegalPath());
}

void CAudioPluginSkinGUI::OpenWithShell(char const* target)
{
  SHELLEXECUTEINFOA open{};
  open.cbSize = sizeof open;
  // Asks the shell for the handle of the process it starts, which this editor must then close:
  // PollOpeners does so when the process has ended, DropOpeners when it is given up. The shell may
  // succeed without a handle, for instance when a running program takes the document, and then
  // there is nothing to follow.
  open.fMask = SEE_MASK_NOCLOSEPROCESS;
  open.hwnd = m_isolationWidget.GetHandle();
  open.lpVerb = "open";
  open.lpFile = target;
  open.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExA(&open)) {
    const std::string text =
        std::string("Could not open ") + target + "\n\nNo program to open it could be started on this computer.";
    ShowMessage(text.c_str(), "Error", MB_ICONWARNING);
    return;
  }
  // How it ends is learnt on the idle timer: the GUI thread never waits for it.
  if (open.hProcess)
    m_openers.push_back(SOpener{open.hProcess, target});
}

void CAudioPluginSkinGUI::PollOpeners()
{
  // Failures are collected as copies, since the entries they come from are erased in the loop
  // below.
  std::vector<std::pair<std::string, DWORD>> failed;
  for (auto opener = m_openers.begin(); opener != m_openers.end();) {
    DWORD status = STILL_ACTIVE;
    // A timeout of zero only tests whether the process has ended. The wait decides this rather
    // than the exit code, because a program may end with the very value of STILL_ACTIVE. If the
    // code cannot be read, the entry stays for the next poll.
    if (WaitForSingleObject(opener->process, 0) != WAIT_OBJECT_0 || !GetExitCodeProcess(opener->process, &status)) {
      ++opener;
      continue;
    }
    CloseHandle(opener->process);
    if (status != 0)
      failed.emplace_back(opener->target, status);
    // Erasing returns the next entry, so this path must not advance the iterator as well. Of three
    // openers with the second ended, the loop goes on with the third, now at index 1.
    opener = m_openers.erase(opener);
  }
  // After the bookkeeping: the message box's own loop may run this again.
  for (auto const& [target, status] : failed) {
    const std::string text = "Could not open " + target +
                             "\n\nThe program that opens links and documents on this computer could not open it "
                             "(it ended with status " +
                             std::to_string(status) + ").";
    ShowMessage(text.c_str(), "Error", MB_ICONWARNING);
  }
}

void CAudioPluginSkinGUI::DropOpeners()
{
  // Closing the handles does not end the programs; it only gives up following them. The list is
  // then emptied so that no later poll uses a closed handle.
  for (SOpener const& opener : m_openers)
    CloseHandle(opener.process);
  m_openers.clear();
}

void CAudioPluginSkinGUI::RecordUndoStep()
{
  // Records at once, on the calling thread; without a connected history it does nothing. Callers
  // make their changes first, since the step holds the state as it is at this moment.
  if (Serialization::IHistoryManager* history = m_connections.GetHistory())
    history->RecordState();
}

void CAudioPluginSkinGUI::RecordUndoStepLater()
{
  // IsOpen is a relaxed read that orders nothing by itself, so the check and the post are made
  // under one hold of the lock. Only the posting happens here; the recording runs later on the GUI
  // thread, outside this lock.
  System::CAutoLock lock(&m_lock);
  if (IsOpen())
    m_isolationWidget.GetThreadInvoker().PostCommand(&m_recordUndoCommand, false);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
