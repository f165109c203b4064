// Multiple links and formula objects connected to model objects through deferred commands, the
// way the MODEL reader queues them.
#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/DataModel/Objects/MultipleCaptureParamLink.h"
#include "Orchid/DataModel/Objects/ParametrizedCaptureObject.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/SkinEngine/Formula/ParametrizedFunctionFormulaBuilder.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using DataModel::Objects::CMultipleCaptureParamLink;
using DataModel::Objects::CParametrizedCaptureParam;
using SkinModelTest::CCountingCommand;
using SkinModelTest::CTestParam;

namespace {

// Registers four parameters and a string under the identifiers the commands look up. The model is
// declared last and cleared in the destructor, so it lets go of these members before they are
// destroyed. Links and formulas built by the tests are locals and are gone before the fixture is.
struct ModelLinkingFixture : testing::Test
{
  ModelLinkingFixture()
  {
    EXPECT_TRUE(model.AddParam("a", &a, 1, 0));
    EXPECT_TRUE(model.AddParam("b", &b, 1, 0));
    EXPECT_TRUE(model.AddParam("c", &c, 1, 0));
    EXPECT_TRUE(model.AddParam("t", &t, 1, 0));
    EXPECT_TRUE(model.AddString("text", &text, 1, 0));
  }
  ~ModelLinkingFixture() override { model.Clear(); }

  // Copies the texts in log order, so a test can compare the complete list and thereby also notice
  // a surplus or misplaced message.
  std::vector<std::string> Errors() const
  {
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetEntryCount(); ++i)
      texts.push_back(log.GetEntry(i).text.CStr());
    return texts;
  }

  // The commands of one multiple link: every source, then every target; true when all resolved.
  bool LinkAll(CMultipleCaptureParamLink& link, std::vector<char const*> from, std::vector<char const*> to)
  {
    // Building and running are separate passes: no command executes before both ends of the link
    // are queued.
    std::vector<std::unique_ptr<Core::TIReturnCommand<bool>>> commands;
    for (char const* id : from)
      commands.emplace_back(new TConnectCommand<CMultipleCaptureParamLink, ConstParamObject>(
          model.GetObjects(), &link, &CMultipleCaptureParamLink::AddSource, id));
    for (char const* id : to)
      commands.emplace_back(new TConnectCommand<CMultipleCaptureParamLink, ParamObject>(
          model.GetObjects(), &link, &CMultipleCaptureParamLink::AddTarget, id));
    bool all = true;
    // Execute stands to the left of &&, so a failure does not keep the later commands from
    // running. With the operands swapped, the first failure would skip all the rest.
    for (auto& command : commands)
      all = command->Execute() && all;
    return all;
  }

  CTestParam a{"a"};
  CTestParam b{"b"};
  CTestParam c{"c"};
  CTestParam t{"t"};
  DataModel::Objects::CCaptureString text;
  CoreUtilities::CMemMessageLog log;
  CSkinModel model{nullptr, nullptr, &log};
};

TEST_F(ModelLinkingFixture, MultipleLinkCombinesEverySourceOnceLinked)
{
  a.SetValue(1.0);
  b.SetValue(5.0);
  c.SetValue(3.0);
  CMultipleCaptureParamLink link;  // maximum of the sources
  link.SetEnabled(true);
  ASSERT_TRUE(LinkAll(link, {"a", "b", "c"}, {"t"}));

  ASSERT_EQ(3u, link.GetSources().size());
  // The sources keep the order in which they were linked: a comes first and c third.
  auto entry = link.GetSources().begin();
  EXPECT_EQ(static_cast<ConstParamObject*>(&a), entry->source);
  EXPECT_EQ(static_cast<ConstParamObject*>(&c), std::next(entry, 2)->source);
  // The maximum of 1, 5 and 3 reaches t through linking alone; no source has changed since.
  EXPECT_EQ(5.0, t.GetValue());

  c.SetValue(7.0);
  EXPECT_EQ(7.0, t.GetValue());
  EXPECT_TRUE(Errors().empty());
}

TEST_F(ModelLinkingFixture, TriggerOnModifyWritesNothingUntilASourceChanges)
{
  a.SetValue(2.0);
  t.SetValue(-1.0);
  CMultipleCaptureParamLink link;
  // Set before linking, because connecting would otherwise write to t at once. With the flag, t
  // keeps its -1 although a already holds 2.
  link.SetTriggerOnModify(true);
  link.SetEnabled(true);
  ASSERT_TRUE(LinkAll(link, {"a", "b"}, {"t"}));
  EXPECT_EQ(-1.0, t.GetValue());

  b.SetValue(4.0);
  // The first change writes the maximum over both sources, so a's 2 takes part and b's 4 wins.
  EXPECT_EQ(4.0, t.GetValue());
}

