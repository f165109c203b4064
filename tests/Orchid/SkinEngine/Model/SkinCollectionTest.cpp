/*
 * Checks how a collection's count drives the life of its items, using a factory and items that
 * write each create, unlink and destroy into a shared journal of strings. Comparing whole journals
 * fixes the order of calls as well as their number. A plain collection takes its count from
 * SetCount; a for-each collection takes the smallest count among its sources and follows them
 * until it is disconnected. The last test gathers sources by identifier from a model, through the
 * command that model loading can use for it.
 */
#include "Orchid/SkinEngine/Model/SkinCollection.h"

#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using SkinModelTest::CCountingCommand;
using SkinModelTest::CFakeCollection;

namespace {

using Journal = std::vector<std::string>;

// Reports its own end from the destructor, so the journal shows when an item really dies and not
// just when that was requested. The journal is borrowed and must outlive the item.
class CJournalItem : public ISkinCollectionItem
{
public:
  CJournalItem(int index, Journal* journal) : m_index(index), m_journal(journal) {}
  ~CJournalItem() override { m_journal->push_back("destroy " + std::to_string(m_index)); }
  void Unlink() override { m_journal->push_back("unlink " + std::to_string(m_index)); }
  void Disconnect() override {}

private:
  int m_index;
  Journal* m_journal;
};

// Keeps the items in slots and writes every call into the journal; remembers each item's variables.
class CJournalFactory : public ISkinCollectionItemFactory
{
public:
  CJournalFactory(Journal* journal, int* deaths = nullptr) : m_journal(journal), m_deaths(deaths) {}
  // Deletes whatever items are still in their slots, empty slots being harmless to delete, and
  // then counts its own death so a test can tell that the collection released it.
  ~CJournalFactory() override
  {
    for (ISkinCollectionItem* item : m_items)
      delete item;
    if (m_deaths)
      ++*m_deaths;
  }

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  // Adds empty slots only; CreateItem fills them afterwards. GetCount thus already includes items
  // that do not exist yet.
  void Grow(int n) override
  {
    if (n > 0)
      m_items.resize(m_items.size() + static_cast<std::size_t>(n), nullptr);
  }
  // Takes the change as a negative number: -3 on four slots leaves one. Slots are dropped without
  // deleting their items, so DestroyItem has to run for them first or they leak.
  void Shrink(int n) override
  {
    if (n < 0)
      m_items.resize(m_items.size() - static_cast<std::size_t>(-n));
  }
  void CreateItem(int index, Containers::IConstNamedAttributes const& attributes) override
  {
    m_journal->push_back("create " + std::to_string(index));
    std::map<std::string, std::string>& seen = variables[index];
    seen.clear();
    // The iterator is handed to the caller, hence the unique_ptr. The map was cleared before this,
    // so an index created a second time shows just its latest variables.
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(attributes.CreateNamesIterator());
    for (names->First(); !names->IsDone(); names->Next())
      seen[names->GetValue()] = attributes.GetAttribute(names->GetValue());
    // at() throws if the slot was not made by Grow beforehand, which turns a wrong call order into
    // a test failure.
    m_items.at(static_cast<std::size_t>(index)) = new CJournalItem(index, m_journal);
  }
  void DestroyItem(int index) override
  {
    delete m_items.at(static_cast<std::size_t>(index));
    // The slot is nulled so that the factory's destructor does not delete the item again.
    m_items[static_cast<std::size_t>(index)] = nullptr;
  }
  ISkinCollectionItem* GetItem(int index) override
  {
    return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)] : nullptr;
  }

  std::map<int, std::map<std::string, std::string>> variables;

private:
  std::vector<ISkinCollectionItem*> m_items;
  Journal* m_journal;
  int* m_deaths;
};

// Writes the counts announced by a collection's count-changing event.
class CCountRecorder : public Core::TIArgCommand<int>
{
public:
  CCountRecorder(Journal* journal) : m_journal(journal) {}
  void Execute(int count) override { m_journal->push_back("changing to " + std::to_string(count)); }

private:
  Journal* m_journal;
};

TEST(SkinCollectionTest, ChangingTheCountCreatesOrDestroysOnlyTheItemsConcerned)
{
  Journal journal;
  CCountRecorder recorder(&journal);
  CCountingCommand changed;
  CSkinCollection rows("rows");
  rows.GetCountChangingEvents()->AddListener(&recorder);
  rows.GetChangedEvents()->AddListener(&changed);
  auto* factory = new CJournalFactory(&journal);
  rows.SetItemFactory(factory);
  EXPECT_TRUE(journal.empty());  // count 0: nothing to do

  rows.SetCount(2);
  rows.SetCount(4);
  // Each change is announced before its first item is created, and the second one leaves items 0
  // and 1 alone.
  EXPECT_EQ((Journal{"changing to 2", "create 0", "create 1", "changing to 4", "create 2", "create 3"}), journal);
  EXPECT_EQ(2, changed.count);
  EXPECT_EQ("rows[3]", factory->variables[3]["item_id"]);
  EXPECT_EQ(1u, factory->variables[3].size());

  journal.clear();
  rows.SetCount(1);
  // All departing items are unlinked before the first is destroyed, so items that refer to one
  // another can let go while the others still exist.
  EXPECT_EQ((Journal{"changing to 1", "unlink 1", "unlink 2", "unlink 3", "destroy 1", "destroy 2", "destroy 3"}),
            journal);
  EXPECT_EQ(1, factory->GetCount());

  journal.clear();
  rows.SetCount(1);
  EXPECT_TRUE(journal.empty());
  // Two growths and one shrink make three; asking for the current count again raised no event.
  EXPECT_EQ(3, changed.count);
  rows.GetCountChangingEvents()->RemoveListener(&recorder);
  rows.GetChangedEvents()->RemoveListener(&changed);
}

