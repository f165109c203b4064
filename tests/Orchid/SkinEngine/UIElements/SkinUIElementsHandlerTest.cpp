// The element handler's own mechanics: what each close kind pops, the open list, the states a
// collection item starts from, and the GUI element table.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/Graphics/FontManager.h"
#include "Orchid/Graphics/IFont.h"
#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/Layout/TableLayoutCell.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"
#include "Orchid/SkinEngine/UIElements/UIElementTable.h"
#include "Orchid/SkinEngine/Window/GUISkinData.h"
#include "platform/TempFolder.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;

// Each test gets its own log, skin data, parser and element handler, wired together as below, so
// what one test pushes on the handler's stacks does not reach the next test.
class HandlerTest : public ::testing::Test
{
protected:
  HandlerTest()
      : data(nullptr, nullptr, &log, nullptr), parser(log),
        handler(data, parser, &log, GUI::CResourcesManager::Instance())
  {
  }

  // Declared first because data, parser and handler are each given this log. Members are built in
  // this order and destroyed in reverse, so the log outlives the three that refer to it; keep the
  // order when adding a member.
  CoreUtilities::CMemMessageLog log;
  CGUISkinData data;
  CSkinParser parser;
  CSkinUIElementsHandler handler;
};

// Adds only a name to the base class. Close is not overridden, so calling it runs the base
// implementation for the given kind, which is what the tests measure.
class CKindHandler : public CUIElementHandler
{
public:
  explicit CKindHandler(ECloseKind kind) : CUIElementHandler(kind) {}
  char const* GetName() const override { return "KIND"; }
};

TEST_F(HandlerTest, EachCloseKindPopsWhatItsOpeningPushed)
{
  // A true column means the close must uncover the value below the pushed one; false means the
  // pushed value must still be current afterwards.
  struct Row
  {
    ECloseKind kind;
    bool font;  // the font and colour stacks are popped
    bool cell;  // the parent cell stack
    bool table;
    bool parent;  // the widget parent pair (becoming the previous sibling)
    bool container;
  };
  Row const rows[] = {
      {ECloseKind::kWidget, true, true, false, true, false},
      {ECloseKind::kLayout, true, true, false, false, false},
      {ECloseKind::kTable, true, true, true, false, false},
      {ECloseKind::kTableRow, true, false, false, false, false},
      {ECloseKind::kViewer3D, true, true, false, true, true},
      {ECloseKind::kObject3D, false, false, false, false, true},
      {ECloseKind::kTooltip, false, false, false, false, false},
  };
  // The cell, the table and the widget are locals handed over by address, so the handler must not
  // hold them once the test body ends.
  Layout::CGroupLayoutCell cell(-1, -1, 0, 0, 0, Layout::kVertical);
  Layout::CTableLayoutCell table(0, 0, 0, 0);
  GUI::Testing::CTestLightWidget widget(Core::C2DSize(4, 4));
  auto* container = reinterpret_cast<GUI::OpenGL::I3DObject*>(&widget);  // only compared
  for (Row const& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.kind));
    // Needed because most kinds leave something pushed. kTableRow, for example, keeps its parent
    // cell; without the reset, the kViewer3D row would pop its own cell and find that older one
    // instead of null.
    handler.ResetPendingState();
    Graphics::CFontDescription font;
    // The height 33 and the colour 0x123456 serve as markers: they must differ from the root
    // state's font and colour, or a popped entry would look like a kept one.
    font.SetHeight(33);
    handler.PushFont(font);
    handler.PushTextColour(0x123456);
    handler.PushParentCell(&cell);
    handler.PushTable(&table);
    handler.PushWidgetParent(nullptr, &widget);
    handler.Push3DContainer(container);
    EXPECT_TRUE(CKindHandler(row.kind).Close(handler));
    // Comparing "has changed" with the column catches both mistakes: a stack popped that should
    // have been left, and one left that should have been popped.
    EXPECT_EQ(handler.GetCurrentFont().GetHeight() != 33, row.font);
    EXPECT_EQ(handler.GetCurrentTextColour() != 0x123456u, row.font);
    EXPECT_EQ(handler.GetCurrentParentCell() == nullptr, row.cell);
    EXPECT_EQ(handler.GetCurrentTable() == nullptr, row.table);
    EXPECT_EQ(handler.GetCurrentLightParent() == nullptr, row.parent);
    EXPECT_EQ(handler.GetCurrent3DContainer() == nullptr, row.container);
  }
  // The last row, kTooltip, pops nothing. The handler is a fixture member and outlives the locals
  // above, so their addresses are dropped here.
  handler.ResetPendingState();
}

