/*
 * Runs connect commands against a small skin model and checks what they wire together. A command
 * is given the model's objects, a receiver, one of the receiver's member functions and an
 * identifier. Nothing happens until Execute looks the identifier up, checks that the object is of
 * the wanted kind and passes it to the member function. If either check fails, Execute returns
 * false, logs one message when a log is attached, and leaves the receiver alone. The fixture
 * supplies the model, its objects and the log that the tests read.
 */
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureCurveValueParam.h"
#include "Orchid/DataModel/Objects/CaptureParamAnimation.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using DataModel::Objects::CCaptureParamLink;
using DataModel::Objects::CCaptureString;
using SkinModelTest::CFakeCollection;
using SkinModelTest::CTestParam;

namespace {

// Its inputs live in a virtual base, as they do for objects reached through TIConnect.
class CInputs
{
public:
  virtual ~CInputs() = default;
  virtual void Connect(ParamObject* param) { connected = param; }
  // Both vectors grow together, so entries with the same index belong to the same call.
  int ConnectNamed(char const* name, DataModel::IConstCollection& collection)
  {
    names.push_back(name);
    collections.push_back(&collection);
    return 7;  // results are ignored
  }

  ParamObject* connected = nullptr;
  std::vector<std::string> names;
  std::vector<DataModel::IConstCollection*> collections;
};

class CFollower : public virtual CInputs
{
public:
  // Takes a reference where Connect above takes a pointer; the by-reference command serves both.
  // Only the address is kept, so the text has to outlive the follower.
  void Follow(ConstStringObject& text) { followed = &text; }
  ConstStringObject* followed = nullptr;
};

// The objects are members of the fixture and are added with a last argument of 0, which leaves
// their ownership here. source goes in as a read-only parameter and target as a writable one, a
// difference that decides which commands can use them.
struct ConnectFixture : testing::Test
{
  ConnectFixture()
  {
    source.SetValue(5.0);
    EXPECT_TRUE(model.AddConstParam("source", &source, 1, 0));
    EXPECT_TRUE(model.AddParam("target", &target, 1, 0));
    EXPECT_TRUE(model.AddString("text", &text, 1, 0));
    EXPECT_TRUE(model.AddConstCollection("items", &items, 0));
    EXPECT_TRUE(model.AddConstCollection("rows", &rows, 0));
  }
  // Empties the model while the objects and the log still exist, since members are destroyed only
  // after this body has run.
  ~ConnectFixture() override { model.Clear(); }

  // Returns the texts in the order they were logged. Comparing the whole vector checks the number
  // of messages as well as their wording.
  std::vector<std::string> Messages() const
  {
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetEntryCount(); ++i)
      texts.push_back(log.GetEntry(i).text.CStr());
    return texts;
  }

  // The model is declared last and so destroyed first, before the objects and the log it points
  // to.
  CTestParam source{"Source"};
  CTestParam target{"Target"};
  CCaptureString text;
  CFakeCollection items{3};
  CFakeCollection rows{2};
  CoreUtilities::CMemMessageLog log;
  CSkinModel model{nullptr, nullptr, &log};
};

TEST_F(ConnectFixture, LinkEndsConnectOnlyWhenRun)
{
  CCaptureParamLink link;
  link.SetEnabled(true);
  using Source = TConnectCommand<CCaptureParamLink, ConstParamObject>;
  using Target = TConnectCommand<CCaptureParamLink, ParamObject>;
  Source from(model.GetObjects(), &link, &CCaptureParamLink::SetSource, "source");
  Target to(model.GetObjects(), &link, &CCaptureParamLink::SetTarget, "target");
  // Building the commands has resolved nothing yet: the link has no source, and the target still
  // has its initial 0.
  EXPECT_EQ(nullptr, link.GetSource());
  EXPECT_EQ(0.0, target.GetValue());

  EXPECT_TRUE(from.Execute());
  EXPECT_TRUE(to.Execute());
  EXPECT_EQ(5.0, target.GetValue());  // the target takes the source's value once connected
  // The link stays live after the commands have run, so a later change of the source reaches the
  // target without another Execute.
  source.SetValue(-3.0);
  EXPECT_EQ(-3.0, target.GetValue());
  EXPECT_EQ(0, log.CountAllMessages());
}

