/*
 * Wraps the system tooltip control around one tool and feeds it by hand: the tool's input events
 * arrive in OnToolInput, which relays moves to the control and switches it off and on around
 * clicks and leaving. Create serves a tool with its own window, CreateOverLight one that lives
 * inside a host's window; both go through CreateNative, which drops the previous tool and window
 * first. Text is pulled from the borrowed source whenever it reports a change. Delays, colours and
 * a chosen font are stored in members, so they can be set before a window exists and are sent
 * again at each creation.
 */
#include "Orchid/GUI/TooltipBase.h"

#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/Widgets/ControlMessages.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/FontManager.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

namespace {

// Window and id are both the tool's handle, and that pair is how the control finds the tool again,
// so TTM_UPDATETIPTEXTA must use the same values as TTM_ADDTOOLA. TTF_SUBCLASS is left out, which
// is why mouse messages have to be relayed. TTF_TRANSPARENT passes mouse messages that hit the tip
// on to the window below it.
TOOLINFOA ToolInfo(HWND toolWindow, char const* text)
{
  TOOLINFOA info{};
  info.cbSize = sizeof(TOOLINFOA);
  info.uFlags = TTF_IDISHWND | TTF_TRANSPARENT;
  info.hwnd = toolWindow;
  info.uId = reinterpret_cast<UINT_PTR>(toolWindow);
  info.lpszText = const_cast<LPSTR>(text);
  return info;
}

}  // namespace

CTooltipBase::CTooltipBase(Core::TIConstValue<char const*>& textSource, int style)
    : m_textSource(textSource), m_style(style),
      m_font(new Graphics::CFont(static_cast<Graphics::IFontDescription const&>(Graphics::GetDefaultFont()))),
      m_toolDeletedCommand(this, &CTooltipBase::OnToolDeleted), m_textCommand(this, &CTooltipBase::OnTextChanged)
{
  // The source may have no change events; the text is then read only at creation and on explicit
  // UpdateText calls.
  if (Core::IEventProvider* changes = m_textSource.GetValueChangedEvents())
    changes->AddListener(&m_textCommand);
}

CTooltipBase::~CTooltipBase()
{
  // The tool is released first, while the commands its providers point to still exist.
  DetachFromTool();
  DestroyNativeWindow();
  // Lets go of a borrowed font handle before the font object is destroyed.
  ReplaceFont(nullptr, false);
  if (Core::IEventProvider* changes = m_textSource.GetValueChangedEvents())
    changes->RemoveListener(&m_textCommand);
}

void CTooltipBase::DetachFromTool()
{
  // The tool pointers are borrowed and may outlive their widget, so they are followed only while
  // the window handle still exists and still maps to a widget.
  bool const toolAlive =
      m_toolObject && m_toolWindow && IsWindow(m_toolWindow) && CWidgetAdapter::FromWindow(m_toolWindow);
  if (toolAlive) {
    if (m_relayCommand)
      m_toolObject->GetInputEvents().RemoveListener(m_relayCommand.get());
    if (m_hoverCommand && m_toolWidget)
      m_toolWidget->GetMouseOverChangedEvents().RemoveListener(m_hoverCommand.get());
  }
  // OnToolDeleted clears this pointer, so a non-null value means the deletion has not been
  // reported and the listener is still registered.
  if (m_nativeTool)
    m_nativeTool->GetDeletedEvents().RemoveListener(&m_toolDeletedCommand);
  m_relayCommand.reset();
  m_hoverCommand.reset();
  m_toolObject = nullptr;
  m_toolWidget = nullptr;
  m_nativeTool = nullptr;
}

// The tool widget is going away: its providers go with it.
void CTooltipBase::OnToolDeleted()
{
  m_relayCommand.reset();
  m_hoverCommand.reset();
  m_toolObject = nullptr;
  m_toolWidget = nullptr;
  m_nativeTool = nullptr;
}

