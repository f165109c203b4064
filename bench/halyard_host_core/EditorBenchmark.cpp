// The two-channel edition's editor as a host opens it through the property page on its factory
// skin: open to the first complete paint (pre-parse, parse, build, layout, paint), one idle tick
// that publishes new response curves, and the memory an open editor adds to the process.
#include "PluginHost.h"

#include "com/ComPtr.h"
#include "com/PropertyPages.h"
#include "com/TaskMemory.h"
#include "dxmedia/TestHost.h"
#include "win32/Environment.h"
#include "win32/Time.h"
#include "win32/Windows.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

using namespace HalyardHost;

// Timers are due whenever the benchmark says so, not when the wall clock does.
std::atomic<LONGLONG> g_clock{1000000000000LL};
LONGLONG ReadClock() { return g_clock.load(); }
void Advance(int ms) { g_clock.fetch_add(static_cast<LONGLONG>(ms) * 1000000LL); }

void Pump()
{
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Resident memory of the process in bytes.
double ResidentBytes()
{
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
      resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

// The module, one filter, its property page linked to a host site and a frame window of the
// editor's size.
class CEditorHost
{
public:
  CEditorHost()
  {
    const std::string root = (std::filesystem::temp_directory_path() / "halyard-editor-bench").string();
    std::filesystem::create_directories(root);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (root + "/registry").c_str(), 1);
    SetEnvironmentVariableA("ORCHID_HEADLESS", "1");
    PlatformSetClockSource(&ReadClock);
    std::string error;
    CLSID id;
    if (!m_module.Load(HALYARD_DUAL_PLUGIN, &error) || !m_module.CreateFilter(&m_filter, &id, &error))
      return;
    TComPtr<ISpecifyPropertyPages> specify =
        QueryInterfaceOf<ISpecifyPropertyPages>(m_filter.Get(), IID_ISpecifyPropertyPages);
    CAUUID pages{};
    if (!specify || FAILED(specify->GetPages(&pages)) || pages.cElems < 1)
      return;
    const CLSID pageClass = pages.pElems[0];
    CoTaskMemFree(pages.pElems);
    if (FAILED(m_module.CreateInstance(pageClass, IID_IPropertyPage, m_page.ReceiveVoid())))
      return;
    m_site = TComPtr<CTestPropertyPageSite>::Adopt(new CTestPropertyPageSite());
    m_page->SetPageSite(m_site.Get());
    IUnknown* objects[] = {m_filter.Get()};
    m_page->SetObjects(1, objects);
    PROPPAGEINFO info{};
    m_page->GetPageInfo(&info);
    CoTaskMemFree(info.pszTitle);
    m_rect = RECT{0, 0, info.size.cx, info.size.cy};
    WNDCLASSA frameClass{};
    frameClass.lpfnWndProc = DefWindowProcA;
    frameClass.lpszClassName = "HalyardEditorBenchFrame";
    RegisterClassA(&frameClass);
    m_frame = CreateWindowExA(0, frameClass.lpszClassName, "editor", WS_POPUP | WS_VISIBLE, 0, 0, info.size.cx,
                              info.size.cy, nullptr, nullptr, nullptr, nullptr);
    m_params = QueryInterfaceOf<IMediaParams>(m_filter.Get(), IID_IMediaParams);
  }
  ~CEditorHost()
  {
    if (m_page) {
      m_page->SetObjects(0, nullptr);
      m_page->SetPageSite(nullptr);
    }
    m_page.Reset();
    m_params.Reset();
    m_filter.Reset();
    if (m_frame)
      DestroyWindow(m_frame);
    Pump();
    PlatformSetClockSource(nullptr);
  }
  CEditorHost(CEditorHost const&) = delete;
  CEditorHost& operator=(CEditorHost const&) = delete;

  bool Ready() const { return m_frame && m_page && m_params; }

  // Activate and show the page, then let every posted and painting message run.
  bool Open()
  {
    if (FAILED(m_page->Activate(m_frame, &m_rect, FALSE)))
      return false;
    m_page->Show(SW_SHOW);
    Pump();
    UpdateWindow(m_frame);
    return true;
  }
  void Close()
  {
    m_page->Deactivate();
    Pump();
  }
  IMediaParams* Params() { return m_params.Get(); }
  HWND Frame() const { return m_frame; }

private:
  CPluginModule m_module;
  TComPtr<IBaseFilter> m_filter;
  TComPtr<IPropertyPage> m_page;
  TComPtr<CTestPropertyPageSite> m_site;
  TComPtr<IMediaParams> m_params;
  HWND m_frame = nullptr;
  RECT m_rect{};
};

void BM_EditorOpenToFirstPaint(benchmark::State& state)
{
  CEditorHost host;
  if (!host.Ready()) {
    state.SkipWithError("the editor could not be hosted");
    return;
  }
  for (auto _ : state) {
    if (!host.Open()) {
      state.SkipWithError("the page could not be activated");
      break;
    }
    benchmark::DoNotOptimize(PlatformGetWindowPixel(host.Frame(), 1, 1));
    state.PauseTiming();
    host.Close();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EditorOpenToFirstPaint)->Unit(benchmark::kMillisecond);

// One 50 ms tick of an open editor after a band gain changed: the curves are computed and
// published, and what they changed is painted. Kept out of line so that its instructions can be
// counted by name (scripts/bench-instructions).
[[gnu::noinline]] void IdleTick(CEditorHost& host, float gain)
{
  host.Params()->SetParam(6, gain);
  Advance(50);
  Pump();
  UpdateWindow(host.Frame());
}

void BM_EditorIdleTickWithCurves(benchmark::State& state)
{
  CEditorHost host;
  if (!host.Ready() || !host.Open()) {
    state.SkipWithError("the editor could not be hosted");
    return;
  }
  int i = 0;
  for (auto _ : state)
    IdleTick(host, static_cast<float>((i++ % 2) ? 6.0 : -6.0));
  host.Close();
}
BENCHMARK(BM_EditorIdleTickWithCurves)->Unit(benchmark::kMicrosecond);

// Resident memory added by an open editor: by the first one, which also loads what later
// editors share (fonts, the skin reader, images), and by one opened again after a close.
void BM_EditorMemory(benchmark::State& state)
{
  CEditorHost host;
  if (!host.Ready()) {
    state.SkipWithError("the editor could not be hosted");
    return;
  }
  const double beforeFirst = ResidentBytes();
  if (!host.Open()) {
    state.SkipWithError("the page could not be activated");
    return;
  }
  const double first = ResidentBytes() - beforeFirst;
  host.Close();
  double again = 0;
  for (auto _ : state) {
    const double before = ResidentBytes();
    host.Open();
    again = ResidentBytes() - before;
    state.PauseTiming();
    host.Close();
    state.ResumeTiming();
  }
  state.counters["first_open_MB"] = first / (1024.0 * 1024.0);
  state.counters["open_again_MB"] = again / (1024.0 * 1024.0);
}
BENCHMARK(BM_EditorMemory)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
