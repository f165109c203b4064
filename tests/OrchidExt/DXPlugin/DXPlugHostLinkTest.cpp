// The filter's persistence, built-in presets and soft-synth roads, as a host drives them.
#include "FilterFixture.h"

#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "OrchidExt/DXPlugin/DXParamValues.h"
#include "com/MemoryStream.h"
#include "com/Registry.h"
#include "dxmedia/StaticFilterPreset.h"
#include "dxmedia/TestHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace DXPluginTest;

// The same index selects the media parameter, the MIDI input setting and the p5 attribute of the
// saved text.
constexpr DWORD kLow = 5;  // "Low (1)"

// COM objects are given up through Release, not delete, so the smart pointer needs its own
// deleter.
struct StreamDeleter
{
  void operator()(CMemoryStream* s) const { s->Release(); }
};
using StreamPtr = std::unique_ptr<CMemoryStream, StreamDeleter>;

// An empty vector gives a stream with no content, ready to be written; the pointer returned owns
// the reference that Create hands out.
StreamPtr NewStream(std::vector<BYTE> const& bytes = {})
{
  return StreamPtr(CMemoryStream::Create(bytes.empty() ? nullptr : bytes.data(), bytes.size()));
}

// Returns an interface with a reference that the caller must release, or null when the filter does
// not offer it.
template <class I>
I* Query(CDXPlug* filter, REFIID iid)
{
  void* answer = nullptr;
  return SUCCEEDED(filter->NonDelegatingQueryInterface(iid, &answer)) ? static_cast<I*>(answer) : nullptr;
}

// Starts from -1, outside the 0..1 scale, so a failed read cannot pass for a real value.
float Param(CDXPlug* filter, DWORD index)
{
  float value = -1;
  EXPECT_EQ(filter->GetMediaParams()->GetParam(index, &value), S_OK);
  return value;
}

// Saves into a new stream and returns its bytes. By default this also clears the dirty flag; pass
// FALSE to leave the flag alone.
std::vector<BYTE> Save(CDXPlug* filter, BOOL clearDirty = TRUE)
{
  IPersistStream* persist = Query<IPersistStream>(filter, IID_IPersistStream);
  EXPECT_NE(persist, nullptr);
  StreamPtr stream = NewStream();
  EXPECT_EQ(persist->Save(stream.get(), clearDirty), S_OK);
  persist->Release();
  return stream->Data();
}

// Hands the result back instead of expecting success, because several tests load bytes that must
// be refused.
HRESULT Load(CDXPlug* filter, std::vector<BYTE> const& bytes)
{
  IPersistStream* persist = Query<IPersistStream>(filter, IID_IPersistStream);
  StreamPtr stream = NewStream(bytes);
  const HRESULT hr = persist->Load(stream.get());
  persist->Release();
  return hr;
}

// The cast is unchecked, so it holds only for a filter whose core is a CDXInternalsCore.
Orchid::Audio::Plugin::CAudioPluginInternalsBase& Internals(CDXPlug* filter)
{
  return static_cast<CDXInternalsCore&>(filter->GetCore()).GetInternals();
}

// Pins the byte layout: 24 bytes of version, a four-byte length with the low byte first, then the
// preset text and its closing zero. A second filter must load those bytes and save exactly the
// same ones.
TEST(DXPlugPersistence, GoldenLayoutAndByteIdenticalRoundTrip)
{
  CFilterFixture f;
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.8f), S_OK);
  const std::vector<BYTE> first = Save(f.filter);
  ASSERT_GT(first.size(), 29u);
  // The version is twelve 16-bit characters, low byte first: eleven '0' and a space.
  for (int i = 0; i < 12; ++i)
    EXPECT_EQ(first[2 * i] | first[2 * i + 1] << 8, i < 11 ? '0' : ' ') << i;
  const std::uint32_t length =
      first[24] | first[25] << 8 | first[26] << 16 | static_cast<std::uint32_t>(first[27]) << 24;
  ASSERT_EQ(first.size(), 28u + length);
  EXPECT_EQ(first.back(), 0);
  const std::string text(reinterpret_cast<char const*>(&first[28]));
  // The string stops at its first zero, so this also shows that the length counts the closing zero
  // and that none comes earlier.
  EXPECT_EQ(text.size() + 1, length);
  EXPECT_NE(text.find("<Preset"), std::string::npos);

  CFilterFixture other;
  // The second filter must start from another value, or the check after loading would prove
  // nothing.
  EXPECT_NE(Param(other.filter, kLow), 0.8f);
  ASSERT_EQ(Load(other.filter, first), S_OK);
  EXPECT_FLOAT_EQ(Param(other.filter, kLow), 0.8f);
  EXPECT_EQ(Save(other.filter), first);
}

