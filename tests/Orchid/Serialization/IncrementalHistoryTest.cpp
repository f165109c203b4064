// Incremental snapshots (sharing of unchanged entries) and the undo history over them.
#include "Orchid/Serialization/IncrementalHistoryManager.h"
#include "Orchid/Serialization/IncrementalMemDataObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Orchid::Serialization;

// A small tracked object: two values and a nested object.
struct CNested : ISerializable
{
  int x = 0;
  bool SerializeTo(IWriteDataStream& stream) const override { return stream.WriteInt("x", x); }
  bool DeSerializeFrom(const IReadDataStream& stream) override { return stream.ReadInt("x", x); }
};

struct CState : ISerializable
{
  int a = 0;
  std::string b;
  CNested nested;

  bool SerializeTo(IWriteDataStream& stream) const override
  {
    // The single & does not short-circuit, so all three entries are written even if one of them
    // fails.
    return stream.WriteInt("a", a) & stream.WriteString("b", b.c_str()) & stream.WriteObject("n", nested);
  }
  bool DeSerializeFrom(const IReadDataStream& stream) override
  {
    // ReadString hands over an array to be freed here. It may succeed with null, which becomes an
    // empty string, whereas a failed read leaves b as it was.
    char* text = nullptr;
    bool ok = stream.ReadInt("a", a);
    if (stream.ReadString("b", text)) {
      b = text ? text : "";
      delete[] text;
    } else {
      ok = false;
    }
    return ok & stream.ReadObject("n", nested);
  }
  // Joins the values as a/b/x, so that one comparison covers the whole state, as in "5/two/0".
  std::string Text() const { return std::to_string(a) + "/" + b + "/" + std::to_string(nested.x); }
};

// Listens to an event and counts how often it fires.
struct CCounter : Orchid::Core::ICommand
{
  int runs = 0;
  void Execute() override { ++runs; }
};

TEST(IncrementalMemDataObjectTest, UnchangedEntriesAreSharedWithThePreviousSnapshot)
{
  CState state;
  state.a = 5;
  state.b = "one";
  CIncrementalMemDataObject first(nullptr);
  state.SerializeTo(first);
  EXPECT_FALSE(first.IsUnchanged());  // nothing to compare against

  state.b = "two";
  // Given a previous snapshot, each write compares its value with the entry of the same name
  // there. An equal value takes over that entry and raises its reference count; a different one
  // gets an entry of its own.
  CIncrementalMemDataObject second(&first);
  state.SerializeTo(second);
  EXPECT_FALSE(second.IsUnchanged());
  EXPECT_EQ(second.FindEntry("a"), first.FindEntry("a"));
  EXPECT_EQ(first.FindEntry("a")->GetReferences(), 2);
  EXPECT_NE(second.FindEntry("b"), first.FindEntry("b"));
  EXPECT_EQ(second.FindEntry("n"), first.FindEntry("n"));  // the nested object as a whole

  CIncrementalMemDataObject third(&second);
  state.SerializeTo(third);
  EXPECT_TRUE(third.IsUnchanged());
  // The nested object never changed, so all three snapshots point at one entry.
  EXPECT_EQ(first.FindEntry("n")->GetReferences(), 3);

  CState read;
  // A snapshot that shares all its entries still reads as a complete one.
  EXPECT_TRUE(read.DeSerializeFrom(third));
  EXPECT_EQ(read.Text(), "5/two/0");
  third.Clear();
  EXPECT_FALSE(third.IsUnchanged());
  // Clearing gives up only the snapshot's own reference; the other two keep the entry alive.
  EXPECT_EQ(first.FindEntry("n")->GetReferences(), 2);
}

