/*
 * Takes a filter's property page through its life in a host window: the filter names the page
 * class, the module makes the page, and the page gets a site, the filter and a size check before
 * it is shown. Open comes first, then Activate, then Move whenever the frame changes; Close undoes
 * this in reverse, and Open starts with it, so a host object can be used again. Two scoped helpers
 * stand beside that sequence: one collects message boxes through an observer, the other passes a
 * skin path through the environment.
 */
#include "PageHost.h"

#include "com/TaskMemory.h"
#include "com/TextConversion.h"
#include "win32/Environment.h"
#include "win32/Windows.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace HalyardHost {

namespace {

std::string Code(HRESULT hr)
{
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

std::string Narrow(WCHAR const* text)
{
  char buffer[512];
  // The length -1 converts the terminator too, so the buffer is a complete string; a text that
  // does not fit in 512 bytes comes back empty.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
  return n > 0 ? std::string(buffer) : std::string();
}

}  // namespace

CMessageRecorder::CMessageRecorder(CPageMessages& messages, bool echo) : m_messages(messages), m_echo(echo)
{
  // The observer gets `this` as its context, so the recorder must stay at one address while it is
  // registered.
  PlatformSetMessageBoxObserver(&CMessageRecorder::Observe, this);
}

CMessageRecorder::~CMessageRecorder() { PlatformSetMessageBoxObserver(nullptr, nullptr); }

void CMessageRecorder::Observe(void* context, HWND, LPCSTR text, LPCSTR caption, UINT type)
{
  auto* self = static_cast<CMessageRecorder*>(context);
  const std::string line = std::string(caption ? caption : "") + ": " + (text ? text : "");
  self->m_messages.messages.push_back(line);
  // The icon is one value within bits 4 to 7, beside the button bits: 0x11 (error, OK and Cancel)
  // masks to 0x10.
  if ((type & 0xF0) == MB_ICONERROR)
    self->m_messages.failed = true;
  if (self->m_echo) {
    std::printf("editor: %s\n", line.c_str());
    std::fflush(stdout);
  }
}

CEditorSkinScope::~CEditorSkinScope()
{
  // A variable inherited from outside stays as it is unless Set has replaced it.
  if (m_set)
    SetEnvironmentVariableA(kEditorSkinVariable, nullptr);
}

bool CEditorSkinScope::Set(std::string const& path, std::string* error)
{
  if (path.empty())
    return true;
  // If absolute fails it gives an empty path, which the check for a regular file then refuses.
  std::error_code ignored;
  const std::string absolute = std::filesystem::absolute(path, ignored).string();
  if (!std::filesystem::is_regular_file(absolute, ignored)) {
    *error = "no skin file " + path;
    return false;
  }
  SetEnvironmentVariableA(kEditorSkinVariable, absolute.c_str());
  m_set = true;
  return true;
}

bool CPropertyPageHost::Open(CPluginModule& module, IBaseFilter* filter, std::string* error)
{
  Close();
  // 1. The filter names its page; the module makes it.
  TComPtr<ISpecifyPropertyPages> specify = QueryInterfaceOf<ISpecifyPropertyPages>(filter, IID_ISpecifyPropertyPages);
  // Zeroed so that pElems is null when GetPages was not reached.
  CAUUID pages{};
  if (!specify || FAILED(specify->GetPages(&pages)) || pages.cElems < 1) {
    if (pages.pElems)
      CoTaskMemFree(pages.pElems);
    *error = "the plug-in offers no property page";
    return false;
  }
  const CLSID pageClass = pages.pElems[0];
  CoTaskMemFree(pages.pElems);
  HRESULT hr = module.CreateInstance(pageClass, IID_IPropertyPage, m_page.ReceiveVoid());
  if (FAILED(hr) || !m_page) {
    m_page.Reset();
    *error = "the plug-in could not create its property page (" + Code(hr) + ")";
    return false;
  }

  // 2. The host's site and the filter as the page's object; the page's size.
  m_site = TComPtr<CTestPropertyPageSite>::Adopt(new CTestPropertyPageSite());
  m_page->SetPageSite(m_site.Get());
  IUnknown* objects[] = {filter};
  m_page->SetObjects(1, objects);
  PROPPAGEINFO info{};
  hr = m_page->GetPageInfo(&info);
  if (info.pszTitle) {
    m_title = Narrow(info.pszTitle);
    CoTaskMemFree(info.pszTitle);
  }
  if (FAILED(hr) || info.size.cx <= 0 || info.size.cy <= 0) {
    Close();
    *error = FAILED(hr) ? "the property page has no editor (" + Code(hr) + ")" : "the editor has no size";
    return false;
  }
  m_width = info.size.cx;
  m_height = info.size.cy;
  return true;
}

bool CPropertyPageHost::Activate(HWND frame, std::string* error)
{
  const RECT rect{0, 0, m_width, m_height};
  const HRESULT hr = m_page && frame ? m_page->Activate(frame, &rect, FALSE) : E_FAIL;
  if (FAILED(hr)) {
    *error = "the property page could not be activated (" + Code(hr) + ")";
    return false;
  }
  m_active = true;
  m_page->Show(SW_SHOW);
  return true;
}

void CPropertyPageHost::SetStatusListener(std::function<void(DWORD)> listener)
{
  // The listener lives in the site, so it must be set after Open, and again after a reopening.
  if (m_site)
    m_site->SetStatusListener(std::move(listener));
}

void CPropertyPageHost::Move(int width, int height)
{
  // Kept even while inactive: Activate uses this size.
  m_width = width;
  m_height = height;
  const RECT rect{0, 0, width, height};
  if (m_page && m_active)
    m_page->Move(&rect);
}

void CPropertyPageHost::Close()
{
  if (!m_page)
    return;
  if (m_active)
    m_page->Deactivate();
  m_active = false;
  m_page->SetObjects(0, nullptr);
  m_page->SetPageSite(nullptr);
  m_page.Reset();
  // Someone else may still hold the site; without the listener it no longer calls into the host.
  if (m_site)
    m_site->SetStatusListener(nullptr);
  m_site.Reset();
}

void PumpMessages()
{
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace HalyardHost
