// The small tool window in which the user sets up the MIDI and automation behaviour of one
// parameter: MIDI on, automation on (outputs only), channel, controller number, response curve,
// the Min..Max part of the range, and "Learn", which makes the channel and number follow the
// controller messages received. Every control edits the parameter's MIDI CC setting directly.
// Closing the window releases the controls; opening it again builds them anew, learning off.
//
// GUI thread only. The skin lock (when given) is held only while a control writes the setting.
#pragma once

#include "Orchid/Audio/Plugin/GUI/MIDICCSettingParams.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/Window.h"
#include "Orchid/System/Lock.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {
class CGUISysParamCheckBox;
class CGUISysParamTextEditBox;
class CGUISysParamDropDownList;
class CGUIParamTextControl;
}  // namespace GUIWidgets
}  // namespace DataModel

namespace Audio {
namespace Plugin {

class CGUIControlSetupDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
  // The controls while the window exists (null where the dialog has none).
  struct SControls
  {
    DataModel::GUIWidgets::CGUISysParamCheckBox* automation = nullptr;
    DataModel::GUIWidgets::CGUISysParamCheckBox* midi = nullptr;
    DataModel::GUIWidgets::CGUISysParamTextEditBox* channel = nullptr;
    DataModel::GUIWidgets::CGUISysParamTextEditBox* number = nullptr;
    DataModel::GUIWidgets::CGUISysParamCheckBox* learn = nullptr;
    DataModel::GUIWidgets::CGUISysParamDropDownList* curve = nullptr;
    DataModel::GUIWidgets::CGUIParamTextControl* min = nullptr;
    DataModel::GUIWidgets::CGUIParamTextControl* max = nullptr;
  };

  // Nothing is owned; all outlive the dialog. skinLock may be null.
  CGUIControlSetupDialog(IConstMIDICCMessage const& lastMessage, IMIDICCSetting& setting,
                         DataModel::Objects::IConstParamInfo const& param, System::ILock* skinLock, bool output);
  ~CGUIControlSetupDialog() override;
  CGUIControlSetupDialog(CGUIControlSetupDialog const&) = delete;
  CGUIControlSetupDialog& operator=(CGUIControlSetupDialog const&) = delete;

  // A tool window owned by owner.
  bool Create(HWND owner) override;
  using GUI::CWindow::Create;
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;
  void OnDestroy(GUI::IEvent const& event) override;

  bool IsOutput() const { return m_output; }
  bool IsLearning() const { return m_learner.IsEnabled(); }
  SControls const& GetControls() const { return m_controls; }
  // The heading texts, column by column, first line then second.
  std::vector<char const*> const& GetHeadings() const { return m_headings; }
  GUI::CLightWidgetAdapter& GetHost() { return m_host; }

private:
  void ReleaseControls();

  IMIDICCSetting& m_setting;
  DataModel::Objects::IConstParamInfo const& m_param;
  bool m_output;
  CMIDILearner m_learner;
  SMIDICCSettingParams m_fields;
  std::unique_ptr<ParamWrapper> m_learn;
  GUI::CLightWidgetAdapter m_host;
  std::vector<std::unique_ptr<GUI::CWidget>> m_ownedWidgets;
  SControls m_controls;
  std::vector<char const*> m_headings;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