// The damaged bytes come from a state with 0.8 while the filter stands at 0.25, so a load that
// applied part of them before failing would show.
TEST(DXPlugPersistence, DamagedStateIsRefusedAndChangesNothing)
{
  CFilterFixture f;
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.8f), S_OK);
  const std::vector<BYTE> good = Save(f.filter);
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.25f), S_OK);
  const std::vector<BYTE> before = Save(f.filter);
  // The length field still promises the full text, but the stream ends 40 bytes early.
  std::vector<BYTE> truncated(good.begin(), good.end() - 40);
  std::vector<BYTE> oversized = good;
  // Byte 27 is the highest byte of the length, so the text now claims to be about 2 GB long.
  oversized[27] = 0x7F;
  std::vector<BYTE> garbage(good.begin(), good.begin() + 28);
  // The header stays intact so that the fault lies in the text alone. The filling is fixed, not
  // random: byte 28 is 28 * 37 + 11 = 1047, stored as 23.
  for (std::size_t i = 28; i < good.size(); ++i)
    garbage.push_back(static_cast<BYTE>(i * 37 + 11));
  struct Case
  {
    char const* what;
    std::vector<BYTE> bytes;
  } const cases[] = {
      {"truncated inside the text", truncated},
      {"length far beyond the stream", oversized},
      {"garbage text", garbage},
      {"version only", std::vector<BYTE>(good.begin(), good.begin() + 24)},
  };
  for (auto const& c : cases) {
    EXPECT_TRUE(FAILED(Load(f.filter, c.bytes))) << c.what;
    EXPECT_FLOAT_EQ(Param(f.filter, kLow), 0.25f) << c.what;
    EXPECT_EQ(Save(f.filter), before) << c.what;
  }
}

