/*
 * Exercises a skin model end to end: objects are registered under string identifiers, then read
 * back through its dictionaries and the typed lookup functions. Most tests share a fixture holding
 * a fresh model, an in-memory message log and a destruction counter, so identifiers, logged texts
 * and lifetimes can be compared exactly. The trailing 0 or 1 of the registration calls decides who
 * deletes the object: with 1 the model takes it, with 0 it stays with the test. Later tests cover
 * persistence, exposure, enabling and the order in which Clear tears things down.
 */
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using DataModel::Objects::CAction;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::CCaptureSurface;
using DataModel::Objects::CConstCaptureString;
using SkinModelTest::CCountingCommand;
using SkinModelTest::CFakeCollection;
using SkinModelTest::CJournalLink;
using SkinModelTest::CJournalParamWrapper;
using SkinModelTest::CTestParam;

namespace {

// Collects the identifiers into a set, so comparisons ignore the dictionary's iteration order; an
// identifier listed twice would show up once. The iterator is created for the caller, hence the
// unique_ptr.
std::set<std::string> IdsOf(ISkinDynamicObjectsDictionary const& dictionary)
{
  std::set<std::string> ids;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> it(dictionary.CreateIdsIterator());
  for (it->First(); !it->IsDone(); it->Next())
    ids.insert(it->GetValue());
  return ids;
}

// The base of the tests here. Members are destroyed in reverse order of declaration, so the log,
// whose address the model receives, must stay declared before the model.
struct ModelFixture : testing::Test
{
  // Copies the logged texts in the order they were logged. The message kind is dropped, so tests
  // that care about it read the log entries directly.
  std::vector<std::string> Messages() const
  {
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetEntryCount(); ++i)
      texts.push_back(log.GetEntry(i).text.CStr());
    return texts;
  }

  std::vector<std::string> journal;  // outlives the model, whose links write into it
  CoreUtilities::CMemMessageLog log;
  CSkinModel model{nullptr, nullptr, &log};
  // Passed by address to test objects, which add one when destroyed. Reading it before and after
  // Clear shows when the model deletes what it owns.
  int deaths = 0;
};

// Pairs a flag combination with the exact identifiers it must register for a parameter called
// "gain".
struct ParamFlagsCase
{
  int flags;
  std::set<std::string> ids;
};

class ParamAddFlags : public ModelFixture, public testing::WithParamInterface<ParamFlagsCase>
{};

// Runs once per flag case with an owned parameter. For non-zero flags the count goes from 0 to 1
// at Clear; for flags 0 it is already 1 beforehand and must stay 1, which rules out a second
// deletion.
TEST_P(ParamAddFlags, RegisterTheRequestedNamesOnly)
{
  auto* param = new CTestParam("Gain", &deaths);
  EXPECT_TRUE(model.AddConstParam("gain", param, GetParam().flags, 1));
  EXPECT_EQ(GetParam().ids, IdsOf(*model.GetObjects()));
  EXPECT_EQ(GetParam().flags == 0 ? 1 : 0, deaths);  // flags 0: referenced nowhere, deleted now
  model.Clear();
  EXPECT_EQ(1, deaths);
  EXPECT_TRUE(IdsOf(*model.GetObjects()).empty());
}

// Flags are bits that add up: 1 registers the object itself, 2 its info, 4 its default, and 8 and
// 16 together its minimum and maximum. So 7 = 1 + 2 + 4 gives "gain", "gain.info" and
// "gain.default", while 24 = 8 + 16 gives both limits without "gain" itself.
INSTANTIATE_TEST_SUITE_P(
    Flags, ParamAddFlags,
    testing::Values(ParamFlagsCase{0, {}}, ParamFlagsCase{1, {"gain"}}, ParamFlagsCase{2, {"gain.info"}},
                    ParamFlagsCase{3, {"gain", "gain.info"}}, ParamFlagsCase{7, {"gain", "gain.info", "gain.default"}},
                    ParamFlagsCase{24, {"gain.min", "gain.max"}},
                    ParamFlagsCase{31, {"gain", "gain.info", "gain.default", "gain.min", "gain.max"}}));

