// A skin window built from a skin file, laid out, painted into the headless window, unloaded and
// built again with its persistent state; its root, its published window state, its context
// command and its saved state.
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/Graphics/ImageFixtures.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/InjectedInput.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gmock/gmock.h>

#include <map>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;
using testing::HasSubstr;

// A 40 x 30 picture: red on the left half, blue on the right.
void WriteBackground(std::string const& path)
{
  GraphicsTest::PngPicture picture;
  picture.width = 40;
  picture.height = 30;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      picture.pixels.push_back(x < 20 ? 255 : 0);
      picture.pixels.push_back(0);
      picture.pixels.push_back(x < 20 ? 0 : 255);
    }
  ASSERT_TRUE(GraphicsTest::WriteTestPng(path, picture));
}

// 0xRRGGBB of a pixel of a window's surface.
std::uint32_t Pixel(HWND window, int x, int y) { return PlatformGetWindowPixel(window, x, y) & 0xFFFFFFu; }

// Found without a word in the window's log, which the next report would show.
ParamObject* Param(CGUISkinWindow& window, char const* id)
{
  return GetSkinInterface<ParamObject>(window.GetSkinUI()->GetSkinModel()->GetObjects()->FindObject(id));
}

TEST_F(SkinWindowTest, ANativeRootTakesTheBackgroundImagesSizeAndPaintsIt)
{
  WriteBackground(folder.Path() + "/bg.png");
  ASSERT_TRUE(Load(Write("native.skin", "", " light_mode='false' background_image='bg.png'")));
  EXPECT_TRUE(window->IsLoaded());
  EXPECT_EQ(window->GetSize(), Core::C2DSize(40, 30));
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(Pixel(window->GetHandle(), 5, 5), 0xFF0000u);
  EXPECT_EQ(Pixel(window->GetHandle(), 35, 25), 0x0000FFu);
}

// A light root: one adapter hosts the root widget (the background) and the boxes inside it.
TEST_F(SkinWindowTest, ALightSkinLaysOutItsCellsAndPaintsItsWidgets)
{
  ASSERT_TRUE(Load(Write("layout.skin",
                         "<ROW spacing='5'>"
                         "<TEST_BOX width='50' height='40' color='#FF0000'/>"
                         "<COLUMN v_align='top'><TEST_BOX width='30' height='20' color='#00FF00'/>"
                         "<TEST_BOX width='30' height='10' color='#0000FF'/></COLUMN>"
                         "</ROW>",
                         " width='200' height='100' background_color='#404040'")));
  ASSERT_EQ(window->GetSkinData().GetWidgets().size(), 1u) << "one adapter for the light tree";
  auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(window->GetSkinData().GetWidgets()[0]);
  ASSERT_NE(adapter, nullptr);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(adapter->GetSize(), Core::C2DSize(200, 100));

  // The row (50 + 5 + 30 by 40) is centred in the skin; the column (30 by 30) sits at the row's
  // top.
  std::vector<std::string> boxes;
  for (GUI::ILightWidget* light : window->GetSkinData().GetLightWidgets()) {
    if (dynamic_cast<GUI::Testing::CTestLightWidget*>(light)) {
      const Core::C2DPoint at = light->GetAbsolutePosition();
      const Core::C2DSize size = light->GetSize();
      boxes.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(size.width) + "x" +
                      std::to_string(size.height));
    }
  }
  EXPECT_EQ(boxes, (std::vector<std::string>{"57,30 50x40", "112,30 30x20", "112,50 30x10"}));

  struct Probe
  {
    int x, y;
    std::uint32_t colour;
  };
  Probe const probes[] = {
      {57, 30, 0xFF0000},  {106, 69, 0xFF0000}, {112, 30, 0x00FF00}, {141, 49, 0x00FF00}, {112, 50, 0x0000FF},
      {141, 59, 0x0000FF}, {112, 60, 0x404040}, {109, 40, 0x404040}, {56, 30, 0x404040},  {10, 10, 0x404040},
  };
  for (Probe const& p : probes)
    EXPECT_EQ(Pixel(adapter->GetHandle(), p.x, p.y), p.colour) << p.x << "," << p.y;
}