// Satisfies the animation's constructor without running any timer, so nothing in the test depends
// on time.
class CIdleTimers : public System::ITimerProvider
{
public:
  void AddTimer(int, Core::ICommand*) override {}
  void RemoveTimer(Core::ICommand*&, bool) override {}
};

TEST_F(ConnectFixture, ModelObjectsTakeTheirInputsThroughTheCommands)
{
  DataModel::Objects::CCaptureCurve curve;
  curve.SetValue(Math::CConstantFunction(0.25));
  ASSERT_TRUE(model.AddCurve("eq", &curve, 1, 0));

  DataModel::Objects::CCaptureCurveValueParam value(nullptr, nullptr);
  TConnectCommand<DataModel::Objects::CCaptureCurveValueParam, ConstCurveObject> curveInput(
      model.GetObjects(), &value, &DataModel::Objects::CCaptureCurveValueParam::SetCurve, "eq");
  TConnectCommand<DataModel::Objects::CCaptureCurveValueParam, ConstParamObject> xInput(
      model.GetObjects(), &value, &DataModel::Objects::CCaptureCurveValueParam::SetX, "source");
  EXPECT_TRUE(curveInput.Execute());
  EXPECT_TRUE(xInput.Execute());
  // The curve is constant, so the result is 0.25 whatever x is; the source supplies 5 here.
  EXPECT_EQ(0.25, value.GetValue());

  // The animator takes its parameter through a Connect of a virtual base.
  CIdleTimers timers;
  DataModel::Objects::CCaptureParamAnimation animation(&timers);
  // The member function belongs to TIConnect<ParamObject> and not to the animation class itself,
  // so the command has to convert the receiver to that base before it calls.
  TConnectByRefCommand<DataModel::Objects::CCaptureParamAnimation, ParamObject> animated(
      model.GetObjects(), &animation, &Core::TIConnect<ParamObject>::Connect, "target");
  EXPECT_TRUE(animated.Execute());
  EXPECT_STREQ("Target", animation.GetInfo()->GetName());
  // The inputs are released first and the model is emptied after them. This must happen inside the
  // test, because the curve is a local that the model still refers to and it dies before the
  // fixture's destructor runs.
  animation.Connect(nullptr);
  value.Disconnect();
  model.Clear();
  EXPECT_EQ(0, log.CountAllMessages());
}

TEST_F(ConnectFixture, UnresolvedEndsLogAndLeaveTheInputAsItWas)
{
  struct Case
  {
    const char* id;
    const char* message;
  };
  // The rows cover an object of the wrong kind, an unknown identifier, and an empty and a null
  // one, which share a message. "Source" is the name the parameter gives itself; it was added as
  // "source", so the lookup finds nothing.
  const Case cases[] = {
      {"text", "text: Unknown read only parameter identifier (wrong object type)."},
      {"nothing", "nothing: Unknown identifier (object does not exist)."},
      {"", "no identifier given (the attribute is empty or missing)."},
      {nullptr, "no identifier given (the attribute is empty or missing)."},
      {"Source", "Source: Unknown identifier (object does not exist)."},
  };
  for (const Case& c : cases) {
    // Without this the messages of earlier rows would pile up and the comparison with a single
    // message would fail from the second row on.
    log.Clear();
    CCaptureParamLink link;
    TConnectCommand<CCaptureParamLink, ConstParamObject> from(model.GetObjects(), &link, &CCaptureParamLink::SetSource,
                                                              c.id);
    TConnectCommand<CCaptureParamLink, ParamObject> to(model.GetObjects(), &link, &CCaptureParamLink::SetTarget,
                                                       "target");
    EXPECT_FALSE(from.Execute()) << c.message;
    EXPECT_TRUE(to.Execute()) << c.message;  // the other end still connects
    EXPECT_EQ(std::vector<std::string>{c.message}, Messages());
    // The link is new in each row, so a null source shows that the failed command did not call
    // SetSource.
    EXPECT_EQ(nullptr, link.GetSource());
  }
}

