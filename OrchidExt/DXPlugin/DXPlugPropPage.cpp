/*
 * Hosts a plug-in's editor as a COM property page and passes its events on to the page site.
 * SetObjects must come first: it finds the editor through the host's objects, and most other
 * methods fail with E_FAIL without it. GetPageInfo opens the editor in a hidden dummy window to
 * measure it, while Activate opens it in the host's window and starts a hidden timer window. From
 * then on timer ticks reach the editor as idle calls, and its modified and resize events come back
 * through two listeners as status changes. The editor pointer is borrowed, whereas the site and
 * the interfaces taken from the object are counted references.
 */
#include "OrchidExt/DXPlugin/DXPlugPropPage.h"

#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "com/TaskMemory.h"
#include "com/TextConversion.h"
#include "win32/Shell.h"

#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

namespace {

constexpr char kDummyClassSuffix[] = "::_DummyDXPlugPropPageWindowClass64_";
constexpr char kTimerClassName[] = "_TimerWindowClass_";
constexpr UINT_PTR kTimerId = 0;
// Wide characters of the title, the terminator not counted (a 256-byte buffer).
constexpr int kTitleCapacity = 127;

// Only its address matters: it lies inside this module, which lets ThisModule look the module up.
char const kAnchor = 0;

HINSTANCE ThisModule()
{
  HMODULE module = nullptr;
  // The lookup leaves the module's reference count alone, so the handle needs no FreeLibrary and
  // does not keep the module loaded.
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &kAnchor, &module))
    return nullptr;
  return module;
}

// The module's base address in the name keeps it distinct between modules loaded into one process.
std::string DummyClassName()
{
  // Two hex digits per pointer byte and eight spare characters: 24 bytes for a 64-bit pointer.
  char base[2 * sizeof(void*) + 8] = {};
  std::snprintf(base, sizeof base, "%p", static_cast<void*>(ThisModule()));
  return std::string(base) + kDummyClassSuffix;
}

// Registering twice for the module is refused by the window manager, which is harmless.
void RegisterWindowClass(char const* name, int extraBytes, WNDPROC procedure)
{
  WNDCLASSA windowClass{};
  windowClass.lpfnWndProc = procedure;
  windowClass.cbWndExtra = extraBytes;
  windowClass.hInstance = ThisModule();
  windowClass.lpszClassName = name;
  RegisterClassA(&windowClass);
}

// Clearing the pointer makes a second call harmless, as when the destructor runs after Unlink.
template <class I>
void ReleaseAndClear(I*& pointer)
{
  if (pointer)
    pointer->Release();
  pointer = nullptr;
}

// At most kTitleCapacity wide characters of the name, terminated, into a 256-byte block.
void CopyTitle(char const* name, WCHAR* title)
{
  // Set first so that each early return leaves a valid empty title.
  title[0] = 0;
  if (!name || !name[0])
    return;
  // With a length of -1 the count includes the terminator: "Reverb" needs 7.
  const int needed = MultiByteToWideChar(CP_ACP, 0, name, -1, nullptr, 0);
  if (needed <= 0)
    return;
  std::vector<WCHAR> wide(static_cast<std::size_t>(needed));
  if (MultiByteToWideChar(CP_ACP, 0, name, -1, wide.data(), needed) <= 0)
    return;
  int n = 0;
  // A 200-character name stops at n = 127, and the terminator goes to index 127, the last of the
  // block's 128 wide characters.
  while (n < kTitleCapacity && wide[static_cast<std::size_t>(n)] != 0) {
    title[n] = wide[static_cast<std::size_t>(n)];
    ++n;
  }
  title[n] = 0;
}

}  // namespace

CDXPlugPropPage::CDXPlugPropPage(LPUNKNOWN outer)
    : CUnknown(NAME("PlugInPropPage"), outer), m_dirtyListener(this, &CDXPlugPropPage::SetPageDirty),
      m_statusListener(this, &CDXPlugPropPage::ReportStatus)
{
  const std::string dummyClass = DummyClassName();
  RegisterWindowClass(dummyClass.c_str(), 0, DefWindowProcA);
  m_dummyWindow =
      CreateWindowExA(0, dummyClass.c_str(), "Dummy", 0, 0, 0, 10, 10, nullptr, nullptr, ThisModule(), nullptr);
}

