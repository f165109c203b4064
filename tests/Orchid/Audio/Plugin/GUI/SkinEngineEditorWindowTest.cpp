// The editor over the skin engine's skin window: real skin files, their MODEL sections seeing the
// plug-in's objects, painting into the host's window, and the skin's persistent values kept in
// the plug-in's state.
#include "EditorFixture.h"
#include "MenuRecorder.h"

#include "Support/GUI/InjectedInput.h"

#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"
#include "Orchid/GUI/LightWidgetToScreen.h"

#include "Orchid/Audio/Plugin/GUI/SkinEngineEditorWindow.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace editor_test;
using Orchid::Audio::Plugin::CSkinEngineEditorWindow;
namespace SE = Orchid::SkinEngine;

// Runs the plug-in editor over the real skin engine and checks what comes out: pixels in the host
// window, objects in the skin's model, undo steps, messages and menus. A test first writes its
// skin files, then calls Create and Open, because the editor loads the skin when it opens. SetUp
// chooses the editor that the fixture builds, and Window and Model reach into that editor's
// current skin window. Edits and input are followed by PumpMessages, since part of their effect
// arrives through the message queue.
class SkinEngineEditorTest : public EditorFixture
{
protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    // Assigned after the base SetUp, so nothing done there can replace it. The cast gives the
    // lambda the interface pointer as its return type instead of the concrete class.
    makeEditor = [] {
      return static_cast<Orchid::Audio::Plugin::IPluginGUI*>(new CAudioPluginSkinGUI(&CSkinEngineEditorWindow::Make));
    };
  }
  // The downcast is unchecked and holds only because SetUp passes CSkinEngineEditorWindow::Make to
  // the editor.
  CSkinEngineEditorWindow& Window() { return static_cast<CSkinEngineEditorWindow&>(Editor().GetSkinWindow()); }
  SE::ISkinModel& Model() { return Window().GetSkinModel(); }
  // Coordinates are those of the host window, not of the skin's own window. The mask drops the top
  // byte, so a pixel compares directly with a colour such as 0x204060.
  unsigned Shown(int x, int y) { return PlatformGetWindowPixel(host.GetHandle(), x, y) & 0xFFFFFFu; }
};

TEST_F(SkinEngineEditorTest, ASkinFileBuildsAndPaintsInsideTheHostWindow)
{
  WriteSkin("data/Skins/default.xml", "<SKIN width='120' height='80' background_color='#204060'></SKIN>");
  Create();
  // Must exist before Open, or messages shown during the load would not be recorded.
  CMessages messages;
  ASSERT_TRUE(Open());
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages.seen.empty()) << messages.seen.front();
  SIZE size{};
  Editor().GetSize(&size);
  EXPECT_EQ(size.cx, 120);
  EXPECT_EQ(size.cy, 80);
  RECT rect{0, 0, 120, 80};
  Editor().SetRect(&rect);
  Editor().SetVisible(true);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(Shown(60, 40), 0x204060u);
  // The rectangle's right and bottom edges are exclusive: for 120 by 80 the last pixel inside is
  // (119, 79), so this shows the paint reaching the far corner.
  EXPECT_EQ(Shown(119, 79), 0x204060u);
}

