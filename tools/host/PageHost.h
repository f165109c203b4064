// The host's side of a filter's property page: the page made from the module, the host's site,
// the filter as its object, and the page active in a window of the host. `snapshot` and `edit`
// run the same sequence through it.
#pragma once

#include "PluginHost.h"

#include "com/ComPtr.h"
#include "com/PropertyPages.h"
#include "dxmedia/TestHost.h"

#include <functional>
#include <string>
#include <vector>

namespace HalyardHost {

// The status flag with which the property page asks its host to follow the editor's new size.
inline constexpr DWORD kPageResized = 0x10000000;

// The environment variable through which the host hands the editor a skin file to show
// instead of its own choice.
inline constexpr char kEditorSkinVariable[] = "ORCHID_EDITOR_SKIN";

// The message boxes the plug-in showed, "caption: text", in order, and whether one was an error.
struct CPageMessages
{
  std::vector<std::string> messages;
  bool failed = false;
};

// Records every message box the plug-in shows for its lifetime; with `echo` each is also
// printed as "editor: caption: text" when it comes.
class CMessageRecorder
{
public:
  CMessageRecorder(CPageMessages& messages, bool echo);
  ~CMessageRecorder();
  CMessageRecorder(CMessageRecorder const&) = delete;
  CMessageRecorder& operator=(CMessageRecorder const&) = delete;

private:
  static void Observe(void* context, HWND owner, LPCSTR text, LPCSTR caption, UINT type);
  CPageMessages& m_messages;
  bool m_echo;
};

// Hands the editor a skin file to try for the scope (none when `path` is empty).
class CEditorSkinScope
{
public:
  CEditorSkinScope() = default;
  ~CEditorSkinScope();
  CEditorSkinScope(CEditorSkinScope const&) = delete;
  CEditorSkinScope& operator=(CEditorSkinScope const&) = delete;
  // False with a message when the file does not exist; the editor gets its absolute path.
  bool Set(std::string const& path, std::string* error);

private:
  bool m_set = false;
};

class CPropertyPageHost
{
public:
  CPropertyPageHost() = default;
  ~CPropertyPageHost() { Close(); }
  CPropertyPageHost(CPropertyPageHost const&) = delete;
  CPropertyPageHost& operator=(CPropertyPageHost const&) = delete;

  // GetPages on the filter, the first page from the module's class factory, SetPageSite with the
  // host's site, SetObjects with the filter, GetPageInfo. False with a message when the filter
  // has no page or the page gives no editor (the page is let go again).
  bool Open(CPluginModule& module, IBaseFilter* filter, std::string* error);
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The page's title (empty when it gives none).
  std::string const& Title() const { return m_title; }
  // Activate in the frame's client area (0, 0, Width, Height), then Show.
  bool Activate(HWND frame, std::string* error);
  // The status flags the page reports to the host's site from here on (PROPPAGESTATUS_DIRTY, the
  // page's resize request kPageResized) go to the listener, on the thread that reported them.
  void SetStatusListener(std::function<void(DWORD)> listener);
  // The page's new rectangle in the frame's client area: (0, 0, width, height).
  void Move(int width, int height);
  // Deactivate when active, SetObjects with none, SetPageSite with none, release. Idempotent.
  void Close();

private:
  TComPtr<IPropertyPage> m_page;
  TComPtr<CTestPropertyPageSite> m_site;
  int m_width = 0;
  int m_height = 0;
  std::string m_title;
  bool m_active = false;
};

// Dispatches every waiting message of the calling thread.
void PumpMessages();

}  // namespace HalyardHost
