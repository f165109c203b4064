/*
 * Creates, destroys, relinks and queries the windows held in the shared desktop table. State
 * changes happen under the global lock, but each guard here is dropped before a window procedure
 * is called. Since that procedure may destroy the window, code carries handles rather than Window
 * pointers across such calls and looks them up again afterwards. A window enters the table before
 * its first message and leaves it in Forget, after its last one.
 */
#include "../MessageQueue.h"
#include "../present/Presenter.h"
#include "Desktop.h"

#include "win32/Errors.h"
#include "win32/Threads.h"

#include <algorithm>
#include <cstring>

using namespace platform::user;

namespace {

bool IsChildStyle(DWORD style) { return (style & WS_CHILD) != 0; }

// The caller holds Lock, and the window's parent must still be the one whose list contains it.
void Unlink(Window& window)
{
  std::vector<HWND>& siblings = SiblingsOf(window);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
}

// Removes the window from every table; its procedure is not called again.
void Forget(HWND handle)
{
  // Declared outside the block so that the Window is destroyed after the guard has been released.
  std::unique_ptr<Window> gone;
  DWORD thread = 0;
  {
    Guard guard = Lock();
    Desktop& desktop = TheDesktop();
    auto found = desktop.windows.find(handle);
    if (found == desktop.windows.end())
      return;
    Window& window = *found->second;
    thread = window.thread;
    FreeContexts(window);
    Unlink(window);
    // Windows that it still owns live on without an owner, so no entry keeps a handle that no
    // longer resolves.
    for (auto& entry : desktop.windows) {
      if (entry.second->owner == handle)
        entry.second->owner = nullptr;
    }
    // Balances the increment in CreateWindowExA.
    window.windowClass->windows--;
    if (window.surface != nullptr)
      platform::gdi::Destroy(window.surface);
    window.surface = nullptr;
    // Clears the places in the thread's input state that name this window, so that none of them
    // refers to it once it has left the table.
    ThreadState& state = StateOf(window.thread);
    if (state.focus == handle)
      state.focus = nullptr;
    if (state.active == handle)
      state.active = nullptr;
    if (state.capture == handle)
      state.capture = nullptr;
    if (state.tracking.window == handle)
      state.tracking = MouseTracking{};
    if (state.lastClickWindow == handle)
      state.lastClickWindow = nullptr;
    // Taking the Window out first means that erasing the entry frees only an empty pointer under
    // the lock.
    gone = std::move(found->second);
    desktop.windows.erase(found);
  }
  platform::DropWindowMessages(thread, handle);
  platform::present::WindowChanged(handle);
}

// Sends WM_DESTROY to a window before its children, so a parent can still reach them from its
// handler.
void SendDestroy(HWND handle)
{
  CallOwnProcedure(handle, WM_DESTROY, 0, 0);
  // The list is read after the parent's handler has run, which may have added or removed children,
  // and copied because the children's handlers may change it again.
  std::vector<HWND> children;
  {
    Guard guard = Lock();
    if (Window* window = Find(handle))
      children = window->children;
  }
  for (HWND child : children)
    SendDestroy(child);
}

// Works from the leaves up, so a window receives WM_NCDESTROY after its children are gone.
void SendNcDestroy(HWND handle)
{
  // A copy is essential here: Forget unlinks each child from the very list that is being walked.
  std::vector<HWND> children;
  {
    Guard guard = Lock();
    if (Window* window = Find(handle))
      children = window->children;
  }
  for (HWND child : children)
    SendNcDestroy(child);
  // The record exists until this call returns, so the handler can still read its user data and
  // properties.
  CallOwnProcedure(handle, WM_NCDESTROY, 0, 0);
  Forget(handle);
}

// The caller holds Lock. Marking the whole subtree in advance makes a DestroyWindow call on any of
// these windows from a WM_DESTROY handler return at once.
void MarkDestroying(Window& window)
{
  window.destroying = true;
  for (HWND child : window.children)
    if (Window* c = Find(child))
      MarkDestroying(*c);
}

}  // namespace

namespace platform {
namespace user {

// Drops a thread's windows without sending WM_DESTROY or WM_NCDESTROY, unlike DestroyWindow. The
// handles are gathered first because Forget erases from the table that the loop walks.
void ForgetThreadWindows(DWORD thread)
{
  std::vector<HWND> handles;
  {
    Guard guard = Lock();
    for (const auto& entry : TheDesktop().windows)
      if (entry.second->thread == thread)
        handles.push_back(entry.first);
  }
  for (HWND handle : handles)
    Forget(handle);
  // The thread's state goes last, since Forget asks for it through StateOf for each window.
  Guard guard = Lock();
  TheDesktop().threads.erase(thread);
}

}  // namespace user
}  // namespace platform