TEST(IncrementalMemDataObjectTest, RewritingANameReleasesTheOldEntryAndKindsMustMatch)
{
  CIncrementalMemDataObject first(nullptr);
  first.WriteInt("a", 5);
  first.WriteInt("k", 1);
  CCounter changes;
  // FindEntry returns a const entry, and the cast is needed to reach its events.
  auto* shared = const_cast<CIncrementalMemDataObject::CSharedEntry*>(first.FindEntry("a"));
  shared->GetEvents()->AddListener(&changes);

  CIncrementalMemDataObject second(&first);
  // Before the first write nothing differs yet, so a snapshot with a predecessor starts out as
  // unchanged.
  EXPECT_TRUE(second.IsUnchanged());
  second.WriteInt("a", 5);
  EXPECT_EQ(shared->GetReferences(), 2);
  EXPECT_TRUE(second.IsUnchanged());
  second.WriteInt("a", 6);  // the shared entry is released first
  EXPECT_EQ(shared->GetReferences(), 1);
  // One event came from the second snapshot taking the entry and one from giving it up, so the
  // count fell back from 2 to 1.
  EXPECT_EQ(changes.runs, 2);
  EXPECT_FALSE(second.IsUnchanged());

  CIncrementalMemDataObject third(&first);
  third.WriteDouble("k", 1.0);  // same number, other kind
  EXPECT_FALSE(third.IsUnchanged());
  double d = 0;
  int i = 0;
  EXPECT_TRUE(third.ReadDouble("k", d));
  EXPECT_FALSE(third.ReadInt("k", i));
  EXPECT_FALSE(third.ReadInt("missing", i));
  // Removing a name that is not there counts as success.
  EXPECT_TRUE(third.RemoveEntry("missing"));
  EXPECT_TRUE(third.RemoveEntry("k"));
  EXPECT_FALSE(third.HasEntry("k"));

  const unsigned char bytes[] = {1, 2, 3};
  first.WriteData("d", bytes, 3);
  CIncrementalMemDataObject fourth(&first);
  fourth.WriteData("d", bytes, 3);
  EXPECT_EQ(fourth.FindEntry("d"), first.FindEntry("d"));
  EXPECT_FALSE(fourth.WriteData("bad", bytes, -1));
  // The listener is declared after the first snapshot and so is destroyed before it. Left
  // registered, it would be a dangling pointer when that snapshot releases the entry.
  shared->GetEvents()->RemoveListener(&changes);
}

struct IncrementalHistoryTest : testing::Test
{
  CState state;
  // Declared after the state it tracks, so the state exists when the history is built and outlives
  // it.
  CIncrementalHistoryManager history{&state};
  CCounter undoEvents, redoEvents, changedEvents;

  IncrementalHistoryTest()
  {
    history.GetUndoStateEvents()->AddListener(&undoEvents);
    history.GetRedoStateEvents()->AddListener(&redoEvents);
    history.GetHistoryChangedEvents()->AddListener(&changedEvents);
  }
  ~IncrementalHistoryTest() override
  {
    // The counters are destroyed before the history, so they have to be taken off its events
    // first.
    history.GetUndoStateEvents()->RemoveListener(&undoEvents);
    history.GetRedoStateEvents()->RemoveListener(&redoEvents);
    history.GetHistoryChangedEvents()->RemoveListener(&changedEvents);
  }
  // Changes the tracked state directly and then records it, so each call stands for one edit by
  // the user.
  void Record(int a, const char* b, int x)
  {
    state.a = a;
    state.b = b;
    state.nested.x = x;
    history.RecordState();
  }
};

TEST_F(IncrementalHistoryTest, UndoAndRedoMoveBetweenSnapshots)
{
  Record(1, "A", 10);
  Record(2, "B", 10);
  EXPECT_EQ(changedEvents.runs, 2);
  EXPECT_TRUE(history.CanUndo());
  undoEvents.runs = redoEvents.runs = 0;
  history.Undo();
  EXPECT_EQ(state.Text(), "1/A/10");
  EXPECT_FALSE(history.CanUndo());
  EXPECT_TRUE(history.CanRedo());
  // Undoing the only available step flips both answers: CanUndo becomes false and CanRedo true,
  // and each event fires once. The further undo below flips nothing and stays silent.
  EXPECT_EQ(undoEvents.runs, 1);
  EXPECT_EQ(redoEvents.runs, 1);
  history.Undo();  // nothing more to undo
  EXPECT_EQ(undoEvents.runs, 1);
  history.Redo();
  EXPECT_EQ(state.Text(), "2/B/10");
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(redoEvents.runs, 2);
  EXPECT_EQ(undoEvents.runs, 2);
}

