/*
 * Saves and restores the persistent values of a skin model and checks what survives. CaptureState
 * collects them into a state sorted by name, SerializeTo writes that state under a 'state' object,
 * and DeSerializeFrom reads it back and applies it. Applying sets collection counts before values,
 * returns persistent objects the state does not name to their defaults, and leaves an object alone
 * when its entry could not be read. The fixture owns one object of each kind and registers them
 * all as persistent. Two small adapters let tests write or read single levels of a stream by hand,
 * including malformed ones.
 */
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/XmlDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::CCaptureSurface;
using DataModel::Objects::CConstCaptureString;
using Math::CConstantBinaryFunction;
using Math::CConstantFunction;
using Serialization::CMemDataObject;
using Serialization::IReadDataStream;
using Serialization::IWriteDataStream;
using SkinModelTest::CCountingParamProxy;
using SkinModelTest::CFakeCollection;
using SkinModelTest::CJournalLink;
using SkinModelTest::CTestParam;

namespace {

// Turns a lambda into a serializable object, so a test can write a level of the stream that the
// real classes would not produce. Whatever the lambda captures by reference must live until the
// write is done.
class CWriteWith : public Serialization::ISerialize
{
public:
  explicit CWriteWith(std::function<bool(IWriteDataStream&)> write) : m_write(std::move(write)) {}
  bool SerializeTo(IWriteDataStream& stream) const override { return m_write(stream); }

private:
  std::function<bool(IWriteDataStream&)> m_write;
};

// The reading counterpart: ReadObject hands the nested level to the lambda, and the lambda's
// result becomes the result of the read.
class CReadWith : public Serialization::IDeSerialize
{
public:
  explicit CReadWith(std::function<bool(IReadDataStream const&)> read) : m_read(std::move(read)) {}
  bool DeSerializeFrom(IReadDataStream const& stream) override { return m_read(stream); }

private:
  std::function<bool(IReadDataStream const&)> m_read;
};

// A curve function whose type no factory knows, so that reading it back fails.
class CUnknownFunction : public virtual Math::IFunction
{
public:
  double Evaluate(double x) const override { return x; }
  Math::IFunction* Clone() const override { return new CUnknownFunction(); }
  const char* GetTypeId() const override { return "{6D8E5C41-0000-0000-0000-000000000000}"; }
  // Writing succeeds, so the entry does land in the stream; the failure is meant to appear later,
  // when the type id has to be turned back into an object.
  bool SerializeTo(IWriteDataStream&) const override { return true; }
  bool DeSerializeFrom(IReadDataStream const&) override { return true; }
};

// A surface registered through the proxy call, with nothing to refresh: its value changes just
// when a test or the model sets it.
class CTestSurfaceProxy : public CCaptureSurface, public virtual SurfaceForms::Proxy
{
public:
  void UpdateValue() override {}
};

// Walks down the named nested objects and reads one string from the innermost. With the path
// state, params, p0 and the name 'name', it opens three levels and reads at the fourth step.
std::string ReadNestedString(IReadDataStream const& stream, std::vector<const char*> path, const char* name)
{
  // Stays as it is when a level or the string is absent, so a failed comparison shows this marker
  // and not an empty text.
  std::string result = "<missing>";
  // Held in a std::function so that the lambda can call itself for the next level; i is the number
  // of path elements already entered.
  std::function<bool(IReadDataStream const&, size_t)> descend = [&](IReadDataStream const& level, size_t i) {
    if (i == path.size()) {
      char* text = nullptr;
      if (!level.ReadString(name, text))
        return false;
      result = text;
      // ReadString allocates the text for the caller, so it is copied into the result before being
      // freed.
      delete[] text;
      return true;
    }
    CReadWith reader([&](IReadDataStream const& inner) { return descend(inner, i + 1); });
    return level.ReadObject(path[i], reader);
  };
  descend(stream, 0);
  return result;
}

struct StateFixture : testing::Test
{
  // Curves and surfaces are saved with a type id and rebuilt from it. Both constant function types
  // must be registered before any state is read, or their entries would be unreadable; once per
  // suite is enough.
  static void SetUpTestSuite()
  {
    Runtime::TStaticFactory<CConstantFunction, Math::IFunction>::Register();
    Runtime::TStaticFactory<CConstantBinaryFunction, Math::IBinaryFunction>::Register();
  }