TEST_F(ModelFixture, TakenIdentifierKeepsTheFirstAndStillOwnsTheSecond)
{
  auto* first = new CTestParam("First", &deaths);
  ASSERT_TRUE(model.AddConstParam("gain", first, 1, 1));
  // Flags 3 ask for the object and its info. The object is refused because its name is taken, and
  // that ends the call before the info is tried.
  EXPECT_FALSE(model.AddConstParam("gain", new CTestParam("Second", &deaths), 3, 1));

  EXPECT_EQ(first, LookupSkinConstParameter("gain", model.GetObjects()));
  EXPECT_EQ(std::set<std::string>{"gain"}, IdsOf(*model.GetObjects()));  // no info after a refusal
  EXPECT_EQ(std::vector<std::string>{"'gain' : this object identifier already exists, use another identifier."},
            Messages());
  // Refusal does not delete the second parameter at once, unlike registration with flags 0. Both
  // wait for Clear, which takes the count from 0 to 2.
  EXPECT_EQ(0, deaths);
  model.Clear();
  EXPECT_EQ(2, deaths);
}

TEST_F(ModelFixture, ReadOnlyLimitsDescribeTheirOwnValueAndFollowTheDescription)
{
  CTestParam param("Gain");
  // 28 = 4 + 8 + 16, so default, minimum and maximum are published without "gain" itself: limits
  // don't depend on the object bit.
  ASSERT_TRUE(model.AddConstParam("gain", &param, 28, 0));
  ConstParamObject* min = LookupSkinConstParameter("gain.min", model.GetObjects());
  ConstParamObject* max = LookupSkinConstParameter("gain.max", model.GetObjects());
  ConstParamObject* def = LookupSkinConstParameter("gain.default", model.GetObjects());
  ASSERT_TRUE(min && max && def);
  EXPECT_EQ(nullptr, LookupSkinParameter("gain.min", model.GetObjects()));  // read-only
  log.Clear();

  struct Expect
  {
    ConstParamObject* limit;
    const char* name;
    double value, min, max, defaultValue;
  };
  // A read-only minimum or maximum is a constant in its own description: range and default
  // collapse onto its value, as in -24, -24, -24. The default keeps the parameter's range of -24
  // to 24, since it lies somewhere inside it.
  const Expect expected[] = {
      {min, "Gain Min", -24.0, -24.0, -24.0, -24.0},
      {max, "Gain Max", 24.0, 24.0, 24.0, 24.0},
      {def, "Gain Default", 0.0, -24.0, 24.0, 0.0},
  };
  for (const Expect& e : expected) {
    EXPECT_EQ(e.value, e.limit->GetValue()) << e.name;
    EXPECT_STREQ(e.name, e.limit->GetInfo()->GetName());
    EXPECT_EQ(e.min, e.limit->GetInfo()->GetMinValue()) << e.name;
    EXPECT_EQ(e.max, e.limit->GetInfo()->GetMaxValue()) << e.name;
    EXPECT_EQ(e.defaultValue, e.limit->GetInfo()->GetDefaultValue()) << e.name;
  }

  // Changing the parameter's description must reach the limit object: its value is read live as
  // -12, and its listeners are told. The check asks for at least one notification, leaving the
  // exact number open.
  CCountingCommand changes;
  min->GetValueChangedEvents()->AddListener(&changes);
  param.info.SetMinValue(-12.0);
  EXPECT_EQ(-12.0, min->GetValue());
  EXPECT_LE(1, changes.count);
  min->GetValueChangedEvents()->RemoveListener(&changes);
  // The parameter is a local and dies before the fixture's model, so the limits that read from it
  // are cleared while it still exists.
  model.Clear();
}

TEST_F(ModelFixture, SkinParametersPublishWritableLimitsThatChangeTheDescription)
{
  auto* param = new CTestParam("Gain", &deaths);
  ASSERT_TRUE(model.AddParam("gain", param, 31, 1));
  ParamObject* max = LookupSkinParameter("gain.max", model.GetObjects());
  ParamObject* def = LookupSkinParameter("gain.default", model.GetObjects());
  ASSERT_TRUE(max && def);
  // A writable limit accepts the full double range, unlike its read-only counterpart, whose range
  // is pinned to its current value. Otherwise setting the maximum to 12 would be out of range.
  EXPECT_EQ(-std::numeric_limits<double>::max(), max->GetInfo()->GetMinValue());
  EXPECT_EQ(std::numeric_limits<double>::max(), max->GetInfo()->GetMaxValue());

  max->SetValue(12.0);
  def->SetValue(3.0);
  // Writes go through to the parameter's own description, and line by line the limit reads the
  // same number back, so there is one stored value and not two.
  EXPECT_EQ(12.0, param->info.GetMaxValue());
  EXPECT_EQ(3.0, param->info.GetDefaultValue());
  EXPECT_EQ(12.0, max->GetValue());

  // The parameter is destroyed before its limits: they are detached from it first.
  model.Clear();
  EXPECT_EQ(1, deaths);
}

