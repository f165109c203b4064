// The attributes every widget understands, through a skin window: on windowless widgets and on
// widgets with windows of their own, the state they publish under the element's id, and where a
// widget is placed (inside its windowless parent or in a window of its own).
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/Widgets/Widget.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;
using GUI::Testing::CTestLightWidget;

// Picks the test boxes out of the skin's light widgets. Light widgets of other types fail the cast
// and are left out, and the list order is kept, so the tests can index the result. The pointers
// are borrowed from the skin data and must not be deleted.
std::vector<CTestLightWidget*> Boxes(CGUISkinWindow& window)
{
  std::vector<CTestLightWidget*> boxes;
  for (GUI::ILightWidget* light : window.GetSkinData().GetLightWidgets())
    if (auto* box = dynamic_cast<CTestLightWidget*>(light))
      boxes.push_back(box);
  return boxes;
}

// Searches the widget list instead of the light widget list, because an adapter is a widget with a
// window that hosts light widgets. In a windowless skin the root's own adapter is in the result
// too, which the expected counts have to include.
std::vector<GUI::CLightWidgetAdapter*> Adapters(CGUISkinWindow& window)
{
  std::vector<GUI::CLightWidgetAdapter*> adapters;
  for (GUI::ICreatableWidget* widget : window.GetSkinData().GetWidgets())
    if (auto* adapter = dynamic_cast<GUI::CLightWidgetAdapter*>(widget))
      adapters.push_back(adapter);
  return adapters;
}

TEST_F(SkinWindowTest, AWindowlessWidgetTakesTheCommonAttributes)
{
  struct Row
  {
    char const* attributes;
    bool visible;
    float opacity;
    bool mouse;     // receives mouse input
    bool buffered;  // draws through a buffer of its own
    bool enabled;
  };
  // Flag values match by exact case: visible='False' leaves the box visible, and
  // mouse_sensitive='True' does not undo meter='true'. Opacity takes a percentage or a plain
  // number and is held between 0 and 1, so 150% gives 1 and -20 gives 0, while text that is no
  // number leaves the default of 1. An explicit buffered='false' wins over anti_flicker='true',
  // and offscreen_type has no effect on a windowless box.
  Row const rows[] = {
      {"", true, 1.0f, true, false, true},
      {"visible='false'", false, 1.0f, true, false, true},
      {"visible='False'", true, 1.0f, true, false, true},
      {"opacity='50%'", true, 0.5f, true, false, true},
      {"opacity='150%'", true, 1.0f, true, false, true},
      {"opacity='-20'", true, 0.0f, true, false, true},
      {"opacity='0.25'", true, 0.25f, true, false, true},
      {"opacity='abc'", true, 1.0f, true, false, true},
      {"opacity='x%'", true, 1.0f, true, false, true},
      {"opacity=''", true, 1.0f, true, false, true},
      {"mouse_sensitive='false'", true, 1.0f, false, false, true},
      {"mouse_sensitive='False'", true, 1.0f, true, false, true},
      {"meter='true'", true, 1.0f, false, false, true},
      {"meter='true' mouse_sensitive='True'", true, 1.0f, false, false, true},
      {"meter='true' mouse_sensitive='true'", true, 1.0f, true, false, true},
      {"buffered='true'", true, 1.0f, true, true, true},
      {"anti_flicker='true'", true, 1.0f, true, true, true},
      {"anti_flicker='true' buffered='false'", true, 1.0f, true, false, true},
      {"buffered='yes'", true, 1.0f, true, false, true},
      {"offscreen_type='card'", true, 1.0f, true, false, true},
      {"enabled='false'", true, 1.0f, true, false, false},
      {"enabled='False'", true, 1.0f, true, false, true},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    Reset();
    ASSERT_TRUE(Load(Write("light.skin", std::string("<TEST_BOX ") + row.attributes + "/>")));
    const std::vector<CTestLightWidget*> boxes = Boxes(*window);
    // Stops the row here on any other count, because the next line takes the first element without
    // a check.
    ASSERT_EQ(boxes.size(), 1u);
    CTestLightWidget& box = *boxes[0];
    EXPECT_EQ(box.GetVisible(), row.visible);
    // Exact comparison works here because the expected values 0, 0.25, 0.5 and 1 have exact binary
    // forms. The 40% of the next test has none and needs the tolerant comparison.
    EXPECT_EQ(box.GetOpacity(), row.opacity);
    EXPECT_EQ(box.IsHitTestable(), row.mouse);
    EXPECT_EQ(box.IsCaching(), row.buffered);
    EXPECT_EQ(box.IsEnabled(), row.enabled);
  }
}

