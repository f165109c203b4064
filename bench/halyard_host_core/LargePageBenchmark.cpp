// Skins at the edge of the limits, opened in the two-channel edition's editor through its
// property page as `halyard-host snapshot --skin` does: from the page's creation (pre-parse,
// parse, build, layout) to its first complete paint. Pages of 4000 to 4096 pixels either way
// holding one text, a surface colour map, a grid or a curve graph sampled at their finest, a
// file of 200 000 nested rows that the reader refuses, and a small page of 50 000 texts; then
// skins of as much as the reader's work budget admits, each of one kind of element: texts,
// knobs with their images and parameters, parameter texts, expanded templates, nesting to the
// limit, long texts, an included file, grids and colour maps; and files of 16 MB of elements that
// the budget refuses.
#include "PageHost.h"

#include "win32/Time.h"
#include "win32/Windows.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Orchid/SkinEngine/Parser/SkinParser.h"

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

// The units a skin of the budget cases may take for its REPEAT's passes, leaving room for the
// page, the REPEAT and the recorded element.
constexpr long long kBudget = Orchid::SkinEngine::CSkinParser::kDefaultElementLimit - 200;

// The images of the factory skin, beside the cases' skins.
void CopyImages()
{
  const std::filesystem::path images =
      std::filesystem::path(HALYARD_DUAL_PLUGIN).parent_path() / "HalyardDual data" / "Skins" / "images";
  std::filesystem::copy(images, Folder() + "/images",
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// A REPEAT of as many passes of body (of that many units each) as the budget holds.
std::string Repeated(char const* name, char const* page, std::string const& body, long long unitsPerPass,
                     bool stacked = false)
{
  const std::string repeat = "<REPEAT count='" + std::to_string(kBudget / unitsPerPass) + "'>" + body + "</REPEAT>";
  return WriteSkin(name, std::string("<SKIN ") + page + ">" +
                             (stacked ? "<LAYER_STACK>" + repeat + "</LAYER_STACK>" : repeat) + "</SKIN>");
}

std::string ManyInAFile(char const* name, std::string const& element)
{
  std::string text = "<SKIN width='400' height='300'>";
  while (text.size() + element.size() < Orchid::SkinEngine::CSkinParser::kMaxFileSize - 16)
    text += element;
  return WriteSkin(name, text + "</SKIN>");
}

// The page's skin by the case's index. A widget costs kWidgetUnits (32) beyond its element
// (1), its attributes (1 each) and the REPEAT's pass (1), and 12 for each of the
// five state pictures (a state without a picture of its own takes the normal one).
std::string SkinOf(int index)
{
  const char* small = "width='400' height='300'";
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
  case 5:
    return WriteSkin("texts.xml", "<SKIN width='400' height='300'><REPEAT count='50000'><TEXT text='a'/></REPEAT>"
                                  "</SKIN>");
  case 6: return Repeated("budget-texts.xml", small, "<TEXT value='a'/>", 35);
  case 7:
    return Repeated("budget-knobs.xml", small,
                    "<IMAGE_PARAM_KNOB param_id='dsp.input1' images_count='64' image='images/knob_small.png' "
                    "image_hover='images/knob_small_hover.png'/>",
                    39 + 5 * 12);
  case 8: return Repeated("budget-param-texts.xml", small, "<PARAM_TEXT param_id='dsp.input1' content='{value}'/>", 36);
  case 9:
    // A template of a column: a name, a knob and its value, with a tip: 4 widgets and 17
    // attributes an instance, 2 elements and 2 attributes of the template's use, and the pass.
    return WriteSkin("budget-templates.xml",
                     "<SKIN width='400' height='300'><TEMPLATE id='BAND' param='' label=''><COLUMN spacing='2'>"
                     "<TEXT value='$label$'/><IMAGE_PARAM_KNOB param_id='$param$' images_count='64' "
                     "image='images/knob_large.png'><PARAM_TOOLTIP param_id='$param$' content='{name}: "
                     "{text_value}'/></IMAGE_PARAM_KNOB><PARAM_TEXT param_id='$param$' width='64'/></COLUMN>"
                     "</TEMPLATE><REPEAT count='" +
                         std::to_string(kBudget / 180) +
                         "'><BAND param='dsp.input1' label='Band $index$'/></REPEAT></SKIN>");
  case 10:
  {
    // Columns nested to the reader's limit, a text in each, as often as the budget holds.
    std::string chain;
    for (int i = 0; i < 1000; ++i)
      chain += "<COLUMN><TEXT value='a'/>";
    for (int i = 0; i < 1000; ++i)
      chain += "</COLUMN>";
    return WriteSkin("budget-nesting.xml", "<SKIN width='400' height='300'><REPEAT count='" +
                                               std::to_string(kBudget / (1000 * 35 + 1)) + "'>" + chain +
                                               "</REPEAT></SKIN>");
  }
  case 11:
    // Texts of 8 KiB each: 256 blocks of text.
    return Repeated("budget-long-texts.xml", small, "<TEXT value='" + std::string(8192, 'w') + "'/>", 291);
  case 12:
    WriteSkin("budget-part.xml", "<TEXT value='a'/>");
    return Repeated("budget-includes.xml", small, "<INCLUDE file='budget-part.xml'/>", 1 + 2 + 64 + 34);
  case 13:
    return Repeated("budget-grids.xml", "width='2048' height='2048'",
                    "<CURVE_GRID curve_id='dsp.output_curve1' width='2048' height='2048' x_positions_count='2048' "
                    "y_positions_count='2048' x_subdiv_count='1024' y_subdiv_count='1024'/>",
                    1 + 7 + 32 + 2048 * 2048 / 80, true);
  case 14:
    return Repeated("budget-colormaps.xml",
                    "width='2048' height='2048'><MODEL><FORMULA_SURFACE id='s' formula='sin(x*10)*cos(y*10)' "
                    "x_min='0' x_max='1' y_min='0' y_max='1' z_min='-1' z_max='1'/></MODEL",
                    "<SURFACE_COLORMAP_2DPLOT surface_id='s' width='2048' height='2048' sample_rate='16'/>",
                    1 + 5 + 32 + 2048 * 2048 / 80 + (1 << 21) / 64, true);
  case 15: return ManyInAFile("many-rows.xml", "<ROW/>");
  default: return ManyInAFile("many-texts.xml", "<TEXT value='a'/>");
  }
}

// Opens the editor on the case's skin once per iteration and closes it (untimed).
void BM_LargePageOpenToFirstPaint(benchmark::State& state)
{
  CopyImages();
  const std::string skin = SkinOf(static_cast<int>(state.range(0)));
  // The deep file, the 50 000 texts and the 16 MB files are refused; any other case that fails measures the
  // factory skin.
  const bool refused = state.range(0) == 4 || state.range(0) == 5 || state.range(0) >= 15;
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
    if (messages.failed != refused) {
      state.SkipWithError(messages.messages.empty() ? "the skin was refused" : messages.messages.front().c_str());
      break;
    }
    state.ResumeTiming();
  }
  PlatformSetClockSource(nullptr);
}
// 0 text, 1 colour map, 2 grid, 3 curve graph, 4 deep nesting, 5 50 000 texts; at the work
// budget: 6 texts, 7 knobs, 8 parameter texts, 9 templates, 10 nesting, 11 long texts, 12
// includes, 13 grids, 14 colour maps; beyond it: 15 16 MB of rows, 16 16 MB of texts.
BENCHMARK(BM_LargePageOpenToFirstPaint)->DenseRange(0, 16)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