// 29 = 1 + 4 + 8 + 16. The minimum's name is already taken, yet default and maximum are still
// registered; the call returns false because one part failed, so false does not mean that nothing
// was added.
TEST_F(ModelFixture, EveryRequestedLimitIsAttemptedWhenOneNameIsTaken)
{
  CTestParam squatter, param;
  ASSERT_TRUE(model.AddConstParam("gain.min", &squatter, 1, 0));
  EXPECT_FALSE(model.AddConstParam("gain", &param, 29, 0));
  EXPECT_EQ((std::set<std::string>{"gain", "gain.min", "gain.default", "gain.max"}), IdsOf(*model.GetObjects()));
  EXPECT_EQ(&squatter, LookupSkinConstParameter("gain.min", model.GetObjects()));
  EXPECT_EQ(std::vector<std::string>{"'gain.min' : this object identifier already exists, use another identifier."},
            Messages());
  model.Clear();
}

TEST_F(ModelFixture, InfoObjectsHoldTheObjectsOwnDescriptions)
{
  CTestParam param;
  CCaptureCurve curve;
  CCaptureSurface surface;
  ASSERT_TRUE(model.AddConstParam("gain", &param, 2, 0));
  ASSERT_TRUE(model.AddCurve("eq", &curve, 3, 0));
  ASSERT_TRUE(model.AddConstSurface("map", &surface, 2, 0));

  // The lookups must return the very pointers the objects hand out, not copies, so later changes
  // to a description are seen through the skin as well.
  EXPECT_EQ(param.GetInfo(), LookupSkinParamInfo("gain.info", model.GetObjects()));
  EXPECT_EQ(curve.GetInfo()->GetXInfo(), LookupSkinParamInfo("eq.x_info", model.GetObjects()));
  EXPECT_EQ(curve.GetInfo()->GetYInfo(), LookupSkinParamInfo("eq.y_info", model.GetObjects()));
  EXPECT_EQ(surface.GetInfo()->GetZInfo(), LookupSkinParamInfo("map.z_info", model.GetObjects()));
  // Flag 2 expands by object kind: one info for a parameter, x and y for a curve, x, y and z for a
  // surface. "map" and "gain" are absent because their flags lack bit 1.
  EXPECT_EQ(
      (std::set<std::string>{"gain.info", "eq", "eq.x_info", "eq.y_info", "map.x_info", "map.y_info", "map.z_info"}),
      IdsOf(*model.GetObjects()));
  EXPECT_EQ(0, log.CountAllMessages());
}

// Axis infos behave differently from parameter limits: the first refused name ends the series.
// With "eq.x_info" taken, "eq.y_info" is not attempted, though "eq" itself, registered earlier,
// stays.
TEST_F(ModelFixture, TakenAxisInfoStopsTheRemainingOnes)
{
  CTestParam squatter;
  CCaptureCurve curve;
  ASSERT_TRUE(model.AddConstParam("eq.x_info", &squatter, 1, 0));
  EXPECT_FALSE(model.AddCurve("eq", &curve, 3, 0));
  EXPECT_EQ((std::set<std::string>{"eq", "eq.x_info"}), IdsOf(*model.GetObjects()));
  EXPECT_EQ(1, log.CountMessages(Core::IMessageLog::kError));
}

