/*
 * Binds a native edit box to a text source in both directions. Typed text goes to the source
 * through StoreText, and a change of the source comes back through the refresh command and
 * InvalidateAll. m_busy is set while either side is being written, so that one write does not set
 * off the other. The time the box has the focus is bracketed as a capture on the source, which
 * Return splits in two.
 */
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"

#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/Widgets/ControlMessages.h"
#include "Orchid/Graphics/Font.h"

#include <cstring>

namespace Orchid {
namespace GUI {
namespace Widgets {

namespace {

Graphics::CRGBColor SystemColor(int index) { return Graphics::CRGBColor::FromColorRef(GetSysColor(index)); }

}  // namespace

// The buffer starts as one terminator, so it holds a valid empty string from the beginning.
CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<char const*>& source)
    : m_source(source), m_refreshCommand(this, &CTextEditBoxBase::Refresh), m_buffer(1, '\0'),
      m_textColor(SystemColor(COLOR_WINDOWTEXT)), m_backgroundColor(SystemColor(COLOR_WINDOW)),
      m_textBackgroundColor(SystemColor(COLOR_WINDOW))
{
  SetExplicitSize(75, 23);
  HCURSOR beam = GetSystemCursorHandle(kCursorIBeam);
  AdoptCursor(beam ? new CCursor(beam) : nullptr);
  if (Core::IEventProvider* changes = m_source.GetValueChangedEvents())
    changes->AddListener(&m_refreshCommand);
}

CTextEditBoxBase::~CTextEditBoxBase()
{
  // The window goes without telling the box it lost the focus: end the gesture it opened.
  if (m_captured)
    m_source.EndCapture();
  if (Core::IEventProvider* changes = m_source.GetValueChangedEvents())
    changes->RemoveListener(&m_refreshCommand);
  DeleteBrush();
}

bool CTextEditBoxBase::Create(IWidget& parent)
{
  InitCommonControls();
  CreateSystemControl(*this, m_clientEdge ? WS_EX_CLIENTEDGE : 0, WC_EDITA, nullptr,
                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, &parent);
  if (!GetHandle())
    return false;
  // A font given to SetFont before the window existed is applied now.
  WPARAM const font = m_font ? reinterpret_cast<WPARAM>(m_font->GetHandle()) : StockGUIFont();
  SendToWindow(*this, WM_SETFONT, font, FALSE);
  SetTabStop(true);
  // Filling the box makes the control report EN_UPDATE; m_busy keeps StoreText from writing that
  // text back to the source.
  m_busy = true;
  TakeValue();
  m_busy = false;
  return true;
}

void CTextEditBoxBase::TakeValue()
{
  char const* value = m_source.GetValue();
  SendToWindow(*this, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value ? value : ""));
  if (m_endInView) {
    // Equal start and end select nothing and place the caret: an 8-character value gives 8, 8.
    LPARAM const end = static_cast<LPARAM>(value ? std::strlen(value) : 0);
    SendToWindow(*this, EM_SETSEL, static_cast<WPARAM>(end), end);
  }
}

char const* CTextEditBoxBase::GetText()
{
  if (!GetHandle()) {
    m_buffer.assign(1, '\0');
    return m_buffer.data();
  }
  LRESULT const length = SendToWindow(*this, WM_GETTEXTLENGTH);
  // One more than the length for the terminator: "abc" needs 4 bytes. WM_GETTEXT counts the
  // terminator in the size it is given too.
  std::size_t const size = length > 0 ? static_cast<std::size_t>(length) + 1 : 1;
  if (m_buffer.size() != size)
    m_buffer.assign(size, '\0');
  m_buffer[0] = '\0';
  SendToWindow(*this, WM_GETTEXT, size, reinterpret_cast<LPARAM>(m_buffer.data()));
  m_buffer.back() = '\0';
  return m_buffer.data();
}

void CTextEditBoxBase::SetText(char const* text)
{
  SendToWindow(*this, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void CTextEditBoxBase::SelectAll()
{
  char const* value = m_source.GetValue();
  std::size_t const length = value ? std::strlen(value) : 0;
  SendToWindow(*this, EM_SETSEL, 0, static_cast<LPARAM>(length));
}

void CTextEditBoxBase::SetFont(Graphics::IFontDescription const& description)
{
  auto made = std::make_unique<Graphics::CFont>(description);
  // The control gets the new font before the assignment below frees the old one, so it does not
  // hold a deleted font handle in between.
  SendToWindow(*this, WM_SETFONT, reinterpret_cast<WPARAM>(made->GetHandle()), TRUE);
  m_font = std::move(made);
}

void CTextEditBoxBase::SetTextColor(Graphics::CRGBColor const& color)
{
  if (m_textColor == color)
    return;
  m_textColor = color;
  InvalidateAll();
}

void CTextEditBoxBase::SetTextBackgroundColor(Graphics::CRGBColor const& color)
{
  if (m_textBackgroundColor == color)
    return;
  m_textBackgroundColor = color;
  InvalidateAll();
}

void CTextEditBoxBase::SetBackgroundColor(Graphics::CRGBColor const& color)
{
  if (m_backgroundColor == color)
    return;
  m_backgroundColor = color;
  // The brush has the old colour; OnControlColor makes another when the control next asks.
  DeleteBrush();
  InvalidateAll();
}

void CTextEditBoxBase::InvalidateAll()
{
  CWidget::InvalidateAll();
  // While busy this stops after the repaint. During StoreText that also keeps GetText from
  // overwriting m_buffer, which the source is reading from.
  if (m_busy || !GetHandle())
    return;
  m_busy = true;
  char const* value = m_source.GetValue();
  // Text that already matches is left alone, because setting it again would move the caret while
  // the user types. A null value empties the box.
  if (!value || std::strcmp(GetText(), value) != 0)
    TakeValue();
  m_busy = false;
}

// Writes the box's text to the source, unless the box is being filled from the source.
void CTextEditBoxBase::StoreText()
{
  if (m_busy)
    return;
  char const* text = GetText();
  // Equal text is not written, so losing the focus without an edit does not change the source.
  char const* value = m_source.GetValue();
  if (value && std::strcmp(text, value) == 0)
    return;
  m_busy = true;
  m_source.SetValue(text);
  m_busy = false;
  // The source may have rewritten the text (a formatted number, a refused value).
  InvalidateAll();
}

void CTextEditBoxBase::DeleteBrush()
{
  if (m_brush) {
    DeleteObject(m_brush);
    m_brush = nullptr;
  }
}

// Chooses the colours for the control's painting: the device context gets the text colours, and
// the returned brush fills the rest of the box. 0 means the request came from another window.
LRESULT CTextEditBoxBase::OnControlColor(INativeEvent& event)
{
  if (reinterpret_cast<HWND>(event.GetLParam()) != GetHandle())
    return 0;
  HDC dc = reinterpret_cast<HDC>(event.GetWParam());
  // A disabled box shows it: grey text, on the dialog's face where the box has the window's
  // colour (a colour of its own is kept).
  if (!IsWindowEnabled(GetHandle())) {
    const bool plain = m_backgroundColor == SystemColor(COLOR_WINDOW);
    if (dc) {
      ::SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
      SetBkColor(dc, plain ? GetSysColor(COLOR_BTNFACE) : m_textBackgroundColor.ToColorRef());
    }
    // The system owns this brush, so it is returned without being kept in m_brush, where
    // DeleteBrush would delete it.
    if (plain)
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
  } else if (dc) {
    ::SetTextColor(dc, m_textColor.ToColorRef());
    SetBkColor(dc, m_textBackgroundColor.ToColorRef());
  }
  if (!m_brush)
    m_brush = CreateSolidBrush(m_backgroundColor.ToColorRef());
  return reinterpret_cast<LRESULT>(m_brush);
}

void CTextEditBoxBase::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case WM_SETFOCUS:
    // Remembered so that the destructor can end a capture that no WM_KILLFOCUS has closed.
    m_captured = true;
    m_source.BeginCapture();
    CWidget::OnMessage(event);
    event.SetResult(0);
    return;
  case WM_KILLFOCUS:
    // The text is stored before the capture ends, so that the last edit still belongs to it.
    StoreText();
    m_captured = false;
    m_source.EndCapture();
    CWidget::OnMessage(event);
    return;
  case WM_PAINT:
    CWidget::OnMessage(event);
    // The brush made for this paint is dropped; the next request builds one from the current
    // colour.
    DeleteBrush();
    return;
  case WM_CHAR:
    // Ending and reopening the capture separates what was typed before Return from what follows,
    // while m_captured stays true. The key is not passed on, as a single-line edit control would
    // beep.
    if (event.GetWParam() == VK_RETURN) {
      StoreText();
      m_source.EndCapture();
      m_source.BeginCapture();
      m_enteredEvents.Notify();
      event.SetResult(0);
      return;
    }
    if (event.GetWParam() == VK_TAB) {
      event.SetResult(0);
      return;
    }
    CWidget::OnMessage(event);
    return;
  case kReflectedCommand:
    // EN_UPDATE: the text changed, before it is shown.
    if (HIWORD(event.GetWParam()) == EN_UPDATE && m_updateOnChange)
      StoreText();
    CWidget::OnMessage(event);
    return;
  // A disabled edit control asks for its colours with the static control's message, so both lead
  // to the same answer.
  case kReflectedColorEdit:
  case kReflectedColorStatic: event.SetResult(OnControlColor(event)); return;
  default: CWidget::OnMessage(event); return;
  }
}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
