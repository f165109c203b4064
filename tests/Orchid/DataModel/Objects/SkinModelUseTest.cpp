// Proxies and over-time objects as the skin model uses them: refresh periods from MODEL
// attributes, and a "paused" switch parameter driving a timer proxy.
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orchid/System/ThreadInvoker.h"

#include "CountingListener.h"
#include "SkinModelDoubles.h"
#include "tests/Orchid/System/FakeTimerProvider.h"

#include <gtest/gtest.h>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using testing_support::CFakeTimerProvider;

namespace {

TEST(SkinModelUseTest, RefreshPeriodsFromModelAttributesAreRegisteredClamped)
{
  CFakeTimerProvider timers;
  CCaptureParam param;
  CConstCaptureParamTimerProxy meter(param, &timers);
  CConstCaptureParamTimerProxy gain(param, &timers);
  CCurveFromParamOverTime trace(&param, &timers);
  CConstCaptureParamTimerProxy untouched(param, &timers);

  DataModelTest::ModelElementDouble element;
  // A written "-1" reads the same as a missing attribute, so "meter" falls back to the element's
  // 0. "-7" is a number like any other: it is handed to "trace" as it stands, and the object
  // itself raises it to 1.
  element.attributes = {{"refresh_time_ms", "0"},
                        {"gain_refresh_time", "120"},
                        {"trace_refresh_time", "-7"},
                        {"meter_refresh_time", "-1"}};
  // "untouched" is left out of the list, so its 50 shows the period a proxy starts with.
  element.Apply({{"meter", &meter}, {"gain", &gain}, {"trace", &trace}});
  EXPECT_EQ(meter.GetRefreshTime(), 10) << "its own -1 defers to the element's 0, raised to the minimum";
  EXPECT_EQ(gain.GetRefreshTime(), 120);
  EXPECT_EQ(trace.GetRefreshTime(), 1) << "the over-time objects' minimum";
  EXPECT_EQ(untouched.GetRefreshTime(), 50);
  for (auto const& entry : timers.periods)
    EXPECT_GE(entry.second, 1) << "no period below 1 ms reaches the provider";

  DataModelTest::ModelElementDouble none;
  none.Apply({{"untouched", &untouched}});
  EXPECT_EQ(untouched.GetRefreshTime(), 50) << "without attributes an object keeps its period";
}

TEST(SkinModelUseTest, ThePausedSwitchStopsAndResumesPublication)
{
  CFakeTimerProvider timers;
  CCaptureParam param;
  param.info.SetMaxValue(1.0);
  CCaptureParamTimerProxy proxy(param, &timers);
  // The switch holds a reference to the proxy and the link points at both the knob and the switch,
  // so the declaration order matters: the link is destroyed first and the proxy after the switch.
  DataModelTest::TPausedParamDouble<CCaptureParamTimerProxy> paused(proxy);
  CCountingListener published(proxy.GetValueChangedEvents());

  // A knob bound to the switch, through a link, as a skin would bind it.
  CCaptureParam knob;
  knob.info.SetMaxValue(1.0);
  CCaptureParamLink link(&knob);
  link.SetTarget(&paused);
  link.SetEnabled(true);

  // 1.0 lies above the switch's threshold of 0.5, so the write travels from knob to link to
  // SetPaused(true) at once, without a tick.
  knob.SetValue(1.0);
  EXPECT_TRUE(proxy.IsPaused());
  // This change happens during the pause. The tick publishes nothing, but the change stays
  // pending, and the first tick after the knob returns to 0.0 delivers it as one notification.
  param.SetValue(0.5);
  timers.TickAll();
  EXPECT_EQ(published.count, 0);
  knob.SetValue(0.0);
  timers.TickAll();
  EXPECT_EQ(published.count, 1);
}

}  // namespace
