// The SKIN element through a skin window: the root it builds (a windowless root widget or the
// window itself), the skin's size, the settings and texts it hands the window, the refresh
// priority and refresh time that stay for the next skin, and the window's opacity.
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"
#include "tests/Support/GUI/Counters.h"

#include <gmock/gmock.h>

#include <string>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

bool HostIsLayered(HWND host) { return (GetWindowLongA(host, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) != 0; }

TEST_F(SkinWindowTest, TheSkinElementChoosesTheRootAndTheSkinsSize)
{
  struct Row
  {
    char const* attributes;
    bool nativeRoot;  // the window paints the background itself; no windowless root
    Core::C2DSize size;
  };
  Row const rows[] = {
      // Nothing gives the skin a size: the window is given 20 x 20.
      {"", false, Core::C2DSize(20, 20)},
      {" width='120' height='80'", false, Core::C2DSize(120, 80)},
      {" light_mode='false' width='120' height='80'", true, Core::C2DSize(120, 80)},
      {" light_mode='false' system_widget='true' width='120' height='80'", true, Core::C2DSize(120, 80)},
      {" system_widget='true' width='120' height='80'", true, Core::C2DSize(120, 80)},
      {" light_mode='False' system_widget='TRUE' width='120' height='80'", false, Core::C2DSize(120, 80)},
      {" light_mode='false'", true, Core::C2DSize(20, 20)},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    Reset();
    ASSERT_TRUE(Load(Write("root.skin", "", row.attributes)));
    EXPECT_EQ(window->GetCustomDrawer() != nullptr, row.nativeRoot);
    const auto& widgets = window->GetSkinData().GetWidgets();
    if (row.nativeRoot) {
      EXPECT_TRUE(widgets.empty());
    } else {
      ASSERT_EQ(widgets.size(), 1u);
      EXPECT_NE(dynamic_cast<GUI::CLightWidgetAdapter*>(widgets[0]), nullptr);
    }
    EXPECT_EQ(window->GetSize(), row.size);
  }
}

// The skin's size is within the limit of every other size (with a warning), and the laid-out
// page within the window's budget: a page beyond it fails with its size in the report, and the
// window does not keep that size.
TEST_F(SkinWindowTest, APageBeyondTheLimitsIsCutOrRefused)
{
  struct Row
  {
    char const* attributes;
    char const* body;
    bool loads;
    Core::C2DSize size;
    char const* report;  // a part of the report; "" for none
  };
  Row const rows[] = {
      {" width='200000' height='5'", "", true, Core::C2DSize(32767, 5),
       "warning: page.skin, line 1: SKIN, 'width' 200000 is beyond 32767, using 32767"},
      {" width='5' height='99999999999'", "", true, Core::C2DSize(5, 32767),
       "warning: page.skin, line 1: SKIN, 'height' 99999999999 is beyond 32767, using 32767"},
      {" width='2000' height='2000'", "", true, Core::C2DSize(2000, 2000), ""},
      {" width='4096' height='4097'", "", false, Core::C2DSize(20, 20),
       "error: The skin's page of 4096 x 4097 pixels is beyond the limit of 32767 pixels either way and 16777216 in "
       "all."},
      {" width='20000' height='20000'", "", false, Core::C2DSize(20, 20),
       "error: The skin's page of 20000 x 20000 pixels is beyond the limit"},
      // Laid out beyond either limit: two boxes of the largest size side by side.
      {"", "<ROW><TEST_BOX width='30000' height='10'/><TEST_BOX width='30000' height='10'/></ROW>", false,
       Core::C2DSize(20, 20), "error: The skin's page of 60000 x 10 pixels is beyond the limit"},
      {" light_mode='false'",
       "<COLUMN><TEST_NATIVE width='5000' height='3000'/><TEST_NATIVE width='10' "
       "height='3000'/></COLUMN>",
       false, Core::C2DSize(20, 20), "error: The skin's page of 5000 x 6000 pixels is beyond the limit"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    Reset();
    MarkReports();
    EXPECT_EQ(Load(Write("page.skin", row.body, row.attributes)), row.loads);
    EXPECT_EQ(window->IsLoaded(), row.loads);
    EXPECT_EQ(window->GetSize(), row.size);
    if (*row.report)
      EXPECT_THAT(LastReport(), testing::HasSubstr(row.report));
    else
      EXPECT_EQ(LastReport(), "");
  }
}

// Running out of memory while the skin is built is a failed build with its message, and the
// window builds the next skin as if nothing had happened.
TEST_F(SkinWindowTest, RunningOutOfMemoryFailsTheBuildAndNotTheProcess)
{
  MarkReports();
  EXPECT_FALSE(Load(Write("oom.skin", "<ROW><TEST_BOX/><TEST_OUT_OF_MEMORY/><TEST_BOX/></ROW>", " width='50'")));
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_THAT(LastReport(), testing::HasSubstr("error: Out of memory"));
  ASSERT_TRUE(Load(Write("next.skin", "<TEST_BOX width='30' height='25'/>")));
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->GetSize(), Core::C2DSize(30, 25));
}

// Without "height" and without a natural size the height is automatic: it follows the content,
// whatever the window's height was.
TEST_F(SkinWindowTest, AWidthAloneFixesTheWidthAndLetsTheHeightFollowTheContent)
{
  for (char const* mode : {" light_mode='false'", ""}) {
    SCOPED_TRACE(mode);
    Reset();
    window->SetSize(Core::C2DSize(70, 50));
    ASSERT_TRUE(Load(Write("width.skin", "<TEST_BOX width='30' height='25'/>", std::string(mode) + " width='120'")));
    EXPECT_EQ(window->GetSize(), Core::C2DSize(120, 25));
  }
}

TEST_F(SkinWindowTest, TheSkinElementsSettingsAndTextsReachTheWindow)
{
  struct Row
  {
    char const* attributes;
    bool showInfo, showWarnings;
    char const* name;
    char const* author;
    char const* comment;
    char const* language;
  };
  Row const rows[] = {
      {"", false, true, "", "", "", ""},
      {" show_info='true' show_warnings='false' name='Night' author='Ann' comment='dark' language_version='1.2'", true,
       false, "Night", "Ann", "dark", "1.2"},
      {" show_info='TRUE' show_warnings='no'", false, true, "", "", "", ""},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    Reset();
    ASSERT_TRUE(Load(Write("texts.skin", "", row.attributes)));
    EXPECT_EQ(window->GetShowInfo(), row.showInfo);
    EXPECT_EQ(window->GetShowWarnings(), row.showWarnings);
    EXPECT_STREQ(window->GetSkinName(), row.name);
    EXPECT_STREQ(window->GetSkinAuthor(), row.author);
    EXPECT_STREQ(window->GetSkinComment(), row.comment);
    EXPECT_STREQ(window->GetLanguageVersion(), row.language);
    EXPECT_STREQ(window->GetEngineVersion(), "1.9");
  }
}

// The priority and the refresh time one skin sets stay for the next skin loaded into the same
// window when that skin does not set them.
TEST_F(SkinWindowTest, RefreshPriorityAndRefreshTimeStayForTheNextSkinThatSetsNone)
{
  auto refreshTime = [this] {
    Core::IRefreshTime* time = GetSkinInterface<Core::IRefreshTime>(
        window->GetSkinUI()->GetSkinModel()->GetObjects()->FindObject("model_thread"));
    return time ? time->GetRefreshTime() : -1;
  };
  struct Step
  {
    char const* attributes;  // of SKIN
    char const* model;       // of MODEL
    int priority;
    int refreshTime;
  };
  Step const steps[] = {
      {"", "", 0, 50},
      {" refresh_priority='high'", " model_thread_refresh_time='120'", 2, 120},
      {"", "", 2, 120},
      {" refresh_priority='normal'", " refresh_time_ms='70'", 1, 70},
      {" refresh_priority='fast'", " refresh_time_ms='30' model_thread_refresh_time='40'", 0, 40},
      {" refresh_priority='High'", "", 0, 40},
  };
  for (Step const& step : steps) {
    SCOPED_TRACE(std::string(step.attributes) + " /" + step.model);
    ASSERT_TRUE(Load(Write("refresh.skin", std::string("<MODEL") + step.model + "/>", step.attributes)));
    EXPECT_EQ(window->GetRefreshPriority(), step.priority);
    EXPECT_EQ(refreshTime(), step.refreshTime);
  }
}

// Priorities 1 and 2 drive the skin's timers from a thread of their own, any other from the
// window's timer; a change disables the timers around the switch, the same value does nothing.
TEST_F(SkinWindowTest, TheRefreshPriorityChoosesWhatDrivesTheSkinsTimers)
{
  System::CTimerSerializer& timers = window->GetTimerSerializer();
  System::ITimerProvider* const own = &window->GetTimerProvider();
  System::ITimerProvider* const threaded = &window->GetThreadedTimer();
  int switches = 0;
  Orchid::GUI::Testing::CCountingCommand counter(switches);
  timers.GetEnableChangedEvents()->AddListener(&counter);
  struct Step
  {
    int priority;
    System::ITimerProvider* provider;
    int switches;  // enable changes so far
  };
  Step const steps[] = {{2, threaded, 2}, {1, threaded, 4}, {1, threaded, 4}, {0, own, 6}, {7, own, 8}};
  EXPECT_EQ(timers.GetTimerProvider(), own);
  for (Step const& step : steps) {
    SCOPED_TRACE(step.priority);
    window->SetRefreshPriority(step.priority);
    EXPECT_EQ(window->GetRefreshPriority(), step.priority);
    EXPECT_EQ(timers.GetTimerProvider(), step.provider);
    EXPECT_TRUE(timers.IsEnabled());
    EXPECT_EQ(switches, step.switches);
  }
  timers.GetEnableChangedEvents()->RemoveListener(&counter);

  // The thread's timer runs only while a skin with a priority is loaded.
  ASSERT_TRUE(Load(Write("high.skin", "", " refresh_priority='high'")));
  EXPECT_TRUE(window->GetThreadedTimer().IsEnabled());
  window->DestroyNativeWindow();
  EXPECT_FALSE(window->GetThreadedTimer().IsEnabled());
  ASSERT_TRUE(Load(Write("none.skin", "", " refresh_priority='none'")));
  EXPECT_FALSE(window->GetThreadedTimer().IsEnabled());
  EXPECT_EQ(timers.GetTimerProvider(), own);
}

TEST_F(SkinWindowTest, TheSkinsOpacityLayersTheTopLevelWindowUntilTheSkinGoes)
{
  struct Row
  {
    char const* opacity;
    double stored;
    bool layered;
  };
  Row const rows[] = {
      {"50%", 0.5, true}, {"0.25", 0.25, true}, {"1.5", 1.0, false}, {"-1", 0.0, true}, {"150%", 1.0, false},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.opacity);
    Reset();
    ASSERT_FALSE(HostIsLayered(host.GetHandle()));
    ASSERT_TRUE(Load(Write("opacity.skin", "", std::string(" window.opacity='") + row.opacity + "'")));
    EXPECT_EQ(HostIsLayered(host.GetHandle()), row.layered);
    EXPECT_EQ(window->GetSkinOpacity(), row.stored);
    window->DestroyNativeWindow();
    EXPECT_FALSE(HostIsLayered(host.GetHandle())) << "the host is as it was before the skin";
  }
}

TEST_F(SkinWindowTest, OpacityChangesAreAnnouncedOnlyWhenTheValueChanges)
{
  int changes = 0;
  Orchid::GUI::Testing::CCountingCommand counter(changes);
  window->GetSkinOpacityEvents().AddListener(&counter);
  // Without a window there is no top-level window: the value is kept, nobody is told.
  window->SetSkinOpacity(0.3);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(window->GetSkinOpacity(), 0.3);
  ASSERT_TRUE(Load(Write("plain.skin", "")));
  window->SetSkinOpacity(0.5);
  EXPECT_EQ(changes, 1);
  window->SetSkinOpacity(0.5);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(window->GetSkinOpacity(), 0.5);
  window->GetSkinOpacityEvents().RemoveListener(&counter);
}

}  // namespace
}  // namespace SkinUITesting