// The saved bytes with `text` in place of the saved text (the same version prefix).
std::vector<BYTE> WithText(std::vector<BYTE> const& saved, std::string const& text)
{
  std::vector<BYTE> bytes(saved.begin(), saved.begin() + 24);
  const std::uint32_t length = static_cast<std::uint32_t>(text.size() + 1);
  // Writes the length low byte first, counting the closing zero: 300 becomes 0x2C, 0x01, 0, 0.
  for (int i = 0; i < 4; ++i)
    bytes.push_back(static_cast<BYTE>(length >> (8 * i)));
  bytes.insert(bytes.end(), text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// Replaces the first match only. If there is none it records a failure and returns the text
// unchanged, since replace would throw on npos.
std::string Replaced(std::string text, std::string const& from, std::string const& to)
{
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Edits the saved text to reach two different answers: a value out of range is limited and loaded
// with a warning, while a different parameter count is refused with an error once that option is
// on.
TEST(DXPlugPersistence, StoredValuesAreLimitedAndAnotherParameterListIsRefused)
{
  CFilterFixture f;
  Orchid::CoreUtilities::CMemMessageLog log;
  Internals(f.filter).SetMessageLog(&log);
  Internals(f.filter).SetRefuseOtherParamLists(true);
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.25f), S_OK);
  const std::vector<BYTE> saved = Save(f.filter);
  const std::string text(reinterpret_cast<char const*>(&saved[28]));
  const std::string pattern = "p5=\"";
  const std::size_t at = text.find(pattern);
  ASSERT_NE(at, std::string::npos) << text;
  // Cuts out the whole attribute with both quotes. For p5="-3.5" starting at 0 the closing quote
  // is at 8, so the length is 8 + 1 - 0 = 9.
  const std::string low = text.substr(at, text.find('"', at + pattern.size()) + 1 - at);

  // The text holds plain values, not normalised ones, so 400 is far above the range and ends at
  // 1.0.
  ASSERT_EQ(Load(f.filter, WithText(saved, Replaced(text, low, "p5=\"400\""))), S_OK);
  EXPECT_FLOAT_EQ(Param(f.filter, kLow), 1.0f) << "+40 dB, the top of the range";
  EXPECT_EQ(log.CountMessages(Orchid::Core::IMessageLog::kWarning), 1);
  ASSERT_EQ(Load(f.filter, WithText(saved, Replaced(text, low, "p5=\"-1e300\""))), S_OK);
  EXPECT_FLOAT_EQ(Param(f.filter, kLow), 0.0f);

  // Puts 0.25 back and empties the log, so that the checks below see only the effect of the
  // refused load.
  ASSERT_EQ(Load(f.filter, saved), S_OK);
  log.Clear();
  // What the one-channel edition writes: seven parameters.
  const std::string mono = Replaced(text, "count=\"14\"", "count=\"7\"");
  EXPECT_TRUE(FAILED(Load(f.filter, WithText(saved, mono))));
  EXPECT_FLOAT_EQ(Param(f.filter, kLow), 0.25f);
  EXPECT_EQ(Save(f.filter), saved);
  EXPECT_EQ(log.CountMessages(Orchid::Core::IMessageLog::kError), 1);
  // The log is declared after the fixture and is destroyed first, so the filter must let go of it
  // here.
  Internals(f.filter).SetMessageLog(nullptr);
}

TEST(DXPlugPersistence, DirtyUntilSavedWithClearDirty)
{
  CFilterFixture f;
  IPersistStream* persist = Query<IPersistStream>(f.filter, IID_IPersistStream);
  ASSERT_NE(persist, nullptr);
  // IsDirty answers S_OK for unsaved changes and S_FALSE for none; both are success codes, so
  // SUCCEEDED could not tell them apart.
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.9f), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  Save(f.filter, FALSE);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  const std::vector<BYTE> saved = Save(f.filter, TRUE);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.1f), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_OK);
  ASSERT_EQ(Load(f.filter, saved), S_OK);
  EXPECT_EQ(persist->IsDirty(), S_FALSE);
  ULARGE_INTEGER size{};
  ASSERT_EQ(persist->GetSizeMax(&size), S_OK);
  // The size is an upper bound for the host's buffer, so it may exceed the bytes saved but never
  // fall short of them.
  EXPECT_GE(size.QuadPart, saved.size());
  persist->Release();
}