TEST_F(ModelFixture, ObjectsAnswerTheInterfacesOfWhatWasAdded)
{
  CTestParam constParam, param;
  SkinModelTest::CTestParamTimerProxy timerProxy;
  CConstCaptureString label("text");
  CCaptureString name;
  CAction action;
  CFakeCollection collection;
  ASSERT_TRUE(model.AddConstParam("ro", &constParam, 1, 0));
  ASSERT_TRUE(model.AddParam("rw", &param, 1, 0));
  ASSERT_TRUE(model.AddParamTimerProxy("timed", &timerProxy, 1, 0));
  ASSERT_TRUE(model.AddConstString("label", &label, 1, 0));
  ASSERT_TRUE(model.AddString("name", &name, 1, 0));
  ASSERT_TRUE(model.AddAction("act", &action, 0));
  ASSERT_TRUE(model.AddCollection("items", &collection, 0));

  // One row per registered object, one flag per interface it should answer. Writable kinds also
  // answer their read-only interface, so "rw" is true for both parameter columns while "ro" is
  // true for the first alone. The action and the collection offer no value-changed events.
  struct Expect
  {
    const char* id;
    bool constParam, param, constString, string, refresh, action, constCollection, collection, events;
  };
  const Expect expected[] = {
      {"ro", true, false, false, false, false, false, false, false, true},
      {"rw", true, true, false, false, false, false, false, false, true},
      {"timed", true, true, false, false, true, false, false, false, true},
      {"label", false, false, true, false, false, false, false, false, true},
      {"name", false, false, true, true, false, false, false, false, true},
      {"act", false, false, false, false, false, true, false, false, false},
      {"items", false, false, false, false, false, false, true, true, false},
  };
  for (const Expect& e : expected) {
    Runtime::IDynamicObject* object = model.GetObjects()->FindObject(e.id);
    ASSERT_NE(nullptr, object) << e.id;
    EXPECT_EQ(e.constParam, GetSkinInterface<ConstParamObject>(object) != nullptr) << e.id;
    EXPECT_EQ(e.param, GetSkinInterface<ParamObject>(object) != nullptr) << e.id;
    EXPECT_EQ(e.constString, GetSkinInterface<ConstStringObject>(object) != nullptr) << e.id;
    EXPECT_EQ(e.string, GetSkinInterface<StringObject>(object) != nullptr) << e.id;
    EXPECT_EQ(e.refresh, GetSkinInterface<Core::IRefreshTime>(object) != nullptr) << e.id;
    EXPECT_EQ(e.action, GetSkinInterface<DataModel::Objects::IConstAction>(object) != nullptr) << e.id;
    EXPECT_EQ(e.constCollection, GetSkinInterface<DataModel::IConstCollection>(object) != nullptr) << e.id;
    EXPECT_EQ(e.collection, GetSkinInterface<DataModel::ICollection>(object) != nullptr) << e.id;
    EXPECT_EQ(e.events, GetSkinInterface<Core::IValueChangedEventProvider>(object) != nullptr) << e.id;
  }
  // The casts select the same base interface that the lookup returns, so the comparison is between
  // pointers to the same subobject.
  EXPECT_EQ(static_cast<DataModel::Objects::IConstAction*>(&action), LookupSkinAction("act", model.GetObjects()));
  EXPECT_EQ(static_cast<DataModel::ICollection*>(&collection), LookupSkinCollection("items", model.GetObjects()));
  EXPECT_EQ(static_cast<Core::IRefreshTime*>(&timerProxy),
            GetSkinInterface<Core::IRefreshTime>(model.GetObjects()->FindObject("timed")));
  model.Clear();  // before the objects go
}

TEST_F(ModelFixture, FailedLookupsSayWhy)
{
  CTestParam param;
  ASSERT_TRUE(model.AddConstParam("gain", &param, 1, 0));

  EXPECT_EQ(nullptr, LookupSkinCurve("gain", model.GetObjects()));
  EXPECT_EQ(nullptr, LookupSkinParameter("gain", model.GetObjects()));  // read-only
  EXPECT_EQ(nullptr, LookupSkinConstString("nothing", model.GetObjects()));
  EXPECT_EQ(nullptr, LookupSkinAction("", model.GetObjects()));
  EXPECT_EQ(nullptr, LookupSkinParameter("gain", nullptr));
  // Five failed lookups leave four messages: without a dictionary there is no log to write to, so
  // the null case is silent. An object of the wrong type and an absent one are reported with
  // different texts.
  EXPECT_EQ((std::vector<std::string>{"gain: Unknown curve identifier (wrong object type).",
                                      "gain: Unknown parameter identifier (wrong object type).",
                                      "nothing: Unknown identifier (object does not exist).",
                                      "no identifier given (the attribute is empty or missing)."}),
            Messages());
  for (int i = 0; i < log.GetEntryCount(); ++i)
    EXPECT_EQ(Core::IMessageLog::kError, log.GetEntry(i).kind);

  // The persistent dictionary has no log: the same failure is silent there.
  log.Clear();
  EXPECT_EQ(nullptr, LookupSkinCurve("gain", model.GetPersistentObjects()));
  EXPECT_EQ(0, log.CountAllMessages());
}