  StateFixture()
  {
    // The defaults differ from the values set later, so a test can tell a restored default from a
    // value that was kept.
    title.info.SetDefaultValue("untitled");
    curve.info.SetDefaultCurve(new CConstantFunction(0.5));
    // Registered out of name order on purpose.
    EXPECT_TRUE(model.AddParam("mode", &mode, 1, 0));
    EXPECT_TRUE(model.AddParam("gain", &gain, 1, 0));
    EXPECT_TRUE(model.AddCurve("eq", &curve, 1, 0));
    EXPECT_TRUE(model.AddSurfaceProxy("map", &surface, 1, 0));
    EXPECT_TRUE(model.AddString("title", &title, 1, 0));
    EXPECT_TRUE(model.AddConstString("label", &label, 1, 0));
    EXPECT_TRUE(model.AddCollection("items", &items, 0));
    // The read-only label is made persistent as well, to show that it is saved although it cannot
    // be restored.
    for (const char* id : {"mode", "gain", "eq", "map", "title", "label", "items"})
      EXPECT_TRUE(model.MakePersistent(id, true));
    // Applying a state is expected to leave the model enabled, and the tests start from that same
    // condition.
    model.SetEnabled(true);
  }

  ~StateFixture() override { model.Clear(); }

  // Gives each writable object a value that differs from its default and from what ResetValues
  // writes.
  void SetValues()
  {
    gain.SetValue(6.0);
    mode.SetValue(3.0);
    curve.SetValue(CConstantFunction(2.0));
    surface.SetValue(CConstantBinaryFunction(4.0));
    title.SetValue("song");
    items.SetCount(4);
  }

  // Overwrites everything between saving and loading, so that a value still standing from before
  // cannot pass for a restored one.
  void ResetValues()
  {
    gain.SetValue(-1.0);
    mode.SetValue(-2.0);
    curve.SetValue(CConstantFunction(-3.0));
    surface.SetValue(CConstantBinaryFunction(-4.0));
    title.SetValue("other");
    items.SetCount(1);
  }