// Builds a filter whose only factory preset is a file made from a saved state, then lists it,
// applies it and rewrites the file to make it unusable.
TEST(DXPlugPresets, FactoryPresetsAreListedAndApplied)
{
  std::vector<BYTE> state;
  {
    CFilterFixture f;
    ASSERT_EQ(f.filter->GetMediaParams()->SetParam(kLow, 0.75f), S_OK);
    state = Save(f.filter);
  }
  // A filter whose factory folder holds one preset file made from that state.
  testing_support::TempFolder folder;
  std::filesystem::create_directories(folder.Path() + "/factory");
  std::filesystem::create_directories(folder.Path() + "/user");
  std::filesystem::create_directories(folder.Path() + "/data");
  {
    std::ofstream out(folder.Path() + "/factory/Warm Lows.preset", std::ios::binary);
    // A preset file is the saved text alone: 29 bytes fewer, for the 28-byte header and the
    // closing zero.
    out.write(reinterpret_cast<char const*>(&state[28]), static_cast<std::streamsize>(state.size() - 29));
  }
  Orchid::Audio::Plugin::TAudioPluginConfig<CTestPaths> config(folder.Path());
  auto* dsp = new PluginsFilters::CDualHalyardEQ();
  Orchid::Audio::DSP::CProcessingSetup setup;
  dsp->SetupProcessing(44100.0, setup);
  HRESULT hr = S_OK;
  const DXPlugDefinition definition = {&CLSID_TestDXPlug, nullptr};
  CDXPlug* filter = static_cast<CDXPlug*>(
      CreateDXPlug(nullptr, &hr,
                   new CDXInternalsCore(std::make_unique<Orchid::Audio::Plugin::CAudioPluginInternalsBase>(
                       dsp, nullptr, nullptr, &config, 50.0)),
                   definition));
  ASSERT_NE(filter, nullptr);
  // Takes the test's own reference, given back by NonDelegatingRelease at the end.
  filter->NonDelegatingAddRef();

  IStaticFilterPreset* presets = Query<IStaticFilterPreset>(filter, IID_IStaticFilterPreset);
  ASSERT_NE(presets, nullptr);
  LONG count = 0;
  EXPECT_EQ(presets->GetPresetCount(nullptr), E_INVALIDARG);
  ASSERT_EQ(presets->GetPresetCount(&count), S_OK);
  ASSERT_EQ(count, 1);
  WCHAR name[32];
  ASSERT_EQ(presets->GetPresetName(0, name, 32), S_OK);
  EXPECT_EQ(std::u16string(name), u"Warm Lows");
  // A buffer of 5 holds four characters and the closing zero, so the name is cut and the call
  // still succeeds.
  ASSERT_EQ(presets->GetPresetName(0, name, 5), S_OK);
  EXPECT_EQ(std::u16string(name), u"Warm");
  EXPECT_EQ(presets->GetPresetName(0, nullptr, 5), E_POINTER);
  EXPECT_EQ(presets->GetPresetName(1, name, 32), E_INVALIDARG);
  EXPECT_EQ(presets->SetPreset(-1), E_INVALIDARG);
  EXPECT_NE(Param(filter, kLow), 0.75f);
  ASSERT_EQ(presets->SetPreset(0), S_OK);
  EXPECT_FLOAT_EQ(Param(filter, kLow), 0.75f);
  // A preset that cannot be read is a failure, not a success that changed nothing.
  {
    std::ofstream out(folder.Path() + "/factory/Warm Lows.preset", std::ios::binary | std::ios::trunc);
    // The file is read again on each SetPreset, so rewriting it is enough. Seven parameters are
    // refused because of the option set below, and p5 must not reach the filter.
    out << "<Preset version=\"3\"><inputParams count=\"7\" p5=\"0\"/></Preset>";
  }
  static_cast<CDXInternalsCore&>(filter->GetCore()).GetInternals().SetRefuseOtherParamLists(true);
  Orchid::CoreUtilities::CMemMessageLog log;
  static_cast<CDXInternalsCore&>(filter->GetCore()).GetInternals().SetMessageLog(&log);
  EXPECT_EQ(presets->SetPreset(0), E_FAIL);
  EXPECT_FLOAT_EQ(Param(filter, kLow), 0.75f);
  {
    std::ofstream out(folder.Path() + "/factory/Warm Lows.preset", std::ios::binary | std::ios::trunc);
    out << "not a preset";
  }
  EXPECT_EQ(presets->SetPreset(0), E_FAIL);
  static_cast<CDXInternalsCore&>(filter->GetCore()).GetInternals().SetMessageLog(nullptr);
  presets->Release();
  filter->NonDelegatingRelease();
}