// Registers the window, then sends WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE and WM_MOVE, and
// shows it last. The result is null if a handler refuses the window or destroys it on the way.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID parameter)
{
  HWND handle = nullptr;
  {
    Guard guard = Lock();
    std::shared_ptr<WindowClass> windowClass = ClassForCreation(className, instance);
    if (!windowClass) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    Window* parentWindow = Find(parent);
    if (parent != nullptr && parentWindow == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    if (IsChildStyle(style) && parentWindow == nullptr) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    auto made = std::make_unique<Window>();
    Desktop& desktop = TheDesktop();
    handle = reinterpret_cast<HWND>(desktop.nextHandle);
    // The counter only moves forward here, so the handle of a destroyed window is not handed out
    // again for a newer one.
    desktop.nextHandle += 0x10;
    made->handle = handle;
    made->thread = GetCurrentThreadId();
    made->windowClass = windowClass;
    // Each window has its own copy of the procedure, so replacing it through SetWindowLongPtrA
    // leaves other windows of the class alone.
    made->procedure = windowClass->info.lpfnWndProc;
    // Top-level windows always clip their siblings; overlapped ones always have a caption.
    if (!IsChildStyle(style))
      style |= WS_CLIPSIBLINGS;
    if (!(style & (WS_CHILD | WS_POPUP)))
      style |= WS_CAPTION;
    // The window stays hidden while its creation messages run. The local style keeps WS_VISIBLE
    // for the create structure and for the ShowWindow call at the end.
    made->style = style & ~WS_VISIBLE;
    made->exStyle = exStyle;
    made->instance = instance;
    if (IsChildStyle(style)) {
      made->parent = parent;
      // For a child window the menu argument carries its identifier.
      made->id = reinterpret_cast<LONG_PTR>(menu);
      // CW_USEDEFAULT in x decides both coordinates, whatever y holds, and width does the same for
      // height.
      if (x == CW_USEDEFAULT)
        x = y = 0;
      if (width == CW_USEDEFAULT)
        width = height = 0;
    } else {
      // An owner is a top-level window, so when a child is passed as the parent, the root above it
      // becomes the owner.
      Window* root = RootOf(parentWindow);
      made->owner = root ? root->handle : nullptr;
      if (x == CW_USEDEFAULT) {
        x = y = 100;
        made->defaultPosition = true;
      }
      if (width == CW_USEDEFAULT) {
        width = 640;
        height = 480;
      }
    }
    // A negative size counts as 0, which keeps right and bottom from lying before left and top.
    made->rect = RECT{x, y, x + std::max(width, 0), y + std::max(height, 0)};
    windowClass->windows++;
    // Stays valid after the move below: only the pointer changes hands, while the Window remains
    // where it is on the heap.
    Window& window = *made;
    desktop.windows[handle] = std::move(made);
    // Children start below their siblings, top-level windows above theirs.
    std::vector<HWND>& siblings = SiblingsOf(window);
    if (window.parent != nullptr)
      siblings.push_back(handle);
    else
      siblings.insert(siblings.begin(), handle);
  }
  // Handlers see the adjusted style and the resolved position and size, not CW_USEDEFAULT. The
  // structure lists height before width and y before x.
  CREATESTRUCTA create{parameter,  instance,  menu,   parent, height, width, y, x, static_cast<LONG>(style),
                       windowName, className, exStyle};
  // A refusal here leads to WM_NCDESTROY without WM_DESTROY; a -1 from WM_CREATE goes through
  // DestroyWindow and brings both.
  if (!CallOwnProcedure(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
    SendNcDestroy(handle);
    return nullptr;
  }
  RECT client{};
  {
    Guard guard = Lock();
    if (Window* window = Find(handle))
      client = window->rect;
  }
  CallOwnProcedure(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  if (CallOwnProcedure(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
    DestroyWindow(handle);
    return nullptr;
  }
  // The WM_CREATE handler may have destroyed the window without returning -1.
  if (!IsWindow(handle))
    return nullptr;
  RECT rect{};
  GetClientRect(handle, &rect);
  CallOwnProcedure(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(rect.right, rect.bottom));
  POINT corner{0, 0};
  {
    Guard guard = Lock();
    Window* window = Find(handle);
    if (window == nullptr)
      return nullptr;
    // WM_MOVE reports the corner of the client area, so the frame is added: a window at 100, 100
    // with insets of 4 and 24 would report 104, 124.
    const RECT insets = FrameInsets(window->style, window->exStyle);
    corner = POINT{window->rect.left + insets.left, window->rect.top + insets.top};
  }
  CallOwnProcedure(handle, WM_MOVE, 0, MAKELPARAM(corner.x, corner.y));
  if (style & WS_VISIBLE)
    ShowWindow(handle, SW_SHOW);
  // Showing the window runs handlers as well, so it may be gone by now.
  return IsWindow(handle) ? handle : nullptr;
}

// Destroys the owned windows, hides the window, and only then sends the destroy messages through
// its subtree.
BOOL DestroyWindow(HWND handle)
{
  std::vector<HWND> owned;
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return FALSE;
    // A nested call for a window already on its way out succeeds without sending its messages
    // twice.
    if (window->destroying)
      return TRUE;
    MarkDestroying(*window);
    // Collects direct ownership only; windows owned by those are found by the recursive calls.
    for (const auto& entry : TheDesktop().windows)
      if (entry.second->owner == handle && !entry.second->destroying)
        owned.push_back(entry.first);
  }
  for (HWND other : owned)
    DestroyWindow(other);
  RECT oldRect{};
  bool wasVisible = false;
  {
    Guard guard = Lock();
    // The area and visibility are read before WS_VISIBLE is cleared, because the repaint needs to
    // know what the window used to cover.
    if (Window* window = Find(handle)) {
      oldRect = ScreenRect(*window);
      wasVisible = VisibleChain(*window);
      window->style &= ~WS_VISIBLE;
    }
  }
  if (wasVisible)
    RepaintAfterChange(handle, oldRect, true);
  ReleaseInputState(handle, Leaving::Destroyed);
  SendDestroy(handle);
  SendNcDestroy(handle);
  return TRUE;
}

BOOL IsWindow(HWND window)
{
  Guard guard = Lock();
  return Find(window) != nullptr ? TRUE : FALSE;
}

// Returns the creating thread, or 0 for an unknown window, in which case processId is left
// untouched. The process id is always reported as 1.
DWORD GetWindowThreadProcessId(HWND window, LPDWORD processId)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr)
    return 0;
  if (processId != nullptr)
    *processId = 1;
  return found->thread;
}

// Handles just the values that fit in 32 bits. Pointer-sized ones such as GWLP_WNDPROC fail with
// ERROR_INVALID_INDEX rather than being cut short.
LONG GetWindowLongA(HWND window, int index)
{
  switch (index) {
  case GWL_STYLE:
  case GWL_EXSTYLE:
  case GWL_ID: return static_cast<LONG>(GetWindowLongPtrA(window, index));
  default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG SetWindowLongA(HWND window, int index, LONG value)
{
  switch (index) {
  case GWL_STYLE:
  case GWL_EXSTYLE:
    // Going through DWORD prevents sign extension: WS_POPUP is 0x80000000, a negative LONG that
    // would otherwise fill the upper half with ones.
    return static_cast<LONG>(SetWindowLongPtrA(window, index, static_cast<LONG_PTR>(static_cast<DWORD>(value))));
  // An identifier keeps its sign, so -1 is still -1 in the wider type.
  case GWL_ID: return static_cast<LONG>(SetWindowLongPtrA(window, index, value));
  default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

// A result of 0 may be the stored value. The last error is set on failure but not cleared on
// success.
LONG_PTR GetWindowLongPtrA(HWND window, int index)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  switch (index) {
  case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(found->procedure);
  case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(found->instance);
  // A child reports its parent, a top-level window its owner.
  case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(found->parent ? found->parent : found->owner);
  case GWLP_ID: return found->id;
  case GWL_STYLE: return static_cast<LONG_PTR>(found->style);
  case GWL_EXSTYLE: return static_cast<LONG_PTR>(found->exStyle);
  case GWLP_USERDATA: return found->userData;
  default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
}

LONG_PTR SetWindowLongPtrA(HWND window, int index, LONG_PTR value)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return 0;
  }
  LONG_PTR previous = 0;
  switch (index) {
  case GWLP_WNDPROC:
    if (value == 0) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    previous = reinterpret_cast<LONG_PTR>(found->procedure);
    found->procedure = reinterpret_cast<WNDPROC>(value);
    break;
  case GWLP_HINSTANCE:
    previous = reinterpret_cast<LONG_PTR>(found->instance);
    found->instance = reinterpret_cast<HINSTANCE>(value);
    break;
  case GWLP_HWNDPARENT:
    // Only an owner can be replaced here. A child has to go through SetParent, which also moves it
    // between the sibling lists.
    if (found->parent != nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    previous = reinterpret_cast<LONG_PTR>(found->owner);
    found->owner = reinterpret_cast<HWND>(value);
    break;
  case GWLP_ID:
    previous = found->id;
    found->id = value;
    break;
  case GWL_STYLE:
  {
    previous = static_cast<LONG_PTR>(found->style);
    // A window stays a child or a top-level window.
    const DWORD kept = found->style & WS_CHILD;
    // Flipping WS_CHILD here would leave the style at odds with the parent link and the sibling
    // lists. The other bits are merely stored, with no message or repaint.
    found->style = (static_cast<DWORD>(value) & ~WS_CHILD) | kept;
    break;
  }
  case GWL_EXSTYLE:
    previous = static_cast<LONG_PTR>(found->exStyle);
    found->exStyle = static_cast<DWORD>(value);
    break;
  case GWLP_USERDATA:
    previous = found->userData;
    found->userData = value;
    break;
  default: SetLastError(ERROR_INVALID_INDEX); return 0;
  }
  // Lets a caller tell a previous value of 0 from a failure, which returns 0 with an error set.
  SetLastError(ERROR_SUCCESS);
  return previous;
}

// Setting a name again replaces its data without releasing the old handle.
BOOL SetPropA(HWND window, LPCSTR name, HANDLE data)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || name == nullptr) {
    SetLastError(found == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  found->properties[name] = data;
  return TRUE;
}

// Null means either that the name is absent or that null was stored under it.
HANDLE GetPropA(HWND window, LPCSTR name)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || name == nullptr)
    return nullptr;
  auto it = found->properties.find(name);
  return it == found->properties.end() ? nullptr : it->second;
}

// Hands the data back to the caller and does not release it.
HANDLE RemovePropA(HWND window, LPCSTR name)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || name == nullptr)
    return nullptr;
  auto it = found->properties.find(name);
  if (it == found->properties.end())
    return nullptr;
  HANDLE data = it->second;
  found->properties.erase(it);
  return data;
}