CDXPlugPropPage::~CDXPlugPropPage()
{
  // The listeners are members of this page, so they are detached before it goes away, and the
  // editor's window is closed before the windows made here are destroyed.
  if (m_editor) {
    m_editor->GetModifiedEvents()->RemoveListener(&m_dirtyListener);
    m_editor->GetResizeEvents()->RemoveListener(&m_statusListener);
    m_editor->CloseWindow();
    m_editor = nullptr;
  }
  // The timer window is a child of the host's window and dies with it, so the handle may already
  // be stale here.
  if (m_timerWindow && IsWindow(m_timerWindow))
    DestroyWindow(m_timerWindow);
  m_timerWindow = nullptr;
  ReleaseAndClear(m_mediaParams);
  ReleaseAndClear(m_uiCallback);
  ReleaseAndClear(m_customData);
  ReleaseAndClear(m_site);
  if (m_dummyWindow && IsWindow(m_dummyWindow))
    DestroyWindow(m_dummyWindow);
}

STDMETHODIMP CDXPlugPropPage::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IPropertyPage)
    return GetInterface(static_cast<IPropertyPage*>(this), ppv);
  *ppv = nullptr;
  return E_NOINTERFACE;
}

// A site can be set only when none is held and cleared with null only when one is; a replacement
// therefore takes two calls.
STDMETHODIMP CDXPlugPropPage::SetPageSite(IPropertyPageSite* site)
{
  if (site) {
    if (m_site)
      return E_UNEXPECTED;
    m_site = site;
    m_site->AddRef();
    return S_OK;
  }
  if (!m_site)
    return E_UNEXPECTED;
  ReleaseAndClear(m_site);
  return S_OK;
}

STDMETHODIMP CDXPlugPropPage::Activate(HWND parent, LPCRECT rect, BOOL)
{
  if (!m_editor)
    return E_FAIL;
  if (!rect)
    return E_POINTER;
  // A timer window left from an earlier Activate marks the page as still active; Deactivate has to
  // come in between.
  if (m_timerWindow)
    return E_UNEXPECTED;
  // No exception crosses into the host: an editor that ran out of memory is a failed activation.
  try {
    m_editor->OpenWindow(parent);
    RECT copy = *rect;
    m_editor->SetRect(&copy);
    m_editor->SetVisible(true);
  } catch (std::bad_alloc const&) {
    m_editor->CloseWindow();
    return E_OUTOFMEMORY;
  }

  RegisterWindowClass(kTimerClassName, 32, TimerWindowProc);
  // The page pointer travels as the creation parameter, which WM_CREATE stores for the timer
  // messages.
  m_timerWindow = CreateWindowExA(0, kTimerClassName, "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, parent, nullptr, ThisModule(), this);
  if (m_timerWindow)
    ShowWindow(m_timerWindow, SW_HIDE);
  m_visible = false;
  return S_OK;
}

// Listeners and interfaces stay attached, so the page can be activated again without another
// SetObjects.
STDMETHODIMP CDXPlugPropPage::Deactivate()
{
  if (!m_editor)
    return E_FAIL;
  m_editor->CloseWindow();
  if (m_timerWindow) {
    if (IsWindow(m_timerWindow))
      DestroyWindow(m_timerWindow);
    m_timerWindow = nullptr;
  }
  return S_OK;
}

STDMETHODIMP CDXPlugPropPage::GetPageInfo(PROPPAGEINFO* info)
{
  if (!m_editor)
    return E_FAIL;
  if (!info)
    return E_POINTER;
  IMalloc* allocator = nullptr;
  if (FAILED(CoGetMalloc(MEMCTX_TASK, &allocator)) || !allocator)
    return E_FAIL;
  // On success the title passes to the caller, who frees it, hence the COM task allocator.
  auto* title = static_cast<WCHAR*>(allocator->Alloc(256));
  allocator->Release();
  if (!title)
    return E_OUTOFMEMORY;
  CopyTitle(m_editor->GetName(), title);
  info->cb = sizeof(PROPPAGEINFO);
  info->pszTitle = title;
  info->size = SIZE{0, 0};
  // Without the dummy window the call still succeeds and reports a size of 0 by 0.
  if (m_dummyWindow) {
    try {
      m_editor->OpenWindow(m_dummyWindow);
      SIZE size{0, 0};
      m_editor->GetSize(&size);
      info->size = size;
    } catch (std::bad_alloc const&) {
      m_editor->CloseWindow();
      // A failed call hands nothing over, so the title is freed and its pointer cleared.
      CoTaskMemFree(title);
      info->pszTitle = nullptr;
      return E_OUTOFMEMORY;
    }
  }
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  return S_OK;
}

void CDXPlugPropPage::Unlink()
{
  if (m_editor) {
    m_editor->GetModifiedEvents()->RemoveListener(&m_dirtyListener);
    m_editor->GetResizeEvents()->RemoveListener(&m_statusListener);
    m_editor = nullptr;
  }
  ReleaseAndClear(m_mediaParams);
  ReleaseAndClear(m_uiCallback);
  ReleaseAndClear(m_customData);
}

// Uses the first object that offers IMediaParams and ignores the rest: of a null, an object
// without it and one with it, the third is taken. The other two interfaces are optional, but the
// editor comes only from IDXCustomData. S_OK is returned even when no editor was found.
STDMETHODIMP CDXPlugPropPage::SetObjects(ULONG count, IUnknown** objects)
{
  Unlink();
  for (ULONG i = 0; objects && i < count; ++i) {
    IUnknown* object = objects[i];
    if (!object)
      continue;
    void* params = nullptr;
    if (FAILED(object->QueryInterface(IID_IMediaParams, &params)) || !params)
      continue;
    m_mediaParams = static_cast<IMediaParams*>(params);
    void* callback = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IMediaParamsUICallback, &callback)))
      m_uiCallback = static_cast<IMediaParamsUICallback*>(callback);
    void* custom = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IDXCustomData, &custom)))
      m_customData = static_cast<IDXCustomData*>(custom);
    break;
  }
  if (m_customData)
    m_editor = m_customData->GetPluginGUI();
  if (m_editor) {
    m_editor->GetModifiedEvents()->AddListener(&m_dirtyListener);
    m_editor->GetResizeEvents()->AddListener(&m_statusListener);
  }
  return S_OK;
}

