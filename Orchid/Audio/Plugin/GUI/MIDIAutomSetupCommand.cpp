/*
 * Shows a popup menu for one MIDI CC setting and carries out the chosen item. Execute tracks the
 * menu and passes the result to Choose, which starts or drops the learner, switches the setting's
 * flags or opens the setup dialog. Learner and dialog work on the same setting. The learner exists
 * just while learning is on, whereas the dialog object is kept after its window closes.
 */
#include "Orchid/Audio/Plugin/GUI/MIDIAutomSetupCommand.h"

#include "Orchid/GUI/PopupMenu.h"
#include "Orchid/GUI/WindowPlacement.h"
#include "win32/Input.h"
#include "win32/Windows.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

// Holds the lock (when there is one) for a scope.
class CHeldLock
{
public:
  explicit CHeldLock(System::ILock* lock) : m_lock(lock)
  {
    if (m_lock)
      m_lock->Lock();
  }
  ~CHeldLock()
  {
    if (m_lock)
      m_lock->Unlock();
  }
  CHeldLock(CHeldLock const&) = delete;
  CHeldLock& operator=(CHeldLock const&) = delete;

private:
  System::ILock* m_lock;
};

Core::C2DPoint CursorPosition()
{
  // Zeroed first, so that a failed GetCursorPos gives 0, 0 and not indeterminate values.
  POINT cursor{};
  GetCursorPos(&cursor);
  return Core::C2DPoint(cursor.x, cursor.y);
}

}  // namespace

CMIDIAutomSetupCommand::CMIDIAutomSetupCommand(GUI::IWidget& owner, IMIDICCSetting& setting,
                                               IConstMIDICCMessage const& lastMessage,
                                               DataModel::Objects::IConstParamInfo const& param,
                                               System::ILock* skinLock, Core::ICommand* listenerA,
                                               Core::ICommand* listenerB, Core::TIValue<bool>* useGlobal, bool output)
    : m_owner(owner), m_setting(setting), m_lastMessage(lastMessage), m_param(param), m_skinLock(skinLock),
      m_useGlobal(useGlobal), m_output(output), m_listenerA(listenerA), m_listenerB(listenerB)
{
  // A listener is attached to both sources, so it hears of an edit to the setting as well as of a
  // switch of use-global.
  for (Core::ICommand* listener : {m_listenerA, m_listenerB}) {
    if (!listener)
      continue;
    m_setting.GetChangedEvents()->AddListener(listener);
    if (m_useGlobal)
      m_useGlobal->GetValueChangedEvents()->AddListener(listener);
  }
}

CMIDIAutomSetupCommand::~CMIDIAutomSetupCommand()
{
  // Both work on the setting, so they go while the listeners are still attached to it.
  m_dialog.reset();
  m_learner.reset();
  for (Core::ICommand* listener : {m_listenerA, m_listenerB}) {
    if (!listener)
      continue;
    // The listeners outlive the command and would otherwise still be called after it is gone.
    m_setting.GetChangedEvents()->RemoveListener(listener);
    if (m_useGlobal)
      m_useGlobal->GetValueChangedEvents()->RemoveListener(listener);
  }
}

void CMIDIAutomSetupCommand::Execute()
{
  // Stays -1 if nothing is picked, which Choose ignores.
  int chosen = -1;
  {
    CHeldLock held(m_skinLock);
    GUI::CPopupMenu menu;
    menu.AddItem("MIDI Learn");
    menu.AddItem("MIDI Unlearn");
    menu.AddItem("Enable Automation");
    menu.AddItem("Settings...");
    menu.SetItemChecked(kLearn, m_learner != nullptr);
    menu.SetItemChecked(kAutomation, m_setting.IsAutomationEnabled());
    menu.SetItemEnabled(kAutomation, m_output);
    chosen = menu.Track(m_owner, CursorPosition());
  }
  // The choice is carried out once the lock is released: the setting's listeners and the new
  // window may call into the skin.
  Choose(chosen);
}

void CMIDIAutomSetupCommand::Choose(int item)
{
  switch (item) {
  case kLearn:
    // The item is a toggle: choosing it again drops the learner but leaves MIDI enabled and the
    // channel and number as they are.
    if (m_learner) {
      m_learner.reset();
      break;
    }
    m_learner = std::make_unique<CMIDILearner>(m_lastMessage, m_setting);
    m_learner->SetEnabled(true);
    // Use-global goes off before the setting is written, so a listener called by that write
    // already sees the final state.
    if (m_useGlobal)
      m_useGlobal->SetValue(false);
    m_setting.SetMIDIEnabled(true);
    break;
  case kUnlearn:
    m_learner.reset();
    m_setting.SetMIDIEnabled(false);
    break;
  case kAutomation:
    // The menu greys this item for inputs, but Choose is public and can be called without the
    // menu.
    if (!m_output)
      break;
    if (m_useGlobal)
      m_useGlobal->SetValue(false);
    m_setting.SetAutomationEnabled(!m_setting.IsAutomationEnabled());
    break;
  case kSettings:
    if (!m_dialog) {
      if (m_useGlobal)
        m_useGlobal->SetValue(false);
      m_dialog = std::make_unique<CGUIControlSetupDialog>(m_lastMessage, m_setting, m_param, m_skinLock, m_output);
    }
    // With a window already open the choice changes nothing; after a close, the kept dialog object
    // gets a new window.
    if (!m_dialog->HasNativeWindow()) {
      HWND owner = m_owner.GetHandle();
      HWND topLevel = owner ? GetAncestor(owner, GA_ROOT) : nullptr;
      // Hidden until it has been placed, so it does not appear at one position and then jump to
      // the pointer. If Create fails it stays hidden, and the next choice tries again.
      m_dialog->SetVisible(false);
      if (m_dialog->Create(topLevel ? topLevel : owner)) {
        // At the pointer, on the screen that holds the editor.
        GUI::PlaceAt(*m_dialog, CursorPosition(), topLevel ? topLevel : owner);
        m_dialog->SetVisible(true);
      }
    }
    break;
  default: break;
  }
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