// A popup reports its owner, but an overlapped window gives null even when it has one.
HWND GetParent(HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (found->parent != nullptr)
    return found->parent;
  return (found->style & WS_POPUP) ? found->owner : nullptr;
}

// A null newParent turns the window into a top-level one. Only the links change; WS_CHILD in the
// style stays as it was.
HWND SetParent(HWND child, HWND newParent)
{
  HWND previous = nullptr;
  RECT oldRect{};
  bool wasVisible = false;
  {
    Guard guard = Lock();
    Window* window = Find(child);
    Window* parent = newParent ? Find(newParent) : nullptr;
    if (window == nullptr || (newParent != nullptr && parent == nullptr)) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return nullptr;
    }
    // No cycles: the new parent may not lie inside the child.
    for (Window* w = parent; w != nullptr; w = w->parent ? Find(w->parent) : nullptr) {
      // The walk starts at the new parent itself, so this also stops a window from becoming its
      // own parent.
      if (w == window) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
    }
    oldRect = ScreenRect(*window);
    wasVisible = VisibleChain(*window);
    previous = window->parent;
    FreeContexts(*window);
    // Done before the parent link changes, so that the handle is taken out of the list it is
    // actually in.
    Unlink(*window);
    if (parent != nullptr) {
      window->parent = newParent;
      window->owner = nullptr;
      // The front of the list is the top of the stacking order, so the window arrives above its
      // new siblings.
      parent->children.insert(parent->children.begin(), child);
      // The surface is dropped when the window becomes a child, and the null keeps Forget from
      // destroying it a second time.
      if (window->surface != nullptr) {
        platform::gdi::Destroy(window->surface);
        window->surface = nullptr;
      }
    } else {
      window->parent = nullptr;
      TheDesktop().topLevels.insert(TheDesktop().topLevels.begin(), child);
    }
  }
  RepaintAfterChange(child, oldRect, wasVisible);
  platform::present::WindowChanged(child);
  return previous;
}