// Every layout element and the root, with a background picture: each box shows in full where
// nothing covers it (counted in pixels), the upper layer of a stack covers the lower one, the
// items of a COLLECTION and of a FOREACH over it show too, and the rest is the background.
TEST_F(SkinWindowTest, ASkinOfEveryLayoutElementBuildsAndPaints)
{
  WriteBackground(folder.Path() + "/bg.png");
  ASSERT_TRUE(Load(Write("every.skin",
                         "<MODEL><EXPOSED_OBJECTS object_ids='rows.count'/></MODEL>"
                         "<COLUMN spacing='4'>"
                         "<ROW spacing='2'><TEST_BOX width='20' height='10' color='#FF8000'/>"
                         "<CELL layout_type='row'><TEST_BOX width='6' height='6' color='#00FF00'/>"
                         "<TEST_BOX width='6' height='6' color='#00FF00'/></CELL>"
                         "<LAYER_STACK><TEST_BOX width='20' height='20' color='#FFFF00'/>"
                         "<TEST_BOX width='10' height='10' color='#FF00FF'/></LAYER_STACK></ROW>"
                         "<TABLE spacing='1'><TABLE_ROW><TEST_BOX width='8' height='8' color='#00FFFF'/>"
                         "<TEST_BOX width='8' height='8' color='#00FFFF'/></TABLE_ROW>"
                         "<TABLE_ROW height='12'><TEST_BOX width='8' height='8' color='#00FFFF'/></TABLE_ROW></TABLE>"
                         "<ROW><COLLECTION id='rows' count='2'><TEST_BOX width='5' height='5' color='#FFFFFF'/>"
                         "</COLLECTION><FOREACH id='each' collection_id='rows'>"
                         "<TEST_BOX width='4' height='4' color='#808080'/></FOREACH></ROW>"
                         "</COLUMN>",
                         " background_image='bg.png' stretch='true' width='120' height='90'")));
  ASSERT_EQ(window->GetSize(), Core::C2DSize(120, 90));
  ASSERT_FALSE(window->GetSkinData().GetWidgets().empty());
  HWND adapter = window->GetSkinData().GetWidgets()[0]->GetHandle();
  Orchid::GUI::Testing::PumpMessages();
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 120; ++x)
      ++counts[Pixel(adapter, x, y)];
  EXPECT_EQ(counts[0xFF8000], 200);
  EXPECT_EQ(counts[0x00FF00], 72);
  EXPECT_EQ(counts[0xFFFF00], 300) << "the upper layer covers 10 x 10 of it";
  EXPECT_EQ(counts[0xFF00FF], 100);
  EXPECT_EQ(counts[0x00FFFF], 192);
  EXPECT_EQ(counts[0xFFFFFF], 50) << "two items of the collection";
  EXPECT_EQ(counts[0x808080], 32) << "one item of the FOREACH per item of the collection";
  EXPECT_EQ(counts[0xFF0000] + counts[0x0000FF], 120 * 90 - 200 - 72 - 300 - 100 - 192 - 50 - 32)
      << "the stretched background shows everywhere else";
  EXPECT_GT(counts[0xFF0000], 0);
  EXPECT_GT(counts[0x0000FF], 0);
}

TEST_F(SkinWindowTest, APersistentParameterKeepsItsValueAcrossAnUnloadAndABuild)
{
  const std::string path =
      Write("state.skin", "<MODEL><PARAM id='gain' max='10' default='2' persistent='true'/>"
                          "<PARAM id='scratch' max='10' default='1'/><EXPOSED_OBJECTS object_ids='scratch'/></MODEL>");
  ASSERT_TRUE(Load(path));
  ASSERT_NE(Param(*window, "gain"), nullptr);
  Param(*window, "gain")->SetValue(7.0);
  Param(*window, "scratch")->SetValue(9.0);
  window->DestroyNativeWindow();
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(Param(*window, "gain"), nullptr) << "unloading clears the model";

  ASSERT_TRUE(Load(path));
  EXPECT_EQ(Param(*window, "gain")->GetValue(), 7.0);
  EXPECT_EQ(Param(*window, "scratch")->GetValue(), 1.0) << "not persistent";

  // The saved state travels with the owner's settings.
  Serialization::CMemDataObject saved;
  ASSERT_TRUE(window->SerializeTo(saved));
  Reset();
  ASSERT_TRUE(window->DeSerializeFrom(saved));
  ASSERT_TRUE(Load(path));
  EXPECT_EQ(Param(*window, "gain")->GetValue(), 7.0);
}

