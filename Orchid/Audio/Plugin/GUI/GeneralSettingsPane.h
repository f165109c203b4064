// The "General" page of the plug-in settings dialog: the skin file path with Browse, and either
// the preset's "Use global skin" switch (which greys the path controls while ticked) or the
// output data refresh rate. It edits the values it is given in place and keeps no copy.
//
// GUI thread only.
#pragma once

#include "Orchid/Audio/Plugin/GUI/SettingsPaneParts.h"
#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/CaptureText.h"
#include "Orchid/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/Widgets/Button.h"
#include "Orchid/GUI/Widgets/ScrollablePane.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {
class CGUISysParamCheckBox;
class CGUISysParamTextEditBox;
}  // namespace GUIWidgets
}  // namespace DataModel

namespace Audio {
namespace Plugin {

class CGeneralSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget
{
public:
  static constexpr double kMinRefreshRate = 1.0;
  static constexpr double kMaxRefreshRate = 500.0;

  // None is owned; all outlive the pane. useGlobalSkin (preset form) and refreshRate (global
  // form) may be null.
  CGeneralSettingsPane(DataModel::CCaptureText& skinPath, Core::TIValue<bool>* useGlobalSkin,
                       Core::TIValue<double>* refreshRate);
  ~CGeneralSettingsPane() override;
  CGeneralSettingsPane(CGeneralSettingsPane const&) = delete;
  CGeneralSettingsPane& operator=(CGeneralSettingsPane const&) = delete;

  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // Builds the page once the pane's window exists.
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;
  void OnDestroy(GUI::IEvent const& event) override;

  // Drops what OnCreate built, so that a new window starts from an empty page.
  void ReleaseControls();
  // Lets the use-global switch drive the control's enabled state (nothing in the global form).
  void BindBooleanControl(Core::IEnable& control);
  // The Browse button's command: a chosen skin file replaces the path.
  void BrowseSkinFile();

  GUI::CLightWidgetAdapter& GetHost() { return m_host; }
  GUI::Widgets::CTextEditBoxBase& GetPathEdit() { return m_pathEdit; }
  GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }
  DataModel::GUIWidgets::CGUISysParamCheckBox* GetUseGlobalCheckBox() const { return m_useGlobalCheckBox.get(); }
  DataModel::GUIWidgets::CGUISysParamTextEditBox* GetRefreshRateEdit() const { return m_refreshRateEdit.get(); }
  GUI::LightWidgets::CTextLightWidget& GetUseGlobalLabel() { return m_useGlobalLabel; }
  GUI::LightWidgets::CTextLightWidget& GetRefreshRateLabel() { return m_refreshRateLabel; }

private:
  DataModel::CCaptureText& m_skinPath;
  Core::TCommand<CGeneralSettingsPane> m_browseCommand;
  GUI::CLightWidgetAdapter m_host;
  GUI::Widgets::CTextEditBoxBase m_pathEdit;
  GUI::LightWidgets::CTextLightWidget m_pathLabel;
  GUI::Widgets::CButton m_browseButton;
  GUI::LightWidgets::CTextLightWidget m_useGlobalLabel;
  GUI::LightWidgets::CTextLightWidget m_refreshRateLabel;
  GUI::LightWidgets::CTextLightWidget m_unitLabel;
  std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_enableLink;
  std::unique_ptr<ParamWrapper> m_useGlobalParam;
  std::unique_ptr<ParamWrapper> m_refreshRateParam;
  std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_useGlobalCheckBox;
  std::unique_ptr<DataModel::GUIWidgets::CGUISysParamTextEditBox> m_refreshRateEdit;
  std::vector<std::unique_ptr<ParamWrapper>> m_enableBindings;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
