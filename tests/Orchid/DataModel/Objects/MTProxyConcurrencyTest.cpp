// Cross-thread proxies with the source on a message-loop thread and the destination on the test
// thread, which runs its queue when the test says so.
#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureValueMTProxy.h"
#include "Orchid/DataModel/Objects/ObjectMTProxy.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/System/MessageLoop.h"

#include "CountingListener.h"
#include "tests/Orchid/System/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Math::CConstantFunction;
using testing_support::CManualInvoker;

namespace {

// Runs a function on the invoker's thread and waits for it.
class CFunctionCommand : public Orchid::Core::ICommand
{
public:
  explicit CFunctionCommand(std::function<void()> function) : m_function(std::move(function)) {}
  void Execute() override { m_function(); }

private:
  std::function<void()> m_function;
};

// The destination queue is filled from the loop thread and drained on the test thread.
class CLockedManualInvoker : public Orchid::System::IThreadInvoker
{
public:
  // Runs the command on the calling thread at once and leaves the queue alone, so it takes no
  // lock. An owned command is deleted after it has run.
  bool SendCommand(Orchid::Core::ICommand* command, bool owned) override
  {
    command->Execute();
    if (owned)
      delete command;
    return true;
  }
  bool PostCommand(Orchid::Core::ICommand* command, bool owned) override
  {
    // Posts arrive from the loop thread while the test thread may be draining or counting the
    // queue.
    Orchid::System::CAutoLock lock(&m_lock);
    m_inner.PostCommand(command, owned);
    return true;
  }
  // Moves the queue into a local batch under the lock and runs it after releasing the lock, so the
  // loop thread can go on posting meanwhile. What is posted during the batch waits for the next
  // call.
  void RunAll()
  {
    CManualInvoker batch;
    {
      Orchid::System::CAutoLock lock(&m_lock);
      batch.queue.swap(m_inner.queue);
    }
    batch.RunAll();
  }
  std::size_t Pending()
  {
    Orchid::System::CAutoLock lock(&m_lock);
    return m_inner.queue.size();
  }

private:
  Orchid::System::CCriticalSection m_lock;
  CManualInvoker m_inner;
};

// Runs a real message loop for the length of each test. Sources and proxies are locals of the test
// bodies, so they are gone before the destructor stops the loop.
struct MTProxyConcurrencyTest : ::testing::Test
{
  MTProxyConcurrencyTest() { loop.Start(); }
  ~MTProxyConcurrencyTest() override { loop.Stop(); }

  // Returns once the function has run on the loop thread; callers can therefore capture their
  // locals by reference and check the effects right away.
  void OnSourceThread(std::function<void()> function)
  {
    loop.SendCommand(new CFunctionCommand(std::move(function)), true);
  }

  Orchid::System::CMessageLoop loop;
  CLockedManualInvoker destination;
};

TEST_F(MTProxyConcurrencyTest, ThreeCurveChangesOnTheSourceThreadGiveOneNotification)
{
  CCaptureCurve curve;
  CConstCurveMTProxy proxy(curve, &destination, &loop);
  CCountingListener changed(proxy.GetValueChangedEvents());

  OnSourceThread([&] {
    curve.SetValue(CConstantFunction(1.0));
    curve.SetValue(CConstantFunction(2.0));
    curve.SetValue(CConstantFunction(3.0));
  });
  // The first change posts an update and the other two find it still waiting, so one command
  // publishes the last curve.
  EXPECT_EQ(destination.Pending(), 1u);
  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 3.0);
}

TEST_F(MTProxyConcurrencyTest, AParameterThatChangesAndChangesBackIsNotPublished)
{
  CCaptureParam param;
  param.info.SetMaxValue(1.0);
  CParamMTProxy proxy(param, &destination, &loop);
  CCountingListener changed(proxy.GetValueChangedEvents());

  // When the destination queue is drained, the source is back at 0, equal to what the proxy last
  // published, so nothing is announced.
  OnSourceThread([&] {
    param.SetValue(0.5);
    param.SetValue(0.0);
  });
  destination.RunAll();
  EXPECT_EQ(changed.count, 0);
  EXPECT_EQ(proxy.GetValue(), 0.0);

  proxy.SetValue(0.75);  // sent to the loop thread and waited for
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(param.GetValue(), 0.75);
  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
}

TEST_F(MTProxyConcurrencyTest, CapturesRacingAPublicationEndInTheSourcesState)
{
  CCaptureParam param;
  param.info.SetMaxValue(100.0);
  CParamMTProxy proxy(param, &destination, &loop);
  CCountingListener begun(proxy.GetBeginCaptureEvents());
  CCountingListener ended(proxy.GetEndCaptureEvents());

  // The source's gestures and changes are posted, so they run while the test thread publishes.
  for (int i = 0; i < 200; ++i) {
    // The index is captured by value because the command may run after the loop has moved on.
    // Gestures with i divisible by 3 omit their end, so some captures stay open into a later
    // command.
    loop.PostCommand(new CFunctionCommand([&param, i] {
                       param.BeginCapture();
                       param.SetValue(i);
                       if (i % 3 != 0)
                         param.EndCapture();
                     }),
                     true);
    destination.RunAll();
  }
  OnSourceThread([&] { param.EndCapture(); });  // every gesture is over on the source
  destination.RunAll();
  EXPECT_FALSE(proxy.IsCaptured());
  // How many captures get published depends on the timing of the threads, so the counts are only
  // compared with each other.
  EXPECT_EQ(begun.count, ended.count) << "every published begin has its end";
  EXPECT_EQ(proxy.GetValue(), 100.0) << "the last value, clamped by the source";
}

TEST_F(MTProxyConcurrencyTest, DestroyingAProxyWithUpdatesQueuedIsSafe)
{
  CCaptureCurve curve;
  CCaptureParam param;
  param.info.SetMaxValue(10.0);
  auto curveProxy = std::make_unique<CConstCurveMTProxy>(curve, &destination, &loop);
  auto paramProxy = std::make_unique<CParamMTProxy>(param, &destination, &loop);
  OnSourceThread([&] {
    curve.SetValue(CConstantFunction(1.0));
    param.SetValue(5.0);
    param.BeginCapture();
  });
  ASSERT_EQ(destination.Pending(), 3u);
  curveProxy.reset();
  paramProxy.reset();
  destination.RunAll();
  // A source that still reached the destroyed proxy would post an update here.
  OnSourceThread([&] { param.SetValue(6.0); });
  EXPECT_EQ(destination.Pending(), 0u);
}

}  // namespace