TEST_F(IncrementalHistoryTest, RecordingAfterUndoDropsTheRedoBranch)
{
  Record(1, "A", 0);
  Record(2, "B", 0);
  history.Undo();
  redoEvents.runs = 0;
  Record(3, "C", 0);
  // The count stays at 2 because C takes the place of B, which had been undone.
  EXPECT_EQ(history.GetCount(), 2);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(redoEvents.runs, 1);
  history.Undo();
  EXPECT_EQ(state.Text(), "1/A/0");
  history.Redo();
  EXPECT_EQ(state.Text(), "3/C/0");
}

TEST_F(IncrementalHistoryTest, RecordingTheSameStateAddsNothing)
{
  Record(1, "A", 0);
  Record(1, "A", 0);
  EXPECT_EQ(history.GetCount(), 1);
  // The second snapshot equals the first, so it is dropped and no change is announced.
  EXPECT_EQ(changedEvents.runs, 1);
  EXPECT_FALSE(history.CanUndo());
}

TEST_F(IncrementalHistoryTest, MaximumOfTwoKeepsTheNewestAndTheirSharedValues)
{
  history.SetMaximum(2);
  Record(1, "A", 7);
  Record(2, "B", 7);  // shares "n" with A
  Record(2, "C", 7);  // shares "a" with B and "n" with both
  // Recording C pushed out A. The "n" entry first written for A lives on, because B and C hold
  // references to it, and the undo below still restores 7.
  EXPECT_EQ(history.GetCount(), 2);
  history.Undo();
  EXPECT_EQ(state.Text(), "2/B/7");
  EXPECT_FALSE(history.CanUndo());
  // B is now the oldest snapshot, so this undo has nowhere to go and the state stays as it is.
  history.Undo();
  EXPECT_EQ(state.Text(), "2/B/7");
  history.Redo();
  EXPECT_EQ(state.Text(), "2/C/7");
  // After the oldest was dropped, the new oldest compares against nothing.
  Record(2, "C", 8);
  EXPECT_EQ(history.GetCount(), 2);
  history.Undo();
  EXPECT_EQ(state.Text(), "2/C/7");
}

TEST_F(IncrementalHistoryTest, UpdateCurrentStateRewritesInPlaceAndClearNotifiesOnlyChanges)
{
  history.ClearHistory();
  EXPECT_EQ(undoEvents.runs + redoEvents.runs, 0);
  state.a = 1;
  history.UpdateCurrentState();  // empty history: records
  EXPECT_EQ(history.GetCount(), 1);
  Record(2, "B", 0);
  state.a = 3;
  // Overwrites the newest snapshot, turning its a from 2 into 3, instead of adding a third. The
  // undo and redo that follow bring back 3, which shows that the rewritten snapshot is used.
  history.UpdateCurrentState();
  EXPECT_EQ(history.GetCount(), 2);
  history.Undo();
  history.Redo();
  EXPECT_EQ(state.a, 3);
  // Steps back so that only redo is possible. Clearing then changes only CanRedo, and only its
  // event fires.
  history.Undo();
  undoEvents.runs = redoEvents.runs = 0;
  history.ClearHistory();
  EXPECT_EQ(undoEvents.runs, 0);  // could not undo
  EXPECT_EQ(redoEvents.runs, 1);
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(history.GetCount(), 0);

  // With no object to track, recording and updating do nothing.
  CIncrementalHistoryManager untracked(nullptr);
  untracked.RecordState();
  untracked.UpdateCurrentState();
  EXPECT_FALSE(untracked.CanUndo());
}

}  // namespace
