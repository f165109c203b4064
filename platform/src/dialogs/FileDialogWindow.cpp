/*
 * Runs the modal Open or Save dialog: it builds a window with child controls, pumps messages until
 * the user decides, and has the model write the result into the caller's request. Keys pass
 * through OnDialogKey first; clicks and list notices reach OnCommand through DialogProc. Both lead
 * to the same actions: opening a folder, or Decide, which asks the model what a name means. The
 * model holds the folder, filter and naming rules, and the Dialog struct mirrors them in rows and
 * controls, so ShowFolder must follow a change of folder or filter. Handlers end the dialog by
 * changing its state, not by destroying the window.
 */
#include "FileDialogWindow.h"

#include "FileDialogList.h"
#include "FileDialogModel.h"

#include "../user/Monitors.h"

#include "win32/Controls.h"
#include "win32/GdiText.h"
#include "win32/Input.h"
#include "win32/Time.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace dialogs {
namespace {

constexpr int kMargin = 10;
constexpr int kGap = 8;
constexpr int kRowHeight = 26;  // buttons, the name box and the filter choice
constexpr int kButtonWidth = 90;
constexpr int kUpWidth = 64;
constexpr int kPlacesWidth = 150;
constexpr int kLabelWidth = 84;
constexpr int kClientWidth = 680;
constexpr int kClientHeight = 440;
// Layout works with at least this client size, so a smaller window cuts off the right and bottom
// edges. At 420 by 300 the name box is still 320 - 8 - 252 = 60 pixels wide, and with the
// read-only row the lists keep 184 - 44 = 140 pixels of height.
constexpr int kMinClientWidth = 420;
constexpr int kMinClientHeight = 300;
const char kDialogProperty[] = "_FileDialog_";

// Lives for one call of ShowFileDialogWindow, which owns it. The window property and the two
// attached lists hold plain pointers into it, so they are cut before it is freed.
struct Dialog
{
  Dialog(bool save, const OPENFILENAMEA& request) : model(save, request) { places.places = true; }

