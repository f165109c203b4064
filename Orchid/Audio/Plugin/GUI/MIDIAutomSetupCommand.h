// The context menu of one parameter's control: "MIDI Learn" (the next controller message gives
// the setting its channel and number), "MIDI Unlearn", "Enable Automation" (output parameters
// only) and "Settings...", which opens the parameter's control setup window. The editor makes one
// per parameter a skin asks for ("Show_dsp.input0_ControlSetup" ...) and runs it as an action.
//
// GUI thread only. The menu is shown while the skin lock (when given) is held.
#pragma once

#include "Orchid/Audio/Plugin/GUI/GUIControlSetupDialog.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Value.h"
#include "Orchid/GUI/IWidget.h"
#include "Orchid/System/Lock.h"

#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CMIDIAutomSetupCommand : public virtual Core::ICommand
{
public:
  // The menu's items, by position.
  enum EItem
  {
    kLearn = 0,
    kUnlearn = 1,
    kAutomation = 2,
    kSettings = 3
  };

  // None is owned; all outlive the command. listenerA and listenerB (may be null) follow the
  // setting's and useGlobal's changes while the command lives; useGlobal and skinLock may be null.
  CMIDIAutomSetupCommand(GUI::IWidget& owner, IMIDICCSetting& setting, IConstMIDICCMessage const& lastMessage,
                         DataModel::Objects::IConstParamInfo const& param, System::ILock* skinLock,
                         Core::ICommand* listenerA, Core::ICommand* listenerB, Core::TIValue<bool>* useGlobal,
                         bool output);
  ~CMIDIAutomSetupCommand() override;
  CMIDIAutomSetupCommand(CMIDIAutomSetupCommand const&) = delete;
  CMIDIAutomSetupCommand& operator=(CMIDIAutomSetupCommand const&) = delete;

  // Shows the menu at the cursor and does what was chosen.
  void Execute() override;
  // What a menu choice does (-1: none).
  void Choose(int item);

  bool IsLearning() const { return m_learner != nullptr; }
  // Null until "Settings..." was first chosen.
  CGUIControlSetupDialog* GetDialog() const { return m_dialog.get(); }

private:
  GUI::IWidget& m_owner;
  IMIDICCSetting& m_setting;
  IConstMIDICCMessage const& m_lastMessage;
  DataModel::Objects::IConstParamInfo const& m_param;
  System::ILock* m_skinLock;
  Core::TIValue<bool>* m_useGlobal;
  bool m_output;
  std::unique_ptr<CMIDILearner> m_learner;
  std::unique_ptr<CGUIControlSetupDialog> m_dialog;
  Core::ICommand* m_listenerA;
  Core::ICommand* m_listenerB;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
