// Host threads that queue MIDI and release name lists while the streaming thread runs.
#include "FilterFixture.h"

#include "OrchidExt/DXPlugin/Instrument.h"
#include "com/Registry.h"
#include "dxmedia/TestHost.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using namespace DXPluginTest;
using OrchidExt::DXPlugin::CInstrument;

// Two threads make balanced AddRef and Release pairs on one list; an update lost between them
// would leave a wrong count at the end.
TEST(DXPlugHostLinkConcurrency, NameListsCountReferencesFromSeveralThreads)
{
  CInstrument* instrument = CInstrument::Create();
  IMfxNameList2* list = nullptr;
  ASSERT_EQ(instrument->GetControllerNames(&list), S_OK);
  // Holds both threads back until they exist, so that their loops overlap.
  std::atomic<bool> go{false};
  auto churn = [&] {
    while (!go.load())
      std::this_thread::yield();
    for (int i = 0; i < 20000; ++i) {
      list->AddRef();
      list->Release();
    }
  };
  std::thread a(churn), b(churn);
  go.store(true);
  a.join();
  b.join();
  // The instrument's reference and ours are all that is left.
  EXPECT_EQ(list->AddRef(), 3u);
  list->Release();
  instrument->Release();
  char name[8];
  // The list must outlive the instrument that handed it out; the reference still held here is the
  // last one, so its Release returns 0.
  EXPECT_EQ(list->Lookup(10, name, sizeof name), S_OK);
  EXPECT_EQ(list->Release(), 0u);
}

// One thread queues controllers 0..127 in rising order while this one delivers blocks, so queueing
// and draining meet on the same pending events.
TEST(DXPlugHostLinkConcurrency, ControllersQueuedWhileStreamingAreAllApplied)
{
  testing_support::TempFolder registry;
  setenv("ORCHID_REGISTRY_FILE", (registry.Path() + "/registry").c_str(), 1);
  HKEY key = nullptr;
  // The filter answers for IMfxSoftSynth when its class has a key here; the variable above keeps
  // that key in a temporary file.
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, "MfxSoftSynths\\{1D0C5E33-8B2F-4F61-A794-3E12C85B60DA}", &key),
            ERROR_SUCCESS);
  RegCloseKey(key);
  {
    CFilterFixture f;
    void* answer = nullptr;
    ASSERT_EQ(f.filter->NonDelegatingQueryInterface(IID_IMfxSoftSynth, &answer), S_OK);
    IMfxSoftSynth* synth = static_cast<IMfxSoftSynth*>(answer);
    auto& setting = *static_cast<CDXInternalsCore&>(f.filter->GetCore())
                         .GetInternals()
                         .GetMIDIController()
                         .GetInputSettings()
                         .GetAt(5);
    setting.SetMIDIEnabled(true);
    // Settings count channels from 1 and event records from 0, so channel 1 here matches the 0
    // passed to AddController.
    setting.SetChannel(1);
    setting.SetNumber(7);
    ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, 64 * 8), S_OK);
    ASSERT_EQ(f.Start(), S_OK);

    std::atomic<bool> go{false};
    std::thread host([&] {
      while (!go.load())
        std::this_thread::yield();
      for (int value = 0; value <= 127; ++value) {
        CTestEventQueue* queue = new CTestEventQueue();
        queue->AddController(0, 0, 7, static_cast<BYTE>(value));
        synth->OnInput(0, 0, 0, queue);
        queue->Release();
      }
    });
    std::vector<float> block(2 * 64, 0.1f);
    go.store(true);
    for (int i = 0; i < 200; ++i)
      ASSERT_EQ(f.source->Deliver(block.data(), 64 * 8, nullptr, nullptr, false), S_OK);
    // Joining first makes sure the last controller is queued before the final block drains what is
    // left; its value 127 is 1.0 on the parameter's scale.
    host.join();
    // Without a time converter every pending event is due in the next block.
    ASSERT_EQ(f.source->Deliver(block.data(), 64 * 8, nullptr, nullptr, false), S_OK);
    float value = 0;
    ASSERT_EQ(f.filter->GetMediaParams()->GetParam(5, &value), S_OK);
    EXPECT_FLOAT_EQ(value, 1.0f);
    synth->Release();
  }
  unsetenv("ORCHID_REGISTRY_FILE");
}

}  // namespace
