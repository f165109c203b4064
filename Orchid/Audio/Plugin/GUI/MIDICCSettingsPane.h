// The table in which the user maps parameters to MIDI controllers: one row per parameter edits
// its MIDI CC setting (MIDI on, automation on for outputs, channel, controller number, response
// curve, the Min..Max part of the range); a row's "Learn" takes the channel and number of the
// last controller message received; the "All Parameters " row sets one column of every row; in
// the preset form "Use global setting" greys the whole table. It writes straight into the list
// it is given; whoever opened the dialog decides whether the list is applied.
//
// GUI thread only.
#pragma once

#include "Orchid/Audio/Plugin/GUI/MIDICCSettingParams.h"
#include "Orchid/Audio/Plugin/GUI/SettingsPaneParts.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/Widgets/ScrollablePane.h"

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

class CMIDICCSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
  // The controls of one row, for the tests and the dialog (null where the pane has none).
  struct SRowControls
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

  // None is owned; all outlive the pane. useGlobal is null in the global form. Entry i of
  // params describes the parameter of setting i.
  CMIDICCSettingsPane(IConstMIDICCMessage const& lastMessage, IConstParamInfoList const& params,
                      IMIDICCSettings& settings, Core::TIValue<bool>* useGlobal);
  ~CMIDICCSettingsPane() override;
  CMIDICCSettingsPane(CMIDICCSettingsPane const&) = delete;
  CMIDICCSettingsPane& operator=(CMIDICCSettingsPane const&) = delete;

  // Output: the automation column and channels 1 to 16; set before the window is created.
  void SetOutput(bool output) { m_isOutput = output; }
  bool IsOutput() const { return m_isOutput; }
  IMIDICCSettings& GetSettings() const { return m_settings; }

  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // Builds the table from the settings list as it is now.
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;
  void OnDestroy(GUI::IEvent const& event) override;
  void ReleaseControls();
  // Lets "Use global setting" drive the control's enabled state (nothing in the global form).
  void BindBooleanControl(Core::IEnable& control, DataModel::Objects::CMultipleCaptureParamLink& link);

  GUI::CLightWidgetAdapter& GetHost() { return m_host; }
  int GetRowCount() const { return static_cast<int>(m_rows.size()); }
  SRowControls const& GetRow(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
  // The "All Parameters " row (its min and max are null) and the "Use global setting" box.
  SRowControls const& GetAllRow() const { return m_allRow; }
  DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalCheckBox() const { return m_useGlobalCheckBox; }
  // Every native control and light widget of the table, in the order made.
  std::vector<GUI::IWidget*> const& GetNativeControls() const { return m_nativeControls; }
  std::vector<GUI::ILightWidget*> const& GetLightControls() const { return m_lightControls; }

private:
  template <class Widget, class... Args>
  Widget* AddNative(Args&&... args);
  DataModel::Objects::CCaptureParam* AddFreeParam(DataModel::Objects::CParamInfo const& info, double value);
  ParamWrapper* Keep(std::unique_ptr<ParamWrapper> wrapper);
  DataModel::Objects::CMultipleCaptureParamLink* AddMultiLink(bool triggerOnModify);

  IConstMIDICCMessage const& m_lastMessage;
  IConstParamInfoList const& m_params;
  IMIDICCSettings& m_settings;
  Core::TIValue<bool>* m_useGlobal;
  bool m_isOutput = false;
  GUI::CLightWidgetAdapter m_host;

  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParamLink>> m_learnLinks;
  std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_multiLinks;
  // Enabled states (of controls and of the learn links) as parameters.
  std::vector<std::unique_ptr<ParamWrapper>> m_enableBindings;
  std::vector<std::unique_ptr<GUI::CWidget>> m_ownedWidgets;
  std::vector<std::unique_ptr<ParamWrapper>> m_ownedWrappers;
  std::vector<std::unique_ptr<DataModel::TIConstCaptureObjectWrapper<double, DataModel::Objects::IConstParamInfo>>>
      m_ownedConstWrappers;
  std::vector<std::unique_ptr<DataModel::Objects::CCaptureParam>> m_ownedFreeParams;

  std::vector<SRowControls> m_rows;
  SRowControls m_allRow;
  DataModel::GUIWidgets::CGUISysParamCheckBox* m_useGlobalCheckBox = nullptr;
  std::vector<GUI::IWidget*> m_nativeControls;
  std::vector<GUI::ILightWidget*> m_lightControls;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
