/*
 * Exercises reading a model from a file, passing the exposed objects of one model on to another,
 * and building function objects from formula texts. The fixture tests write a small MODEL document
 * to a temporary folder, parse it into source and bring its objects to target in one of two ways:
 * registering puts the same objects there, exposing puts proxies there that pass values through.
 * The source has to be loaded first, because both calls work on what it exposes. The formula test
 * needs no model and checks results and null returns directly.
 */
#include "Orchid/SkinEngine/Model/ModelFiles.h"
#include "Orchid/SkinEngine/Model/ModelFormulas.h"

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelExposure.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/System/FakeTimerProvider.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace Orchid::SkinEngine;

// A plug-in model (source) and a skin model (target), each on its own invoker.
class ModelFilesTest : public ::testing::Test
{
protected:
  std::string Write(std::string const& text)
  {
    // The counter rises before it is used, so each call within a test gets a new name (m1.model,
    // m2.model) and no earlier file is overwritten.
    const std::string name = "m" + std::to_string(++files) + ".model";
    folder.MakeFile(name, text);
    return folder.Path() + "/" + name;
  }

  // gain (parameter), title (string), shape (curve) and reset (action), all exposed.
  void LoadSource(char const* name)
  {
    const std::string path =
        Write("<MODEL><PARAM id='gain' max='10' default='4' exposed='true'/>"
              "<STRING id='title' default='eq' exposed='true'/>"
              "<FORMULA_CURVE id='shape' formula='x * 2' exposed='true'/>"
              "<FUNCTION_INVOKE_ACTION id='reset' function='OpenUrl' arg_url=\"'u'\" exposed='true'/></MODEL>");
    // A fatal assertion leaves only this helper. The calling test would go on with a source that
    // was never named.
    ASSERT_TRUE(ParseSkinModelFile(log, path.c_str(), source)) << Dump();
    // The name becomes the prefix of the published identifiers: with "plug", gain appears in the
    // target as plug.gain.
    source.SetName(name);
  }

  bool Has(CSkinModel& model, char const* id) { return model.GetObjects()->FindObject(id) != nullptr; }

  std::string Dump() const
  {
    std::string text;
    for (int i = 0; i < log.GetEntryCount(); ++i)
      text += std::string(log.GetEntry(i).text.CStr()) + "\n";
    return text;
  }

  testing_support::TempFolder folder;
  testing_support::CFakeTimerProvider timer;
  testing_support::CManualInvoker sourceInvoker;
  testing_support::CManualInvoker targetInvoker;
  Orchid::CoreUtilities::CMemMessageLog log;
  // Both models come after the timer, the invokers and the log they point to, and are therefore
  // destroyed before them. target comes after source, so it goes first, while source objects
  // registered in it still exist.
  CSkinModel source{&timer, &sourceInvoker, &log};
  CSkinModel target{&timer, &targetInvoker, &log};
  int files = 0;
};

TEST_F(ModelFilesTest, ParseSkinModelFileReadsValidFilesAndReportsBrokenOnes)
{
  struct Case
  {
    char const* text;  // null: no file at all
    bool ok;
  };
  const Case cases[] = {
      {"<MODEL><PARAM id='p' max='2' default='1' exposed='true'/></MODEL>", true},
      {"<MODEL><PARAM id='p' exposed='true'/>", false},
      {nullptr, false},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(missing)");
    CSkinModel model(&timer, &sourceInvoker, &log);
    const std::string path = c.text ? Write(c.text) : folder.Path() + "/absent.model";
    // Drops the entries of the preceding case, so that a message found below belongs to this
    // parse.
    log.Clear();
    EXPECT_EQ(ParseSkinModelFile(log, path.c_str(), model), c.ok);
    // Looked up in every case but checked only after a successful parse; what a failed parse
    // leaves in the model is not asserted.
    auto* p = GetSkinInterface<ParamObject>(model.GetObjects()->FindObject("p"));
    if (c.ok) {
      ASSERT_NE(p, nullptr);
      EXPECT_DOUBLE_EQ(p->GetValue(), 1.0);
    } else {
      EXPECT_NE(Dump().find("Fatal error: model parsing failed"), std::string::npos) << Dump();
    }
  }
}

