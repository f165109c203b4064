// The About box over a skin: a top-level tool window whose whole content is a skin window
// showing the About skin, which reads "SOFTWARE_NAME", "SOFTWARE_VERSION",
// "SOFTWARE_COPYRIGHT" and "SOFTWARE_COMMENT" and can close the box with the action
// "CloseWindow"; Escape closes it too. GUI thread.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/ProductInfo.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Window.h"
#include "Orchid/SkinEngine/Window/GUISkinWindow.h"

namespace Orchid {
namespace SkinEngine {

class CGUISkinAboutDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget
{
public:
  explicit CGUISkinAboutDialog(char const* skinFilePath);
  ~CGUISkinAboutDialog() override;
  CGUISkinAboutDialog(CGUISkinAboutDialog const&) = delete;
  CGUISkinAboutDialog& operator=(CGUISkinAboutDialog const&) = delete;

  void SetProductInfo(DataModel::Objects::IConstProductInfo const& info) { m_info.SetFromInterface(info); }
  // A tool window owned by the owner's window; false when it was not created (a skin that did
  // not build included).
  bool Create(HWND owner) override;
  using GUI::CWindow::Create;
  CGUISkinWindow& GetSkinWindow() { return m_skinWindow; }

  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // Builds the skin inside the new window.
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;

private:
  void FitToSkin();
  void Close() { DestroyNativeWindow(); }

  Core::CCharString m_skinFilePath;
  DataModel::Objects::CProductInfo m_info;
  Core::TCommand<CGUISkinAboutDialog> m_sizeHandler;
  CGUISkinWindow m_skinWindow;
};

}  // namespace SkinEngine
}  // namespace Orchid
