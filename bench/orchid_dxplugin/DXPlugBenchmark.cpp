// The whole host road (source → filter → sink through the filter graph) against the bare
// two-channel equaliser, per channel-sample.
#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"
#include "OrchidExt/DXPlugin/DXInternalsCore.h"
#include "OrchidExt/DXPlugin/DXPlug.h"
#include "PluginsFilters/DualHalyardEQ.h"
#include "dshow/MediaType.h"
#include "dshow/TestGraph.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace OrchidExt::DXPlugin;
namespace DSP = Orchid::Audio::DSP;

ORCHID_GUID(CLSID_BenchDXPlug, 0x7B1F2C90, 0x44AE, 0x4D3B, 0x86, 0x0D, 0x9A, 0x35, 0xE1, 0x7C, 0x52, 0x08);

class CBenchPaths : public Orchid::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  // Every path is built under root, so the benchmark's settings and presets stay in its temporary
  // folder; BenchFolder creates only the data directory.
  explicit CBenchPaths(std::string const& root)
  {
    dataFolder = (root + "/data").c_str();
    factoryPresetsPath = (root + "/factory").c_str();
    userPresetsPath = (root + "/user").c_str();
    globalSettingsPath = (root + "/global.pref").c_str();
  }
};

std::string BenchFolder()
{
  const std::string root = (std::filesystem::temp_directory_path() / "halyard-dxplug-bench").string();
  std::filesystem::create_directories(root + "/data");
  return root;
}

// Interleaved stereo of 2 * frames floats. The sine advances per float rather than per frame, so
// the right channel runs 0.013 radians ahead of the left.
std::vector<float> Signal(int frames)
{
  std::vector<float> s(static_cast<std::size_t>(2 * frames));
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(0.3 * std::sin(0.013 * static_cast<double>(i)));
  return s;
}

// HostRoad sets the same 6, -3 and 4 at indices 5, 6 and 7 of the plug-in. Change both places
// together, or the two benchmarks no longer measure the same equaliser settings.
void SetActiveBands(DSP::IFilter& eq)
{
  DSP::CFilterProperties properties;
  properties.SetupFromFilter(eq);
  properties.GetParamsValues().SetAt(4, 6.0);
  properties.GetParamsValues().SetAt(5, -3.0);
  properties.GetParamsValues().SetAt(6, 4.0);
  eq.SetFilterProperties(properties);
}

void BareEqualiser(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  PluginsFilters::CDualHalyardEQ eq;
  DSP::CProcessingSetup setup;
  eq.SetupProcessing(44100.0, setup);
  SetActiveBands(eq);
  std::vector<float> data = Signal(block);
  DSP::CAudioStream in[2], out[2];
  for (int c = 0; c < 2; ++c) {
    // Input and output streams share one buffer, so the equaliser works in place; channel c starts
    // at float c with a stride of 2.
    in[c].Set(data.data(), c, 2 * block, 2);
    out[c].Set(data.data(), c, 2 * block, 2);
  }
  DSP::CAudioStreams inputs(in, 2), outputs(out, 2);
  DSP::CProcessingBlock b;
  b.inputs = &inputs;
  b.outputs = &outputs;
  b.sampleCount = block;
  for (auto _ : state) {
    eq.Process(b);
    benchmark::ClobberMemory();
  }
  // The rate flag divides the count by the measured time and the invert flag turns that into time
  // per channel-sample. With 512 frames, an iteration of 1024 ns gives 1 ns.
  state.counters["ns per channel-sample"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 2 * block, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Builds the plug-in around the same equaliser, joins it between a test source and sink, and times
// one delivered block per iteration.
void HostRoad(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  Orchid::Audio::Plugin::RegisterStaticFactories();
  Orchid::Audio::Plugin::TAudioPluginConfig<CBenchPaths> config(BenchFolder());
  auto* dsp = new PluginsFilters::CDualHalyardEQ();
  DSP::CProcessingSetup setup;
  dsp->SetupProcessing(44100.0, setup);
  auto internals =
      std::make_unique<Orchid::Audio::Plugin::CAudioPluginInternalsBase>(dsp, nullptr, nullptr, &config, 50.0);
  HRESULT hr = S_OK;
  const DXPlugDefinition definition = {&CLSID_BenchDXPlug, nullptr};
  auto* filter =
      static_cast<CDXPlug*>(CreateDXPlug(nullptr, &hr, new CDXInternalsCore(std::move(internals)), definition));
  // This reference keeps the filter alive through the graph's teardown and is paired with
  // NonDelegatingRelease at the end.
  filter->NonDelegatingAddRef();
  for (DWORD index : {5u, 6u, 7u}) {
    double plain = index == 5 ? 6.0 : index == 6 ? -3.0 : 4.0;
    float normalized = 0;
    // SetParam is given the normalized value, so each plain value is first converted for its own
    // index.
    filter->PlainToNormalized(index, plain, &normalized);
    filter->GetMediaParams()->SetParam(index, normalized);
  }
  WAVEFORMATEX w{};
  w.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
  w.nChannels = 2;
  w.nSamplesPerSec = 44100;
  w.wBitsPerSample = 32;
  // Two channels of 32-bit float make 8 bytes a frame. The block * 8 sizes below rely on this: 512
  // frames are 4096 bytes.
  w.nBlockAlign = 8;
  w.nAvgBytesPerSec = 8 * 44100;
  CMediaType type;
  CreateAudioMediaType(&w, &type, TRUE);
  CTestSourceFilter* source = CTestSourceFilter::Create(type, block * 8, 4);
  CTestSinkFilter* sink = CTestSinkFilter::Create();
  CTestFilterGraph* graph = CTestFilterGraph::Create();
  graph->AddFilter(source, u"source");
  graph->AddFilter(filter, u"filter");
  graph->AddFilter(sink, u"sink");
  graph->ConnectDirect(source->OutputPin(), &filter->InputPin(), &type);
  // A null type leaves the output side to the pins' own negotiation, whereas the source connection
  // proposes the exact float format.
  graph->ConnectDirect(&filter->OutputPin(), sink->InputPin(), nullptr);
  graph->Pause();
  graph->Run(0);
  std::vector<float> data = Signal(block);
  REFERENCE_TIME t = 0;
  // The first block, stamped with time 0, is delivered before the loop, so its cost is not timed.
  source->Deliver(data.data(), block * 8, &t, nullptr, true);
  int n = 0;
  for (auto _ : state) {
    source->Deliver(data.data(), block * 8);
    // The sink's record is cleared every 64 blocks to keep it from growing with the iteration
    // count; the clearing is timed, but spread over those 64.
    if (++n == 64) {
      sink->ClearRecord();
      n = 0;
    }
  }
  state.counters["ns per channel-sample"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * 2 * block, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Pins can be disconnected only while their filters are stopped, so the graph stops first and
  // the references go last.
  graph->Stop();
  graph->DisconnectAll();
  graph->Release();
  source->Release();
  sink->Release();
  filter->NonDelegatingRelease();
}

// A 64-frame block has 128 channel-samples against 1024, so any fixed cost per block weighs eight
// times as much in the result.
BENCHMARK(BareEqualiser)->Arg(512)->Arg(64);
BENCHMARK(HostRoad)->Arg(512)->Arg(64);

}  // namespace