HWND GetWindow(HWND window, UINT relation)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  if (relation == GW_OWNER)
    return found->owner;
  // The front child is the topmost one.
  if (relation == GW_CHILD)
    return found->children.empty() ? nullptr : found->children.front();
  const std::vector<HWND>& siblings = SiblingsOf(*found);
  auto at = std::find(siblings.begin(), siblings.end(), window);
  switch (relation) {
  case GW_HWNDFIRST: return siblings.front();
  case GW_HWNDLAST: return siblings.back();
  // Next means lower in the stacking order, previous means higher; both give null at the end of
  // the list.
  case GW_HWNDNEXT: return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
  case GW_HWNDPREV: return (at == siblings.end() || at == siblings.begin()) ? nullptr : *(at - 1);
  default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
  }
}

HWND GetAncestor(HWND window, UINT flags)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr)
    return nullptr;
  switch (flags) {
  // Null for a top-level window, since an owner does not count as a parent.
  case GA_PARENT: return found->parent;
  case GA_ROOT: return RootOf(found)->handle;
  case GA_ROOTOWNER:
  {
    Window* root = RootOf(found);
    // Climbs to the root, jumps to its owner and climbs again, until a root has no owner or one
    // that no longer exists.
    while (root->owner != nullptr && Find(root->owner) != nullptr)
      root = RootOf(Find(root->owner));
    return root->handle;
  }
  default: return nullptr;
  }
}