TEST_F(ModelLinkingFixture, UnresolvedIdentifiersFailAloneAndTheOthersStillConnect)
{
  a.SetValue(3.0);
  CMultipleCaptureParamLink link;
  link.SetEnabled(true);
  // "a;" yields "a" and an empty identifier; "text" is no parameter.
  EXPECT_FALSE(LinkAll(link, {"a", ""}, {"text", "t"}));
  // One source and one target remain. The 3 of a gets to t even though the command before t's
  // failed.
  EXPECT_EQ(1u, link.GetSources().size());
  EXPECT_EQ(1u, link.GetTargets().size());
  EXPECT_EQ(3.0, t.GetValue());
  // The messages follow the order of execution: first the source without an identifier, then text
  // among the targets.
  EXPECT_EQ((std::vector<std::string>{"no identifier given (the attribute is empty or missing).",
                                      "text: Unknown parameter identifier (wrong object type)."}),
            Errors());
}

TEST_F(ModelLinkingFixture, AMemberThatIsBothEndsGetsNoCaptureBack)
{
  CMultipleCaptureParamLink link;
  link.SetEnabled(true);
  // Each parameter is now source and target at once. A capture of a passes to b, and b, being a
  // source too, could send it back to a. The begin counts of 1 show that the link breaks this
  // circle.
  ASSERT_TRUE(LinkAll(link, {"a", "b"}, {"a", "b"}));
  CCountingCommand aBegins, bBegins, bEnds;
  a.GetBeginCaptureEvents()->AddListener(&aBegins);
  b.GetBeginCaptureEvents()->AddListener(&bBegins);
  b.GetEndCaptureEvents()->AddListener(&bEnds);

  a.BeginCapture();
  EXPECT_EQ(1, aBegins.count);  // its own gesture only
  EXPECT_EQ(1, bBegins.count);
  // Ending the capture of a releases b along with it, and b reports a single end.
  a.EndCapture();
  EXPECT_FALSE(a.IsCaptured());
  EXPECT_FALSE(b.IsCaptured());
  EXPECT_EQ(1, bEnds.count);
  // The counters are locals, while a and b belong to the fixture and live on, so the listeners
  // have to be removed before the test returns.
  a.GetBeginCaptureEvents()->RemoveListener(&aBegins);
  b.GetBeginCaptureEvents()->RemoveListener(&bBegins);
  b.GetEndCaptureEvents()->RemoveListener(&bEnds);
}

// A formula parameter over the model's parameters, bound by one command per variable name.
struct FormulaLinkingFixture : ModelLinkingFixture
{
  // A text that does not compile records a failure with the builder's message and gives an empty
  // pointer, so callers assert the result before they use it.
  std::unique_ptr<CParametrizedCaptureParam> Compile(char const* text)
  {
    TParametrizedFunctionFormulaBuilder<Math::IConstant> builder;
    Math::TIParametrizedFunction<Math::IConstant>* formula = builder.NewParametrizedFunction(text);
    EXPECT_NE(nullptr, formula) << builder.GetErrorText();
    return std::unique_ptr<CParametrizedCaptureParam>(formula ? new CParametrizedCaptureParam(formula) : nullptr);
  }

  // The name serves twice: as the identifier looked up in the model and as the variable of the
  // formula. To bind a variable to a parameter with a different identifier, the tests call
  // ConnectParam directly.
  bool Bind(CParametrizedCaptureParam& object, char const* name)
  {
    TConnectByRefWithIdCommand<CParametrizedCaptureParam, ConstParamObject> command(
        model.GetObjects(), &object, &CParametrizedCaptureParam::ConnectParam, name);
    return command.Execute();
  }
};

TEST_F(FormulaLinkingFixture, AVariableUsedTwiceFollowsItsSourceWithOneEvent)
{
  a.SetValue(3.0);
  b.SetValue(1.0);
  auto formula = Compile("a * a + b");
  ASSERT_TRUE(formula);
  EXPECT_TRUE(Bind(*formula, "a"));
  EXPECT_TRUE(Bind(*formula, "b"));
  // 3 * 3 + 1 = 10.
  EXPECT_EQ(10.0, formula->GetValue());

  CCountingCommand changes;
  formula->GetValueChangedEvents()->AddListener(&changes);
  a.SetValue(-2.0);
  // One change of a gives one event, although a occurs twice in the formula. The new value is (-2)
  // * (-2) + 1 = 5.
  EXPECT_EQ(1, changes.count);
  EXPECT_EQ(5.0, formula->GetValue());
  formula->GetValueChangedEvents()->RemoveListener(&changes);
}

