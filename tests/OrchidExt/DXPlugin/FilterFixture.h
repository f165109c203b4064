// A filter over the two-channel equaliser (or another DSP) inside the plug-in core, with private
// paths, and a graph with a source and a sink around it.
#pragma once

#include "platform/TempFolder.h"

#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"
#include "OrchidExt/DXPlugin/DXInternalsCore.h"
#include "OrchidExt/DXPlugin/DXPlug.h"
#include "PluginsFilters/DualHalyardEQ.h"
#include "dshow/MediaType.h"
#include "dshow/TestGraph.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace DXPluginTest {

using namespace OrchidExt::DXPlugin;

ORCHID_GUID(CLSID_TestDXPlug, 0x1D0C5E33, 0x8B2F, 0x4F61, 0xA7, 0x94, 0x3E, 0x12, 0xC8, 0x5B, 0x60, 0xDA);

class CTestPaths : public Orchid::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  explicit CTestPaths(std::string const& root)
  {
    dataFolder = (root + "/data").c_str();
    factoryPresetsPath = (root + "/factory").c_str();
    userPresetsPath = (root + "/user").c_str();
    globalSettingsPath = (root + "/global.pref").c_str();
    defaultSkinPath = (root + "/data/Skins/default.xml").c_str();
    modelPath = (root + "/data/model.model").c_str();
    sharedModelPath = (root + "/data/shared.model").c_str();
  }
};

// Fills in a plain wave format and derives the sizes: 2 channels of 16 bits at 44100 Hz give a
// block of 4 bytes and 176400 bytes per second. The extra size stays zero from the initialiser.
inline WAVEFORMATEX Wave(WORD tag, WORD channels, DWORD rate, WORD bits)
{
  WAVEFORMATEX w{};
  w.wFormatTag = tag;
  w.nChannels = channels;
  w.nSamplesPerSec = rate;
  w.wBitsPerSample = bits;
  w.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  w.nAvgBytesPerSec = w.nBlockAlign * rate;
  return w;
}

inline CMediaType AudioType(WAVEFORMATEX const& w)
{
  CMediaType type;
  // TRUE stores the wave format block in the media type along with its type and subtype.
  CreateAudioMediaType(&w, &type, TRUE);
  return type;
}

class CFilterFixture
{
public:
  // Takes ownership of `dsp` and `editor`; without a DSP, the two-channel equaliser. A page
  // class id makes the filter offer that property page.
  explicit CFilterFixture(Orchid::Audio::DSP::IFilter* dsp = nullptr,
                          Orchid::Audio::Plugin::IPluginGUI* editor = nullptr, CLSID const* pageClassId = nullptr)
      : config(folder.Path())
  {
    Orchid::Audio::Plugin::RegisterStaticFactories();
    std::filesystem::create_directories(folder.Path() + "/factory");
    std::filesystem::create_directories(folder.Path() + "/user");
    std::filesystem::create_directories(folder.Path() + "/data");
    if (!dsp)
      dsp = new PluginsFilters::CDualHalyardEQ();
    Orchid::Audio::DSP::CProcessingSetup setup;
    // The DSP is set up for 44100 Hz before the internals take it over, whatever rate a test
    // connects with later.
    dsp->SetupProcessing(44100.0, setup);
    auto internals =
        std::make_unique<Orchid::Audio::Plugin::CAudioPluginInternalsBase>(dsp, editor, nullptr, &config, 50.0);
    HRESULT hr = S_OK;
    const DXPlugDefinition definition = {&CLSID_TestDXPlug, nullptr, pageClassId};
    CUnknown* unknown = CreateDXPlug(nullptr, &hr, new CDXInternalsCore(std::move(internals)), definition);
    filter = static_cast<CDXPlug*>(unknown);
    // A CUnknown starts with a count of zero, so this reference is what keeps the filter alive.
    // ReleaseFilter gives it back.
    filter->NonDelegatingAddRef();
  }
  ~CFilterFixture()
  {
    // DirectShow pins can only be disconnected while their filters are stopped, hence the order.
    // The graph stays null when a test never connects.
    if (graph) {
      graph->Stop();
      graph->DisconnectAll();
      graph->Release();
    }
    if (source)
      source->Release();
    if (sink)
      sink->Release();
    ReleaseFilter();
  }

  // Drops only the fixture's own reference. A test may call it early, since the null pointer keeps
  // the destructor from releasing a second time.
  void ReleaseFilter()
  {
    if (filter)
      filter->NonDelegatingRelease();
    filter = nullptr;
  }

  // Source → filter → sink; the sink accepts only `outFormat` when given.
  HRESULT Connect(WAVEFORMATEX const& inFormat, WAVEFORMATEX const* outFormat, LONG bufferBytes)
  {
    // Call this once per fixture, because the source, sink and graph pointers are overwritten
    // without a release.
    CMediaType in = AudioType(inFormat);
    source = CTestSourceFilter::Create(in, bufferBytes, 4);
    sink = CTestSinkFilter::Create();
    if (outFormat)
      sink->AcceptOnly(AudioType(*outFormat));
    graph = CTestFilterGraph::Create();
    graph->AddFilter(source, u"source");
    graph->AddFilter(filter, u"filter");
    graph->AddFilter(sink, u"sink");
    // The input side is connected first with a fixed format; the output side passes no type and
    // leaves the choice to the pins. After a failure here the objects stay in place for the
    // destructor.
    HRESULT hr = graph->ConnectDirect(source->OutputPin(), &filter->InputPin(), &in);
    if (FAILED(hr))
      return hr;
    return graph->ConnectDirect(&filter->OutputPin(), sink->InputPin(), nullptr);
  }

  // Needs an earlier Connect, since the graph is null until then. A failure to pause is returned
  // without trying to run.
  HRESULT Start()
  {
    HRESULT hr = graph->Pause();
    return FAILED(hr) ? hr : graph->Run(0);
  }

  std::vector<float> ReceivedFloats()
  {
    std::vector<BYTE> bytes = sink->ReceivedData();
    // Only whole floats are returned: 10 received bytes give 2 floats and the last 2 bytes are
    // left out.
    std::vector<float> result(bytes.size() / 4);
    std::memcpy(result.data(), bytes.data(), result.size() * 4);
    return result;
  }

  // Stays the first member because the registry path and the configuration are both built from its
  // path.
  testing_support::TempFolder folder;
  // The filter reads the registry when it is made: keep it away from the real one, unless the
  // test has chosen a registry of its own.
  std::string registryPath{std::getenv("ORCHID_REGISTRY_FILE") ? std::getenv("ORCHID_REGISTRY_FILE")
                                                               : folder.Path() + "/registry"};
  // As a member it is in force before the constructor's body runs, which is where the filter is
  // made.
  testing_support::ScopedEnvironment registryFile{"ORCHID_REGISTRY_FILE", registryPath.c_str()};
  // The internals get the address of this object, so the filter has to go first; the destructor's
  // body releases it before any member is destroyed.
  Orchid::Audio::Plugin::TAudioPluginConfig<CTestPaths> config;
  CDXPlug* filter = nullptr;
  CTestSourceFilter* source = nullptr;
  CTestSinkFilter* sink = nullptr;
  CTestFilterGraph* graph = nullptr;
};

}  // namespace DXPluginTest