  CTestParam gain{"Gain"};
  CTestParam mode{"Mode", nullptr, 1.0};
  CCaptureCurve curve;
  CTestSurfaceProxy surface;
  CCaptureString title;
  CConstCaptureString label{"fixed"};
  CFakeCollection items{2};
  CoreUtilities::CMemMessageLog log;
  // Declared last and so destroyed first, while the log and the objects it points to still exist.
  // The objects are members, which is why they are added with 0 as the last argument.
  CSkinModel model{nullptr, nullptr, &log};
};

TEST_F(StateFixture, CapturedListsAreSortedByNameAndKeepTheirKinds)
{
  SetValues();
  CSkinModel::CState state;
  model.CaptureState(state);

  std::vector<std::string> params;
  for (auto const& p : state.params)
    params.push_back(p.GetName());
  // 'mode' was registered before 'gain', so this order can come from sorting alone.
  EXPECT_EQ((std::vector<std::string>{"gain", "mode"}), params);
  EXPECT_EQ(6.0, state.params.front().GetValue());
  ASSERT_EQ(1u, state.curves.size());
  EXPECT_EQ(2.0, state.curves.front().GetObject()->Evaluate(0.0));
  ASSERT_EQ(1u, state.surfaces.size());
  EXPECT_EQ(4.0, state.surfaces.front().GetObject()->Evaluate(0.0, 0.0));
  std::vector<std::string> strings;
  for (auto const& s : state.strings)
    strings.push_back(std::string(s.GetName()) + "=" + s.GetValue());
  EXPECT_EQ((std::vector<std::string>{"label=fixed", "title=song"}), strings);  // read-only texts are saved
  ASSERT_EQ(1u, state.collectionCounts.size());
  // A count is stored under the collection's identifier with '.count' appended.
  EXPECT_STREQ("items.count", state.collectionCounts.front().GetName());
  EXPECT_EQ(4, state.collectionCounts.front().GetValue());
}

TEST_F(StateFixture, SavedFormNamesEveryListAndItsEntries)
{
  SetValues();
  CMemDataObject stream;
  ASSERT_TRUE(model.SerializeTo(stream));

  int version = 0, pCount = -1;
  // Reads two levels in one go. The outer lambda stops at the first failure, and since pCount
  // starts at -1 a read that never happened cannot look like a valid count.
  CReadWith readState([&](IReadDataStream const& state) {
    CReadWith readParams([&](IReadDataStream const& params) { return params.ReadInt("pCount", pCount); });
    return state.ReadInt("version", version) && state.ReadObject("params", readParams);
  });
  ASSERT_TRUE(stream.ReadObject("state", readState));
  EXPECT_EQ(2, version);
  EXPECT_EQ(2, pCount);
  EXPECT_EQ("gain", ReadNestedString(stream, {"state", "params", "p0"}, "name"));
  EXPECT_EQ("mode", ReadNestedString(stream, {"state", "params", "p1"}, "name"));
  EXPECT_EQ("eq", ReadNestedString(stream, {"state", "curves", "c0"}, "name"));
  EXPECT_EQ("map", ReadNestedString(stream, {"state", "surfaces", "s0"}, "name"));
  // Entries are numbered in sorted order: 'label' takes s0, so 'title' is s1.
  EXPECT_EQ("song", ReadNestedString(stream, {"state", "strings", "s1"}, "value"));
  // Curves and collection counts both number their entries with the prefix c; they do not collide
  // because each list is an object of its own.
  EXPECT_EQ("items.count", ReadNestedString(stream, {"state", "collectionCounts", "c0"}, "name"));
}

TEST_F(StateFixture, RoundTripRestoresEveryWritableValue)
{
  SetValues();
  CMemDataObject stream;
  ASSERT_TRUE(model.SerializeTo(stream));
  ResetValues();

  // Reading the stream also applies it, so the objects can be checked right after this call.
  ASSERT_TRUE(model.DeSerializeFrom(stream));
  EXPECT_EQ(6.0, gain.GetValue());
  EXPECT_EQ(3.0, mode.GetValue());
  EXPECT_EQ(2.0, curve.GetValue().Evaluate(0.0));
  EXPECT_EQ(4.0, surface.GetValue().Evaluate(1.0, 1.0));
  EXPECT_STREQ("song", title.GetValue());
  EXPECT_EQ(4, items.GetCount());
  EXPECT_TRUE(model.IsEnabled());
}

TEST_F(StateFixture, StateTravelsThroughXmlText)
{
  SetValues();
  // The sum is slightly above 0.3 and is compared exactly below, so the XML has to carry enough
  // digits to restore the very same double.
  gain.SetValue(0.1 + 0.2);  // not a short decimal
  // Markup characters need escaping in an attribute or text, and the last two bytes are one
  // character in UTF-8.
  title.SetValue("a<b & \"c\" \xC2\xB5");
  Serialization::CXmlDataObject saved("Preset");
  ASSERT_TRUE(model.SerializeTo(saved));
  char* text = nullptr;
  ASSERT_TRUE(saved.SaveToString(text));
  const std::string xml(text);
  // SaveToString hands over a new array, which is freed once its text has been copied.
  delete[] text;
  ResetValues();

  Serialization::CXmlDataObject loaded("Preset");
  // The length passed includes the terminating zero.
  ASSERT_TRUE(loaded.LoadFromMemory(xml.c_str(), static_cast<int>(xml.size()) + 1));
  ASSERT_TRUE(model.DeSerializeFrom(loaded));
  EXPECT_EQ(0.1 + 0.2, gain.GetValue());
  EXPECT_STREQ("a<b & \"c\" \xC2\xB5", title.GetValue());
  EXPECT_EQ(2.0, curve.GetValue().Evaluate(0.0));
  EXPECT_EQ(4, items.GetCount());
}

// A string value with a byte that is not UTF-8 (a Latin-1 i-grave, the document declaring an
// encoding the parser does not know): the state loads, and the state saved from it loads to the
// same model and saves to the same text.
TEST_F(StateFixture, AStateWithTextThatIsNotUtf8SavesIntoOneThatLoadsToTheSameModel)
{
  // The literal is split after the odd byte because a following 'e' would be read as another hex
  // digit of the escape. This state has version 0 and names no curves, surfaces or counts.
  const std::string input =
      "<?xml version=\"1.0\" encoding=\"utf-6\" ?><Preset><state version=\"0\"><params pCount=\"3\">"
      "<p0 name=\"gain\" value=\"62\" /><p1 name=\"mode\" value=\"2\" /></params><curves cCount=\"0\"></curves>"
      "<surfaces sCount=\"0\" /><strings sCount=\"1\"><s0 name=\"title\" value=\"tit\xEC"
      "e\" /></strings>"
      "<collectionCounts cCount=\"0\"></collectionCounts></state></Preset>";
  // A failed ASSERT inside a lambda leaves just the lambda, so the test checks HasFatalFailure
  // after the first call before going on.
  const auto saveTo = [&](std::string& xml) {
    Serialization::CXmlDataObject saved("Preset");
    ASSERT_TRUE(model.SerializeTo(saved));
    char* text = nullptr;
    ASSERT_TRUE(saved.SaveToString(text));
    xml = text;
    delete[] text;
  };
  Serialization::CXmlDataObject loaded("Preset");
  ASSERT_TRUE(loaded.LoadFromMemory(input.c_str(), static_cast<int>(input.size()) + 1));
  ASSERT_TRUE(model.DeSerializeFrom(loaded));
  // Byte EC is code point U+00EC, which UTF-8 writes as C3 AC.
  EXPECT_STREQ("tit\xC3\xAC"
               "e",
               title.GetValue())
      << "the byte read as its Latin-1 character";
  // The comparison further down uses the value the model actually took, not the 62 in the text, so
  // it does not depend on the parameter's range.
  const double gainRead = gain.GetValue();
  std::string first;
  saveTo(first);
  if (HasFatalFailure())
    return;

  // Without this the second load could do nothing and the checks would still hold.
  ResetValues();
  Serialization::CXmlDataObject again("Preset");
  ASSERT_TRUE(again.LoadFromMemory(first.c_str(), static_cast<int>(first.size()) + 1)) << first;
  ASSERT_TRUE(model.DeSerializeFrom(again));
  EXPECT_STREQ("tit\xC3\xAC"
               "e",
               title.GetValue());
  EXPECT_EQ(gainRead, gain.GetValue());
  std::string second;
  saveTo(second);
  // Once the text has been converted to UTF-8, saving and loading again changes nothing more.
  EXPECT_EQ(second, first);
}

TEST_F(StateFixture, ObjectsTheStateDoesNotNameReturnToTheirDefaults)
{
  SetValues();
  CSkinModel::CState state;
  // A state built by hand that names a single known parameter; the other objects show what happens
  // to those left out.
  state.params.emplace_back("gain", 9.0);
  state.params.emplace_back("unknown", 9.0);  // not persistent: skipped silently
  model.ApplyState(state);

  EXPECT_EQ(9.0, gain.GetValue());
  EXPECT_EQ(1.0, mode.GetValue());
  EXPECT_EQ(0.5, curve.GetValue().Evaluate(7.0));
  EXPECT_STREQ("untitled", title.GetValue());
  // The label cannot be written, so returning to defaults passes it by without a message.
  EXPECT_STREQ("fixed", label.GetValue());
  EXPECT_EQ(4, items.GetCount());  // counts stay when the state names none
  EXPECT_EQ(0, log.CountAllMessages());
}

TEST_F(StateFixture, WithoutAStateNothingChanges)
{
  SetValues();
  CMemDataObject stream;
  // The stream is not empty, it just has no 'state' entry. That is different from an empty state,
  // which would send the values back to their defaults.
  stream.WriteInt("other", 1);
  EXPECT_FALSE(model.DeSerializeFrom(stream));
  EXPECT_EQ(6.0, gain.GetValue());
  EXPECT_EQ(3.0, mode.GetValue());
  EXPECT_EQ(2.0, curve.GetValue().Evaluate(0.0));
  EXPECT_STREQ("song", title.GetValue());
  EXPECT_EQ(4, items.GetCount());
  EXPECT_EQ(0, log.CountAllMessages());
}

// What reads is applied; an object named by an entry that does not read, and every object of a
// list that does not read, keeps its value, and a warning names the entry or the list.
TEST_F(StateFixture, UnreadableEntriesLeaveTheirObjectsAsTheyAreWithAWarning)
{
  // Each row is a way to write a stream and the model expected after loading it. The model starts
  // from SetValues, so 6, 3, 2, 'song' and 4 mean that a value was kept, while 1, 0.5 and
  // 'untitled' are defaults, taken when a list was read but did not name the object.
  struct Row
  {
    const char* what;
    std::function<bool(IWriteDataStream&)> write;
    double gain, mode, curve;
    const char* title;
    int items;
    std::vector<std::string> warnings;
  };
  // Wraps a function that fills a state into one that writes it. The filler is captured by value
  // because the returned lambda outlives this call.
  const auto writeState = [](std::function<void(CSkinModel::CState&)> fill) {
    return [fill](IWriteDataStream& s) {
      CSkinModel::CState state;
      fill(state);
      return s.WriteObject("state", state);
    };
  };
  const Row rows[] = {
      {"a curve whose type cannot be created",
       writeState([](CSkinModel::CState& state) {
         state.params.emplace_back("gain", 5.0);
         state.params.emplace_back("mode", 4.0);
         // The curve's entry is unreadable, so the curve stays at 2.0 and does not fall back to
         // its default of 0.5, while the entries in the other lists still apply.
         state.curves.emplace_back("eq", new CUnknownFunction());
         state.strings.emplace_back("title", "new");
         state.collectionCounts.emplace_back("items.count", 3);
       }),
       5.0,
       4.0,
       2.0,
       "new",
       3,
       {"eq: the saved state's entry cannot be read; the object keeps its value."}},
      {"implausible and negative collection counts",
       writeState([](CSkinModel::CState& state) {
         state.params.emplace_back("gain", 5.0);
         // 1 << 30 is 1073741824 items, refused as too large just as the negative count is. The
         // warning for 'other.count' appears although no such collection exists.
         state.collectionCounts.emplace_back("items.count", 1 << 30);
         state.collectionCounts.emplace_back("other.count", -1);
       }),
       5.0,
       1.0,
       0.5,
       "untitled",
       4,
       {"items.count: the saved state's entry cannot be read; the object keeps its value.",
        "other.count: the saved state's entry cannot be read; the object keeps its value."}},
      {"a negative count of parameters, and no other list",
       [](IWriteDataStream& s) {
         return s.WriteObject("state", CWriteWith([](IWriteDataStream& state) {
                                return state.WriteObject("params", CWriteWith([](IWriteDataStream& params) {
                                                           // A negative length makes the parameter list
                                                           // unreadable, and the three lists that are absent
                                                           // are treated the same way. No version is written
                                                           // here, so the state counts as one from before
                                                           // collection counts and gets no warning for them.
                                                           return params.WriteInt("pCount", -1);
                                                         }));
                              }));
       },
       6.0,
       3.0,
       2.0,
       "song",
       4,
       {"params: the saved state's list cannot be read; its objects keep their values.",
        "curves: the saved state's list cannot be read; its objects keep their values.",
        "surfaces: the saved state's list cannot be read; its objects keep their values.",
        "strings: the saved state's list cannot be read; its objects keep their values."}},
      {"an entry missing its value, and one missing everything",
       [](IWriteDataStream& s) {
         CSkinModel::CState state;
         state.strings.emplace_back("title", "new");
         return s.WriteObject("state", CWriteWith([&](IWriteDataStream& level) {
                                // First writes all lists of a normal state; the 'params' written
                                // next then takes the place of the empty one, leaving the other
                                // lists readable.
                                state.SerializeTo(level);
                                return level.WriteObject(
                                    "params", CWriteWith([](IWriteDataStream& params) {
                                      // Three entries are promised: p0 has a name but no value, p1
                                      // is absent and p2 is complete. The first warning can use
                                      // the name 'gain', the second has just the position
                                      // params[1], and the third entry still sets 'mode' to 8.
                                      return params.WriteInt("pCount", 3) &&
                                             params.WriteObject("p0", CWriteWith([](IWriteDataStream& p) {
                                                                  return p.WriteString("name", "gain");
                                                                })) &&
                                             params.WriteObject("p2", CWriteWith([](IWriteDataStream& p) {
                                                                  return p.WriteString("name", "mode") &&
                                                                         p.WriteDouble("value", 8.0);
                                                                }));
                                    }));
                              }));
       },
       6.0,
       8.0,
       0.5,
       "new",
       4,
       {"gain: the saved state's entry cannot be read; the object keeps its value.",
        "params[1]: the saved state's entry cannot be read; the object keeps its value."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // All rows share one model and one log, so both are put back to a known condition before each
    // row.
    SetValues();
    log.Clear();
    CMemDataObject stream;
    row.write(stream);
    // Unreadable entries or lists do not make loading fail; they show up as warnings.
    EXPECT_TRUE(model.DeSerializeFrom(stream));
    EXPECT_EQ(row.gain, gain.GetValue());
    EXPECT_EQ(row.mode, mode.GetValue());
    EXPECT_EQ(row.curve, curve.GetValue().Evaluate(0.0));
    EXPECT_STREQ(row.title, title.GetValue());
    EXPECT_EQ(row.items, items.GetCount());
    std::vector<std::string> warnings;
    for (int i = 0; i < log.GetEntryCount(); ++i) {
      EXPECT_EQ(log.GetEntry(i).kind, Core::IMessageLog::kWarning);
      warnings.push_back(log.GetEntry(i).text.CStr());
    }
    // The order of the warnings is part of the check.
    EXPECT_EQ(row.warnings, warnings);
  }
}

TEST_F(StateFixture, CountsComeFirstSoThatValuesOfRemovedItemsAreSkipped)
{
  CTestParam kept("Kept"), dropped("Dropped");
  ASSERT_TRUE(model.AddParam("item0.value", &kept, 1, 0));
  ASSERT_TRUE(model.AddParam("item2.value", &dropped, 1, 0));
  ASSERT_TRUE(model.MakePersistent("item0.value", false));
  ASSERT_TRUE(model.MakePersistent("item2.value", false));
  // The collection's shrinking removes the objects of its last item, as collection items do.
  struct CDropLastItem : Core::ICommand
  {
    CSkinModel* model;
    CFakeCollection* items;
    void Execute() override
    {
      // The parameter belongs to the third item, so it exists as long as the count is at least 3.
      if (items->GetCount() < 3)
        model->RemoveObject("item2.value");
    }
  } dropLastItem;
  dropLastItem.model = &model;
  dropLastItem.items = &items;
  items.SetCount(5);
  items.GetChangedEvents()->AddListener(&dropLastItem);

  CSkinModel::CState state;
  state.collectionCounts.emplace_back("items.count", 2);
  state.params.emplace_back("item0.value", 5.0);
  state.params.emplace_back("item2.value", 7.0);
  // The count goes from 5 to 2 first, and the listener then removes item2.value from the model.
  // When the values follow, item0.value takes 5 and the entry for the removed parameter finds no
  // object. In the opposite order the removed parameter would have received 7.
  model.ApplyState(state);

  EXPECT_EQ(2, items.GetCount());
  EXPECT_EQ(5.0, kept.GetValue());
  EXPECT_EQ(0.0, dropped.GetValue());
  // The listener is a local while the collection belongs to the fixture, so it must be taken off
  // before it goes out of scope.
  items.GetChangedEvents()->RemoveListener(&dropLastItem);
  model.Clear();  // before the items' parameters go
}

TEST_F(StateFixture, CountsAreReadFromVersionTwoOn)
{
  for (int version : {0, 1, 2}) {
    items.SetCount(2);
    CMemDataObject stream;
    CSkinModel::CState state;
    state.params.emplace_back("gain", 4.0);
    state.collectionCounts.emplace_back("items.count", 6);
    // Here the state is written straight into the stream, not under a 'state' object, so the
    // version entry can be removed or changed below.
    ASSERT_TRUE(state.SerializeTo(stream));
    if (version == 0)
      stream.RemoveEntry("version");
    else
      stream.WriteInt("version", version);

    CSkinModel::CState read;
    ASSERT_TRUE(read.DeSerializeFrom(stream)) << version;
    model.ApplyState(read);
    EXPECT_EQ(4.0, gain.GetValue()) << version;
    // The stream holds a count of 6 in all three rounds, but it is used just for version 2;
    // otherwise the collection keeps its 2. Parameters are read whatever the version.
    EXPECT_EQ(version > 1 ? 6 : 2, items.GetCount()) << version;
  }
}

TEST_F(StateFixture, ApplyingUpdatesProxiesFirstAndEndsEnabled)
{
  std::vector<std::string> journal;
  CCountingParamProxy proxy;
  ASSERT_TRUE(model.AddParamProxy("proxied", &proxy, 1, 0));
  model.AddLink(new CJournalLink("link", &journal), 1);
  // Starting disabled makes the final enabling visible, and the journal is cleared so that entries
  // from adding the link do not count.
  model.SetEnabled(false);
  journal.clear();

  model.ApplyState(CSkinModel::CState());
  EXPECT_EQ(1, proxy.updates);
  EXPECT_TRUE(model.IsEnabled());
  // The link is resumed exactly once, and nothing is recorded before that because the model was
  // already disabled.
  EXPECT_EQ(std::vector<std::string>{"link resumed"}, journal);
  // The proxy is a local that dies before the fixture's model, so the model must let go of it
  // here.
  model.Clear();
}

TEST(SkinModelState, CopiesCloneTheirFunctions)
{
  CSkinModel::CState state;
  state.curves.emplace_back("eq", new CConstantFunction(3.0));
  state.strings.emplace_back("title", "song");
  CSkinModel::CState copy(state);
  ASSERT_EQ(1u, copy.curves.size());
  // A state entry owns its function. Sharing the pointer would leave two owners for one object, so
  // the copy has to hold a clone with the same value.
  EXPECT_NE(state.curves.front().GetObject(), copy.curves.front().GetObject());
  EXPECT_EQ(3.0, copy.curves.front().GetObject()->Evaluate(0.0));
  EXPECT_STREQ("song", copy.strings.front().GetValue());
  // Emptying the original must not reach into the copy.
  state.Clear();
  EXPECT_TRUE(state.IsEmpty());
  EXPECT_FALSE(copy.IsEmpty());
}

}  // namespace