// A fixture registered as a soft synth, with a host at one tick per millisecond.
class DXPlugSoftSynth : public ::testing::Test
{
protected:
  // Sets the registry variable and the key before the filter is made and asked for its soft synth,
  // because an unregistered filter does not offer that interface.
  DXPlugSoftSynth()
  {
    setenv("ORCHID_REGISTRY_FILE", (registryFolder.Path() + "/registry").c_str(), 1);
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_CLASSES_ROOT, "MfxSoftSynths\\{1D0C5E33-8B2F-4F61-A794-3E12C85B60DA}", &key);
    RegCloseKey(key);
    f = std::make_unique<CFilterFixture>();
    synth = Query<IMfxSoftSynth>(f->filter, IID_IMfxSoftSynth);
    output = new CTestOutputPort();
    converter = new CTestTimeConverter(1000, 44100);
  }
  ~DXPlugSoftSynth() override
  {
    // The query may have failed and left this null. The references go before the filter's fixture,
    // and the registry variable stays set until the filter is gone.
    if (synth) {
      synth->Disconnect();
      synth->Release();
    }
    output->Release();
    converter->Release();
    f.reset();
    unsetenv("ORCHID_REGISTRY_FILE");
  }
  // Gives the synth an output port and the newer time converter. Tests that skip this call run
  // without conversion of event times.
  void ConnectHost()
  {
    CTestHostContext* context = new CTestHostContext(output, converter, false, true);
    ASSERT_EQ(synth->Connect(context), S_OK);
    context->Release();
  }
  // The channel counts from 0 here, one less than in the MIDI settings.
  void SendController(LONG tick, BYTE channel, BYTE number, BYTE value)
  {
    CTestEventQueue* queue = new CTestEventQueue();
    queue->AddController(tick, channel, number, value);
    ASSERT_EQ(synth->OnInput(0, 0, 0, queue), S_OK);
    queue->Release();
  }
  // Maps "Low (1)" to controller 7 of channel 1.
  void MapLowToController7()
  {
    auto& setting = *Internals(f->filter).GetMIDIController().GetInputSettings().GetAt(static_cast<std::int32_t>(kLow));
    setting.SetMIDIEnabled(true);
    setting.SetChannel(1);
    setting.SetNumber(7);
  }
  void Stream(int blocks)
  {
    std::vector<float> silence(2 * 512, 0.25f);
    for (int b = 0; b < blocks; ++b) {
      // Stamps the block in 100 ns units from its first sample: sample 512 is 512 * 10000000 /
      // 44100 = 116099.
      REFERENCE_TIME t = static_cast<REFERENCE_TIME>(next) * UNITS / 44100;
      ASSERT_EQ(f->source->Deliver(silence.data(), 512 * 8, &t, nullptr, next == 0), S_OK);
      // The position carries over between calls, so successive calls to Stream make one unbroken
      // timeline.
      next += 512;
    }
  }

  testing_support::TempFolder registryFolder;
  std::unique_ptr<CFilterFixture> f;
  IMfxSoftSynth* synth = nullptr;
  CTestOutputPort* output = nullptr;
  CTestTimeConverter* converter = nullptr;
  std::int64_t next = 0;
};

TEST_F(DXPlugSoftSynth, ControllersReachTheirParameterAtTheBlockThatHoldsThem)
{
  ASSERT_NE(synth, nullptr);
  void* port = nullptr;
  EXPECT_EQ(f->filter->NonDelegatingQueryInterface(IID_IMfxInputPort, &port), S_OK);
  static_cast<IUnknown*>(port)->Release();
  ConnectHost();
  MapLowToController7();
  ASSERT_EQ(f->Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, 512 * 8), S_OK);
  ASSERT_EQ(f->Start(), S_OK);
  // Ties host tick 0 to sample 0, so that event times and blocks count from the same point.
  ASSERT_EQ(synth->StartPlayback(0), S_OK);
  const float before = Param(f->filter, kLow);
  // 20 ms is sample 882: inside the second block.
  SendController(20, 0, 7, 127);
  // The first block covers samples 0 to 511, so the event must still be waiting; the next one
  // reaches 1023 and takes it in.
  Stream(1);
  EXPECT_EQ(Param(f->filter, kLow), before);
  Stream(1);
  EXPECT_FLOAT_EQ(Param(f->filter, kLow), 1.0f);
  // An event stamped before the current block is dropped.
  SendController(0, 0, 7, 0);
  Stream(1);
  EXPECT_FLOAT_EQ(Param(f->filter, kLow), 1.0f);
}