// The second argument of MakePersistent chooses whether changes also raise the tracked event.
// Unknown identifiers and repeated requests return false.
TEST_F(ModelFixture, PersistentObjectsDriveTheStateAndTrackedEvents)
{
  CTestParam tracked, untracked;
  CFakeCollection collection;
  ASSERT_TRUE(model.AddParam("tracked", &tracked, 1, 0));
  ASSERT_TRUE(model.AddParam("untracked", &untracked, 1, 0));
  ASSERT_TRUE(model.AddCollection("items", &collection, 0));
  EXPECT_FALSE(model.MakePersistent("absent", true));
  ASSERT_TRUE(model.MakePersistent("tracked", true));
  EXPECT_FALSE(model.MakePersistent("tracked", true));
  ASSERT_TRUE(model.MakePersistent("untracked", false));
  ASSERT_TRUE(model.MakePersistent("items", false));
  EXPECT_EQ((std::set<std::string>{"tracked", "untracked", "items"}), IdsOf(*model.GetPersistentObjects()));

  CCountingCommand state, trackedChanges;
  model.GetStateChangeEvents()->AddListener(&state);
  model.GetTrackedChangeEvents()->AddListener(&trackedChanges);
  tracked.SetValue(3.0);
  untracked.SetValue(4.0);
  collection.SetCount(2);
  // Each of the three changes raises the state event once, giving 3. Of these objects just
  // "tracked" was registered with true, so the tracked event stands at 1.
  EXPECT_EQ(3, state.count);
  EXPECT_EQ(1, trackedChanges.count);

  // Removed objects no longer reach the model, and are not persistent any more.
  model.RemoveObject("tracked");
  tracked.SetValue(5.0);
  EXPECT_EQ(3, state.count);
  EXPECT_EQ(1, trackedChanges.count);
  EXPECT_EQ((std::set<std::string>{"untracked", "items"}), IdsOf(*model.GetPersistentObjects()));
  EXPECT_FALSE(model.MakePersistent("tracked", true));

  // Nor do objects of a disconnected model.
  model.Disconnect();
  untracked.SetValue(6.0);
  EXPECT_EQ(3, state.count);
  model.Clear();
}

// Exposing publishes the already registered object under the same identifier, so both dictionaries
// return one pointer. Refusals are reported by the return value without logging, and removing the
// object withdraws it from both dictionaries.
TEST_F(ModelFixture, ExposeNeedsARegisteredObjectOnce)
{
  CTestParam param;
  ASSERT_TRUE(model.AddConstParam("gain", &param, 1, 0));
  EXPECT_FALSE(model.Expose("absent"));
  EXPECT_TRUE(model.Expose("gain"));
  EXPECT_FALSE(model.Expose("gain"));
  EXPECT_EQ(model.GetObjects()->FindObject("gain"), model.GetExposedObjects()->FindObject("gain"));
  EXPECT_EQ(0, log.CountAllMessages());
  model.RemoveObject("gain");
  EXPECT_EQ(nullptr, model.GetExposedObjects()->FindObject("gain"));
  EXPECT_EQ(nullptr, model.GetObjects()->FindObject("gain"));
}

// Journals the model's enable events among what its links are asked.
class CJournalCommand : public Core::ICommand
{
public:
  // Keeps the journal's address without owning it, so the vector has to outlive the command.
  CJournalCommand(std::string text, std::vector<std::string>* journal) : m_text(std::move(text)), m_journal(journal) {}
  void Execute() override { m_journal->push_back(m_text); }

private:
  std::string m_text;
  std::vector<std::string>* m_journal;
};

