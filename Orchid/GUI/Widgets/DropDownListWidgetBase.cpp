/*
 * Wraps the system drop-down list. Entries and selection live in the control, so the methods
 * forward messages and need a window; the font alone is kept here and survives until creation. The
 * control's notifications come back as reflected commands, which OnMessage translates into calls
 * on the concrete list's handler.
 */
#include "Orchid/GUI/Widgets/DropDownListWidgetBase.h"

#include "Orchid/GUI/Widgets/ControlMessages.h"
#include "Orchid/Graphics/Font.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

CDropDownListWidgetBase::CDropDownListWidgetBase() = default;

// Defined here because unique_ptr needs the complete CFont to delete it, and the header only
// declares that class.
CDropDownListWidgetBase::~CDropDownListWidgetBase() = default;

bool CDropDownListWidgetBase::Create(IWidget& parent)
{
  InitCommonControls();
  if (!CreateSystemControl(*this, WS_EX_CLIENTEDGE, WC_COMBOBOXA, "",
                           WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, &parent))
    return false;
  WPARAM const font = m_font ? reinterpret_cast<WPARAM>(m_font->GetHandle()) : StockGUIFont();
  SendToWindow(*this, WM_SETFONT, font, FALSE);
  return true;
}

void CDropDownListWidgetBase::SetFont(Graphics::IFontDescription const& description)
{
  auto made = std::make_unique<Graphics::CFont>(description);
  // The control gets the new font before the old object is released, so it does not hold a deleted
  // handle in between.
  SendToWindow(*this, WM_SETFONT, reinterpret_cast<WPARAM>(made->GetHandle()), TRUE);
  m_font = std::move(made);
}

int CDropDownListWidgetBase::GetItemCount() const { return static_cast<int>(SendToWindow(*this, CB_GETCOUNT)); }

int CDropDownListWidgetBase::GetSelectedItem() const
{
  // SendToWindow returns 0 without a window, which would look like the first entry being selected.
  return GetHandle() ? static_cast<int>(SendToWindow(*this, CB_GETCURSEL)) : -1;
}

void CDropDownListWidgetBase::SetSelectedItem(int index)
{
  // Going through INT_PTR keeps the sign: -1 arrives as -1 and clears the selection. CB_SETCURSEL
  // sends no CBN_SELCHANGE, so the handler is not called.
  SendToWindow(*this, CB_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index)));
}

int CDropDownListWidgetBase::AddItem(char const* text)
{
  if (!GetHandle() || !text)
    return -1;
  return static_cast<int>(SendToWindow(*this, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

void CDropDownListWidgetBase::InitStorage(int items, int bytes)
{
  SendToWindow(*this, CB_INITSTORAGE, static_cast<WPARAM>(static_cast<INT_PTR>(items)), bytes);
}

void CDropDownListWidgetBase::OnMessage(INativeEvent& event)
{
  if (event.GetMessage() == kReflectedCommand) {
    // The handler may be null. In either case the message still goes on to CWidget below.
    IDropDownListEventsHandler* handler = GetEventsHandler();
    switch (HIWORD(event.GetWParam())) {
    case CBN_SELCHANGE:
      if (handler)
        handler->OnSelectionChanged(GetSelectedItem());
      break;
    case CBN_SELENDOK:
      if (handler)
        handler->OnSelectionAccepted();
      break;
    case CBN_SELENDCANCEL:
      if (handler)
        handler->OnSelectionCancelled();
      break;
    default: break;
    }
  }
  CWidget::OnMessage(event);
}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