TEST_F(SkinWindowTest, AStreamWithoutAStateClearsTheSavedOne)
{
  const std::string path =
      Write("clear.skin", "<MODEL><PARAM id='gain' max='10' default='2' persistent='true'/></MODEL>");
  ASSERT_TRUE(Load(path));
  Param(*window, "gain")->SetValue(7.0);
  window->DestroyNativeWindow();
  Serialization::CMemDataObject nothing;
  EXPECT_TRUE(window->DeSerializeFrom(nothing));
  ASSERT_TRUE(Load(path));
  EXPECT_EQ(Param(*window, "gain")->GetValue(), 2.0);

  // Without a window, what is written is what was saved at the last destroy.
  Param(*window, "gain")->SetValue(4.0);
  window->DestroyNativeWindow();
  Serialization::CMemDataObject saved;
  ASSERT_TRUE(window->SerializeTo(saved));
  Reset();
  ASSERT_TRUE(window->DeSerializeFrom(saved));
  ASSERT_TRUE(Load(path));
  EXPECT_EQ(Param(*window, "gain")->GetValue(), 4.0);
}

// A gesture of the user (a capture of the skin) that changes the persistent state tells the
// owner once, when it ends; a gesture that changes nothing tells nobody. State changes reach
// the owner on the window's thread, through its queue.
TEST_F(SkinWindowTest, TheOwnerHearsOfTheUsersChangesOnceAGestureEnds)
{
  ASSERT_TRUE(Load(Write("gesture.skin", "<MODEL><PARAM id='gain' max='10' default='2' persistent='true'/></MODEL>")));
  int userChanges = 0;
  int stateChanges = 0;
  Orchid::GUI::Testing::CCountingCommand user(userChanges);
  Orchid::GUI::Testing::CCountingCommand state(stateChanges);
  window->GetUserStateChangedEvents().AddListener(&user);
  window->GetStateChangedEvents().AddListener(&state);
  Orchid::GUI::Testing::PumpMessages();
  stateChanges = 0;

  CGUISkinData& data = window->GetSkinData();
  data.BeginCapture();
  Param(*window, "gain")->SetValue(3.0);
  Param(*window, "gain")->SetValue(4.0);
  EXPECT_EQ(userChanges, 0) << "not before the gesture ends";
  EXPECT_EQ(stateChanges, 0) << "posted to the window's thread";
  data.EndCapture();
  EXPECT_EQ(userChanges, 1);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_GT(stateChanges, 0);

  data.BeginCapture();
  data.EndCapture();
  EXPECT_EQ(userChanges, 1);

  // A state the owner applies is no change of the user's, even during a gesture.
  CSkinModel::CState applied;
  applied.params.emplace_back("gain", 5.0);
  data.BeginCapture();
  window->ApplySkinState(applied);
  data.EndCapture();
  EXPECT_EQ(Param(*window, "gain")->GetValue(), 5.0);
  EXPECT_EQ(userChanges, 1);
  window->GetUserStateChangedEvents().RemoveListener(&user);
  window->GetStateChangedEvents().RemoveListener(&state);
}

