// One run of the skin reader over a small skin: the fixed cost of a run (the XML parser's set-up
// and tear-down) beside the reading itself.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string const& SkinPath()
{
  static std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "orchid-bench-skin.xml").string();
    std::ofstream out(file);
    out << "<SKIN><DEFINE><KNOB_STYLE base_type=\"KNOB\" image=\"knob.png\"/></DEFINE>\n";
    for (int i = 0; i < 20; ++i)
      out << "  <ROW><KNOB_STYLE id=\"k" << i << "\" param_id=\"dsp.input" << i << "\"/><TEXT text=\"Band " << i
          << "\"/></ROW>\n";
    out << "</SKIN>\n";
    return file;
  }();
  return path;
}

void BM_ReadSmallSkin(benchmark::State& state)
{
  Orchid::CoreUtilities::CMemMessageLog log;
  Orchid::SkinEngine::CSkinParser parser(log);
  parser.RegisterPreprocessorElements();
  const std::string& path = SkinPath();
  for (auto _ : state)
    benchmark::DoNotOptimize(parser.ParseFile(path.c_str()));
}
BENCHMARK(BM_ReadSmallSkin)->Unit(benchmark::kMillisecond);

}  // namespace
