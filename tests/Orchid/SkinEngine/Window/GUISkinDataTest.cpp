/*
 * Checks how the skin data merges the gestures of several capture sources into one, and how it
 * takes down the objects handed to it. The test doubles append a line to a shared journal when
 * they are run, disconnected or destroyed, so a test can compare a whole teardown with an expected
 * sequence. The fixture joins the journal, the font double and the skin data, and hangs a counting
 * listener on the begin and end capture events. Teardown tests fill the skin data, call Disconnect
 * or Clear, and then read the journal. The doubles keep a reference to the journal, so it has to
 * outlive them.
 */
#include "Orchid/SkinEngine/Window/GUISkinData.h"

#include "Orchid/Core/Capture.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/Widgets/CustomWidget.h"
#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/Layout/TableLayoutCell.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orchid;
using namespace Orchid::SkinEngine;

namespace {

using Journal = std::vector<std::string>;

// Journals both the run and the deletion, so a test can see that a command is deleted straight
// after its own run and before the next one starts.
class CJournalCommand : public virtual Core::ICommand
{
public:
  CJournalCommand(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  ~CJournalCommand() override { m_journal.push_back("delete " + m_name); }
  void Execute() override { m_journal.push_back("run " + m_name); }

private:
  Journal& m_journal;
  std::string m_name;
};

// Journals the call only. Its destruction leaves no entry, so the expected lists do not mention
// it.
class CJournalDisconnect : public virtual Core::IDisconnect
{
public:
  explicit CJournalDisconnect(Journal& journal) : m_journal(journal) {}
  void Disconnect() override { m_journal.push_back("model disconnect"); }

private:
  Journal& m_journal;
};

// Has nothing to call and journals only its destruction, which marks the moment when the model
// lets go of its owned objects.
class CJournalOwned : public virtual Core::IDestroy
{
public:
  explicit CJournalOwned(Journal& journal) : m_journal(journal) {}
  ~CJournalOwned() override { m_journal.push_back("model clear"); }

private:
  Journal& m_journal;
};

class CJournalCell : public Layout::CGroupLayoutCell
{
public:
  CJournalCell(Journal& journal, std::string name)
      : CGroupLayoutCell(-1, -1, 0, 0, 0, Layout::kHorizontal), m_journal(journal), m_name(std::move(name))
  {
  }
  ~CJournalCell() override { m_journal.push_back("delete " + m_name); }

private:
  Journal& m_journal;
  std::string m_name;
};

class CJournalWidget : public GUI::CCustomWidget
{
public:
  CJournalWidget(Journal& journal, std::string name) : m_journal(journal), m_name(std::move(name)) {}
  ~CJournalWidget() override { m_journal.push_back("delete " + m_name); }

private:
  Journal& m_journal;
  std::string m_name;
};

class CJournalLightWidget : public GUI::LightWidgets::CTextLightWidget
{
public:
  CJournalLightWidget(Journal& journal, std::string name)
      : CTextLightWidget(true), m_journal(journal), m_name(std::move(name))
  {
  }
  ~CJournalLightWidget() override { m_journal.push_back("delete " + m_name); }

private:
  Journal& m_journal;
  std::string m_name;
};

// Accepts any path and reports success. It journals each call with its path, so repeated
// registrations of one font stay visible as separate entries.
class CJournalFonts : public virtual IPrivateFonts
{
public:
  explicit CJournalFonts(Journal& journal) : m_journal(journal) {}
  bool AddPrivateFont(char const* path) override
  {
    m_journal.push_back(std::string("add font ") + path);
    return true;
  }
  bool RemovePrivateFont(char const* path) override
  {
    m_journal.push_back(std::string("remove font ") + path);
    return true;
  }

private:
  Journal& m_journal;
};

// Belongs to the fixture and is registered by address. The tests read the count directly.
class CCountingListener : public virtual Core::ICommand
{
public:
  void Execute() override { ++count; }
  int count = 0;
};

class GUISkinDataTest : public ::testing::Test
{
protected:
  // The skin data gets the font double and null for its other three arguments, which these tests
  // do without.
  GUISkinDataTest() : fonts(journal), data(nullptr, nullptr, nullptr, &fonts)
  {
    data.GetBeginCaptureEvents()->AddListener(&begins);
    data.GetEndCaptureEvents()->AddListener(&ends);
  }

