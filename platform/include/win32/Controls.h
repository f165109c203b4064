// The built-in control window classes: buttons, edit boxes, drop-down lists, static texts, tab
// controls and tooltips, painted simply into their windows' surfaces. They notify their parent
// through WM_COMMAND (HIWORD(wParam) the code, lParam the control) or WM_NOTIFY, and ask it for
// colours with WM_CTLCOLORBTN, WM_CTLCOLOREDIT and WM_CTLCOLORSTATIC. The classes are registered
// by InitCommonControls or InitCommonControlsEx (either registers all of them).
#pragma once

#include "win32/Windows.h"

// Class names; each is also registered in upper case ("BUTTON", "EDIT", …).
#define WC_BUTTONA "Button"
#define WC_EDITA "Edit"
#define WC_COMBOBOXA "ComboBox"
#define WC_STATICA "Static"
#define WC_TABCONTROLA "SysTabControl32"
#define TOOLTIPS_CLASSA "tooltips_class32"

struct INITCOMMONCONTROLSEX
{
  DWORD dwSize;
  DWORD dwICC;
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;
static_assert(sizeof(INITCOMMONCONTROLSEX) == 8, "wire size");

#define ICC_WIN95_CLASSES 0x000000FFu
#define ICC_TAB_CLASSES 0x00000008u
#define ICC_BAR_CLASSES 0x00000004u
#define ICC_STANDARD_CLASSES 0x00004000u

void InitCommonControls();
// FALSE for a null record or a dwSize other than 8.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

// Notification header of WM_NOTIFY; the parent's handler finds the control in hwndFrom.
struct NMHDR
{
  HWND hwndFrom;
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// ---------------------------------------------------------------------------------------------
// Buttons. Push buttons click on a left press and release inside, on Space, and on BM_CLICK;
// auto check boxes toggle and auto radio buttons check themselves before BN_CLICKED.
#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_CHECKBOX 0x00000002u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_RADIOBUTTON 0x00000004u
#define BS_3STATE 0x00000005u
#define BS_AUTO3STATE 0x00000006u
#define BS_GROUPBOX 0x00000007u
#define BS_AUTORADIOBUTTON 0x00000009u
#define BS_TYPEMASK 0x0000000Fu
#define BS_PUSHLIKE 0x00001000u
#define BS_NOTIFY 0x00004000u

#define BM_GETCHECK 0x00F0u
#define BM_SETCHECK 0x00F1u
#define BM_GETSTATE 0x00F2u
#define BM_SETSTATE 0x00F3u
#define BM_SETSTYLE 0x00F4u
#define BM_CLICK 0x00F5u

#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5

// ---------------------------------------------------------------------------------------------
// Edit boxes: text with a selection (the caret at its end). Typing replaces the selection;
// Backspace, Delete, Left, Right, Home and End (Shift extends the selection) edit and move; a
// click puts the caret at the nearest character boundary, a double click selects everything.
// WM_SETTEXT puts the caret at the start.
// Every change of the text (typing, WM_SETTEXT, EM_REPLACESEL) sends EN_UPDATE, then EN_CHANGE.
#define ES_LEFT 0x0000u
#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_MULTILINE 0x0004u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u

#define EM_GETSEL 0x00B0u
#define EM_SETSEL 0x00B1u
#define EM_GETLINECOUNT 0x00BAu
#define EM_REPLACESEL 0x00C2u
#define EM_LIMITTEXT 0x00C5u
#define EM_SETLIMITTEXT 0x00C5u
#define EM_SETREADONLY 0x00CFu
#define EM_GETLIMITTEXT 0x00D5u

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// ---------------------------------------------------------------------------------------------
// Combo boxes, drop-down list style. A click or F4 opens and closes the list; while it is open
// Up and Down move the selection (CBN_SELCHANGE), Return accepts it (CBN_SELENDOK) and Escape or
// losing the focus restores the old one (CBN_SELENDCANCEL); closed, Up and Down select at once
// (CBN_SELCHANGE, CBN_SELENDOK). CB_SETCURSEL notifies nothing.
#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_SORT 0x0100u
#define CBS_HASSTRINGS 0x0200u

#define CB_GETEDITSEL 0x0140u
#define CB_ADDSTRING 0x0143u
#define CB_DELETESTRING 0x0144u
#define CB_GETCOUNT 0x0146u
#define CB_GETCURSEL 0x0147u
#define CB_GETLBTEXT 0x0148u
#define CB_GETLBTEXTLEN 0x0149u
#define CB_INSERTSTRING 0x014Au
#define CB_RESETCONTENT 0x014Bu
#define CB_SETCURSEL 0x014Eu
#define CB_SHOWDROPDOWN 0x014Fu
#define CB_GETDROPPEDSTATE 0x0157u
#define CB_FINDSTRINGEXACT 0x0158u
#define CB_INITSTORAGE 0x0161u

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// ---------------------------------------------------------------------------------------------
// Static texts.
#define SS_LEFT 0x0000u
#define SS_CENTER 0x0001u
#define SS_RIGHT 0x0002u
#define SS_NOTIFY 0x0100u
#define STN_CLICKED 0

// ---------------------------------------------------------------------------------------------
// Tab controls. A row of tabs along the top, each as wide as its text plus 12 pixels and 20
// high; a click on another tab, or Left / Right with the focus, sends TCN_SELCHANGING (a
// non-zero answer keeps the selection), selects it and sends TCN_SELCHANGE. The first tab
// inserted becomes the selected one. TCM_SETCURSEL notifies nothing.
#define TCM_FIRST 0x1300u
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)

#define TCIF_TEXT 0x0001u
#define TCIF_IMAGE 0x0002u
#define TCIF_PARAM 0x0008u

struct TCITEMA
{
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMA* LPTCITEMA;

#define TCN_FIRST (0u - 550u)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

// ---------------------------------------------------------------------------------------------
// Tooltips. The tip of a tool shows when relayed mouse moves over it rest for the initial delay
// (timers on the monotonic clock), and hides after the auto-pop delay, on a relayed button
// press, on TTM_POP and on TTM_ACTIVATE (FALSE). Once shown (or hidden by a press) it stays down
// until TTM_ACTIVATE re-arms it or the mouse moves off the tool.
#define TTS_ALWAYSTIP 0x01u
#define TTS_NOPREFIX 0x02u
#define TTS_BALLOON 0x40u

#define TTF_IDISHWND 0x0001u
#define TTF_CENTERTIP 0x0002u
#define TTF_SUBCLASS 0x0010u
#define TTF_TRANSPARENT 0x0100u

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_GETTIPBKCOLOR (WM_USER + 22)
#define TTM_GETTIPTEXTCOLOR (WM_USER + 23)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
// Non-zero while a tip is shown; fills the TOOLINFOA (with cbSize set) when one is given.
#define TTM_GETCURRENTTOOLA (WM_USER + 15)

struct TOOLINFOA
{
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;  // TTM_GETTEXTA copies at most 80 bytes with the NUL
  LPARAM lParam;
  void* lpReserved;
};
typedef TOOLINFOA* LPTOOLINFOA;
typedef TOOLINFOA TTTOOLINFOA;
static_assert(sizeof(TOOLINFOA) == 72, "wire size");
// The smallest cbSize accepted: the record up to lpszText.
#define TTTOOLINFOA_V1_SIZE 56u