TEST_F(SkinEngineEditorTest, TheSkinsModelSeesThePluginsObjectsAndKeepsItsValuesInTheState)
{
  WriteSkin("data/Skins/default.xml", "<SKIN width='50' height='50'><MODEL>"
                                      "<FORMULA_PARAM id='twice' formula='dsp.input2 * 2' exposed='true'/>"
                                      "<PARAM id='zoom' max='8' default='1' persistent='true'/>"
                                      "</MODEL></SKIN>");
  Create();
  CMessages messages;
  ASSERT_TRUE(Open());
  EXPECT_TRUE(messages.seen.empty()) << messages.seen.front();
  auto* twice = SE::GetSkinInterface<SE::ConstParamObject>(Model().GetObjects()->FindObject("twice"));
  ASSERT_NE(twice, nullptr);
  EXPECT_DOUBLE_EQ(twice->GetValue(), 2000.0) << "Freq's 1000 Hz through its proxy";
  auto* zoom = SE::GetSkinInterface<SE::ParamObject>(Model().GetObjects()->FindObject("zoom"));
  ASSERT_NE(zoom, nullptr);
  // 4 lies below the maximum of 8 and differs from the default of 1, so finding it later cannot be
  // mistaken for a freshly built skin.
  zoom->SetValue(4.0);
  Orchid::GUI::Testing::PumpMessages();

  // Saved with the plug-in's state, read into a fresh instance before and after it opens.
  Orchid::Serialization::CMemDataObject saved;
  ASSERT_TRUE(internals->SerializeState(saved));
  Editor().CloseWindow();
  Create();
  ASSERT_TRUE(internals->DeSerializeState(saved));
  ASSERT_TRUE(Open());
  // The earlier pointer belonged to the model of the closed window, so the object has to be looked
  // up again in the new one.
  zoom = SE::GetSkinInterface<SE::ParamObject>(Model().GetObjects()->FindObject("zoom"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_DOUBLE_EQ(zoom->GetValue(), 4.0) << "read while closed, applied at the load";
  // Moves the value away from the saved 4, otherwise the second read would have nothing visible to
  // change.
  zoom->SetValue(2.0);
  Orchid::GUI::Testing::PumpMessages();
  ASSERT_TRUE(internals->DeSerializeState(saved));
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_DOUBLE_EQ(zoom->GetValue(), 4.0) << "read while open, applied on the GUI thread";
}

// An edit made in a gesture of the skin is one undo step, and the step holds what the edit made
// of the preset: changed. Undo and redo land on the mark of their step as on its values.
TEST_F(SkinEngineEditorTest, AnEditsUndoStepHoldsThePresetAsChanged)
{
  WriteSkin("data/Skins/default.xml", "<SKIN width='50' height='50'><MODEL>"
                                      "<FORMULA_PARAM id='twice' formula='dsp.input2 * 2' exposed='true'/>"
                                      "</MODEL></SKIN>");
  Create();
  ASSERT_TRUE(Open());
  auto* freq = SE::GetSkinInterface<SE::ParamObject>(Model().GetObjects()->FindObject("dsp.input2"));
  ASSERT_NE(freq, nullptr);
  Orchid::SkinEngine::CGUISkinData& data = Window().GetSkinWindow().GetSkinData();
  // The skin's capture opens first and closes last, so the parameter's own gesture lies wholly
  // inside it. Each call is to leave one undo step, which is why two undos below lead from the
  // second edit back to the start.
  auto edit = [&](double value) {
    data.BeginCapture();
    freq->BeginCapture();
    freq->SetValue(value);
    freq->EndCapture();
    data.EndCapture();
    Orchid::GUI::Testing::PumpMessages();
  };
  Orchid::Serialization::IHistoryManager& history = internals->GetHistory();
  // The offsets and flags in the table assume an empty history and an unmodified preset at this
  // point.
  ASSERT_FALSE(history.CanUndo());
  ASSERT_FALSE(Editor().IsModified());
  const double start = freq->GetValue();
  edit(start + 100.0);
  edit(start + 200.0);
  EXPECT_TRUE(Editor().IsModified());

  // Each row is one move and the state expected after it. From start + 200 the undos give +100 and
  // 0, then the redos give +100 and +200; only the start counts as unmodified.
  struct SStep
  {
    void (Orchid::Serialization::IHistoryManager::*move)();
    char const* what;
    double offset;  // Hz from the start
    bool modified;
  } const steps[] = {
      {&Orchid::Serialization::IHistoryManager::Undo, "the first edit", 100.0, true},
      {&Orchid::Serialization::IHistoryManager::Undo, "the start", 0.0, false},
      {&Orchid::Serialization::IHistoryManager::Redo, "the first edit again", 100.0, true},
      {&Orchid::Serialization::IHistoryManager::Redo, "the second edit again", 200.0, true},
  };
  for (SStep const& step : steps) {
    (history.*step.move)();
    Orchid::GUI::Testing::PumpMessages();
    // Reads the plug-in's own input rather than the skin's object, so the move must have reached
    // the plug-in and not just the display.
    EXPECT_DOUBLE_EQ(inputs->GetAt(2)->GetValue(), start + step.offset) << step.what;
    EXPECT_EQ(Editor().IsModified(), step.modified) << step.what;
  }
  EXPECT_FALSE(history.CanRedo());
}

TEST_F(SkinEngineEditorTest, ABrokenSkinIsReportedAndTheFactorySkinShown)
{
  // The tag is never closed, so the file cannot be parsed.
  WriteSkin("data/Skins/broken.xml", "<SKIN width='50'");
  // The width of 60 differs from the broken file's 50, so the size checked at the end tells which
  // skin was loaded.
  WriteSkin("data/Skins/default.xml", "<SKIN width='60' height='40'></SKIN>");
  Create();
  internals->GetStaticSettings().GetDefaultSettings().SetSkinFile(Path("data/Skins/broken.xml").c_str());
  Editor().Connect(&internals->GetConnections());
  CMessages messages;
  // Opening still succeeds, because the editor falls back to the default skin.
  ASSERT_TRUE(Open());
  ASSERT_GE(messages.seen.size(), 2u) << "the parse report, then the editor's own message";
  EXPECT_EQ(messages.seen.back(), "Error: Could not load skin. Please choose a valid skin file.");
  SIZE size{};
  Editor().GetSize(&size);
  EXPECT_EQ(size.cx, 60);
}

TEST_F(SkinEngineEditorTest, TheAboutMessageTellsOfTheLoadedSkin)
{
  WriteSkin("data/Skins/default.xml",
            "<SKIN width='40' height='30' name='Night' author='A. Painter' comment='Dark blue'></SKIN>");
  Create();
  ASSERT_TRUE(Open());
  // Created after Open, so that the About text is the one message counted.
  CMessages messages;
  Editor().ShowAboutDialog();
  ASSERT_EQ(messages.seen.size(), 1u);
  const std::string& text = messages.seen[0];
  // The leading newline in each part requires it to begin a line of the message; the order of the
  // parts is not checked.
  for (char const* part :
       {"\nSkin: Night", "\nSkin design: A. Painter", "\nSkin comment: Dark blue", "\nSkinning engine version: 1.9"})
    EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
}

// The skin's buttons open the presets menu and the editor's menu below themselves, their left
// edges lined up; the same menu asked for otherwise (the background's right click) opens at the
// pointer.
TEST_F(SkinEngineEditorTest, AButtonsMenuOpensBelowTheButton)
{
  // The buttons differ in height, 20 and 30, so a menu placed by the wrong button's size would
  // miss its expected position.
  WriteSkin("data/Skins/default.xml", "<SKIN width='200' height='100' layout_type='row' spacing='10'>"
                                      "<INVISIBLE_ACTION_BUTTON action='OpenPresetsMenu' width='60' height='20'/>"
                                      "<INVISIBLE_ACTION_BUTTON action='OpenMenu' width='50' height='30'/></SKIN>");
  Create();
  CMessages messages;
  ASSERT_TRUE(Open());
  ASSERT_TRUE(messages.seen.empty()) << messages.seen.front();
  RECT rect{0, 0, 200, 100};
  Editor().SetRect(&rect);
  Editor().SetVisible(true);
  Orchid::GUI::Testing::PumpMessages();
  std::vector<Orchid::GUI::ILightWidget*> buttons;
  for (Orchid::GUI::ILightWidget* widget : Window().GetSkinWindow().GetSkinData().GetLightWidgets())
    if (dynamic_cast<Orchid::DataModel::GUIWidgets::CGUIInvisibleActionButton*>(widget))
      buttons.push_back(widget);
  ASSERT_EQ(buttons.size(), 2u);
  CMenuRecorder menus;
  // The first line of a menu identifies it. The order follows the buttons in the skin: presets
  // first, then the editor's menu.
  char const* const firstLines[] = {"(None) [greyed]", "Presets >"};
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(firstLines[i]);
    const Orchid::Core::C2DPoint corner = Orchid::GUI::LightWidgetScreenPosition(*buttons[i]);
    const Orchid::Core::C2DSize size = buttons[i]->GetSize();
    // Clicks the middle, so a menu opened at the pointer would fail: for the first button the
    // click is 30 right of and 10 below the corner, while the menu belongs 0 right and 20 below.
    const int x = corner.x + size.width / 2, y = corner.y + size.height / 2;
    PlatformMouseMove(x, y);
    PlatformMouseButton(PlatformLeftButton, true, x, y);
    PlatformMouseButton(PlatformLeftButton, false, x, y);
    Orchid::GUI::Testing::PumpMessages();
    ASSERT_EQ(menus.shown.size(), i + 1);
    EXPECT_EQ(menus.shown.back().x, corner.x);
    EXPECT_EQ(menus.shown.back().y, corner.y + size.height);
    EXPECT_EQ(menus.shown.back().lines.at(0), firstLines[i]);
  }
  Orchid::GUI::Testing::CInjectedInput input(host.GetHandle());
  input.MoveTo(190, 90);
  input.Click(190, 90, PlatformRightButton);
  Orchid::GUI::Testing::PumpMessages();
  ASSERT_EQ(menus.shown.size(), 3u);
  // The injected input takes host window coordinates but the recorder holds screen positions,
  // hence the conversion.
  const Orchid::Core::C2DPoint pointer = input.ToScreen(190, 90);
  EXPECT_EQ(menus.shown.back().x, pointer.x) << "the right click's menu at the pointer";
  EXPECT_EQ(menus.shown.back().y, pointer.y);
}

}  // namespace