TEST_F(ModelFixture, EnablingResumesLinksBeforeTellingAndDisablingPausesThemAfter)
{
  CJournalCommand enableEvent("enable event", &journal);
  model.GetEnableChangedEvents()->AddListener(&enableEvent);
  model.AddLink(new CJournalLink("a", &journal), 1);
  model.AddLink(new CJournalLink("b", &journal), 1);
  EXPECT_FALSE(model.IsEnabled());

  model.SetEnabled(true);
  // Repeating the current state changes nothing: the journal holds one pair of resumes and two
  // enable events, one for switching on and one for switching off.
  model.SetEnabled(true);
  EXPECT_TRUE(model.IsEnabled());
  model.SetEnabled(false);
  EXPECT_EQ(
      (std::vector<std::string>{"a resumed", "b resumed", "enable event", "enable event", "a paused", "b paused"}),
      journal);
  model.GetEnableChangedEvents()->RemoveListener(&enableEvent);
}

TEST_F(ModelFixture, ClearDisconnectsThenDestroysInTheOrderTaken)
{
  model.AddLink(new CJournalLink("link", &journal), 1);
  ASSERT_TRUE(model.AddParamWrapper("w", new CJournalParamWrapper("wrapper", &journal), 1, 1));
  CJournalParamWrapper unregistered("unregistered wrapper", &journal);
  EXPECT_TRUE(model.AddParamWrapper("u", &unregistered, 0, 0));  // flags 0: not kept
  model.AddLink(new CJournalLink("second link", &journal), 1);
  model.SetEnabled(true);
  // Drops the entries from enabling, so what follows is the work of Clear alone.
  journal.clear();

  model.Clear();
  // Clear works in passes: all links are paused, then the wrapper is disconnected, then the links,
  // and deletion comes last. The wrapper precedes the first link although it was added after it.
  // The unregistered wrapper leaves no entry, since the model kept no reference to it.
  EXPECT_EQ((std::vector<std::string>{"link paused", "second link paused", "wrapper disconnected", "link disconnected",
                                      "second link disconnected", "link deleted", "second link deleted"}),
            journal);
  EXPECT_FALSE(model.IsEnabled());

  // Nothing is left to disconnect or destroy.
  journal.clear();
  model.Clear();
  EXPECT_TRUE(journal.empty());
}

TEST_F(ModelFixture, ActionsAndCollectionsAreOwnedEvenWhenRefused)
{
  int collectionDeaths = 0;
  // Identifiers are shared by all kinds of object here: an action named "x" is enough to refuse a
  // collection of that name.
  ASSERT_TRUE(model.AddAction("x", new CAction(), 1));
  auto* refused = new CFakeCollection(0, &collectionDeaths);
  EXPECT_FALSE(model.AddCollection("x", refused, 1));
  EXPECT_EQ(0, refused->disconnects);  // refused collections are not disconnected
  auto* kept = new CFakeCollection(0, &collectionDeaths);
  ASSERT_TRUE(model.AddConstCollection("y", kept, 1));
  // Disconnecting and destroying are separate steps. After this call the kept collection has been
  // disconnected once but is still alive; Clear then deletes both it and the refused one.
  model.Disconnect();
  EXPECT_EQ(1, kept->disconnects);
  EXPECT_EQ(0, collectionDeaths);
  model.Clear();
  EXPECT_EQ(2, collectionDeaths);
}

TEST_F(ModelFixture, PlaceholdersDescribeWhatIsMissing)
{
  EXPECT_STREQ("Parameter not found", model.GetMissingParam()->GetInfo()->GetName());
  EXPECT_EQ(0.0, model.GetMissingParam()->GetValue());
  EXPECT_EQ(0.0, model.GetMissingParam()->GetInfo()->GetMaxValue());
  EXPECT_STREQ("Curve not found", model.GetMissingCurve()->GetInfo()->GetName());
  EXPECT_STREQ("?", model.GetMissingCurve()->GetInfo()->GetComment());
  EXPECT_STREQ("?", model.GetMissingCurve()->GetInfo()->GetXInfo()->GetName());
  EXPECT_STREQ("Surface not found", model.GetMissingSurface()->GetInfo()->GetName());
  EXPECT_STREQ("?", model.GetMissingSurface()->GetInfo()->GetZInfo()->GetName());
  EXPECT_STREQ("String not found", model.GetMissingString()->GetInfo()->GetName());
  EXPECT_STREQ("Action not found", model.GetMissingAction()->GetInfo()->GetName());
  model.GetMissingAction()->Execute();  // holds no command

  model.SetName("main");
  EXPECT_STREQ("main", model.GetName());
  // A null name is accepted and read back as an empty string, not as null.
  model.SetName(nullptr);
  EXPECT_STREQ("", model.GetName());
}

}  // namespace