// A collection of the MODEL section shrinks under a link of the skin and under a widget bound to
// an item's object: the link disconnects, the widget falls back to the model's placeholder, and
// neither touches the freed object again.
TEST_F(SkinWindowTest, ACollectionShrinkingUnderALinkAndABindingLetsGoOfTheItem)
{
  ASSERT_TRUE(Load(Write("items.skin",
                         "<MODEL><PARAM id='master' max='1'/><PARAM id='watch' max='1'/>"
                         "<COLLECTION id='rows' count='3'><PARAM id='$item_id$.gain' max='1'/></COLLECTION>"
                         "<PARAM_LINK from='master' to='rows[2].gain'/><PARAM_LINK from='rows[2].gain' to='watch'/>"
                         "<EXPOSED_OBJECTS object_ids='master;watch;rows.count'/></MODEL>"
                         "<TEST_PARAM param_id='rows[2].gain'/>")));
  CParamWidget* widget = nullptr;
  for (GUI::ILightWidget* light : window->GetSkinData().GetLightWidgets())
    widget = widget ? widget : dynamic_cast<CParamWidget*>(light);
  ASSERT_NE(widget, nullptr);
  ASSERT_NE(Param(*window, "rows[2].gain"), nullptr);
  EXPECT_EQ(widget->control.GetWritableParam(), Param(*window, "rows[2].gain"));
  Param(*window, "master")->SetValue(0.5);
  EXPECT_EQ(Param(*window, "watch")->GetValue(), 0.5);

  Param(*window, "rows.count")->SetValue(1.0);  // the skin's own count drives the collection
  EXPECT_EQ(Param(*window, "rows[2].gain"), nullptr);
  EXPECT_EQ(widget->control.GetWritableParam(), window->GetSkinUI()->GetSkinModel()->GetMissingParam());
  Param(*window, "master")->SetValue(0.75);
  EXPECT_EQ(Param(*window, "watch")->GetValue(), 0.5);
  Orchid::GUI::Testing::PumpMessages();
  window->DestroyNativeWindow();
}

// A saved state with an entry that cannot be read (a curve of a type nothing makes): the rest is
// restored at the load, and the report names the entry.
TEST_F(SkinWindowTest, ASavedStateIsRestoredAsFarAsItReadsAndTheReportNamesTheRest)
{
  class CUnknownFunction : public virtual Math::IFunction
  {
  public:
    double Evaluate(double x) const override { return x; }
    Math::IFunction* Clone() const override { return new CUnknownFunction(); }
    const char* GetTypeId() const override { return "{6D8E5C41-0000-0000-0000-000000000001}"; }
    bool SerializeTo(Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerializeFrom(Serialization::IReadDataStream const&) override { return true; }
  };
  CSkinModel::CState state;
  state.params.emplace_back("gain", 7.0);
  state.curves.emplace_back("eq", new CUnknownFunction());
  Serialization::CMemDataObject saved;
  saved.WriteInt("version", 2);
  saved.WriteObject("state", state);
  ASSERT_TRUE(window->DeSerializeFrom(saved));

  MarkReports();
  ASSERT_TRUE(Load(Write("state.skin", "<MODEL><PARAM id='gain' max='10' default='2' persistent='true'/></MODEL>",
                         " show_warnings='true'")));
  EXPECT_EQ(Param(*window, "gain")->GetValue(), 7.0);
  EXPECT_THAT(LastReport(), HasSubstr("eq: the saved state's entry cannot be read; the object keeps its value."));
}

TEST_F(SkinWindowTest, WindowStateIsPublishedWhenTheSkinRefersToIt)
{
  ASSERT_TRUE(Load(Write("window.skin",
                         "<TEST_PARAM param_id='window.opacity'/>"
                         "<MODEL><EXPOSED_OBJECTS object_ids='window.loaded'/></MODEL>",
                         " window.opacity='50%'")));
  ConstParamObject* loaded = GetSkinInterface<ConstParamObject>(
      window->GetSkinUI()->GetSkinModel()->GetObjects()->FindObject("window.loaded"));
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->GetValue(), 1.0);
  ParamObject* opacity = Param(*window, "window.opacity");
  ASSERT_NE(opacity, nullptr);
  EXPECT_EQ(opacity->GetInfo()->GetDefaultValue(), 0.5);
  EXPECT_EQ(Param(*window, "window.focus"), nullptr) << "only what the skin names";
}