TEST(SkinCollectionTest, CountsAreClampedAndKeptUntilAFactoryArrives)
{
  struct Case
  {
    int requested;
    int kept;
  };
  for (Case const& test : {Case{3, 3}, Case{-5, 0}, Case{2147483647, CSkinCollectionBase::kMaxCount}}) {
    CSkinCollection rows("rows");
    rows.SetCount(test.requested);
    EXPECT_EQ(test.kept, rows.GetCount()) << test.requested;
  }

  Journal journal;
  CSkinCollection rows("rows");
  rows.SetItemVariable("row");
  rows.SetCount(2);
  auto* factory = new CJournalFactory(&journal);
  rows.SetItemFactory(factory);
  // The count was stored while there was no factory, and the items are made as soon as one
  // arrives.
  EXPECT_EQ((Journal{"create 0", "create 1"}), journal);
  // SetItemVariable replaced the default variable name item_id with 'row'.
  EXPECT_EQ("rows[0]", factory->variables[0]["row"]);
}

TEST(SkinCollectionTest, DestroyingACollectionUnlinksAndDestroysItsItemsThenItsFactory)
{
  Journal journal;
  int factoryDeaths = 0;
  {
    CSkinCollection rows("rows");
    rows.SetItemFactory(new CJournalFactory(&journal, &factoryDeaths));
    rows.SetCount(2);
    journal.clear();
    rows.Disconnect();
    EXPECT_EQ((Journal{"unlink 0", "unlink 1"}), journal);
    journal.clear();
  }
  // The items were already unlinked by Disconnect and are unlinked again on destruction, so Unlink
  // must tolerate being called twice.
  EXPECT_EQ((Journal{"unlink 0", "unlink 1", "destroy 0", "destroy 1"}), journal);
  EXPECT_EQ(1, factoryDeaths);
}

TEST(ForEachSkinCollectionTest, FollowsTheSmallestSourceAndNamesEverySourceItem)
{
  CFakeCollection a(4);
  CFakeCollection b(2);
  Journal journal;
  CForEachSkinCollection each("each");
  each.AddSource("a", a);
  each.AddSource("b", b);
  EXPECT_EQ(2, each.GetCount());
  auto* factory = new CJournalFactory(&journal);
  each.SetItemFactory(factory);
  EXPECT_EQ((Journal{"create 0", "create 1"}), journal);
  // An item knows its own name plus one variable per source, built from the name given to
  // AddSource: source 'a' yields a_item_id with the value a[1].
  EXPECT_EQ((std::map<std::string, std::string>{{"item_id", "each[1]"}, {"a_item_id", "a[1]"}, {"b_item_id", "b[1]"}}),
            factory->variables[1]);

  // The items past the new count let go before the source changes, and go after it.
  journal.clear();
  b.SetCount(1);
  EXPECT_EQ((Journal{"unlink 1", "unlink 1", "destroy 1"}), journal);
  EXPECT_EQ(1, each.GetCount());

  // Once disconnected the sources are not followed any more.
  each.Disconnect();
  EXPECT_EQ(0, each.GetSourceCount());
  b.SetCount(3);
  EXPECT_EQ(1, each.GetCount());
}

TEST(ForEachSkinCollectionTest, EmptyOrMissingSourcesGiveNoItems)
{
  // No source at all counts as zero items, not as an unlimited number.
  CForEachSkinCollection alone("alone");
  EXPECT_EQ(0, alone.GetCount());

  CFakeCollection empty(0);
  CFakeCollection full(5);
  CForEachSkinCollection each("each");
  each.AddSource("full", full);
  EXPECT_EQ(5, each.GetCount());
  each.AddSource("empty", empty);
  EXPECT_EQ(0, each.GetCount());
}

TEST(ForEachSkinCollectionTest, FollowsACollectionThatHasNoItemContent)
{
  CSkinCollection counter("counter");  // no factory: a collection element without children
  counter.SetCount(3);
  CForEachSkinCollection each("each");
  each.AddSource("counter", counter);
  EXPECT_EQ(3, each.GetCount());
  counter.SetCount(6);
  EXPECT_EQ(6, each.GetCount());
}

}  // namespace

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"

namespace {

TEST(ForEachSkinCollectionTest, GathersOnlyCollectionsFromTheModel)
{
  CoreUtilities::CMemMessageLog log;
  CSkinModel model(nullptr, nullptr, &log);
  SkinModelTest::CTestParam gain;
  CSkinCollection rows("rows");
  rows.SetCount(3);
  ASSERT_TRUE(model.AddParam("gain", &gain, 1, 0));
  ASSERT_TRUE(model.AddCollection("rows", &rows, 0));

  CForEachSkinCollection each("each");
  using Gather = TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>;
  // The command looks the identifier up in the model's objects and passes the result to AddSource
  // if it is a collection. A parameter under that name makes Execute return false, logs one
  // message and adds no source.
  Gather fromRows(model.GetObjects(), &each, &CForEachSkinCollection::AddSource, "rows");
  Gather fromGain(model.GetObjects(), &each, &CForEachSkinCollection::AddSource, "gain");
  EXPECT_TRUE(fromRows.Execute());
  EXPECT_FALSE(fromGain.Execute());
  EXPECT_EQ(1, each.GetSourceCount());
  EXPECT_EQ(3, each.GetCount());
  ASSERT_EQ(1, log.GetEntryCount());
  EXPECT_STREQ("gain: Unknown read only collection identifier (wrong object type).", log.GetEntry(0).text.CStr());
  each.Disconnect();
  // The model was declared before the parameter and the collection, so it outlives them and must
  // drop its pointers to them here.
  model.Clear();
}

}  // namespace
