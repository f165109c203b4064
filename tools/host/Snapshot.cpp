#include "Snapshot.h"

#include "PngFile.h"

#include "com/ComPtr.h"
#include "com/PropertyPages.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"
#include "win32/Environment.h"
#include "win32/Time.h"
#include "win32/Windows.h"

#include <atomic>
#include <cstdint>
#include <filesystem>

namespace HalyardHost {

namespace {

constexpr char kFrameClass[] = "HalyardHostSnapshotFrame";
// The page ticks its editor every 50 ms; the picture is taken once two ticks in a row changed
// nothing, after at least kMinTicks and at most kMaxTicks.
constexpr int kTickMs = 50;
constexpr int kMinTicks = 4;
constexpr int kMaxTicks = 60;

// The platform's clock, moved by hand: every idle tick is due at once, and the run does not wait.
std::atomic<LONGLONG> g_clock{1000000000000LL};
LONGLONG ReadClock() { return g_clock.load(); }

class CManualClock
{
public:
  CManualClock() { PlatformSetClockSource(&ReadClock); }
  ~CManualClock() { PlatformSetClockSource(nullptr); }
  CManualClock(CManualClock const&) = delete;
  CManualClock& operator=(CManualClock const&) = delete;
  void Advance(int ms) { g_clock.fetch_add(static_cast<LONGLONG>(ms) * 1000000LL); }
};

// Records every message box the plug-in shows.
class CMessageRecorder
{
public:
  explicit CMessageRecorder(CSnapshotResult& result) : m_result(result)
  {
    PlatformSetMessageBoxObserver(&CMessageRecorder::Observe, this);
  }
  ~CMessageRecorder() { PlatformSetMessageBoxObserver(nullptr, nullptr); }
  CMessageRecorder(CMessageRecorder const&) = delete;
  CMessageRecorder& operator=(CMessageRecorder const&) = delete;

private:
  static void Observe(void* context, HWND, LPCSTR text, LPCSTR caption, UINT type)
  {
    auto* self = static_cast<CMessageRecorder*>(context);
    self->m_result.messages.push_back(std::string(caption) + ": " + text);
    if ((type & 0xF0) == MB_ICONERROR)
      self->m_result.failed = true;
  }
  CSnapshotResult& m_result;
};

// Sets the variable for the scope.
class CScopedVariable
{
public:
  CScopedVariable(char const* name, std::string const& value) : m_name(name), m_set(!value.empty())
  {
    if (m_set)
      SetEnvironmentVariableA(name, value.c_str());
  }
  ~CScopedVariable()
  {
    if (m_set)
      SetEnvironmentVariableA(m_name, nullptr);
  }
  CScopedVariable(CScopedVariable const&) = delete;
  CScopedVariable& operator=(CScopedVariable const&) = delete;

private:
  char const* m_name;
  bool m_set;
};

void Pump()
{
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::vector<std::uint32_t> ReadPixels(HWND window, int width, int height)
{
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<std::size_t>(y) * width + x] = PlatformGetWindowPixel(window, x, y) & 0xFFFFFFu;
  return pixels;
}

std::string Code(HRESULT hr)
{
  char text[16];
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

}  // namespace

bool TakeSnapshot(CPluginModule& module, IBaseFilter* filter, CSnapshotRequest const& request, CSnapshotResult* result,
                  std::string* error)
{
  std::string skin;
  if (!request.skin.empty()) {
    std::error_code ignored;
    skin = std::filesystem::absolute(request.skin, ignored).string();
    if (!std::filesystem::is_regular_file(skin, ignored)) {
      *error = "no skin file " + request.skin;
      return false;
    }
  }
  CScopedVariable skinVariable(kEditorSkinVariable, skin);
  CMessageRecorder recorder(*result);
  CManualClock clock;

  // 1. The filter names its page; the module makes it.
  TComPtr<ISpecifyPropertyPages> specify = QueryInterfaceOf<ISpecifyPropertyPages>(filter, IID_ISpecifyPropertyPages);
  CAUUID pages{};
  if (!specify || FAILED(specify->GetPages(&pages)) || pages.cElems < 1) {
    *error = "the plug-in offers no property page";
    return false;
  }
  const CLSID pageClass = pages.pElems[0];
  CoTaskMemFree(pages.pElems);
  TComPtr<IPropertyPage> page;
  HRESULT hr = module.CreateInstance(pageClass, IID_IPropertyPage, page.ReceiveVoid());
  if (FAILED(hr) || !page) {
    *error = "the plug-in could not create its property page (" + Code(hr) + ")";
    return false;
  }

  // 2. The host's site and the filter as the page's object.
  TComPtr<CTestPropertyPageSite> site = TComPtr<CTestPropertyPageSite>::Adopt(new CTestPropertyPageSite());
  page->SetPageSite(site.Get());
  IUnknown* objects[] = {filter};
  page->SetObjects(1, objects);
  PROPPAGEINFO info{};
  hr = page->GetPageInfo(&info);
  if (info.pszTitle)
    CoTaskMemFree(info.pszTitle);
  if (FAILED(hr) || info.size.cx <= 0 || info.size.cy <= 0) {
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    *error = FAILED(hr) ? "the property page has no editor (" + Code(hr) + ")" : "the editor has no size";
    return false;
  }
  result->width = info.size.cx;
  result->height = info.size.cy;

  // 3. A frame window of that size, the page active in it, idle ticks until the picture rests.
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.lpszClassName = kFrameClass;
  RegisterClassA(&frameClass);
  HWND frame = CreateWindowExA(0, kFrameClass, "halyard-host snapshot", WS_POPUP | WS_VISIBLE, 0, 0, result->width,
                               result->height, nullptr, nullptr, nullptr, nullptr);
  const RECT rect{0, 0, result->width, result->height};
  hr = frame ? page->Activate(frame, &rect, FALSE) : E_FAIL;
  std::vector<std::uint32_t> pixels;
  if (SUCCEEDED(hr)) {
    page->Show(SW_SHOW);
    int steady = 0;
    for (int tick = 0; tick < kMaxTicks && (tick < kMinTicks || steady < 2); ++tick) {
      clock.Advance(kTickMs);
      Pump();
      UpdateWindow(frame);
      std::vector<std::uint32_t> now = ReadPixels(frame, result->width, result->height);
      steady = now == pixels ? steady + 1 : 0;
      pixels.swap(now);
    }
    page->Deactivate();
  }
  page->SetObjects(0, nullptr);
  page->SetPageSite(nullptr);
  page.Reset();
  if (frame)
    DestroyWindow(frame);
  Pump();
  if (FAILED(hr)) {
    *error = "the property page could not be activated (" + Code(hr) + ")";
    return false;
  }
  return WritePngFile(request.out, result->width, result->height, pixels, error);
}

}  // namespace HalyardHost