TEST_F(DXPlugSoftSynth, WithoutConvertersEventsApplyAtTheNextBlock)
{
  MapLowToController7();
  ASSERT_EQ(f->Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, 512 * 8), S_OK);
  ASSERT_EQ(f->Start(), S_OK);
  Stream(3);
  // With no converter the tick has no meaning in samples, so even this distant one is applied in
  // the very next block.
  SendController(123456, 0, 7, 127);
  Stream(1);
  EXPECT_FLOAT_EQ(Param(f->filter, kLow), 1.0f);
}

// The data queue road works without a connected pin or a running stream: OnEvents updates the last
// MIDI message, and the learner that listens to it writes the number and channel into the setting.
TEST_F(DXPlugSoftSynth, LearnHearsControllersThroughTheHost)
{
  auto& internals = Internals(f->filter);
  auto& setting = *internals.GetMIDIController().GetInputSettings().GetAt(static_cast<std::int32_t>(kLow));
  Orchid::Audio::Plugin::CMIDILearner learner(internals.GetMIDIController().GetLastMessage(), setting);
  learner.SetEnabled(true);
  CTestDataQueue* data = new CTestDataQueue();
  data->Add({0, 0xB4, 21, 64, 0});  // channel 5, controller 21
  EXPECT_EQ(synth->OnEvents(0, nullptr), E_POINTER);
  ASSERT_EQ(synth->OnEvents(0, data), S_OK);
  data->Release();
  EXPECT_EQ(setting.GetNumber(), 21);
  EXPECT_EQ(setting.GetChannel(), 5);
}

// Patches are fetched by position and controllers by their MIDI number. Each list comes with a
// reference that the caller releases.
TEST_F(DXPlugSoftSynth, InstrumentNamesAreForwarded)
{
  IMfxNameList2* patches = nullptr;
  ASSERT_EQ(synth->GetPatchNames(0, &patches), S_OK);
  char name[16];
  ASSERT_EQ(patches->GetNameAt(1, name, sizeof name), S_OK);
  EXPECT_STREQ(name, "Square");
  patches->Release();
  IMfxNameList2* controllers = nullptr;
  ASSERT_EQ(synth->GetControllerNames(&controllers), S_OK);
  ASSERT_EQ(controllers->Lookup(7, name, sizeof name), S_OK);
  EXPECT_STREQ(name, "Volume");
  controllers->Release();
  // 128 is one past the highest MIDI program number, 127.
  EXPECT_EQ(synth->ValidatePatch(0, 128), E_INVALIDARG);
  EXPECT_EQ(synth->QueryPatchOption(0, 0), S_FALSE);
}

// An empty registry file of its own leaves the filter unregistered: both MIDI interfaces are then
// withheld, while presets do not depend on registration.
TEST(DXPlugSoftSynthRegistration, UnregisteredFiltersOfferNoSoftSynth)
{
  testing_support::TempFolder folder;
  setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
  {
    CFilterFixture f;
    void* answer = nullptr;
    EXPECT_EQ(f.filter->NonDelegatingQueryInterface(IID_IMfxSoftSynth, &answer), E_NOINTERFACE);
    EXPECT_EQ(f.filter->NonDelegatingQueryInterface(IID_IMfxInputPort, &answer), E_NOINTERFACE);
    EXPECT_EQ(f.filter->NonDelegatingQueryInterface(IID_IStaticFilterPreset, &answer), S_OK);
    static_cast<IUnknown*>(answer)->Release();
  }
  unsetenv("ORCHID_REGISTRY_FILE");
}

}  // namespace