TEST_F(SkinWindowTest, AWidgetWithAWindowTakesTheCommonAttributesAndItsBufferingMode)
{
  struct Row
  {
    char const* attributes;
    int buffering;  // 0 none, 1 a card, 2 the default
    bool visible;
    float opacity;
    bool enabled;
  };
  // Here offscreen_type does count: 'card' gives mode 1 and 'none' gives 0, while 'Card' is not
  // recognised and leaves the default 2. The buffered attribute is weighed together with it:
  // 'false' turns a requested card into 0, and 'true' keeps the card at 1 instead of moving it to
  // the default.
  Row const rows[] = {
      {"", 2, true, 1.0f, true},
      {"offscreen_type='card'", 1, true, 1.0f, true},
      {"offscreen_type='none'", 0, true, 1.0f, true},
      {"offscreen_type='Card'", 2, true, 1.0f, true},
      {"offscreen_type='card' buffered='false'", 0, true, 1.0f, true},
      {"offscreen_type='card' buffered='true'", 1, true, 1.0f, true},
      {"anti_flicker='off'", 0, true, 1.0f, true},
      {"anti_flicker='true'", 2, true, 1.0f, true},
      {"visible='false'", 2, false, 1.0f, true},
      {"opacity='40%'", 2, true, 0.4f, true},
      {"enabled='false'", 2, true, 1.0f, false},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.attributes);
    Reset();
    ASSERT_TRUE(Load(Write("native.skin", std::string("<TEST_NATIVE name='n' ") + row.attributes + "/>")));
    ASSERT_EQ(window->GetSkinData().GetWidgets().size(), 2u) << "the root's adapter and the widget";
    // Index 0 holds the root's adapter, so the native widget is the second entry. The cast gives
    // null if another kind of widget was created, which the next check catches before it is used.
    auto* widget = dynamic_cast<GUI::CWidget*>(window->GetSkinData().GetWidgets()[1]);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->GetBufferingMode(), row.buffering);
    EXPECT_EQ(widget->GetVisible(), row.visible);
    EXPECT_FLOAT_EQ(widget->GetOpacity(), row.opacity);
    EXPECT_EQ(widget->IsEnabled(), row.enabled);
  }
}