// Walks up from the window's parent, so descendants at any depth match but a window is not its own
// child. Owner links are not followed.
BOOL IsChild(HWND parent, HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || parent == nullptr)
    return FALSE;
  for (Window* w = Find(found->parent); w != nullptr; w = Find(w->parent))
    if (w->handle == parent)
      return TRUE;
  return FALSE;
}

// CreateWindowExA and SetParent both read this null as having no parent.
HWND GetDesktopWindow() { return nullptr; }

// Returns whether the window was shown before, not whether the call worked.
BOOL ShowWindow(HWND handle, int command)
{
  bool wasShown = false;
  bool show = command != SW_HIDE;
  RECT oldRect{};
  bool wasVisible = false;
  bool topLevel = false;
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return FALSE;
    wasShown = (window->style & WS_VISIBLE) != 0;
    topLevel = window->parent == nullptr;
    oldRect = ScreenRect(*window);
    wasVisible = VisibleChain(*window);
  }
  if (show != wasShown) {
    // Sent before the style changes, so the handler still finds the old WS_VISIBLE state.
    CallOwnProcedure(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    {
      Guard guard = Lock();
      Window* window = Find(handle);
      if (window == nullptr)
        return wasShown ? TRUE : FALSE;
      if (show)
        window->style |= WS_VISIBLE;
      else
        window->style &= ~WS_VISIBLE;
    }
    if (!show)
      ReleaseInputState(handle, Leaving::Hidden);
    RepaintAfterChange(handle, oldRect, wasVisible);
    if (topLevel)
      platform::present::WindowChanged(handle);
  }
  const bool activates = command != SW_HIDE && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                         command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  // Lies outside the change check, so showing a window that is already visible still activates it.
  if (topLevel && show && activates) {
    bool noActivate = false;
    {
      Guard guard = Lock();
      // Read afresh, because handlers have run since the first lookup and may have changed the
      // extended style.
      if (Window* window = Find(handle))
        noActivate = (window->exStyle & WS_EX_NOACTIVATE) != 0;
    }
    if (!noActivate)
      Activate(handle, false);
  }
  return wasShown ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  return found != nullptr && VisibleChain(*found) ? TRUE : FALSE;
}

// Returns TRUE if the window was disabled before; FALSE covers both an enabled window and a failed
// lookup.
BOOL EnableWindow(HWND handle, BOOL enable)
{
  bool wasDisabled = false;
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return FALSE;
    wasDisabled = (window->style & WS_DISABLED) != 0;
    // Equal when the window is already in the requested state, and then no WM_ENABLE is sent.
    if (wasDisabled == !enable)
      return wasDisabled ? TRUE : FALSE;
    if (enable)
      window->style &= ~WS_DISABLED;
    else
      window->style |= WS_DISABLED;
  }
  if (!enable)
    ReleaseInputState(handle, Leaving::Disabled);
  CallOwnProcedure(handle, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled ? TRUE : FALSE;
}

// Looks at the window's own bit alone, so a child of a disabled parent can still count as enabled.
BOOL IsWindowEnabled(HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  return found != nullptr && !(found->style & WS_DISABLED) ? TRUE : FALSE;
}

// Goes through the window procedure, which may keep or refuse the text. Null is passed on as an
// empty string.
BOOL SetWindowTextA(HWND window, LPCSTR text)
{
  return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, LPSTR text, int size)
{
  if (text == nullptr || size <= 0)
    return 0;
  // If the handler writes nothing, the caller still finds an empty string.
  text[0] = '\0';
  return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(text)));
}

int GetWindowTextLengthA(HWND window) { return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0)); }

BOOL IsIconic(HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  return found != nullptr && (found->style & WS_MINIMIZE) ? TRUE : FALSE;
}

BOOL IsZoomed(HWND window)
{
  Guard guard = Lock();
  Window* found = Find(window);
  return found != nullptr && (found->style & WS_MAXIMIZE) ? TRUE : FALSE;
}