bool CTooltipBase::CreateNative(IWidget& parent)
{
  // Must run before m_toolWindow is overwritten below, since its check for a living tool uses the
  // old handle.
  DetachFromTool();
  DestroyNativeWindow();
  SetVisible(false);
  InitCommonControls();
  // A popup: without WS_POPUP a top-level window is an overlapped one, with a caption, which a
  // desktop frames and shows only the client area of.
  DWORD const style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | (m_style == kBalloon ? TTS_BALLOON : 0);
  if (!CreateSystemControl(*this, 0, TOOLTIPS_CLASSA, nullptr, style, &parent))
    return false;
  // Without a call to SetFont the control keeps its own font, which GetFont can then read back.
  if (m_fontSet)
    SendToWindow(*this, WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetHandle()), FALSE);
  m_toolWindow = parent.GetHandle();
  // The placeholder only registers the tool; UpdateText replaces it at once with the source's
  // text.
  TOOLINFOA info = ToolInfo(m_toolWindow, "No text");
  SendToWindow(*this, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  UpdateText();
  // Setting a maximum width also makes the control honour line breaks in the text.
  SendToWindow(*this, TTM_SETMAXTIPWIDTH, 0, 4096);
  ApplySettings();
  return true;
}

bool CTooltipBase::Create(IWidget& parent)
{
  if (!CreateNative(parent))
    return false;
  m_relayCommand = std::make_unique<Core::TArgCommand<CTooltipBase, IEvent const&>>(this, &CTooltipBase::OnToolInput);
  parent.GetInputEvents().AddListener(m_relayCommand.get());
  m_toolObject = &parent;
  m_toolWidget = &parent;
  // A tool that is not a CWidgetRoot leaves this null and gets no deletion listener;
  // DetachFromTool then relies on its window check.
  if ((m_nativeTool = dynamic_cast<CWidgetRoot*>(&parent)) != nullptr)
    m_nativeTool->GetDeletedEvents().AddListener(&m_toolDeletedCommand);
  parent.SetHitTestable(true);
  return true;
}

bool CTooltipBase::CreateOverLight(ILightWidget& light)
{
  DestroyNativeWindow();
  IWidget* host = light.GetHost();
  if (!host || !CreateNative(*host))
    return false;
  m_relayCommand = std::make_unique<Core::TArgCommand<CTooltipBase, IEvent const&>>(this, &CTooltipBase::OnToolInput);
  light.GetInputEvents().AddListener(m_relayCommand.get());
  // The light tool shares its host's window, so leaving the tool need not produce WM_MOUSELEAVE;
  // the hover change stands in for it.
  m_hoverCommand = std::make_unique<Core::TCommand<CTooltipBase>>(this, &CTooltipBase::OnHoverChanged);
  light.GetMouseOverChangedEvents().AddListener(m_hoverCommand.get());
  m_toolObject = &light;
  m_toolWidget = &light;
  light.SetHitTestable(true);
  return true;
}

void CTooltipBase::SetInitialDelay(int milliseconds)
{
  m_initialDelay = milliseconds;
  ApplySettings();
}

void CTooltipBase::SetAutoPopDelay(int milliseconds)
{
  m_autoPopDelay = milliseconds;
  ApplySettings();
}

void CTooltipBase::ApplySettings()
{
  if (!GetHandle())
    return;
  // The control takes the delay as a 16-bit value: -1 becomes 0xFFFF, which it reads as -1 and
  // answers with its default delay.
  auto time = [](int milliseconds) { return static_cast<LPARAM>(LOWORD(static_cast<DWORD>(milliseconds))); };
  SendToWindow(*this, TTM_SETDELAYTIME, TTDT_INITIAL, time(m_initialDelay));
  SendToWindow(*this, TTM_SETDELAYTIME, TTDT_RESHOW, time(m_initialDelay));
  SendToWindow(*this, TTM_SETDELAYTIME, TTDT_AUTOPOP, time(m_autoPopDelay));
  if (m_textColorSet)
    SendToWindow(*this, TTM_SETTIPTEXTCOLOR, m_textColor.ToColorRef());
  if (m_backgroundColorSet)
    SendToWindow(*this, TTM_SETTIPBKCOLOR, m_backgroundColor.ToColorRef());
}

