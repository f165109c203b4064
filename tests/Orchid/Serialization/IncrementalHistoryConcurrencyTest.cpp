// The history used from two threads at once, as a host that records a step for every state it
// loads and an editor that records, synchronises and undoes on its own thread use it.
#include "Orchid/Serialization/IncrementalHistoryManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

using namespace Orchid::Serialization;

// A tracked value whose own reads and writes are guarded, as the plug-in's state is.
struct CCounterState : ISerializable
{
  bool SerializeTo(IWriteDataStream& stream) const override
  {
    std::lock_guard<std::mutex> guard(lock);
    return stream.WriteInt("v", value) && stream.WriteInt("w", value * 2);
  }
  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    int read = 0;
    if (!stream.ReadInt("v", read))
      return false;
    std::lock_guard<std::mutex> guard(lock);
    value = read;
    return true;
  }
  void Set(int v)
  {
    std::lock_guard<std::mutex> guard(lock);
    value = v;
  }
  mutable std::mutex lock;
  int value = 0;
};

TEST(IncrementalHistoryConcurrency, RecordingOnOneThreadWhileAnotherSynchronisesAndUndoes)
{
  CCounterState state;
  CIncrementalHistoryManager history(&state);
  history.SetMaximum(50);
  std::atomic<bool> stop{false};
  std::thread host([&] {
    for (int i = 0; i < 2000; ++i) {
      state.Set(i);
      history.RecordState();
    }
    stop = true;
  });
  int undone = 0;
  while (!stop.load()) {
    history.UpdateCurrentState();
    if (history.CanUndo()) {
      history.Undo();
      ++undone;
    }
    if (history.CanRedo())
      history.Redo();
  }
  host.join();
  EXPECT_LE(history.GetCount(), 50);
  EXPECT_GE(history.GetCount(), 1);
  EXPECT_GE(undone, 0);
}

}  // namespace