  FileDialogModel model;
  HWND window = nullptr;
  // readOnly stays null when the request shows no such check box, so its users test for null
  // first.
  HWND up = nullptr, placesList = nullptr, list = nullptr, name = nullptr, filter = nullptr, readOnly = nullptr,
       ok = nullptr, cancel = nullptr;
  // Rows keep the order of the model's places and listing, so an index selected here also fits the
  // model's list; -1 means no selection.
  ListData places, entries;
  RECT pathRect{};
  RECT nameLabel{}, filterLabel{};
  enum class State
  {
    Running,
    Accepted,
    Cancelled
  } state = State::Running;
  // Set together with Accepted in Decide, and passed to the model's Finish after the window is
  // gone.
  std::string chosen;
  // The last text the dialog itself put into the name box.
  std::string offeredName;
};

// Null while CreateWindowExA is still running and again during DestroyWindow, because the property
// is set after the one and removed before the other. DialogProc has to cope with both.
Dialog* DialogOf(HWND window) { return static_cast<Dialog*>(GetPropA(window, kDialogProperty)); }

std::string TextOf(HWND window)
{
  const int length = GetWindowTextLengthA(window);
  // One character more than the length leaves room for the terminator that GetWindowTextA writes;
  // the last resize drops it again. It also makes &text[0] valid for an empty box.
  std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
  GetWindowTextA(window, &text[0], length + 1);
  text.resize(static_cast<std::size_t>(std::max(length, 0)));
  return text;
}

// Works inward from the edges: the rows at top and bottom have fixed heights and the lists take
// the rest. In a 680 by 440 client without the read-only box, bottomTop is 440 - 10 - 52 - 8 = 370
// and the lists run from 44 to 358. With the box, bottomTop is 336 and they end at 324.
void Layout(Dialog& d)
{
  RECT client{};
  GetClientRect(d.window, &client);
  const int width = std::max<int>(client.right, kMinClientWidth);
  const int height = std::max<int>(client.bottom, kMinClientHeight);
  const int bottomRows = d.readOnly != nullptr ? 3 : 2;
  const int bottomTop = height - kMargin - bottomRows * kRowHeight - (bottomRows - 1) * kGap;
  const int listsTop = kMargin + kRowHeight + kGap;
  const int listsBottom = bottomTop - kGap - 4;

  MoveWindow(d.up, kMargin, kMargin, kUpWidth, kRowHeight, TRUE);
  d.pathRect = RECT{kMargin + kUpWidth + kGap, kMargin, width - kMargin, kMargin + kRowHeight};
  MoveWindow(d.placesList, kMargin, listsTop, kPlacesWidth, listsBottom - listsTop, TRUE);
  const int listLeft = kMargin + kPlacesWidth + kGap;
  MoveWindow(d.list, listLeft, listsTop, width - kMargin - listLeft, listsBottom - listsTop, TRUE);

  const int fieldLeft = listLeft + kLabelWidth;
  const int buttonLeft = width - kMargin - kButtonWidth;
  // At 680 wide, fieldLeft is 168 + 84 = 252 and buttonLeft is 580, which leaves 580 - 8 - 252 =
  // 320 for the fields.
  const int fieldWidth = buttonLeft - kGap - fieldLeft;
  const int second = bottomTop + kRowHeight + kGap;
  d.nameLabel = RECT{listLeft, bottomTop, fieldLeft - 4, bottomTop + kRowHeight};
  d.filterLabel = RECT{listLeft, second, fieldLeft - 4, second + kRowHeight};
  MoveWindow(d.name, fieldLeft, bottomTop + 2, fieldWidth, kRowHeight - 4, TRUE);
  MoveWindow(d.filter, fieldLeft, second + 2, fieldWidth, kRowHeight - 4, TRUE);
  MoveWindow(d.ok, buttonLeft, bottomTop, kButtonWidth, kRowHeight, TRUE);
  MoveWindow(d.cancel, buttonLeft, second, kButtonWidth, kRowHeight, TRUE);
  if (d.readOnly != nullptr)
    MoveWindow(d.readOnly, fieldLeft, second + kRowHeight + kGap, fieldWidth, kRowHeight, TRUE);
  // The path and the two labels are painted text, not child windows, so moving their rectangles
  // shows nothing until the client area is repainted.
  InvalidateRect(d.window, nullptr, TRUE);
}

void PaintDialog(HWND window, Dialog& d)
{
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  if (dc == nullptr)
    return;
  HGDIOBJ oldFont = SelectObject(dc, DialogFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  const std::string path = Fitted(dc, d.model.folder(), d.pathRect.right - d.pathRect.left, true);
  RECT r = d.pathRect;
  // DT_NOPREFIX draws an ampersand in a folder name as it is, instead of underlining the letter
  // after it.
  DrawTextA(dc, path.c_str(), static_cast<int>(path.size()), &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  const char nameText[] = "File name:";
  const char filterText[] = "Files of type:";
  r = d.nameLabel;
  DrawTextA(dc, nameText, sizeof nameText - 1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  r = d.filterLabel;
  DrawTextA(dc, filterText, sizeof filterText - 1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  EndPaint(window, &paint);
}

// Shows the model's folder; the entry named `select` is selected when it is there.
void ShowFolder(Dialog& d, const std::string& select)
{
  const FolderListing& listing = d.model.listing();
  d.entries.rows.clear();
  for (const FolderEntry& entry : listing.entries)
    d.entries.rows.push_back(Row{entry.name, entry.folder});
  // A read error takes precedence over the other notes. filteredOut then separates a folder whose
  // files the filter hides from one that is really empty.
  if (!listing.error.empty())
    d.entries.note = "This folder cannot be read: " + listing.error + ".";
  else if (listing.entries.empty())
    d.entries.note = listing.filteredOut > 0 ? "No files of this type here." : "This folder is empty.";
  else
    d.entries.note.clear();
  // The old index and scroll position belong to the former rows and could point past the end of a
  // shorter folder.
  d.entries.selected = -1;
  d.entries.top = 0;
  d.entries.typed.clear();
  for (std::size_t i = 0; i < listing.entries.size() && !select.empty(); ++i)
    if (listing.entries[i].name == select)
      Select(d.list, d.entries, static_cast<int>(i), false);
  UpdateScrollBar(d.list, d.entries);
  InvalidateRect(d.list, nullptr, TRUE);

  // The place whose path equals the folder exactly is marked, the later one if two share a path.
  // Elsewhere no place stays selected.
  d.places.selected = -1;
  for (std::size_t i = 0; i < d.model.places().size(); ++i)
    if (d.model.places()[i].path == d.model.folder())
      d.places.selected = static_cast<int>(i);
  InvalidateRect(d.placesList, nullptr, TRUE);
  InvalidateRect(d.window, &d.pathRect, TRUE);
  EnableWindow(d.up, d.model.folder() != "/");
}

// The box and offeredName change together. Setting the box alone would make the dialog's own text
// look typed by the user in KeepOrDropName.
void OfferName(Dialog& d, const std::string& name)
{
  SetWindowTextA(d.name, name.c_str());
  d.offeredName = name;
}

// The name box once another folder shows.
void KeepOrDropName(Dialog& d)
{
  // Text equal to offeredName counts as the dialog's own; once the user turns "a.txt" into
  // "ab.txt" it counts as typed. The model uses that to choose what stays. The box is rewritten
  // only on a difference, so typed text that is kept is not recorded as offered.
  const std::string text = TextOf(d.name);
  const std::string kept = d.model.NameInNewFolder(text, text == d.offeredName);
  if (kept != text)
    OfferName(d, kept);
}

void OpenFolder(Dialog& d, const std::string& path, const std::string& select)
{
  // When the model returns false, the rows and the name box stay as they are.
  if (!d.model.OpenFolder(path))
    return;
  ShowFolder(d, select);
  KeepOrDropName(d);
}

void GoUp(Dialog& d)
{
  // The name must be taken before Up changes the folder. ShowFolder then selects the folder just
  // left among its parent's entries.
  const std::string child = LastName(d.model.folder());
  if (!d.model.Up())
    return;
  ShowFolder(d, child);
  KeepOrDropName(d);
}

// Accepting a name: a folder opens, a refused name says why, an existing file may need a yes.
void Decide(Dialog& d, const std::string& text)
{
  // The outcome is a local copy because text may refer into a row, as it does from ActivateEntry,
  // and opening a folder clears the rows. text is not read after this line.
  const Outcome outcome = d.model.Resolve(text);
  switch (outcome.kind) {
  case Outcome::Kind::Nothing: return;
  case Outcome::Kind::OpenFolder:
    OpenFolder(d, outcome.path, std::string());
    // The text named the folder that is now open, so the box is emptied whatever KeepOrDropName
    // made of it.
    OfferName(d, std::string());
    return;
  case Outcome::Kind::Refuse:
    MessageBoxA(d.window, outcome.message.c_str(), d.model.title().c_str(), MB_OK | MB_ICONWARNING);
    SetFocus(d.name);
    return;
  case Outcome::Kind::ConfirmOverwrite:
    // Anything but Yes leaves the state at Running, so the user can change the name; Yes goes on
    // to the acceptance below.
    if (MessageBoxA(d.window, outcome.message.c_str(), d.model.title().c_str(), MB_YESNO | MB_ICONWARNING) != IDYES) {
      SetFocus(d.name);
      return;
    }
    break;
  case Outcome::Kind::Accept: break;
  }
  d.chosen = outcome.path;
  d.state = Dialog::State::Accepted;
}

void ActivateEntry(Dialog& d, int index)
{
  // Also catches -1, the index when nothing is selected.
  if (index < 0 || index >= static_cast<int>(d.entries.rows.size()))
    return;
  // Opening a folder clears the rows this reference points into, so row must not be used after the
  // calls below. A file goes through Decide as a typed name does, so the overwrite question also
  // covers an activated entry.
  const Row& row = d.entries.rows[static_cast<std::size_t>(index)];
  if (row.folder)
    OpenFolder(d, JoinPath(d.model.folder(), row.text), std::string());
  else
    Decide(d, row.text);
}

void AcceptName(Dialog& d)
{
  const std::string typed = TextOf(d.name);
  // With an empty box, Enter or the accept button opens the selected folder. Typed text wins over
  // the selection.
  if (typed.empty() && d.entries.selected >= 0 && d.entries.rows[static_cast<std::size_t>(d.entries.selected)].folder)
    ActivateEntry(d, d.entries.selected);
  else
    Decide(d, typed);
}

void OnCommand(Dialog& d, WORD id, WORD code)
{
  switch (id) {
  case kFileDialogUp:
    if (code == BN_CLICKED)
      GoUp(d);
    return;
  case kFileDialogOk:
    if (code == BN_CLICKED)
      AcceptName(d);
    return;
  case kFileDialogCancel:
    if (code == BN_CLICKED)
      d.state = Dialog::State::Cancelled;
    return;
  case kFileDialogFilter:
    // One choice can report both codes. The comparison with the model's filter makes the second a
    // no-op, so the folder is not listed twice.
    if (code == CBN_SELCHANGE || code == CBN_SELENDOK) {
      const int chosen = static_cast<int>(SendMessageA(d.filter, CB_GETCURSEL, 0, 0));
      if (chosen != d.model.filter()) {
        const int at = d.entries.selected;
        // Copied before ShowFolder clears the rows. The entry is selected again by name if the new
        // filter still lists it.
        const std::string selected = at >= 0 ? d.entries.rows[static_cast<std::size_t>(at)].text : std::string();
        d.model.SelectFilter(chosen);
        ShowFolder(d, selected);
      }
    }
    return;
  case kFileDialogPlaces:
    if (code == kListActivated && d.places.selected >= 0)
      OpenFolder(d, d.model.places()[static_cast<std::size_t>(d.places.selected)].path, std::string());
    return;
  case kFileDialogList:
    if (code == kListSelected && d.entries.selected >= 0) {
      const Row& row = d.entries.rows[static_cast<std::size_t>(d.entries.selected)];
      // Selecting a folder leaves the name box alone, so a name typed for saving survives
      // browsing.
      if (!row.folder)
        OfferName(d, row.text);
    } else if (code == kListActivated) {
      ActivateEntry(d, d.entries.selected);
    }
    return;
  default: return;
  }
}

LRESULT CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  Dialog* d = DialogOf(window);
  switch (message) {
  case WM_PAINT:
    if (d != nullptr) {
      PaintDialog(window, *d);
      return 0;
    }
    break;
  case WM_SIZE:
    // Sizes reported during creation find no children to move; ShowFileDialogWindow calls Layout
    // itself once they exist.
    if (d != nullptr && d->list != nullptr)
      Layout(*d);
    return 0;
  case WM_COMMAND:
    if (d != nullptr)
      OnCommand(*d, LOWORD(wParam), HIWORD(wParam));
    return 0;
  case WM_CLOSE:
    // Returning 0 keeps the message from DefWindowProcA, which would destroy the window before the
    // loop has read the read-only box and detached the lists.
    if (d != nullptr)
      d->state = Dialog::State::Cancelled;
    return 0;
  case WM_CTLCOLORSTATIC:
    // The filter choice shows as a field, like the name box.
    if (d != nullptr && reinterpret_cast<HWND>(lParam) == d->filter) {
      SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
      // A system brush, which belongs to the system and must not be deleted.
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    break;
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses()
{
  WNDCLASSA existing;
  // The classes outlive a dialog, so a later call finds them here and skips registration.
  if (!GetClassInfoA(nullptr, kFileDialogClass, &existing)) {
    WNDCLASSA info{};
    info.style = CS_GLOBALCLASS;
    info.lpfnWndProc = &DialogProc;
    // A system colour used as a class brush is passed as its index plus one.
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    info.lpszClassName = kFileDialogClass;
    RegisterClassA(&info);
  }
  if (!GetClassInfoA(nullptr, kFileListClass, &existing)) {
    WNDCLASSA info{};
    // Without CS_DBLCLKS the list would get no double-click messages.
    info.style = CS_GLOBALCLASS | CS_DBLCLKS;
    info.lpfnWndProc = &ListProc;
    info.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    info.lpszClassName = kFileListClass;
    RegisterClassA(&info);
  }
}

HWND MakeChild(HWND parent, DWORD exStyle, const char* className, const char* text, DWORD style, int id)
{
  // The size is provisional, as Layout places the children. For a child window the menu argument
  // carries the control identifier, which comes back in the low word of WM_COMMAND.
  HWND child = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  SendMessageA(child, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
  return child;
}

// The parts Tab moves between, in order.
std::vector<HWND> TabOrder(const Dialog& d)
{
  std::vector<HWND> order{d.up, d.placesList, d.list, d.name, d.filter};
  if (d.readOnly != nullptr)
    order.push_back(d.readOnly);
  order.push_back(d.ok);
  order.push_back(d.cancel);
  return order;
}

void MoveFocus(const Dialog& d, int step)
{
  const std::vector<HWND> order = TabOrder(d);
  const int count = static_cast<int>(order.size());
  HWND focus = GetFocus();
  auto at = std::find(order.begin(), order.end(), focus);
  // With the focus outside the order, -1 makes a forward step land on the first part and 0 makes a
  // backward step wrap to the last: (0 - 1 + 7) % 7 = 6 for seven parts.
  int index = at == order.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - order.begin());
  // Disabled parts, such as Up at the root or a filter box without filters, are skipped. The bound
  // ends the search after one full round.
  for (int tries = 0; tries < count; ++tries) {
    index = (index + step + count) % count;
    HWND next = order[static_cast<std::size_t>(index)];
    if (IsWindowEnabled(next)) {
      SetFocus(next);
      // Tabbing into the name box takes all of its text, so that typing replaces it.
      if (next == d.name)
        SendMessageA(next, EM_SETSEL, 0, -1);
      return;
    }
  }
}

// The screen rectangle the dialog is kept inside: the work area of the screen that holds its
// owner (the first screen without one).
RECT ScreenArea(HWND owner) { return platform::user::WorkAreaOf(owner); }

// Handles a key of the dialog's own before the focused part sees it; false passes it on.
bool OnDialogKey(Dialog& d, WPARAM key)
{
  HWND focus = GetFocus();
  // While the filter's list is open, Escape and Enter belong to the combo box; otherwise closing
  // the list would also end the dialog or accept the name.
  const bool dropped = focus == d.filter && SendMessageA(d.filter, CB_GETDROPPEDSTATE, 0, 0) != 0;
  switch (key) {
  case VK_ESCAPE:
    if (dropped)
      return false;
    d.state = Dialog::State::Cancelled;
    return true;
  case VK_RETURN:
    if (dropped)
      return false;
    if (focus == d.up || focus == d.cancel || focus == d.ok) {
      // BM_CLICK makes the button send its own WM_COMMAND, so Enter takes the same path through
      // OnCommand as a mouse click.
      SendMessageA(focus, BM_CLICK, 0, 0);
    } else if (focus == d.list && d.entries.selected >= 0) {
      ActivateEntry(d, d.entries.selected);
    } else if (focus == d.placesList && d.places.selected >= 0) {
      OnCommand(d, kFileDialogPlaces, kListActivated);
    } else {
      AcceptName(d);
    }
    return true;
  case VK_TAB: MoveFocus(d, (GetKeyState(VK_SHIFT) & 0x8000) ? -1 : 1); return true;
  case VK_BACK:
    // In the name box Backspace must delete a character; elsewhere it goes up a folder.
    if (focus == d.name)
      return false;
    GoUp(d);
    return true;
  default: return false;
  }
}

}  // namespace

BOOL ShowFileDialogWindow(bool save, OPENFILENAMEA* request, DWORD* error)
{
  *error = 0;
  InitCommonControls();
  RegisterClasses();
  auto d = std::make_unique<Dialog>(save, *request);

  // A stale owner handle counts as none. The root is taken because disabling a child alone would
  // leave the rest of its window usable.
  HWND owner = request->hwndOwner != nullptr && IsWindow(request->hwndOwner) ? GetAncestor(request->hwndOwner, GA_ROOT)
                                                                             : nullptr;
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN;
  const DWORD exStyle = WS_EX_DLGMODALFRAME;
  const RECT screen = ScreenArea(owner);
  RECT frame{0, 0, kClientWidth, kClientHeight};
  // The constants give the client area; this adds the caption and borders, since CreateWindowExA
  // takes the outer size.
  AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  const int width = std::min<int>(frame.right - frame.left, screen.right - screen.left);
  const int height = std::min<int>(frame.bottom - frame.top, screen.bottom - screen.top);
  // Centred on the owner, else on the screen, and kept on the screen.
  RECT around = screen;
  if (owner != nullptr)
    GetWindowRect(owner, &around);
  int x = (around.left + around.right - width) / 2;
  int y = (around.top + around.bottom - height) / 2;
  // For an owner from 100 to 900 and a width of 700, x is (1000 - 700) / 2 = 150. An owner partly
  // off the left edge may give a negative x, which is raised to the screen's left. The width was
  // limited to the screen, so both edges fit.
  x = std::max<int>(screen.left, std::min<int>(x, screen.right - width));
  y = std::max<int>(screen.top, std::min<int>(y, screen.bottom - height));
  d->window = CreateWindowExA(exStyle, kFileDialogClass, d->model.title().c_str(), style, x, y, width, height, owner,
                              nullptr, nullptr, nullptr);
  if (d->window == nullptr)
    return FALSE;
  HWND window = d->window;
  // Must come before the children are made and filled, so that messages they send to the parent
  // find the dialog.
  SetPropA(window, kDialogProperty, d.get());

  d->up = MakeChild(window, 0, WC_BUTTONA, "Up", WS_TABSTOP | BS_PUSHBUTTON, kFileDialogUp);
  d->placesList = MakeChild(window, WS_EX_CLIENTEDGE, kFileListClass, "", WS_TABSTOP | WS_VSCROLL, kFileDialogPlaces);
  AttachList(d->placesList, &d->places);
  d->list = MakeChild(window, WS_EX_CLIENTEDGE, kFileListClass, "", WS_TABSTOP | WS_VSCROLL, kFileDialogList);
  AttachList(d->list, &d->entries);
  d->name = MakeChild(window, WS_EX_CLIENTEDGE, WC_EDITA, d->model.initialName().c_str(), WS_TABSTOP | ES_AUTOHSCROLL,
                      kFileDialogName);
  // The box was created with this text directly, so it is recorded here as OfferName would do.
  d->offeredName = d->model.initialName();
  d->filter = MakeChild(window, WS_EX_CLIENTEDGE, WC_COMBOBOXA, "", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                        kFileDialogFilter);
  for (const FileFilter& filter : d->model.filters())
    SendMessageA(d->filter, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(filter.description.c_str()));
  if (d->model.filter() >= 0)
    SendMessageA(d->filter, CB_SETCURSEL, static_cast<WPARAM>(d->model.filter()), 0);
  else
    EnableWindow(d->filter, FALSE);
  if (d->model.showsReadOnly()) {
    d->readOnly =
        MakeChild(window, 0, WC_BUTTONA, "Open as read-only", WS_TABSTOP | BS_AUTOCHECKBOX, kFileDialogReadOnly);
    SendMessageA(d->readOnly, BM_SETCHECK, d->model.readOnlyChecked() ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  d->ok = MakeChild(window, 0, WC_BUTTONA, save ? "Save" : "Open", WS_TABSTOP | BS_DEFPUSHBUTTON, kFileDialogOk);
  d->cancel = MakeChild(window, 0, WC_BUTTONA, "Cancel", WS_TABSTOP | BS_PUSHBUTTON, kFileDialogCancel);
  for (const Place& place : d->model.places())
    d->places.rows.push_back(Row{place.label, true});
  // Needs the children above, and ShowFolder needs the attached lists. The window stays hidden
  // until it is filled.
  Layout(*d);
  ShowFolder(*d, std::string());
  const int initial = d->model.InitialSelection();
  if (initial >= 0)
    Select(d->list, d->entries, initial, false);

  // An owner that was already disabled is left so at the end, because somebody else disabled it.
  const bool ownerWasEnabled = owner != nullptr && IsWindowEnabled(owner);
  if (ownerWasEnabled)
    EnableWindow(owner, FALSE);
  ShowWindow(window, SW_SHOW);
  if (d->model.StartsInNameBox()) {
    SetFocus(d->name);
    SendMessageA(d->name, EM_SETSEL, 0, -1);
  } else {
    SetFocus(d->list);
  }

  MSG message{};
  bool quit = false;
  while (d->state == Dialog::State::Running && IsWindow(window)) {
    const BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // Zero means WM_QUIT and is remembered for the outer loop; -1 is an error and just ends this
      // one. Either way the state is still Running, which counts as not accepted.
      quit = got == 0;
      break;
    }
    // Other windows of the thread get their messages through this loop too, so the dialog's keys
    // apply to its own windows alone.
    const bool ours = message.hwnd == window || IsChild(window, message.hwnd);
    if (ours && message.message == WM_KEYDOWN && OnDialogKey(*d, message.wParam))
      continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  const bool accepted = d->state == Dialog::State::Accepted;
  // Must be read while the check box still exists.
  const bool readOnly = d->readOnly != nullptr && SendMessageA(d->readOnly, BM_GETCHECK, 0, 0) == BST_CHECKED;
  // The owner is enabled before the dialog is destroyed; otherwise Windows would find it disabled
  // and could activate another program's window.
  if (ownerWasEnabled && IsWindow(owner))
    EnableWindow(owner, TRUE);
  if (IsWindow(window)) {
    // From here on, messages sent during destruction find no Dialog.
    RemovePropA(window, kDialogProperty);
    if (IsWindow(d->placesList))
      DetachList(d->placesList);
    if (IsWindow(d->list))
      DetachList(d->list);
    DestroyWindow(window);
  }
  if (ownerWasEnabled && IsWindow(owner))
    SetActiveWindow(owner);
  // This loop consumed WM_QUIT, so it is posted again with its exit code for the caller's loop.
  if (quit)
    PostQuitMessage(static_cast<int>(message.wParam));
  if (!accepted)
    return FALSE;
  *error = d->model.Finish(d->chosen, readOnly, request);
  // An accepted name still fails when Finish returns an error, which the caller receives through
  // error.
  return *error == 0 ? TRUE : FALSE;
}

}  // namespace dialogs
}  // namespace platform
