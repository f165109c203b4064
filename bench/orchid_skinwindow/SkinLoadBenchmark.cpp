// Loading a skin into a skin window, as the editor does: the pre-parse, then the creation that
// parses the file again, builds the widget tree, lays it out and opens its windows; the window
// is destroyed (the skin unloaded) at the end of each iteration. A skin of layout elements with
// a MODEL section, in a headless host window.
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/SkinEngine/Window/GUISkinWindow.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace Orchid;

std::string const& SkinPath()
{
  static std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "orchid-bench-load.skin").string();
    std::ofstream out(file);
    out << "<SKIN width='400' height='240' background_color='#202830' font_size='12'>\n<MODEL>\n";
    for (int i = 0; i < 12; ++i)
      out << "  <PARAM id='p" << i << "' min='0' max='10' default='" << i % 10 << "' persistent='true'/>\n";
    out << "</MODEL>\n<COLUMN spacing='4' margin='6'>\n";
    for (int r = 0; r < 4; ++r) {
      out << "  <ROW spacing='3' id='r" << r << "'>\n";
      for (int c = 0; c < 3; ++c)
        out << "    <CELL layout_type='layer_stack' width='40' height='30'/>\n";
      out << "  </ROW>\n";
    }
    out << "  <TABLE spacing='2'><TABLE_ROW height='20'><CELL width='30' height='10'/><CELL width='30' height='10'/>"
           "</TABLE_ROW><TABLE_ROW><CELL width='30' height='10'/></TABLE_ROW></TABLE>\n";
    out << "</COLUMN>\n</SKIN>\n";
    return file;
  }();
  return path;
}

HWND MakeHost()
{
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &DefWindowProcA;
  windowClass.lpszClassName = "OrchidBenchHostWindow";
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, windowClass.lpszClassName, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 500, 300,
                         nullptr, nullptr, nullptr, nullptr);
}

void BM_LoadSkin(benchmark::State& state)
{
  setenv("ORCHID_HEADLESS", "1", 0);
  HWND host = MakeHost();
  GUI::IWidget& parent = *GUI::CWidgetAdapter::FromWindow(host);
  SkinEngine::CGUISkinWindow window;
  window.SetReportEnabled(false);
  const std::string& path = SkinPath();
  for (auto _ : state) {
    if (!window.PreParseSkinFile(path.c_str())) {
      state.SkipWithError("pre-parse failed");
      break;
    }
    window.SetSkinFilePath(path.c_str());
    window.SetVisible(true);
    if (!window.Create(parent)) {
      state.SkipWithError("build failed");
      break;
    }
    PlatformProcessMessages();
    window.DestroyNativeWindow();
  }
  DestroyWindow(host);
  PlatformProcessMessages();
}
BENCHMARK(BM_LoadSkin)->Unit(benchmark::kMillisecond);

}  // namespace
