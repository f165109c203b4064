/*
 * Drives the proxies on one thread, so that the steps between source and destination happen in a
 * known order. A change of the source posts an update to the destination invoker; RunAll executes
 * it, which publishes the source's state and fires the proxy's events, for parameters and texts
 * only if something differs. Calls on the proxy go the other way, through the source invoker, and
 * reach the source at once. Parameter and string proxies notify inside SetValue, while curve
 * proxies wait until the change comes back from the source.
 */
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/DataModel/Objects/CaptureValueMTProxy.h"
#include "Orchid/DataModel/Objects/ObjectMTProxy.h"
#include "Orchid/Math/Constant.h"

#include "CountingListener.h"
#include "tests/Orchid/System/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Math::CConstantFunction;
using testing_support::CManualInvoker;

namespace {

// The destination queue runs when the test says so; the source runs sent commands inline, as
// the invokers do when both sides share a thread.
struct MTProxyFixture : ::testing::Test
{
  // Fixture members outlive the locals of a test body, so a proxy can still use both invokers
  // while it is destroyed.
  CManualInvoker destination;
  CManualInvoker source;
};

using CurveProxyTest = MTProxyFixture;

TEST_F(CurveProxyTest, ThreeSourceChangesGiveOneUpdateWithTheLastCurve)
{
  CCaptureCurve curve;
  CCurveMTProxy proxy(curve, &destination, &source);
  CCountingListener changed(proxy.GetValueChangedEvents());

  curve.SetValue(CConstantFunction(1.0));
  curve.SetValue(CConstantFunction(2.0));
  curve.SetValue(CConstantFunction(3.0));
  EXPECT_EQ(destination.queue.size(), 1u);
  // The proxy still holds the source's initial curve f(x) = x, so 0.5 maps to 0.5.
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.5), 0.5) << "nothing published before the update runs";

  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.5), 3.0);
  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
}

TEST_F(CurveProxyTest, SetValueNotifiesOnlyAfterTheSourceEchoed)
{
  CCaptureCurve curve;
  CCurveMTProxy proxy(curve, &destination, &source);
  CCountingListener changed(proxy.GetValueChangedEvents());

  // The proxy publishes 7 and forwards it; the change event of the source then queues the update
  // whose run finally notifies.
  proxy.SetValue(CConstantFunction(7.0));
  EXPECT_EQ(changed.count, 0);
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 7.0) << "published at once";
  EXPECT_DOUBLE_EQ(curve.GetValue().Evaluate(0.0), 7.0) << "forwarded to the source";
  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 7.0);
}

TEST_F(CurveProxyTest, SurfaceProxyClonesTheSourceSurface)
{
  CCaptureSurface surface;
  CSurfaceMTProxy proxy(surface, &destination, &source);
  // The constructor already took the surface over, as no update has run yet. The description, in
  // contrast, is shared: the proxy returns the source's own pointer.
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(1.0, 3.0), 2.0);
  EXPECT_NE(&proxy.GetValue(), &surface.GetValue());
  EXPECT_EQ(proxy.GetInfo(), surface.GetInfo());
}

TEST_F(CurveProxyTest, DestroyingTheProxyWithAnUpdateQueuedLeavesAHarmlessCommand)
{
  CCaptureCurve curve;
  auto proxy = std::make_unique<CCurveMTProxy>(curve, &destination, &source);
  curve.SetValue(CConstantFunction(1.0));
  curve.BeginCapture();
  ASSERT_EQ(destination.queue.size(), 2u);
  proxy.reset();
  destination.RunAll();  // would touch the freed proxy if the commands were bound to it
  curve.SetValue(CConstantFunction(2.0));
  EXPECT_TRUE(destination.queue.empty()) << "the source no longer reaches the proxy";
}

using ParamProxyTest = MTProxyFixture;

TEST_F(ParamProxyTest, ChangeAndBackBeforeTheUpdateRunsNotifiesNothing)
{
  CCaptureParam param;
  param.info.SetMaxValue(10.0);
  CParamMTProxy proxy(param, &destination, &source);
  CCountingListener changed(proxy.GetValueChangedEvents());

  // The update compares the source with the published value when it runs: 0 to 4 to 0 ends where
  // it began.
  param.SetValue(4.0);
  param.SetValue(0.0);
  destination.RunAll();
  EXPECT_EQ(changed.count, 0);
  EXPECT_EQ(proxy.GetValue(), 0.0);

  param.SetValue(4.0);
  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(proxy.GetValue(), 4.0);
}