STDMETHODIMP CDXPlugPropPage::Show(UINT command)
{
  m_applying = true;
  if (!m_editor)
    return E_FAIL;
  // Other show commands, such as SW_SHOWNA, are refused with E_INVALIDARG.
  switch (command) {
  case SW_HIDE:
  case SW_SHOWNORMAL:
  case SW_SHOW:
    m_editor->SetVisible(command != SW_HIDE);
    m_visible = command != SW_HIDE;
    return S_OK;
  default: return E_INVALIDARG;
  }
}

STDMETHODIMP CDXPlugPropPage::Move(LPCRECT rect)
{
  if (!m_editor)
    return E_FAIL;
  if (!rect)
    return E_POINTER;
  RECT copy = *rect;
  m_editor->SetRect(&copy);
  return S_OK;
}

STDMETHODIMP CDXPlugPropPage::IsPageDirty()
{
  if (!m_editor)
    return E_FAIL;
  return m_dirty ? S_OK : S_FALSE;
}

// Transfers no parameter values; it only reports the page clean and drops the dirty flag.
STDMETHODIMP CDXPlugPropPage::Apply()
{
  if (m_applying) {
    m_applying = false;
    return S_OK;
  }
  m_applying = true;
  if (!m_editor)
    return E_FAIL;
  if (m_site && m_dirty)
    m_site->OnStatusChange(PROPPAGESTATUS_CLEAN);
  m_dirty = false;
  m_applying = false;
  return S_OK;
}

STDMETHODIMP CDXPlugPropPage::Help(LPCOLESTR) { return E_FAIL; }

STDMETHODIMP CDXPlugPropPage::TranslateAccelerator(MSG*) { return E_NOTIMPL; }

void CDXPlugPropPage::OnTimer()
{
  // The timer can outlive the editor pointer, since SetObjects may clear it while the page is
  // active.
  if (m_editor)
    m_editor->OnIdle();
}

// Called through m_dirtyListener on the editor's modified events; the flag is kept even when there
// is no site to tell.
void CDXPlugPropPage::SetPageDirty()
{
  if (m_site)
    m_site->OnStatusChange(PROPPAGESTATUS_DIRTY);
  m_dirty = true;
}

void CDXPlugPropPage::ReportStatus()
{
  if (m_site)
    m_site->OnStatusChange(kResizedStatus);
}

LRESULT CALLBACK CDXPlugPropPage::TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_CREATE:
  {
    auto* create = reinterpret_cast<CREATESTRUCTA const*>(lParam);
    // Stored before the timer starts, so that a tick finds its page.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create ? create->lpCreateParams : nullptr));
    SetTimer(window, kTimerId, kTimerPeriodMs, nullptr);
    return 0;
  }
  case WM_DESTROY: KillTimer(window, kTimerId); return 0;
  case WM_TIMER:
  {
    auto* page = reinterpret_cast<CDXPlugPropPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!page)
      return 1;
    page->OnTimer();
    return 0;
  }
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

// Running out of memory for the page yields null and, if phr is given, E_OUTOFMEMORY; on success
// phr is left untouched.
CUnknown* CreateDXPlugPropPage(LPUNKNOWN outer, HRESULT* phr)
{
  auto* page = new (std::nothrow) CDXPlugPropPage(outer);
  if (!page && phr)
    *phr = E_OUTOFMEMORY;
  return page;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
