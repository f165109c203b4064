/*
 * Checks how the dictionary keeps objects under identifiers: who deletes them, who is told, and
 * who gets disconnected. An entry added with 1 belongs to the dictionary, which deletes the object
 * on removal, on clearing and on its own destruction; with 0 it is only borrowed. CMortalObject
 * counts destructions in a shared integer, so the tests can tell a deletion from a mere removal.
 * Listeners on provider B hear of additions and those on provider A of removals. Dependents are
 * tied to an object and disconnected when its entry is removed.
 */
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/DynamicObjectsDictionary.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Orchid;
using Orchid::SkinEngine::CDynamicObjectsDictionary;
using Orchid::SkinEngine::ISkinDynamicObjectsDictionary;
using SkinModelTest::CMortalObject;

namespace {

// Records every event of a dictionary, and whether the object still answered at that time.
class CEntryRecorder : public Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>
{
public:
  // Copies the identifier, because the entry may be gone by the time the test looks at it.
  void Execute(ISkinDynamicObjectsDictionary::Entry& entry) override
  {
    ids.push_back(entry.id);
    // Without a counter this records only that the pointer is set. With one it also demands that
    // no object has died since deathsBefore, which proves that the notice comes ahead of the
    // deletion.
    objectAlive.push_back(entry.object && (!deaths || *deaths == deathsBefore));
  }

