// Skins at the edge of the limits, opened in the two-channel edition's editor through its
// property page as `halyard-host snapshot --skin` does: from the page's creation (pre-parse,
// parse, build, layout) to its first complete paint. Pages of 4000 to 4096 pixels either way
// holding one text, a surface colour map, a grid or a curve graph sampled at their finest, a
// file of 200 000 nested rows that the reader refuses, and a small page of 50 000 texts.
#include "PageHost.h"

#include "win32/Time.h"
#include "win32/Windows.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace HalyardHost;

std::atomic<LONGLONG> g_clock{1000000000000LL};
LONGLONG ReadClock() { return g_clock.load(); }

std::string const& Folder()
{
  static const std::string folder = [] {
    const std::string root = (std::filesystem::temp_directory_path() / "halyard-large-page-bench").string();
    std::filesystem::create_directories(root);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (root + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (root + "/registry").c_str(), 1);
    setenv("ORCHID_HEADLESS", "1", 1);
    return root;
  }();
  return folder;
}

std::string WriteSkin(char const* name, std::string const& text)
{
  const std::string path = Folder() + "/" + name;
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  return path;
}

std::string DeepNesting()
{
  std::string text = "<SKIN>";
  for (int i = 0; i < 200000; ++i)
    text += "<ROW>";
  for (int i = 0; i < 200000; ++i)
    text += "</ROW>";
  return text + "</SKIN>";
}

// The page's skin by the case's index.
std::string SkinOf(int index)
{
  switch (index) {
  case 0: return WriteSkin("text.xml", "<SKIN width='4096' height='4096'><TEXT text='one text'/></SKIN>");
  case 1:
    return WriteSkin("colormap.xml",
                     "<SKIN width='4096' height='4096'><MODEL><FORMULA_SURFACE id='s' formula='sin(x*10)*cos(y*10)' "
                     "x_min='0' x_max='1' y_min='0' y_max='1' z_min='-1' z_max='1'/></MODEL>"
                     "<SURFACE_COLORMAP_2DPLOT surface_id='s' width='4096' height='4096' sample_rate='16'/></SKIN>");
  case 2:
    // A main line in every column and row, 1024 subdivisions between each two.
    return WriteSkin("grid.xml", "<SKIN width='4000' height='4000'><CURVE_GRID curve_id='dsp.output_curve1' "
                                 "width='4000' height='4000' x_positions_count='4000' y_positions_count='4000' "
                                 "x_subdiv_count='1024' y_subdiv_count='1024' color='#FFFFFF' "
                                 "subdiv_color='#404040'/></SKIN>");
  case 3:
    return WriteSkin("graph.xml", "<SKIN width='4000' height='4000'><CURVE_GRAPH curve_id='dsp.output_curve1' "
                                  "width='4000' height='4000' sample_rate='16' peak_search='true' "
                                  "color='#FFFFFF'/></SKIN>");
  case 4: return WriteSkin("deep.xml", DeepNesting());
  default:
    return WriteSkin("texts.xml", "<SKIN width='400' height='300'><REPEAT count='50000'><TEXT text='a'/></REPEAT>"
                                  "</SKIN>");
  }
}

// Opens the editor on the case's skin once per iteration and closes it (untimed).
void BM_LargePageOpenToFirstPaint(benchmark::State& state)
{
  const std::string skin = SkinOf(static_cast<int>(state.range(0)));
  PlatformSetClockSource(&ReadClock);
  CPluginModule module;
  TComPtr<IBaseFilter> filter;
  CLSID id;
  std::string error;
  if (!module.Load(HALYARD_DUAL_PLUGIN, &error) || !module.CreateFilter(&filter, &id, &error)) {
    state.SkipWithError(error.c_str());
    PlatformSetClockSource(nullptr);
    return;
  }
  CEditorSkinScope scope;
  CPageMessages messages;
  CMessageRecorder recorder(messages, false);
  WNDCLASSA frameClass{};
  frameClass.lpfnWndProc = DefWindowProcA;
  frameClass.lpszClassName = "HalyardLargePageBenchFrame";
  RegisterClassA(&frameClass);
  if (!scope.Set(skin, &error)) {
    state.SkipWithError(error.c_str());
    PlatformSetClockSource(nullptr);
    return;
  }
  for (auto _ : state) {
    CPropertyPageHost page;
    if (!page.Open(module, filter.Get(), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    HWND frame = CreateWindowExA(0, frameClass.lpszClassName, "page", WS_POPUP | WS_VISIBLE, 0, 0, page.Width(),
                                 page.Height(), nullptr, nullptr, nullptr, nullptr);
    if (!page.Activate(frame, &error)) {
      state.SkipWithError(error.c_str());
      DestroyWindow(frame);
      break;
    }
    PumpMessages();
    UpdateWindow(frame);
    benchmark::DoNotOptimize(PlatformGetWindowPixel(frame, 1, 1));
    state.PauseTiming();
    page.Close();
    DestroyWindow(frame);
    PumpMessages();
    // Only the deep file is refused; any other case that fails measures the factory skin.
    if (messages.failed != (state.range(0) == 4)) {
      state.SkipWithError(messages.messages.empty() ? "the skin was refused" : messages.messages.front().c_str());
      break;
    }
    state.ResumeTiming();
  }
  PlatformSetClockSource(nullptr);
}
// 0 text, 1 colour map, 2 grid, 3 curve graph, 4 deep nesting, 5 50 000 texts.
BENCHMARK(BM_LargePageOpenToFirstPaint)->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