TEST_F(SkinWindowTest, ARightClickOrAControlClickRunsTheContextCommand)
{
  // A native root takes the clicks itself; a light root's adapter window covers the skin window.
  for (char const* root : {" light_mode='false'", ""}) {
    SCOPED_TRACE(*root ? "native root" : "light root");
    int runs = 0;
    Orchid::GUI::Testing::CCountingCommand command(runs);
    window->SetContextCommand(&command);
    ASSERT_TRUE(Load(Write("context.skin", "", std::string(root) + " width='60' height='40'")));
    Orchid::GUI::Testing::CInjectedInput input(window->GetHandle());
    input.Click(10, 10);
    EXPECT_EQ(runs, 0);
    input.Click(10, 10, PlatformRightButton);
    EXPECT_EQ(runs, 1);
    {
      Orchid::GUI::Testing::CHeldKey control(VK_CONTROL);
      input.Click(10, 10);
    }
    EXPECT_EQ(runs, 2);
    window->SetContextCommand(nullptr);
  }
}

TEST_F(SkinWindowTest, AFailedBuildLeavesTheWindowUncreatedAndUnloaded)
{
  int loads = 0;
  Orchid::GUI::Testing::CCountingCommand counter(loads);
  window->GetLoadedEvents().AddListener(&counter);
  EXPECT_FALSE(Load(Write("broken.skin", "<TEST_PARAM param_id='nowhere'/>")));
  EXPECT_FALSE(window->HasNativeWindow());
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(loads, 0);
  ASSERT_TRUE(Load(Write("fine.skin", "")));
  EXPECT_EQ(loads, 1);
  window->DestroyNativeWindow();
  EXPECT_EQ(loads, 2);
  window->GetLoadedEvents().RemoveListener(&counter);
}

TEST_F(SkinWindowTest, TheWorkBudgetCountsWidgetsAndThePixelsTheyDraw)
{
  // The build's run: the page (1) and its root widget (32), then each element (1), its
  // attributes (1 each), each REPEAT pass (1), each widget (32) and a grid's pixels (1 per 80).
  struct SCase
  {
    char const* body;
    int units;
  } const cases[] = {
      {"<REPEAT count='10'><TEXT value='a'/></REPEAT>", 33 + 2 + 2 + 10 * (1 + 2 + 32)},
      {"<GRID width='800' height='100'/>", 33 + 3 + 32 + 800 * 100 / 80},
  };
  for (SCase const& c : cases) {
    const std::string path = Write("budget.skin", c.body);
    for (int limit : {c.units, c.units - 1}) {
      SCOPED_TRACE(std::string(c.body) + " within " + std::to_string(limit));
      Reset();
      window->GetFactory().GetHandler().GetParser().SetElementLimit(limit);
      MarkReports();
      const bool loaded = Load(path);
      EXPECT_EQ(loaded, limit == c.units);
      const std::string refusal = "the skin needs more than the " + std::to_string(limit) + " units of work";
      EXPECT_EQ(LastReport().find(refusal) != std::string::npos, limit != c.units) << LastReport();
    }
  }
}

TEST_F(SkinWindowTest, AGridTheLayoutStretchesCostsThePixelsItIsGiven)
{
  // The same 800 x 100 grid given its width, or stretched to it by flex: the same units, the
  // stretched one's charged once the page is laid out. A grid without a height draws nothing.
  struct SCase
  {
    char const* body;
    int units;
    char const* refusal;
  } const cases[] = {
      {"<ROW width='800' height='100'><GRID width='800' height='100'/></ROW>", 33 + 3 + 35 + 1000,
       "the skin needs more than the"},
      {"<ROW width='800' height='100'><GRID flex='1' height='100'/></ROW>", 33 + 3 + 35 + 1000,
       "the laid-out skin needs more than the"},
      {"<ROW width='800' height='100'><GRID flex='1'/></ROW>", 33 + 3 + 34, "the skin needs more than the"},
  };
  for (SCase const& c : cases) {
    const std::string path = Write("stretched.skin", c.body);
    for (int limit : {c.units, c.units - 1}) {
      SCOPED_TRACE(std::string(c.body) + " within " + std::to_string(limit));
      Reset();
      window->GetFactory().GetHandler().GetParser().SetElementLimit(limit);
      MarkReports();
      EXPECT_EQ(Load(path), limit == c.units);
      const std::string refusal = c.refusal + std::string(" ") + std::to_string(limit) + " units of work";
      EXPECT_EQ(LastReport().find(refusal) != std::string::npos, limit != c.units) << LastReport();
    }
  }
}

}  // namespace
}  // namespace SkinUITesting
