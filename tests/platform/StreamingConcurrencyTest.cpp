/*
 * Checks that the allocator, the streaming filters, object reference counts and the registry stay
 * correct when several threads use them at once. The allocator tests work with a single committed
 * buffer, so a second GetBuffer has to wait until the sample is returned or the allocator is
 * decommitted. The other tests race flushes against deliveries, releases against each other, and
 * key creation from two threads. Each test joins its threads or takes the future's result before
 * checking the outcome, so the values it compares are final.
 */
#include "com/Registry.h"
#include "dshow/MemAllocator.h"
#include "dshow/TestGraph.h"
#include "dshow/WaveFormat.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

CMediaType Pcm16Mono()
{
  WAVEFORMATEX wfx{};
  wfx.wFormatTag = WAVE_FORMAT_PCM;
  wfx.nChannels = 1;
  wfx.nSamplesPerSec = 8000;
  wfx.wBitsPerSample = 16;
  // One channel of 16 bits makes 2 bytes per block, and 8000 blocks a second make the 16000 bytes
  // below; a change to one field must be carried into the others.
  wfx.nBlockAlign = 2;
  wfx.nAvgBytesPerSec = 16000;
  CMediaType mt(&MEDIATYPE_Audio);
  mt.SetSubtype(&MEDIASUBTYPE_PCM);
  mt.SetFormatType(&FORMAT_WaveFormatEx);
  mt.SetFormat(reinterpret_cast<const BYTE*>(&wfx), sizeof wfx);
  return mt;
}

// The caller owns the returned reference. The buffers are 32 bytes each, and GetBuffer can hand
// them out at once because Commit has already been called.
IMemAllocator* CommittedAllocator(LONG buffers)
{
  IMemAllocator* allocator = nullptr;
  EXPECT_EQ(CMemAllocator::CreateInstance(&allocator), S_OK);
  ALLOCATOR_PROPERTIES request = {buffers, 32, 1, 0}, actual{};
  EXPECT_EQ(allocator->SetProperties(&request, &actual), S_OK);
  EXPECT_EQ(allocator->Commit(), S_OK);
  return allocator;
}

TEST(StreamingConcurrency, DecommitWakesAWaitingGetBuffer)
{
  IMemAllocator* allocator = CommittedAllocator(1);
  IMediaSample* held = nullptr;
  ASSERT_EQ(allocator->GetBuffer(&held, nullptr, nullptr, 0), S_OK);
  std::promise<void> started;
  // The async policy matters: a deferred task would not start before result.get(), and the wait on
  // started would then never end.
  std::future<HRESULT> result = std::async(std::launch::async, [&] {
    started.set_value();
    IMediaSample* sample = nullptr;
    const HRESULT hr = allocator->GetBuffer(&sample, nullptr, nullptr, 0);
    // A buffer granted against expectation is still given back, so the failure shows in the result
    // code and not in a leaked sample.
    if (sample)
      sample->Release();
    return hr;
  });
  started.get_future().wait();
  // Whether the waiter is already asleep or not, a decommitted allocator refuses it.
  ASSERT_EQ(allocator->Decommit(), S_OK);
  EXPECT_EQ(result.get(), VFW_E_NOT_COMMITTED);
  // The outstanding sample goes back before the allocator's last Release, which is expected to
  // bring the count to zero.
  held->Release();
  EXPECT_EQ(allocator->Release(), 0u);
}

TEST(StreamingConcurrency, ReturnedSampleGoesToTheWaiter)
{
  IMemAllocator* allocator = CommittedAllocator(1);
  IMediaSample* held = nullptr;
  ASSERT_EQ(allocator->GetBuffer(&held, nullptr, nullptr, 0), S_OK);
  std::promise<void> started;
  std::future<IMediaSample*> result = std::async(std::launch::async, [&] {
    started.set_value();
    IMediaSample* sample = nullptr;
    allocator->GetBuffer(&sample, nullptr, nullptr, 0);
    return sample;
  });
  started.get_future().wait();
  held->Release();
  IMediaSample* sample = result.get();
  ASSERT_NE(sample, nullptr);
  // After the Release above, held serves only as an address to compare; the live reference is the
  // one the waiter obtained.
  EXPECT_EQ(sample, held) << "the one buffer came back and went out again";
  sample->Release();
  allocator->Decommit();
  EXPECT_EQ(allocator->Release(), 0u);
}