TEST_F(FormulaLinkingFixture, UnresolvedVariablesKeepTheCompiledValue)
{
  auto formula = Compile("a + 2");
  ASSERT_TRUE(formula);
  EXPECT_FALSE(Bind(*formula, "text"));
  // The unbound a counts as 0, which gives 0 + 2 = 2.
  EXPECT_EQ(2.0, formula->GetValue());
  EXPECT_EQ(std::vector<std::string>{"text: Unknown read only parameter identifier (wrong object type)."}, Errors());
  // A source whose name the formula does not use notifies nothing.
  CCountingCommand changes;
  formula->GetValueChangedEvents()->AddListener(&changes);
  formula->ConnectParam("unused", c);
  c.SetValue(9.0);
  EXPECT_EQ(0, changes.count);
  formula->GetValueChangedEvents()->RemoveListener(&changes);
}

TEST_F(FormulaLinkingFixture, RebindingANameDropsTheFirstSource)
{
  a.SetValue(1.0);
  c.SetValue(6.0);
  auto formula = Compile("a");
  ASSERT_TRUE(formula);
  ASSERT_TRUE(Bind(*formula, "a"));
  // c takes the place of a as the source of the variable, and its 6 is effective at once.
  formula->ConnectParam("a", c);
  EXPECT_EQ(6.0, formula->GetValue());
  // Changes the replaced source on purpose: if its listener were still connected, the formula
  // could turn to 2.
  a.SetValue(2.0);
  EXPECT_EQ(6.0, formula->GetValue());
  c.SetValue(-6.0);
  EXPECT_EQ(-6.0, formula->GetValue());
}

TEST_F(FormulaLinkingFixture, OverlappingCapturesGiveOneBeginAndOneEnd)
{
  struct Case
  {
    char const* name;
    // True when a, which is captured first, is also released first; false when b is released
    // first.
    bool endFirstBeganFirst;
  };
  for (Case const& test : {Case{"first in, first out", true}, Case{"first in, last out", false}}) {
    SCOPED_TRACE(test.name);
    // Each round compiles its own formula, which is destroyed at the end of the round, so the
    // second case starts without bindings or captures from the first.
    auto formula = Compile("a + b");
    ASSERT_TRUE(formula);
    ASSERT_TRUE(Bind(*formula, "a"));
    ASSERT_TRUE(Bind(*formula, "b"));
    CCountingCommand begins, ends;
    formula->GetBeginCaptureEvents()->AddListener(&begins);
    formula->GetEndCaptureEvents()->AddListener(&ends);

    a.BeginCapture();
    b.BeginCapture();
    // The formula stays captured as long as at least one source is. The capture of b adds no
    // second begin, and the first release, whichever source it comes from, gives no end yet.
    EXPECT_EQ(1, begins.count);
    (test.endFirstBeganFirst ? a : b).EndCapture();
    EXPECT_EQ(0, ends.count);
    (test.endFirstBeganFirst ? b : a).EndCapture();
    EXPECT_EQ(1, begins.count);
    EXPECT_EQ(1, ends.count);
    EXPECT_EQ(0, formula->GetCaptureCount());
    // The counters are declared after the formula and so are destroyed before it, hence the
    // removal here.
    formula->GetBeginCaptureEvents()->RemoveListener(&begins);
    formula->GetEndCaptureEvents()->RemoveListener(&ends);
  }
}

TEST_F(FormulaLinkingFixture, DisconnectDropsEveryBindingAndTheCapture)
{
  a.SetValue(4.0);
  auto formula = Compile("a");
  ASSERT_TRUE(formula);
  ASSERT_TRUE(Bind(*formula, "a"));
  a.BeginCapture();
  EXPECT_EQ(1, formula->GetCaptureCount());

  // Called while a is still captured. The held capture has to go together with the binding, since
  // a's later EndCapture no longer arrives to release it.
  formula->Disconnect();
  EXPECT_EQ(0, formula->GetCaptureCount());
  a.SetValue(8.0);
  a.EndCapture();
  // The value from before the disconnect stays. Neither the 8 nor the end of the capture comes
  // through, and the count does not fall below 0.
  EXPECT_EQ(4.0, formula->GetValue());
  EXPECT_EQ(0, formula->GetCaptureCount());
}

}  // namespace