void CTooltipBase::SetTextColor(Graphics::CRGBColor const& color)
{
  m_textColor = color;
  m_textColorSet = true;
  ApplySettings();
}

void CTooltipBase::SetBackgroundColor(Graphics::CRGBColor const& color)
{
  m_backgroundColor = color;
  m_backgroundColorSet = true;
  ApplySettings();
}

void CTooltipBase::ReplaceFont(Graphics::CFont* font, bool borrowed)
{
  // Detaching keeps the old CFont from deleting a handle that belongs to the control.
  if (m_font && m_fontBorrowed)
    m_font->DetachHandle();
  m_font.reset(font);
  m_fontBorrowed = borrowed;
}

// Without a window the message goes nowhere, but m_fontSet makes CreateNative send the font later.
void CTooltipBase::SetFont(Graphics::IFontDescription const& description)
{
  m_fontSet = true;
  ReplaceFont(new Graphics::CFont(description), false);
  SendToWindow(*this, WM_SETFONT, reinterpret_cast<WPARAM>(m_font->GetHandle()), TRUE);
}

Graphics::IFont& CTooltipBase::GetFont()
{
  // The result is null without a window or when the control uses the system font; m_font is then
  // returned unchanged. The returned reference lasts until the font is next replaced.
  HFONT const used = reinterpret_cast<HFONT>(SendToWindow(*this, WM_GETFONT));
  if (used && used != m_font->GetHandle()) {
    // The font object reads its description from the handle; the handle stays its owner's.
    ReplaceFont(new Graphics::CFont(used), true);
  }
  return *m_font;
}

void CTooltipBase::UpdateText()
{
  if (!GetHandle())
    return;
  char const* text = m_textSource.GetValue();
  TOOLINFOA info = ToolInfo(m_toolWindow, text ? text : "");
  SendToWindow(*this, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

// For a light tool this is the host widget, because m_toolWindow holds the host's handle.
IWidget* CTooltipBase::GetToolWidget()
{
  if (SendToWindow(*this, TTM_GETTOOLCOUNT) == 0)
    return nullptr;
  return CWidgetAdapter::FromWindow(m_toolWindow);
}

void CTooltipBase::OnTextChanged() { UpdateText(); }

void CTooltipBase::Activate(bool active) { SendToWindow(*this, TTM_ACTIVATE, active ? TRUE : FALSE); }

void CTooltipBase::RelayMouseMove()
{
  // With TTF_IDISHWND the tool is a whole window and not a rectangle in it, so the position can
  // stay 0.
  MSG relayed{m_toolWindow, WM_MOUSEMOVE, 0, 0, 0, POINT{0, 0}};
  SendToWindow(*this, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}

void CTooltipBase::OnToolInput(IEvent const& event)
{
  switch (event.GetNativeEvent().GetMessage()) {
  case WM_MOUSEMOVE: RelayMouseMove(); return;
  case WM_LBUTTONDOWN:
  case WM_RBUTTONDOWN:
  case WM_MBUTTONDOWN:
    m_buttonHeld = true;
    if (m_showOnClick) {
      // Activation comes first because an inactive control ignores the relayed move that starts
      // the tip.
      Activate(true);
      RelayMouseMove();
    } else
      Activate(false);
    return;
  case WM_LBUTTONUP:
  case WM_RBUTTONUP:
  case WM_MBUTTONUP:
    m_buttonHeld = false;
    Activate(true);
    return;
  case WM_MOUSELEAVE:
    // Switching off hides a visible tip; switching on again lets the next move start a new one.
    Activate(false);
    Activate(true);
    return;
  default: return;
  }
}

void CTooltipBase::OnHoverChanged()
{
  // Entering the tool needs no action here, since the relayed moves start the tip.
  if (m_toolWidget && !m_toolWidget->IsMouseOver()) {
    Activate(false);
    // A drag that leaves the tool keeps the tip away until the button comes up.
    if (!m_buttonHeld || m_showOnClick)
      Activate(true);
  }
}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
