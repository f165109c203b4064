// One run of the skin reader over a small skin: the fixed cost of a run (the XML parser's set-up
// and tear-down) beside the reading itself; and over 200 000 nested rows (2.2 MB), which the
// reader refuses at the nesting limit.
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

void BM_ReadDeepNesting(benchmark::State& state)
{
  static const std::string path = [] {
    const std::string file = (std::filesystem::temp_directory_path() / "orchid-bench-deep.xml").string();
    std::ofstream out(file);
    out << "<SKIN>";
    for (int i = 0; i < 200000; ++i)
      out << "<ROW>";
    for (int i = 0; i < 200000; ++i)
      out << "</ROW>";
    out << "</SKIN>";
    return file;
  }();
  Orchid::CoreUtilities::CMemMessageLog log;
  Orchid::SkinEngine::CSkinParser parser(log);
  parser.RegisterPreprocessorElements();
  for (auto _ : state) {
    if (parser.ParseFile(path.c_str())) {
      state.SkipWithError("the nesting limit was not reached");
      break;
    }
    log.Clear();
  }
}
BENCHMARK(BM_ReadDeepNesting)->Unit(benchmark::kMillisecond);

}  // namespace