TEST_F(ModelFilesTest, RegisterAddsTheSourceObjectsThemselvesUnderPublishedNames)
{
  LoadSource("plug");
  EXPECT_TRUE(RegisterModelObjectsInSkinModel(target, source, nullptr));
  for (char const* id : {"gain", "title", "shape", "reset"}) {
    SCOPED_TRACE(id);
    const std::string published = std::string("plug.") + id;
    // Compares addresses: the target holds the source's own object, neither a copy nor a proxy.
    EXPECT_EQ(target.GetObjects()->FindObject(published.c_str()), source.GetExposedObjects()->FindObject(id));
    EXPECT_FALSE(Has(target, id));
  }
  // Every name exists now.
  EXPECT_FALSE(RegisterModelObjectsInSkinModel(target, source, nullptr));
}

TEST_F(ModelFilesTest, RegisterHonoursTheFilterAndBareNames)
{
  LoadSource("");
  CSkinModelExposure filter;
  // Only gain passes the filter, although the source exposes all four objects.
  filter.AddExposedName("gain");
  EXPECT_TRUE(RegisterModelObjectsInSkinModel(target, source, &filter));
  EXPECT_TRUE(Has(target, "gain"));
  EXPECT_FALSE(Has(target, "title"));
  EXPECT_FALSE(Has(target, "shape"));
}

TEST_F(ModelFilesTest, ExposePublishesValuesBehindProxiesAndSkipsActions)
{
  LoadSource("plug");
  EXPECT_TRUE(ExposeModelObjectsToSkin(target, source, nullptr));

  auto* original = GetSkinInterface<ParamObject>(source.GetObjects()->FindObject("gain"));
  auto* proxy = GetSkinInterface<ParamObject>(target.GetObjects()->FindObject("plug.gain"));
  ASSERT_NE(original, nullptr);
  ASSERT_NE(proxy, nullptr);
  // Different addresses show that a proxy stands in the target. It still reads the source's 4, and
  // the 7 written to it arrives at the original although neither manual invoker is run in between.
  EXPECT_NE(static_cast<void*>(proxy), static_cast<void*>(original));
  EXPECT_DOUBLE_EQ(proxy->GetValue(), 4.0);
  proxy->SetValue(7.0);
  EXPECT_DOUBLE_EQ(original->GetValue(), 7.0);

  auto* title = GetSkinInterface<StringObject>(target.GetObjects()->FindObject("plug.title"));
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->GetValue(), "eq");
  auto* shape = GetSkinInterface<ConstCurveObject>(target.GetObjects()->FindObject("plug.shape"));
  ASSERT_NE(shape, nullptr);
  // The curve's formula is x * 2, so 3 gives 6 through the proxy as well.
  EXPECT_DOUBLE_EQ(shape->GetValue().Evaluate(3.0), 6.0);

  // Without a filter the parameter comes with its info and default.
  EXPECT_TRUE(Has(target, "plug.gain.info"));
  EXPECT_TRUE(Has(target, "plug.gain.default"));
  EXPECT_FALSE(Has(target, "plug.reset"));

  // The names are taken by the first call, so exposing the same source again fails.
  EXPECT_FALSE(ExposeModelObjectsToSkin(target, source, nullptr));
}

TEST_F(ModelFilesTest, ExposeNeedsTheThreadInvokersOfBothModels)
{
  LoadSource("");
  // Only the target lacks an invoker here. That is enough to make the call fail and to leave gain
  // unregistered.
  CSkinModel unthreaded(&timer, nullptr, &log);
  EXPECT_FALSE(ExposeModelObjectsToSkin(unthreaded, source, nullptr));
  EXPECT_FALSE(Has(unthreaded, "gain"));
}