  // Declared first so that it is built before the font double that refers to it and destroyed
  // after the skin data, whose remaining objects may still write to it from their destructors.
  Journal journal;
  CJournalFonts fonts;
  // Capture sources are not owned: they outlive the skin data.
  Core::CCapture knob;
  Core::CCapture slider;
  CGUISkinData data;
  CCountingListener begins;
  CCountingListener ends;
};

TEST_F(GUISkinDataTest, OverlappingGesturesOfSourcesMakeOneCaptureOfTheSkin)
{
  data.AddCaptureSource(&knob);
  data.AddCaptureSource(&slider);

  knob.BeginCapture();
  // The second gesture starts while the first is still held, so it raises no further begin event
  // and the count stays at 1.
  slider.BeginCapture();
  EXPECT_EQ(1, begins.count);
  EXPECT_TRUE(data.IsCaptured());
  knob.EndCapture();
  EXPECT_EQ(0, ends.count);
  EXPECT_TRUE(data.IsCaptured());
  // Ends the last open gesture. Only this step, from one open gesture to none, raises the end
  // event and releases the skin.
  slider.EndCapture();
  EXPECT_EQ(1, ends.count);
  EXPECT_FALSE(data.IsCaptured());

  // A removed source no longer reaches the skin.
  data.RemoveCaptureSource(&knob);
  knob.BeginCapture();
  EXPECT_EQ(1, begins.count);
  EXPECT_FALSE(data.IsCaptured());
  // The slider is still registered and no gesture is open, so this begins a new capture and takes
  // the count from 1 to 2.
  slider.BeginCapture();
  EXPECT_EQ(2, begins.count);
  slider.EndCapture();
}

// Had the stray end taken the count to -1, the later begin would only bring it back to 0 and raise
// no event. One begin and one end being counted rules that out.
TEST_F(GUISkinDataTest, EndWithoutBeginChangesNothing)
{
  data.EndCapture();
  EXPECT_EQ(0, ends.count);
  EXPECT_FALSE(data.IsCaptured());
  // The count did not go below zero: one begin is enough to capture, one end to release.
  data.BeginCapture();
  data.EndCapture();
  EXPECT_EQ(1, begins.count);
  EXPECT_EQ(1, ends.count);
}

TEST_F(GUISkinDataTest, ClearDuringGestureReleasesWithoutEndAndDropsSources)
{
  data.AddCaptureSource(&knob);
  knob.BeginCapture();
  ASSERT_TRUE(data.IsCaptured());

  // Clearing drops the open gesture silently: the skin is no longer captured, yet listeners hear
  // no end. The source is dropped as well, so the knob's later end and begin leave the counts at 0
  // and 1.
  data.Clear();
  EXPECT_FALSE(data.IsCaptured());
  EXPECT_EQ(0, ends.count);
  knob.EndCapture();
  knob.BeginCapture();
  EXPECT_EQ(1, begins.count);
  EXPECT_EQ(0, ends.count);
}

TEST_F(GUISkinDataTest, RefreshPriorityIsStored)
{
  EXPECT_EQ(0, data.GetRefreshPriority());
  data.StoreRefreshPriority(2);
  EXPECT_EQ(2, data.GetRefreshPriority());
  CGUISkinData const& constData = data;
  EXPECT_EQ(constData.GetSkinModel(), data.GetSkinModel());
}

TEST_F(GUISkinDataTest, ClearTakesTheSkinDownInOrder)
{
  data.GetSkinModel()->AddDisconnectable(new CJournalDisconnect(journal), 1);
  data.GetSkinModel()->AddOwnedObject(new CJournalOwned(journal));
  data.AddDisconnectCommand(new CJournalCommand(journal, "first"));
  data.AddDisconnectCommand(new CJournalCommand(journal, "second"));
  data.AddRootCell(new CJournalCell(journal, "cell A"));
  data.AddRootCell(new CJournalCell(journal, "cell B"));
  data.AddWidget(std::make_unique<CJournalWidget>(journal, "widget A"));
  data.AddWidget(std::make_unique<CJournalWidget>(journal, "widget B"));
  data.AddLightWidget(std::make_unique<CJournalLightWidget>(journal, "light A"));
  data.AddLightWidget(std::make_unique<CJournalLightWidget>(journal, "light B"));
  data.AddPrivateFont("/skins/a.ttf");
  data.AddPrivateFont("/skins/b.ttf");
  // The same path is added a second time on purpose. Paths are not merged, so the font is removed
  // once for each time it was added.
  data.AddPrivateFont("/skins/a.ttf");

  data.Clear();

  // The model is disconnected first, then the commands run in the order they were added, and only
  // after that are the model's owned objects, cells, widgets and light widgets deleted. Cells,
  // widgets and light widgets go in reverse order of adding, fonts in the order of adding. No "add
  // font" entry appears, because adding a path to the skin data only notes it for later removal.
  Journal const expected = {"model disconnect",
                            "run first",
                            "delete first",
                            "run second",
                            "delete second",
                            "model clear",
                            "delete cell B",
                            "delete cell A",
                            "delete widget B",
                            "delete widget A",
                            "delete light B",
                            "delete light A",
                            "remove font /skins/a.ttf",
                            "remove font /skins/b.ttf",
                            "remove font /skins/a.ttf"};
  EXPECT_EQ(expected, journal);

  // Empty afterwards: a second clear touches nothing.
  journal.clear();
  data.Clear();
  EXPECT_TRUE(journal.empty());
}

// A widget handed over twice (a native edit box that its placement also registers) is kept and
// deleted once.
TEST_F(GUISkinDataTest, AWidgetHandedOverTwiceIsDeletedOnce)
{
  // Raw pointers are kept because each object is wrapped in two unique_ptr objects below. That
  // works only because the skin data recognises a pointer it already holds and gives up the second
  // handle without deleting through it.
  auto* widget = new CJournalWidget(journal, "widget");
  auto* light = new CJournalLightWidget(journal, "light");
  data.AddWidget(std::unique_ptr<GUI::ICreatableWidget>(widget));
  data.AddWidget(std::unique_ptr<GUI::ICreatableWidget>(widget));
  data.AddLightWidget(std::unique_ptr<GUI::ILightWidget>(light));
  data.AddLightWidget(std::unique_ptr<GUI::ILightWidget>(light));
  EXPECT_EQ(data.GetWidgets().size(), 1u);
  EXPECT_EQ(data.GetLightWidgets().size(), 1u);

  data.Clear();
  EXPECT_EQ(journal, (Journal{"delete widget", "delete light"}));
}

TEST_F(GUISkinDataTest, DisconnectUnhooksCellsAndLightWidgetsButKeepsThem)
{
  // Both parents live on the stack until the end of the test, past the Clear that deletes their
  // children. Disconnect therefore has to cut the links, or the parents would be left pointing at
  // deleted objects.
  Layout::CGroupLayoutCell parentCell(-1, -1, 0, 0, 0, Layout::kVertical);
  auto* cell = new CJournalCell(journal, "cell");
  parentCell.AddCell(cell, Layout::CLayoutOptions(), 0);
  GUI::LightWidgets::CTextLightWidget parentWidget(true);
  auto* light = new CJournalLightWidget(journal, "light");
  parentWidget.AddChild(light, 1);
  data.AddRootCell(cell);
  data.AddLightWidget(std::unique_ptr<GUI::ILightWidget>(light));
  data.AddDisconnectCommand(new CJournalCommand(journal, "command"));
  // Switched on first so that the later check shows Disconnect switching it off.
  cell->SetLayoutEnabled(true);
  EXPECT_TRUE(cell->HasParent());

  data.Disconnect();

  EXPECT_FALSE(cell->HasParent());
  EXPECT_FALSE(cell->IsLayoutEnabled());
  EXPECT_EQ(nullptr, light->GetParent());
  // A result of 0 shows that the parent had already lost the child, so the link is cut from both
  // sides and not just in the child.
  EXPECT_EQ(0, parentWidget.RemoveChild(light));
  EXPECT_EQ((Journal{"run command", "delete command"}), journal);

  // The commands ran once; the cell and widget are deleted once, by the skin data.
  journal.clear();
  data.Clear();
  EXPECT_EQ((Journal{"delete cell", "delete light"}), journal);
}

TEST_F(GUISkinDataTest, RowsOfARootTableAreRemovedBeforeTheTable)
{
  auto* table = new Layout::CTableLayoutCell(0, 0, 0, 0);
  Layout::CTableLayoutCell::CRowSpec const spec{-1.0f, -1};
  data.AddRootCell(table);
  // The table creates the row and the skin data takes it for removal, so the row has to go while
  // the table still exists.
  data.AddTableRow(table->AddRow(spec));
  data.AddTableRow(table->AddRow(spec));
  ASSERT_EQ(2, table->GetRowCount());
  // Run under the address sanitizer: a row destroyed after its table would be a use after free.
  data.Clear();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