TEST_F(ParamProxyTest, SetValueNotifiesOnceAndTheEchoPostsNothing)
{
  CCaptureParam param;
  param.info.SetMaxValue(10.0);
  CParamMTProxy proxy(param, &destination, &source);
  CCountingListener changed(proxy.GetValueChangedEvents());

  // The proxy publishes 6 before the echo is examined, so the change event that comes back finds
  // nothing new and queues no update.
  proxy.SetValue(6.0);
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(param.GetValue(), 6.0);
  EXPECT_TRUE(destination.queue.empty());

  proxy.SetValue(6.0);
  EXPECT_EQ(changed.count, 1) << "an equal value is forwarded without a local notification";
}

TEST_F(ParamProxyTest, ASourceHoldingNaNNotifiesAtEveryChangeEvent)
{
  // A source that keeps NaN and fires its change events anyway.
  struct CNaNSource : CCaptureParam
  {
    // NaN is unequal even to itself, so comparing it with the published value reports a change
    // each time.
    double GetValue() const override { return std::numeric_limits<double>::quiet_NaN(); }
    void Fire() { m_valueChanged.Notify(); }
    Orchid::Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChanged; }
    // Mutable because the const getter hands out a non-const pointer to it.
    mutable Orchid::Core::CEventProvider m_valueChanged;
  } nanSource;
  CParamMTProxy proxy(nanSource, &destination, &source);
  CCountingListener changed(proxy.GetValueChangedEvents());
  nanSource.Fire();
  // Draining between the two events keeps them from merging into one update.
  destination.RunAll();
  nanSource.Fire();
  destination.RunAll();
  EXPECT_EQ(changed.count, 2);
}

TEST_F(ParamProxyTest, CaptureBeganAndEndedOnTheSourceBeforePublicationFiresNothing)
{
  CCaptureParam param;
  CConstParamMTProxy proxy(param, &destination, &source);
  CCountingListener begun(proxy.GetBeginCaptureEvents());
  CCountingListener ended(proxy.GetEndCaptureEvents());

  param.BeginCapture();
  // The begin queued an update; the end sees source and published state both idle and adds none.
  // When the update runs it finds no difference, so neither event fires.
  param.EndCapture();
  EXPECT_EQ(destination.queue.size(), 1u) << "the end finds the published state still idle";
  destination.RunAll();
  EXPECT_EQ(begun.count, 0);
  EXPECT_EQ(ended.count, 0);
  EXPECT_FALSE(proxy.IsCaptured());

  param.BeginCapture();
  destination.RunAll();
  EXPECT_EQ(begun.count, 1);
  EXPECT_TRUE(proxy.IsCaptured());
  param.EndCapture();
  destination.RunAll();
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(proxy.IsCaptured());
}

TEST_F(ParamProxyTest, BeginCaptureWhileCapturedIsForwardedWithoutNotification)
{
  CCaptureParam param;
  CParamMTProxy proxy(param, &destination, &source);
  CCountingListener begun(proxy.GetBeginCaptureEvents());
  CCountingListener sourceBegun(param.GetBeginCaptureEvents());

  proxy.BeginCapture();
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_EQ(begun.count, 1);
  param.EndCapture();  // ended on the source; the proxy has not heard of it yet
  // The proxy still counts as captured, so it only forwards the begin. By the time the queued
  // update runs, the source is captured again and nothing differs.
  proxy.BeginCapture();
  EXPECT_EQ(sourceBegun.count, 2) << "forwarded again";
  EXPECT_EQ(begun.count, 1);
  destination.RunAll();
  EXPECT_EQ(begun.count, 1);
  EXPECT_TRUE(proxy.IsCaptured());

  proxy.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_TRUE(destination.queue.empty());
}

TEST_F(ParamProxyTest, ASourceCapturedAtConstructionIsCapturedAtOnce)
{
  CCaptureParam param;
  param.BeginCapture();
  // The constructor reads the capture state itself; no update has to run first.
  CConstParamMTProxy proxy(param, &destination, &source);
  EXPECT_TRUE(proxy.IsCaptured());
  EXPECT_EQ(proxy.GetInfo(), param.GetInfo());
}

using StringProxyTest = MTProxyFixture;

TEST_F(StringProxyTest, TextsArePublishedCopiedAndCompared)
{
  CCaptureString text;
  CStringMTProxy proxy(text, &destination, &source);
  CCountingListener changed(proxy.GetValueChangedEvents());
  EXPECT_STREQ(proxy.GetValue(), "");

  text.SetValue(nullptr);
  EXPECT_TRUE(destination.queue.empty()) << "null equals the empty text";

  text.SetValue("abc");
  destination.RunAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_STREQ(proxy.GetValue(), "abc");
  // The proxy hands out its own copy of the text, so readers don't depend on the buffer of the
  // source.
  EXPECT_NE(proxy.GetValue(), text.GetValue());

  proxy.SetValue("xyz");
  EXPECT_EQ(changed.count, 2);
  EXPECT_STREQ(text.GetValue(), "xyz");
  EXPECT_TRUE(destination.queue.empty());
}

}  // namespace