// Returned samples wake waiters only while some wait: with several waiting on one buffer, each
// return must still wake one, and every waiter gets the buffer in turn.
TEST(StreamingConcurrency, EveryWaiterGetsTheBufferInTurn)
{
  IMemAllocator* allocator = CommittedAllocator(1);
  IMediaSample* held = nullptr;
  ASSERT_EQ(allocator->GetBuffer(&held, nullptr, nullptr, 0), S_OK);
  const int kWaiters = 4;
  std::atomic<int> served{0};
  std::vector<std::thread> waiters;
  for (int i = 0; i < kWaiters; ++i)
    waiters.emplace_back([&] {
      IMediaSample* sample = nullptr;
      if (allocator->GetBuffer(&sample, nullptr, nullptr, 0) == S_OK && sample) {
        // The counter is atomic because the waiters are separate threads, and it rises only for a
        // call that both succeeded and delivered a sample.
        ++served;
        std::this_thread::yield();
        sample->Release();
      }
    });
  // Give the waiters time to go to sleep; whether they have or not, each must be served.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // This one return starts a chain: the first waiter served releases the buffer to the next, until
  // all four have had it. If a wake-up were lost, the joins below would hang.
  held->Release();
  for (std::thread& t : waiters)
    t.join();
  EXPECT_EQ(served.load(), kWaiters);
  allocator->Decommit();
  EXPECT_EQ(allocator->Release(), 0u);
}

TEST(StreamingConcurrency, FlushingWhileAnotherThreadStreams)
{
  CTestFilterGraph* graph = CTestFilterGraph::Create();
  CTestSourceFilter* source = CTestSourceFilter::Create(Pcm16Mono(), 64, 2);
  CTestSinkFilter* sink = CTestSinkFilter::Create();
  graph->AddFilter(source, u"source");
  graph->AddFilter(sink, u"sink");
  ASSERT_EQ(graph->ConnectDirect(source->OutputPin(), sink->InputPin(), nullptr), S_OK);
  ASSERT_EQ(graph->Run(0), S_OK);

  const int kSamples = 200;
  std::thread streaming([&] {
    const BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // The 200 deliveries run while the main thread flushes 20 times. How many are refused varies
    // from run to run, for example 190 taken and 10 refused, so only the sum can be tested.
    for (int i = 0; i < kSamples; ++i)
      source->Deliver(data, 8);
  });
  for (int i = 0; i < 20; ++i) {
    source->DeliverBeginFlush();
    source->DeliverEndFlush();
  }
  streaming.join();
  // Every sample was either taken or refused by the flush; none was lost or counted twice.
  EXPECT_EQ(static_cast<int>(sink->Received().size()) + sink->RefusedCount(), kSamples);
  EXPECT_EQ(sink->BeginFlushCount(), 20);
  ASSERT_EQ(graph->Stop(), S_OK);
  graph->Release();
  source->Release();
  sink->Release();
}

TEST(StreamingConcurrency, LastReleaseFromAnyThreadDeletesOnce)
{
  // The count is compared with its value at the start, so objects that were already alive do not
  // disturb the result.
  const LONG before = CBaseObject::ObjectsActive();
  CTestSinkFilter* sink = CTestSinkFilter::Create();
  const int kThreads = 4;
  // One reference per thread is added to the creator's own, which makes five; the threads take
  // four away, and the Release after the joins must return 0.
  for (int i = 0; i < kThreads; ++i)
    sink->AddRef();
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([sink] { sink->Release(); });
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(sink->Release(), 0u);
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

TEST(StreamingConcurrency, RegistryChangesFromTwoThreadsAreAllKept)
{
  // The folder is declared before the environment change, so the variable is restored before the
  // folder is removed.
  testing_support::TempFolder folder;
  testing_support::ScopedEnvironment env("ORCHID_REGISTRY_FILE", folder.Path() + "/registry");
  auto writer = [](const char* prefix) {
    for (int i = 0; i < 15; ++i) {
      HKEY key = nullptr;
      // The prefixes keep the two threads' names apart, a0 to a14 and b0 to b14, so 30 different
      // keys must exist at the end.
      const std::string name = std::string("Keys\\") + prefix + std::to_string(i);
      if (RegCreateKeyA(HKEY_CLASSES_ROOT, name.c_str(), &key) == ERROR_SUCCESS)
        RegCloseKey(key);
    }
  };
  std::thread a(writer, "a");
  std::thread b(writer, "b");
  a.join();
  b.join();
  HKEY keys = nullptr;
  ASSERT_EQ(RegOpenKeyA(HKEY_CLASSES_ROOT, "Keys", &keys), ERROR_SUCCESS);
  int count = 0;
  char name[64];
  // The count is also the index of the next key to ask for, and the first call that fails ends the
  // loop.
  while (RegEnumKeyA(keys, static_cast<DWORD>(count), name, sizeof name) == ERROR_SUCCESS)
    ++count;
  RegCloseKey(keys);
  EXPECT_EQ(count, 30);
}

}  // namespace
