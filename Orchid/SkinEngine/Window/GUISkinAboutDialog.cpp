#include "Orchid/SkinEngine/Window/GUISkinAboutDialog.h"

#include "Orchid/DataModel/Objects/Action.h"
#include "win32/Windows.h"

namespace Orchid {
namespace SkinEngine {

namespace {

// Posts the dialog's close to its own thread, so that the action returns before the window (and
// the skin that runs the action) goes. A close still queued when the window is gone is dropped
// with the window's messages.
class CCloseCommand : public virtual Core::ICommand
{
public:
  explicit CCloseCommand(GUI::CWindow& window) : m_window(window), m_close(&window, &GUI::CWindow::DestroyNativeWindow)
  {
  }
  void Execute() override { m_window.GetThreadInvoker().PostCommand(&m_close, false); }

private:
  GUI::CWindow& m_window;
  Core::TCommand<GUI::CWindow> m_close;
};

}  // namespace

CGUISkinAboutDialog::CGUISkinAboutDialog(char const* skinFilePath)
    : GUI::CWindow(), GUI::CWidgetEventsTarget(&CWindow::GetEventsTarget()),
      m_skinFilePath(skinFilePath ? skinFilePath : ""), m_sizeHandler(this, &CGUISkinAboutDialog::FitToSkin)
{
  m_skinWindow.GetSizeChangedEvents().AddListener(&m_sizeHandler);
  // Escape closes the box as its close box and the skin's "CloseWindow" do.
  SetCloseOnEscape(true);
}

CGUISkinAboutDialog::~CGUISkinAboutDialog()
{
  m_skinWindow.GetSizeChangedEvents().RemoveListener(&m_sizeHandler);
  m_skinWindow.DestroyNativeWindow();
  DestroyNativeWindow();
}

bool CGUISkinAboutDialog::Create(HWND owner) { return GUI::CreateFrameWindow(*this, owner, WS_EX_TOOLWINDOW); }

bool CGUISkinAboutDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
  if (!CWidgetEventsTarget::OnCreate(event))
    return false;
  Core::CCharString title("About ");
  title.AppendString(m_info.GetName() ? m_info.GetName() : "");
  SetTitle(title.CStr());
  m_skinWindow.SetSkinVariable("SOFTWARE_NAME", m_info.GetName() ? m_info.GetName() : "");
  m_skinWindow.SetSkinVariable("SOFTWARE_VERSION", m_info.GetVersion() ? m_info.GetVersion() : "");
  m_skinWindow.SetSkinVariable("SOFTWARE_COPYRIGHT", m_info.GetCopyright() ? m_info.GetCopyright() : "");
  m_skinWindow.SetSkinVariable("SOFTWARE_COMMENT", m_info.GetComment() ? m_info.GetComment() : "");
  ISkinModel* model = m_skinWindow.GetSkinUI()->GetSkinModel();
  model->AddAction("CloseWindow", new DataModel::Objects::CAction(new CCloseCommand(*this), true), 1);
  m_skinWindow.SetSkinFilePath(m_skinFilePath.CStr());
  m_skinWindow.SetVisible(true);
  const bool built = m_skinWindow.CreateInWindow(*this);
  if (built)
    FitToSkin();
  return built;
}

void CGUISkinAboutDialog::FitToSkin()
{
  HWND window = GetHandle();
  if (!window)
    return;
  const Core::C2DSize skin = m_skinWindow.GetSize();
  RECT outer{};
  RECT client{};
  GetWindowRect(window, &outer);
  GetClientRect(window, &client);
  const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
  const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  SetWindowPos(window, nullptr, 0, 0, skin.width + frameWidth, skin.height + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace SkinEngine
}  // namespace Orchid