TEST_F(ConnectFixture, ByReferenceReachesOperationsOfVirtualBases)
{
  CFollower follower;
  TConnectByRefCommand<CFollower, ParamObject> param(model.GetObjects(), &follower, &CInputs::Connect, "target");
  TConnectByRefCommand<CFollower, ConstStringObject> followText(model.GetObjects(), &follower, &CFollower::Follow,
                                                                "text");
  TConnectByRefCommand<CFollower, ConstStringObject> wrongKind(model.GetObjects(), &follower, &CFollower::Follow,
                                                               "source");
  EXPECT_TRUE(param.Execute());
  EXPECT_TRUE(followText.Execute());
  EXPECT_FALSE(wrongKind.Execute());
  // The cast makes both sides pointers to the same base, so the addresses can be compared even
  // when that base does not lie at the start of the object.
  EXPECT_EQ(static_cast<ParamObject*>(&target), follower.connected);
  EXPECT_EQ(static_cast<ConstStringObject*>(&text), follower.followed);
  EXPECT_EQ(std::vector<std::string>{"source: Unknown read only string identifier (wrong object type)."}, Messages());
}

TEST_F(ConnectFixture, WithIdPassesTheIdentifierItResolved)
{
  CFollower follower;
  using Command = TConnectByRefWithIdCommand<CFollower, DataModel::IConstCollection>;
  std::vector<std::unique_ptr<Command>> commands;
  // One member function serves three identifiers, which it can tell apart only by the name it is
  // passed. target is a parameter and not a collection, so the third command must fail without
  // calling it.
  for (const char* id : {"items", "rows", "target"})
    commands.push_back(std::make_unique<Command>(model.GetObjects(), &follower, &CInputs::ConnectNamed, id));
  std::vector<bool> results;
  for (auto& command : commands)
    results.push_back(command->Execute());

  EXPECT_EQ((std::vector<bool>{true, true, false}), results);
  EXPECT_EQ((std::vector<std::string>{"items", "rows"}), follower.names);
  EXPECT_EQ(static_cast<DataModel::IConstCollection*>(&items), follower.collections[0]);
  EXPECT_EQ(std::vector<std::string>{"target: Unknown read only collection identifier (wrong object type)."},
            Messages());
}

TEST_F(ConnectFixture, CommandsKeepTheirOwnCopyOfTheIdentifier)
{
  CFollower follower;
  std::string id = "target";
  TConnectByRefCommand<CFollower, ParamObject> command(model.GetObjects(), &follower, &CInputs::Connect, id.c_str());
  // The command was built from the string's buffer. Had it kept that pointer, it would no longer
  // see "target" after this assignment.
  id = "nothing";
  EXPECT_STREQ("target", command.GetId());
  EXPECT_TRUE(command.Execute());
}

TEST_F(ConnectFixture, WithoutLogFailuresAreSilent)
{
  // Detaches the log from the dictionary. The pointer that comes back can be dropped because the
  // fixture owns the log.
  model.GetObjects()->ExchangeAttachedObject(nullptr);
  CCaptureParamLink link;
  // source was added as read-only, so it cannot serve as a target that is written to. That makes
  // Execute fail, and the empty log shows that nothing was reported.
  TConnectCommand<CCaptureParamLink, ParamObject> to(model.GetObjects(), &link, &CCaptureParamLink::SetTarget,
                                                     "source");
  EXPECT_FALSE(to.Execute());
  EXPECT_EQ(0, log.CountAllMessages());
}

}  // namespace