  int* deaths = nullptr;
  int deathsBefore = 0;
  std::vector<std::string> ids;
  std::vector<bool> objectAlive;
};

struct DictionaryFixture : testing::Test
{
  // Declared first and so destroyed last: objects the dictionary still owns at the end add to this
  // counter as they die.
  int deaths = 0;
  CoreUtilities::CMemMessageLog log;
  CDynamicObjectsDictionary dictionary{&log};
};

TEST_F(DictionaryFixture, TakenIdentifierIsRefusedLoggedAndTheOwnedNewcomerDeleted)
{
  auto* first = new CMortalObject(&deaths);
  ASSERT_TRUE(dictionary.AddObject("gain", first, 1));
  // The newcomer is deleted inside the refused call, so a caller that passes 1 must not use its
  // pointer after a false result.
  EXPECT_FALSE(dictionary.AddObject("gain", new CMortalObject(&deaths), 1));

  EXPECT_EQ(1, deaths);
  EXPECT_EQ(first, dictionary.FindObject("gain"));
  ASSERT_EQ(1, log.GetEntryCount());
  EXPECT_EQ(Core::IMessageLog::kError, log.GetEntry(0).kind);
  EXPECT_STREQ("'gain' : this object identifier already exists, use another identifier.", log.GetEntry(0).text.CStr());

  // Borrowed newcomers are refused but not deleted.
  CMortalObject borrowed(&deaths);
  EXPECT_FALSE(dictionary.AddObject("gain", &borrowed, 0));
  EXPECT_EQ(1, deaths);
}

TEST(DynamicObjectsDictionary, RefusalWithoutLogIsSilentAndLogCanBeExchanged)
{
  int deaths = 0;
  CDynamicObjectsDictionary dictionary;
  ASSERT_TRUE(dictionary.AddObject("a", new CMortalObject(&deaths), 1));
  EXPECT_FALSE(dictionary.AddObject("a", new CMortalObject(&deaths), 1));
  EXPECT_EQ(1, deaths);

  CoreUtilities::CMemMessageLog log;
  // The exchange returns the log attached before, which is null the first time and the log itself
  // on the way out.
  EXPECT_EQ(nullptr, dictionary.ExchangeAttachedObject(&log));
  EXPECT_EQ(&log, dictionary.GetAttachedObject());
  EXPECT_FALSE(dictionary.AddObject("a", new CMortalObject(&deaths), 1));
  EXPECT_EQ(1, log.CountMessages(Core::IMessageLog::kError));
  // The log is declared after the dictionary and dies before it, so it is detached here.
  EXPECT_EQ(&log, dictionary.ExchangeAttachedObject(nullptr));
}

TEST_F(DictionaryFixture, IdentifiersAreExactAndCaseSensitive)
{
  CMortalObject lower(&deaths), upper(&deaths), empty(&deaths);
  ASSERT_TRUE(dictionary.AddObject("gain", &lower, 0));
  ASSERT_TRUE(dictionary.AddObject("Gain", &upper, 0));
  ASSERT_TRUE(dictionary.AddObject(nullptr, &empty, 0));  // the empty identifier

  EXPECT_EQ(&lower, dictionary.FindObject("gain"));
  EXPECT_EQ(&upper, dictionary.FindObject("Gain"));
  EXPECT_EQ(&empty, dictionary.FindObject(""));
  // Null is treated differently in the two directions: adding with null files the object under the
  // empty identifier, but looking up null finds nothing even while that entry exists.
  EXPECT_EQ(nullptr, dictionary.FindObject(nullptr));
  EXPECT_EQ(nullptr, dictionary.FindObject("gain "));
  // Lookups that find nothing leave no message; the log is for refused additions.
  EXPECT_EQ(0, log.CountAllMessages());
}

TEST_F(DictionaryFixture, DetachHandsTheObjectAndItsOwnershipBack)
{
  auto* object = new CMortalObject(&deaths);
  ASSERT_TRUE(dictionary.AddObject("x", object, 1));
  // An arbitrary start value that shows whether the call wrote to it. An absent identifier leaves
  // the 7 in place, and a real detach overwrites it with 1.
  std::int32_t owned = 7;
  EXPECT_EQ(nullptr, dictionary.DetachObject("absent", owned));
  EXPECT_EQ(7, owned);

  EXPECT_EQ(object, dictionary.DetachObject("x", owned));
  EXPECT_EQ(1, owned);
  EXPECT_EQ(nullptr, dictionary.FindObject("x"));
  // The entry is already gone, so clearing must not delete the object; from the detach on, that is
  // the test's duty.
  dictionary.Clear();
  EXPECT_EQ(0, deaths);
  delete object;
}

// Removes the announced entry from inside the announcement.
class CRemoveOnNotice : public Core::TIArgCommand<ISkinDynamicObjectsDictionary::Entry&>
{
public:
  explicit CRemoveOnNotice(CDynamicObjectsDictionary& dictionary) : m_dictionary(dictionary) {}
  void Execute(ISkinDynamicObjectsDictionary::Entry& entry) override
  {
    // The temporary string holds the name until RemoveObject returns, although the entry it was
    // taken from disappears during that call.
    m_dictionary.RemoveObject(Core::CCharString(entry.id).CStr());
  }

private:
  CDynamicObjectsDictionary& m_dictionary;
};

TEST_F(DictionaryFixture, DetachGivesNothingBackWhenAListenerRemovedTheEntry)
{
  CRemoveOnNotice remover(dictionary);
  dictionary.GetEventProviderA()->AddListener(&remover);
  ASSERT_TRUE(dictionary.AddObject("x", new CMortalObject(&deaths), 1));
  std::int32_t owned = 5;
  // DetachObject announces the entry before it gives the object away. The listener has removed and
  // deleted it by then, so the only valid answer is null, with the ownership flag left as it was.
  EXPECT_EQ(nullptr, dictionary.DetachObject("x", owned));
  EXPECT_EQ(5, owned);
  EXPECT_EQ(1, deaths);  // deleted once, by the removal
  EXPECT_EQ(nullptr, dictionary.FindObject("x"));
  // The listener is a local and dies before the fixture's dictionary, so it has to be unregistered
  // first.
  dictionary.GetEventProviderA()->RemoveListener(&remover);
}

TEST_F(DictionaryFixture, RemovalIsAnnouncedWhileTheObjectLives)
{
  CEntryRecorder added, removed;
  // Only the removal recorder needs the counter; the other one is there for the identifiers.
  removed.deaths = &deaths;
  dictionary.GetEventProviderB()->AddListener(&added);
  dictionary.GetEventProviderA()->AddListener(&removed);

  ASSERT_TRUE(dictionary.AddObject("x", new CMortalObject(&deaths), 1));
  // Removing an unknown or a null identifier does nothing and announces nothing, as the single
  // recorded removal below confirms.
  dictionary.RemoveObject("absent");
  dictionary.RemoveObject(nullptr);
  dictionary.RemoveObject("x");

  EXPECT_EQ(std::vector<std::string>{"x"}, added.ids);
  ASSERT_EQ(std::vector<std::string>{"x"}, removed.ids);
  EXPECT_TRUE(removed.objectAlive[0]);
  EXPECT_EQ(1, deaths);

  dictionary.GetEventProviderB()->RemoveListener(&added);
  dictionary.GetEventProviderA()->RemoveListener(&removed);
}

TEST_F(DictionaryFixture, ClearDeletesOwnedObjectsOnlyAndTellsNobody)
{
  CEntryRecorder removed;
  dictionary.GetEventProviderA()->AddListener(&removed);
  CMortalObject borrowed(&deaths);
  ASSERT_TRUE(dictionary.AddObject("owned", new CMortalObject(&deaths), 1));
  ASSERT_TRUE(dictionary.AddObject("borrowed", &borrowed, 0));

  dictionary.Clear();
  // Only the owned object has died. The borrowed one is a local and adds its own death after the
  // checks are done.
  EXPECT_EQ(1, deaths);
  EXPECT_TRUE(removed.ids.empty());
  EXPECT_EQ(0, dictionary.GetCount());
  dictionary.GetEventProviderA()->RemoveListener(&removed);
}

TEST_F(DictionaryFixture, IteratorsWalkTheSameEntriesInStep)
{
  std::vector<std::unique_ptr<CMortalObject>> objects;
  const char* const ids[] = {"a", "b", "c", "d", "e"};
  for (const char* id : ids) {
    objects.push_back(std::make_unique<CMortalObject>(&deaths));
    ASSERT_TRUE(dictionary.AddObject(id, objects.back().get(), 0));
  }

  std::unique_ptr<Runtime::IDynamicObjectsEntriesIterator> entries(dictionary.CreateEntriesIterator());
  std::unique_ptr<Core::IConstIterator<Runtime::IDynamicObject>> values(dictionary.CreateObjectsIterator());
  std::unique_ptr<Containers::IConstValueIterator<char const*>> names(dictionary.CreateIdsIterator());
  std::set<std::string> seen;
  // Only the names are sent to the start; the other two iterators already stand on the first entry
  // when created. All three advance together, so a difference in their order fails at the step
  // where it occurs.
  for (names->First(); !names->IsDone(); names->Next(), values->Next(), entries->Next()) {
    ASSERT_FALSE(values->IsDone());
    ASSERT_FALSE(entries->IsDone());
    EXPECT_EQ(dictionary.FindObject(names->GetValue()), values->Current());
    EXPECT_STREQ(names->GetValue(), entries->CurrentId());
    EXPECT_EQ(values->Current(), entries->Current());
    seen.insert(names->GetValue());
  }
  EXPECT_TRUE(values->IsDone());
  EXPECT_TRUE(entries->IsDone());
  EXPECT_EQ(nullptr, entries->CurrentId());
  // No order is assumed. Five distinct names in the set mean that no entry was skipped or visited
  // twice.
  EXPECT_EQ(5u, seen.size());

  values->ToFirst();
  EXPECT_FALSE(values->IsDone());
  // Invalidating ends the walk at once, wherever it stands: the iterator reports that it is done
  // and gives a null name.
  names->Invalidate();
  EXPECT_TRUE(names->IsDone());
  EXPECT_EQ(nullptr, names->GetValue());
}

// Counts its disconnections.
class CDependent : public virtual Core::IDisconnect
{
public:
  void Disconnect() override { ++disconnects; }
  int disconnects = 0;
};

TEST_F(DictionaryFixture, RemovingAnEntryDisconnectsItsDependentsOnceEach)
{
  auto* gain = new CMortalObject(&deaths);
  auto* other = new CMortalObject(&deaths);
  ASSERT_TRUE(dictionary.AddObject("gain", gain, 1));
  ASSERT_TRUE(dictionary.AddObject("other", other, 1));
  CDependent link, twice, unrelated;
  dictionary.AddDependent(gain, &link);
  dictionary.AddDependent(gain, &twice);
  // Registered twice on purpose; the removal must still disconnect it only once.
  dictionary.AddDependent(gain, &twice);
  dictionary.AddDependent(other, &unrelated);
  // A null object is ignored, so this call ties the dependent to nothing.
  dictionary.AddDependent(nullptr, &unrelated);

  dictionary.RemoveObject("gain");
  EXPECT_EQ(link.disconnects, 1);
  EXPECT_EQ(twice.disconnects, 1);
  EXPECT_EQ(unrelated.disconnects, 0);

  // Detaching forgets the dependents without a word; so does clearing.
  int32_t owned = 0;
  std::unique_ptr<Runtime::IDynamicObject> detached(dictionary.DetachObject("other", owned));
  // The same object goes back in under the same identifier. If detaching had kept its dependents,
  // the removal that follows would disconnect unrelated through the old tie.
  ASSERT_TRUE(dictionary.AddObject("other", detached.release(), 1));
  dictionary.RemoveObject("other");
  EXPECT_EQ(unrelated.disconnects, 0);
}

TEST_F(DictionaryFixture, AScopeForgetsItsOwnDependentsOnly)
{
  auto* gain = new CMortalObject(&deaths);
  ASSERT_TRUE(dictionary.AddObject("gain", gain, 1));
  CDependent own, item;
  int itemScope = 0;  // stands for a collection item's model
  // The address serves only as a key that marks whose dependents these are. An int lies behind it,
  // so it must not be dereferenced.
  auto* scope = reinterpret_cast<SkinEngine::ISkinModel const*>(&itemScope);
  dictionary.AddDependent(gain, &own);
  {
    // While this object lives, new dependents are filed under the scope. The one added before the
    // block has no such mark, so forgetting the scope leaves it tied to gain.
    SkinEngine::CDependentScope inItem(&dictionary, scope);
    dictionary.AddDependent(gain, &item);
  }
  dictionary.ForgetDependents(scope);
  dictionary.RemoveObject("gain");
  EXPECT_EQ(own.disconnects, 1);
  EXPECT_EQ(item.disconnects, 0) << "forgotten with its scope";
}

TEST(DynamicObjectsDictionary, DestructionDeletesWhatItOwns)
{
  int deaths = 0;
  // Counter and borrowed object stand outside the block and outlive the dictionary, so the count
  // of 1 can only come from the object it owned.
  CMortalObject borrowed(&deaths);
  {
    CDynamicObjectsDictionary dictionary;
    dictionary.AddObject("a", new CMortalObject(&deaths), 1);
    dictionary.AddObject("b", &borrowed, 0);
  }
  EXPECT_EQ(1, deaths);
}

}  // namespace
