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

// A file of name, written once: its opening, repeat times the body, its closing.
std::string WriteOnce(char const* name, char const* open, char const* body, int repeat, char const* close)
{
  const std::string file = (std::filesystem::temp_directory_path() / name).string();
  std::ofstream out(file);
  out << open;
  for (int i = 0; i < repeat; ++i)
    out << body;
  out << close;
  return file;
}

// A file the reader refuses (at a limit), read once per iteration as the pre-parse reads it:
// the elements it has no handler for pass unsaid.
void ReadRefused(benchmark::State& state, std::string const& path)
{
  Orchid::CoreUtilities::CMemMessageLog log;
  Orchid::SkinEngine::CSkinParser parser(log);
  parser.RegisterPreprocessorElements();
  parser.SetUnknownElementsReported(false);
  for (auto _ : state) {
    if (parser.ParseFile(path.c_str())) {
      state.SkipWithError("the file was not refused");
      break;
    }
    log.Clear();
  }
}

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
  ReadRefused(state, path);
}
BENCHMARK(BM_ReadDeepNesting)->Unit(benchmark::kMillisecond);

// 2.8 million empty rows (16 MB): the work budget stops the reader after a million.
void BM_ReadManySiblings(benchmark::State& state)
{
  static const std::string path = WriteOnce("orchid-bench-siblings.xml", "<SKIN>", "<ROW/>", 2796000, "</SKIN>");
  ReadRefused(state, path);
}
BENCHMARK(BM_ReadManySiblings)->Unit(benchmark::kMillisecond);

}  // namespace