// Only what the skin names is published; the opacity starts from what the attribute gave and
// writing it changes the widget.
TEST_F(SkinWindowTest, AWidgetPublishesTheStateTheSkinRefersTo)
{
  // The model names three states of b and leaves out mouse_over, so that lookup has to return null
  // although the box exists. The second box has an empty id and shows that its attributes work
  // without any published object.
  ASSERT_TRUE(Load(Write("state.skin", "<MODEL><EXPOSED_OBJECTS object_ids='b.focus;b.opacity;b.enabled'/></MODEL>"
                                       "<TEST_BOX id='b' opacity='40%'/><TEST_BOX id='' opacity='20%'/>")));
  ISkinDynamicObjectsDictionary* objects = window->GetSkinUI()->GetSkinModel()->GetObjects();
  EXPECT_EQ(objects->FindObject("b.mouse_over"), nullptr);
  ASSERT_NE(GetSkinInterface<ParamObject>(objects->FindObject("b.focus")), nullptr);
  ParamObject* opacity = GetSkinInterface<ParamObject>(objects->FindObject("b.opacity"));
  ASSERT_NE(opacity, nullptr);
  // The published default is the 40% from the attribute, not the general default of 1.
  EXPECT_FLOAT_EQ(static_cast<float>(opacity->GetInfo()->GetDefaultValue()), 0.4f);
  // The value goes in through the published object and is read back from the box, which proves
  // that the two are linked. Box b moves from 0.4 to 0.75 while the other box stays at 0.2.
  opacity->SetValue(0.75);
  const std::vector<CTestLightWidget*> boxes = Boxes(*window);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_FLOAT_EQ(boxes[0]->GetOpacity(), 0.75f);
  EXPECT_FLOAT_EQ(boxes[1]->GetOpacity(), 0.2f) << "an empty id publishes nothing and still applies";
  ParamObject* enabled = GetSkinInterface<ParamObject>(objects->FindObject("b.enabled"));
  ASSERT_NE(enabled, nullptr);
  // Published states are numbers, so zero stands for disabled.
  enabled->SetValue(0.0);
  EXPECT_FALSE(boxes[0]->IsEnabled());
}

TEST_F(SkinWindowTest, AWidgetLivesInItsWindowlessParentUnlessItOrTheSkinAsksForAWindow)
{
  struct Row
  {
    char const* skin;  // SKIN attributes
    char const* body;
    std::size_t adapters;  // the root's included, in a windowless skin
  };
  // In a windowless skin the root's adapter gives the base count of 1, and each box with
  // system_widget='true' adds one, hence 2 in the second row. With light_mode='false' there is no
  // root adapter to count and each box brings its own, so two boxes give 2 and one box gives 1.
  // The value 'True' is again not recognised.
  Row const rows[] = {
      {"", "<TEST_BOX/><TEST_BOX/>", 1},
      {"", "<TEST_BOX system_widget='true'/><TEST_BOX/>", 2},
      {"", "<TEST_BOX system_widget='True'/>", 1},
      {" light_mode='false'", "<TEST_BOX/><TEST_BOX/>", 2},
      {" light_mode='false' system_widget='true'", "<TEST_BOX/>", 1},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string(row.skin) + " " + row.body);
    Reset();
    ASSERT_TRUE(Load(Write("place.skin", row.body, row.skin)));
    EXPECT_EQ(Adapters(*window).size(), row.adapters);
  }
}

// A box nested in a box: inside its light widget when windowless, its window inside the outer
// box's window when both have windows of their own.
TEST_F(SkinWindowTest, ANestedWidgetGoesIntoItsEnclosingWidgetOnBothPaths)
{
  ASSERT_TRUE(Load(Write("nested.skin", "<TEST_BOX width='40' height='40'><TEST_BOX/></TEST_BOX>")));
  std::vector<CTestLightWidget*> boxes = Boxes(*window);
  ASSERT_EQ(boxes.size(), 2u);
  // The outer box is listed before the one nested in it, so index 0 is the parent and index 1 the
  // child.
  EXPECT_EQ(boxes[1]->GetParent(), boxes[0]);

  Reset();
  ASSERT_TRUE(
      Load(Write("nested.skin", "<TEST_BOX width='40' height='40'><TEST_BOX/></TEST_BOX>", " light_mode='false'")));
  const std::vector<GUI::CLightWidgetAdapter*> adapters = Adapters(*window);
  ASSERT_EQ(adapters.size(), 2u);
  // This GetParent is the Win32 function on window handles, unlike the widget method used above.
  // The outer box's window hangs directly from the skin window, and the inner one from the outer.
  EXPECT_EQ(GetParent(adapters[0]->GetHandle()), window->GetHandle());
  EXPECT_EQ(GetParent(adapters[1]->GetHandle()), adapters[0]->GetHandle());
}

}  // namespace
}  // namespace SkinUITesting