TEST_F(ModelFilesTest, ExposeTakesItsFlagsFromTheFilter)
{
  LoadSource("");
  CSkinModelExposure filter;
  // Naming gain publishes the parameter alone. Its info and default, which come along when no
  // filter is given, stay out, as do its limits and the other objects.
  filter.AddExposedName("gain");
  EXPECT_TRUE(ExposeModelObjectsToSkin(target, source, &filter));
  EXPECT_NE(GetSkinInterface<ParamObject>(target.GetObjects()->FindObject("gain")), nullptr);
  for (char const* id : {"gain.info", "gain.default", "gain.min", "gain.max", "title", "shape", "reset"})
    EXPECT_FALSE(Has(target, id)) << id;
}

TEST_F(ModelFilesTest, ForEachModelObjectRemovesTheSourceIdentifiersFromTheTarget)
{
  LoadSource("");
  ASSERT_TRUE(RegisterModelObjectsInSkinModel(target, source, nullptr));
  // own exists only in the target and shows that the removal below spares whatever the source does
  // not have.
  const std::string path = Write("<MODEL><PARAM id='own' exposed='true'/></MODEL>");
  ASSERT_TRUE(ParseSkinModelFile(log, path.c_str(), target));

  ForEachModelObject(source, target);
  for (char const* id : {"gain", "title", "shape", "reset"})
    EXPECT_FALSE(Has(target, id)) << id;
  EXPECT_TRUE(Has(target, "own"));
  // The source keeps its own objects.
  EXPECT_TRUE(Has(source, "gain"));
}

TEST(ModelFormulas, BuildFormulaObjectsOrNullForInvalidTexts)
{
  // The second argument names the free variable, here t, so evaluating at 2 gives 2 * 3 = 6. The
  // caller owns the returned object.
  std::unique_ptr<Orchid::Math::IFunction> line(BuildFunctionFromFormula("t * 3", "t"));
  ASSERT_NE(line, nullptr);
  EXPECT_DOUBLE_EQ(line->Evaluate(2.0), 6.0);
  // A plain function knows no other names.
  EXPECT_EQ(std::unique_ptr<Orchid::Math::IFunction>(BuildFunctionFromFormula("t * a", "t")), nullptr);

  // The parametrized form accepts further names and lists them as parameters. Since t is the
  // variable, a is the only one left.
  std::unique_ptr<Orchid::Math::TIParametrizedFunction<Orchid::Math::IFunction>> curve(
      BuildParametrizedFunction("t * a", "t"));
  ASSERT_NE(curve, nullptr);
  ASSERT_EQ(curve->GetNumberParameterNames().GetCount(), 1);
  EXPECT_STREQ(curve->GetNumberParameterNames().GetAt(0), "a");

  // With two variables, u and v, only k remains as a parameter.
  std::unique_ptr<Orchid::Math::TIParametrizedFunction<Orchid::Math::IBinaryFunction>> surface(
      BuildParametrizedBinaryFunction("u * v + k", "u", "v"));
  ASSERT_NE(surface, nullptr);
  ASSERT_EQ(surface->GetNumberParameterNames().GetCount(), 1);
  EXPECT_STREQ(surface->GetNumberParameterNames().GetAt(0), "k");

  std::unique_ptr<Orchid::Math::TIParametrizedFunction<Orchid::Math::IConstant>> constant(BuildConstant("2 + 3"));
  ASSERT_NE(constant, nullptr);
  // The constant is read through its formula function, which gives 2 + 3 = 5.
  ASSERT_NE(constant->GetFormulaFunction(), nullptr);
  EXPECT_DOUBLE_EQ(constant->GetFormulaFunction()->GetValue(), 5.0);

  // Text that cannot be parsed yields null rather than an exception. The unique_ptr around each
  // result deletes an object that was returned against expectation.
  for (char const* broken : {"1 +", "((", ""}) {
    SCOPED_TRACE(broken);
    EXPECT_EQ(std::unique_ptr<Orchid::Math::IFunction>(BuildFunctionFromFormula(broken, "x")), nullptr);
    EXPECT_EQ(std::unique_ptr<Orchid::Math::TIParametrizedFunction<Orchid::Math::IConstant>>(BuildConstant(broken)),
              nullptr);
  }
  EXPECT_EQ(BuildConstant(nullptr), nullptr);
}

}  // namespace