TEST_F(HandlerTest, ClosingOnEmptyStacksKeepsThemEmptyAndTakesTheRootStatesPreviousWidgets)
{
  CHandlerState state;
  GUI::Testing::CTestLightWidget previous(Core::C2DSize(4, 4));
  // With nothing pushed, the previous widget can only come from the root state, so a marker there
  // shows whether the close preserved it or overwrote it with null.
  state.previousLight = &previous;
  handler.RestoreState(state);
  // The viewer kind pops four of the five things in the table above, more than the other kinds, so
  // it exercises the most empty stacks in one call.
  EXPECT_TRUE(CKindHandler(ECloseKind::kViewer3D).Close(handler));
  CHandlerState captured;
  handler.CaptureState(captured);
  EXPECT_EQ(captured.previousLight, &previous);
  EXPECT_EQ(captured.parentCell, nullptr);
}

TEST_F(HandlerTest, RemovedWidgetsAreNotOpenedAndTheRestOpenInOrder)
{
  std::vector<std::string> journal;
  // A command that leaves its name in the journal when executed, which makes the order of opening
  // visible. It holds the journal by reference, so the journal is declared before it is used.
  struct CJournal : Core::ICommand
  {
    CJournal(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    void Execute() override { journal.push_back(name); }
    std::vector<std::string>& journal;
    std::string name;
  };
  // Only the addresses of these elements matter, as identities for the queued entries; their
  // values are not read.
  int keys[3] = {};
  handler.AddOpenWidget(&keys[0], new CJournal(journal, "a"));
  handler.AddOpenWidget(&keys[1], new CJournal(journal, "b"));
  // An entry may carry no command. It still counts as queued: the first removal of this key
  // returns true and the second false.
  handler.AddOpenWidget(&keys[2], nullptr);
  // The same key is queued twice. One removal takes only the earlier entry, "b", so "b again"
  // still runs, in its own later place after "a".
  handler.AddOpenWidget(&keys[1], new CJournal(journal, "b again"));
  EXPECT_TRUE(handler.RemoveOpenWidget(&keys[1]));
  EXPECT_TRUE(handler.RemoveOpenWidget(&keys[2]));
  EXPECT_FALSE(handler.RemoveOpenWidget(&keys[2]));
  // An address that was not queued gives false and leaves the list as it was.
  EXPECT_FALSE(handler.RemoveOpenWidget(&journal));
  EXPECT_TRUE(handler.BuildWidgets());
  EXPECT_THAT(journal, ::testing::ElementsAre("a", "b again"));
  // Building also empties the list, so a second build would not run the same commands again.
  EXPECT_EQ(handler.GetOpenWidgetCount(), 0u);
}

TEST_F(HandlerTest, SaveAndRestoreCarryTheInsertionPointsOfTheParentCellAndTheTable)
{
  auto* group = new Layout::CGroupLayoutCell(-1, -1, 0, 0, 0, Layout::kVertical);
  auto* first = new Layout::CGroupLayoutCell(-1, -1, 0, 0, 0, Layout::kVertical);
  auto* second = new Layout::CGroupLayoutCell(-1, -1, 0, 0, 0, Layout::kVertical);
  group->AddCell(first, Layout::CLayoutOptions(), 1);
  group->AddCell(second, Layout::CLayoutOptions(), 1);
  CHandlerState state;
  state.parentCell = group;
  handler.RestoreState(state);
  // FindCell does more than search: it makes the found cell the group's current one, which is the
  // position SaveState records next.
  group->FindCell(first);
  CHandlerState saved;
  handler.SaveState(saved);
  EXPECT_EQ(saved.parentCellPosition, first);
  // Moves the position away from the saved one; otherwise the check after the restore would pass
  // even if RestoreState did nothing.
  group->FindCell(second);
  handler.RestoreState(saved);
  EXPECT_EQ(group->GetCurrentCell(), first);
  // Replaces the root state, which still names the group as parent cell, before the group is
  // deleted.
  handler.RestoreState(CHandlerState());
  delete group;
}

TEST_F(HandlerTest, TheDefaultStateHasNoParentsBlackTextLightModeAndTheGUIFontAtNormalWeight)
{
  CHandlerState state;
  EXPECT_EQ(state.parentCell, nullptr);
  EXPECT_EQ(state.parentCellPosition, nullptr);
  EXPECT_EQ(state.table, nullptr);
  EXPECT_EQ(state.tablePosition, nullptr);
  EXPECT_EQ(state.nativeParent, nullptr);
  EXPECT_EQ(state.lightParent, nullptr);
  EXPECT_EQ(state.previousNative, nullptr);
  EXPECT_EQ(state.previousLight, nullptr);
  EXPECT_EQ(state.container3D, nullptr);
  EXPECT_EQ(state.textColour, 0u);
  EXPECT_TRUE(state.lightMode);
  // Face and height are compared with the GUI font rather than with constants, so the test follows
  // whatever default font the machine gives; the weight is fixed at 400 whatever that font has.
  Graphics::IFont const& gui = Graphics::GetDefaultFont();
  EXPECT_STREQ(state.font.GetFaceName(), gui.GetFaceName());
  EXPECT_EQ(state.font.GetHeight(), gui.GetHeight());
  EXPECT_EQ(state.font.GetWeight(), 400);
  EXPECT_FALSE(state.font.GetUnderline());

  // With empty stacks every current value is the root state's.
  Graphics::CFontDescription bold;
  // Weight 700 and a green text colour differ from the defaults, so a value that survived the
  // reset would show in the checks below.
  bold.SetWeight(700);
  handler.PushFont(bold);
  handler.PushTextColour(0x00FF00);
  handler.ResetPendingState();
  handler.RestoreState(state);
  EXPECT_EQ(handler.GetCurrentFont().GetWeight(), 400);
  EXPECT_EQ(handler.GetCurrentTextColour(), 0u);
  EXPECT_EQ(handler.GetCurrentParentCell(), nullptr);
  EXPECT_EQ(handler.GetCurrentNativeParent(), nullptr);
  EXPECT_TRUE(handler.IsLightMode());
}

// Opens of "PING" write which handler ran.
class CPingHandler : public CUIElementHandler
{
public:
  // The journal is kept by reference and the element name as a bare pointer, so both must outlive
  // the handler; the tests pass a local declared before the tables, and string literals.
  CPingHandler(std::vector<std::string>& journal, std::string name, char const* element = "PING")
      : CUIElementHandler(ECloseKind::kTooltip), m_journal(journal), m_name(std::move(name)), m_element(element)
  {
  }
  char const* GetName() const override { return m_element; }
  unsigned GetSteps() const override { return kOpenStep | kCloseStep; }
  bool Open(CSkinUIElementsHandler&, Attributes const&) const override
  {
    m_journal.push_back(m_name + " open");
    return true;
  }
  // Replaces the base Close, so this handler pops nothing and its journal entry is the only
  // effect.
  bool Close(CSkinUIElementsHandler&) const override
  {
    m_journal.push_back(m_name + " close");
    return true;
  }

private:
  std::vector<std::string>& m_journal;
  std::string m_name;
  char const* m_element;
};

TEST_F(HandlerTest, AnElementRegisteredTwiceKeepsTheLaterHandlerInTheEarliersPlace)
{
  std::vector<std::string> journal;
  CUIElementTable table;
  table.Add<CPingHandler>(journal, "first");
  table.Add<CPingHandler>(journal, "other", "PONG");
  table.Add<CPingHandler>(journal, "second");
  ASSERT_EQ(table.GetCount(), 2u);
  // Both PING handlers return this name, so the check proves only the position. That the second
  // one won shows in the journal below, where "first" does not appear.
  EXPECT_STREQ(table.Get(0).GetName(), "PING");
  EXPECT_STREQ(table.Get(1).GetName(), "PONG");

  // Through the reader: the second registration of a name (a later table) replaces the first.
  CUIElementTable later;
  later.Add<CPingHandler>(journal, "later", "PONG");
  // Drops the handlers the parser already had, so that only the two tables registered below
  // answer.
  parser.ClearElementHandlers();
  parser.SetRootElementName("SKIN");
  table.RegisterInto(parser, handler, EReadPass::kMain);
  // The order of the two calls decides: "later" takes PONG from "other" because its table is
  // registered second, while PING keeps the handler of the first table.
  later.RegisterInto(parser, handler, EReadPass::kMain);
  testing_support::TempFolder folder;
  folder.MakeFile("ping.skin", "<SKIN><PING/><PONG/></SKIN>");
  EXPECT_TRUE(parser.ParseFile((folder.Path() + "/ping.skin").c_str()));
  EXPECT_THAT(journal, ::testing::ElementsAre("second open", "second close", "later open", "later close"));
}

TEST(UIElementTable, HoldsTheLayoutVocabularyAndOnlyCollectsForWidgetsBuiltElsewhere)
{
  CUIElementTable const& table = SkinUIElementHandlers();
  for (char const* name :
       {"LOAD_FONT", "COLUMN", "ROW", "CELL", "LAYER_STACK", "TABLE", "TABLE_ROW", "COLLECTION", "FOREACH"}) {
    auto const* handler = table.Find(name);
    ASSERT_NE(handler, nullptr) << name;
    EXPECT_NE(handler->GetSteps() & kOpenStep, 0u) << name;
  }
  // Widget elements built here: open and close in the main pass, references collected before.
  struct SBuilt
  {
    char const* name;
    bool collects;
  } const built[] = {{"TEXT", true},
                     {"TOOLTIP", true},
                     {"VIEW_3D", true},
                     {"GRID_3D", true},
                     {"CURVE_GRAPH", true},
                     {"RULER", true},
                     {"IMAGE_GROUP_BOX", false},
                     {"IMAGE_PARAM_KNOB", true},
                     {"IMAGE_PARAM_SLIDER", true},
                     {"IMAGE_PARAM_BUTTON", true},
                     {"IMAGE_PARAM_TOGGLE_SWITCH", true},
                     {"INVISIBLE_PARAM_TOGGLE_SWITCH", true},
                     {"INVISIBLE_PARAM_BUTTON", true},
                     {"IMAGE_PARAM_MENU_BUTTON", true},
                     {"INVISIBLE_PARAM_MENU_BUTTON", true},
                     {"IMAGE_PARAM_METER", true},
                     {"IMAGE_PARAM_LINEAR_METER", true},
                     {"XY_PARAM_PAD", true},
                     {"XYZ_PARAM_SCRATCH_PAD", true},
                     {"XYZ_IMAGE_PARAM_JOYSTICK", true},
                     {"XY_ZOOM_SELECT_PAD", true},
                     {"TEXT_EDIT_BOX", true},
                     {"PARAM_TEXT_EDIT_BOX", true},
                     {"IMAGE_ACTION_BUTTON", true},
                     {"INVISIBLE_ACTION_BUTTON", true},
                     {"IMAGE", false}};
  for (SBuilt const& element : built) {
    auto const* handler = table.Find(element.name);
    ASSERT_NE(handler, nullptr) << element.name;
    // Tests for equality, not for single bits, so an extra step fails too: IMAGE must have exactly
    // open and close, TEXT these two plus the pre-parse step.
    EXPECT_EQ(handler->GetSteps(), kOpenStep | kCloseStep | (element.collects ? kPreParseOpenStep : 0u))
        << element.name;
  }
  for (char const* name : {"SKIN"})
    EXPECT_EQ(table.Find(name), nullptr) << name;
  EXPECT_EQ(table.Find("COLLECTION")->GetSteps() & kPreParseOpenStep, 0u) << "the MODEL reader's pre-parse";
  // Pins both ends of the table: an element added before LOAD_FONT or after FOREACH fails here.
  EXPECT_STREQ(table.Get(0).GetName(), "LOAD_FONT");
  EXPECT_STREQ(table.Get(table.GetCount() - 1).GetName(), "FOREACH");
}

}  // namespace
}  // namespace SkinUITesting
