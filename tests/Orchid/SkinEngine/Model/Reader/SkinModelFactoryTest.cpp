/*
 * Feeds short XML bodies through the skin model factory and checks which objects the model ends up
 * with and which messages reach the log. The bodies go in through two helpers: Parse creates an
 * object when something refers to it, while ParseAll also creates those that nothing names. Links
 * and connections are queued while elements are read and run once the section is complete, so a
 * body may name an object before declaring it. Reset separates two bodies in one test, because
 * objects and messages would otherwise carry over. A few tests skip the XML and call
 * OpenModelElement or LinkObjects on a factory directly.
 */
#include "Orchid/Containers/NamedAttributes.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gmock/gmock.h>

using model_reader_testing::ModelReaderTest;
using Orchid::SkinEngine::CSkinModel;
using Orchid::SkinEngine::CSkinModelFactory;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// The first parameter is persistent and feeds the link, the third is needed just because the link
// writes to it, and nothing refers to the second. That makes the second one the probe for objects
// created without need.
char const* const kThreeParams = "<PARAM id='kept' persistent='true'/>"
                                 "<PARAM id='lonely'/>"
                                 "<PARAM id='driven'/>"
                                 "<PARAM_LINK from='kept' to='driven'/>";

}  // namespace

TEST_F(ModelReaderTest, MainPassAloneCreatesOnlyNeededObjects)
{
  ASSERT_TRUE(Parse(kThreeParams));
  EXPECT_TRUE(Has("kept"));
  EXPECT_TRUE(Has("driven"));
  EXPECT_FALSE(Has("lonely"));
  EXPECT_THAT(Errors(), IsEmpty());
  EXPECT_THAT(Warnings(), IsEmpty());
  EXPECT_NE(model->GetPersistentObjects()->FindObject("kept"), nullptr);

  // The same text through the other helper creates the unreferenced parameter too, which shows
  // that its absence above came from the missing reference and not from its markup.
  Reset();
  ASSERT_TRUE(ParseAll(kThreeParams));
  EXPECT_TRUE(Has("lonely"));
}

TEST_F(ModelReaderTest, LinkingRunsAfterTheSectionSoLaterObjectsConnect)
{
  // The link stands before both of its ends, so connecting it at once would find neither. The
  // maximum of 10 leaves room for the 4.0 written below.
  ASSERT_TRUE(ParseAll("<PARAM_LINK from='a' to='b'/><PARAM id='a' max='10'/><PARAM id='b' max='10'/>"));
  Param("a")->SetValue(4.0);
  EXPECT_EQ(Param("b")->GetValue(), 4.0);
  EXPECT_TRUE(model->IsEnabled());
}

TEST_F(ModelReaderTest, InvalidFormulaFailsThePreParseWithItsReason)
{
  EXPECT_FALSE(Parse("<FORMULA_PARAM id='f' formula='1 +' exposed='true'/>"));
  // ElementsAre fixes both number and order: the located cause comes first, the general failure
  // line after it.
  EXPECT_THAT(Errors(),
              ElementsAre(AtLine1("FORMULA_PARAM 'f': formula '1 +': syntax error: unexpected end of formula"),
                          "Fatal error: model parsing failed"));
  EXPECT_FALSE(Has("f"));
}

TEST_F(ModelReaderTest, PersistentListsKeepParamIdsAndWarnAboutRefusedItems)
{
  // With both attributes given, param_ids wins: 'a' becomes persistent and 'b' does not. The list
  // 'a;' splits into 'a', refused as already persistent, and an empty name, whose warning
  // therefore starts with a bare colon. None of these refusals fails the parse.
  ASSERT_TRUE(ParseAll("<PARAM id='a'/><PARAM id='b'/>"
                       "<PERSISTENT_PARAMS param_ids='a' object_ids='b'/>"
                       "<PERSISTENT_OBJECTS object_ids='a;'/>"
                       "<EXPOSED_OBJECTS object_ids='b;ghost'/>"));
  EXPECT_NE(model->GetPersistentObjects()->FindObject("a"), nullptr);
  EXPECT_EQ(model->GetPersistentObjects()->FindObject("b"), nullptr);
  EXPECT_NE(model->GetExposedObjects()->FindObject("b"), nullptr);
  EXPECT_THAT(Warnings(), ElementsAre("a: cannot make object persistent (already persistent or unknown object).",
                                      ": cannot make object persistent (already persistent or unknown object).",
                                      "ghost: cannot expose object (already exposed or unknown object)."));
  EXPECT_THAT(Errors(), IsEmpty());
}

TEST_F(ModelReaderTest, UnknownReferenceFailsThePassButKeepsTheOtherObjects)
{
  // One bad link makes the whole pass return false, yet the objects already built stay in the
  // model and still take values.
  EXPECT_FALSE(ParseAll("<PARAM id='target' max='5'/><PARAM_LINK from='nope' to='target'/>"));
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("PARAM_LINK: nope: Unknown identifier (object does not exist)."),
                                    "Fatal error: model parsing failed"));
  ASSERT_NE(Param("target"), nullptr);
  Param("target")->SetValue(3.0);
  EXPECT_EQ(Param("target")->GetValue(), 3.0);
}

TEST_F(ModelReaderTest, ModelElementNamesTheModelAndAnswersAliveWhenNeeded)
{
  // The second argument supplies the attributes of the MODEL element. The 'alive' parameter is
  // created because the body refers to it, and it follows the model's enabled state, 1.0 while
  // enabled and 0.0 after disabling.
  ASSERT_TRUE(Parse("<EXPOSED_OBJECTS object_ids='alive'/>", " id='main'"));
  EXPECT_STREQ(model->GetName(), "main");
  ASSERT_NE(ConstParam("alive"), nullptr);
  EXPECT_EQ(ConstParam("alive")->GetValue(), 1.0);
  model->SetEnabled(false);
  EXPECT_EQ(ConstParam("alive")->GetValue(), 0.0);

  Reset();
  ASSERT_TRUE(Parse("<PARAM id='p' exposed='true'/>"));
  EXPECT_FALSE(Has("alive"));
  EXPECT_STREQ(model->GetName(), "");
}

TEST_F(ModelReaderTest, ModelRefreshTimesApplyToObjectsAlreadyInTheModel)
{
  // The final 1 passed to AddParamTimerProxy goes with heap objects that the test never deletes;
  // objects living on the stack are added with 0 instead.
  auto* own = new SkinModelTest::CTestParamTimerProxy();
  auto* defaulted = new SkinModelTest::CTestParamTimerProxy();
  auto* untouched = new SkinModelTest::CTestParamTimerProxy();
  ASSERT_TRUE(model->AddParamTimerProxy("own", own, 1, 1));
  ASSERT_TRUE(model->AddParamTimerProxy("defaulted", defaulted, 1, 1));
  Orchid::Containers::CNamedAttributes attributes;
  attributes.SetAttribute("refresh_time_ms", "100");
  attributes.SetAttribute("own_refresh_time", "30");
  // A negative time for one object falls back to the model's own refresh_time_ms, so this proxy
  // gets 100 while its neighbour keeps its explicit 30.
  attributes.SetAttribute("defaulted_refresh_time", "-1");
  EXPECT_TRUE(factory->OpenModelElement(attributes));
  EXPECT_EQ(own->GetRefreshTime(), 30);
  EXPECT_EQ(defaulted->GetRefreshTime(), 100);

  ASSERT_TRUE(model->AddParamTimerProxy("untouched", untouched, 1, 1));
  Orchid::Containers::CNamedAttributes none;
  // Text that is not a number leaves the model on its default refresh time, 50.
  none.SetAttribute("refresh_time_ms", "fast");
  EXPECT_TRUE(factory->OpenModelElement(none));
  EXPECT_EQ(untouched->GetRefreshTime(), 50);
}

TEST_F(ModelReaderTest, ItemFactoryCopiesItsObjectsIntoTheParentAndReportsDuplicates)
{
  CSkinModel item(&timer, nullptr, log.get());
  ASSERT_TRUE(model->AddParam("taken", new SkinModelTest::CTestParam(), 1, 1));
  // Even with every name exposed in the item and 'alive' exposed in the parent, opening the
  // element must not give the item an 'alive' of its own.
  item.GetExposure()->AddExposedName("*");
  model->GetExposure()->AddExposedName("alive");
  CSkinModelFactory itemFactory(model.get(), log.get(), parser.get(), &item);
  // References resolve in the parent; the item's own objects reach it at link time.
  EXPECT_EQ(itemFactory.GetObjectsDictionary(), model->GetObjects());
  ASSERT_TRUE(item.AddParam("mine", new SkinModelTest::CTestParam(), 1, 1));
  ASSERT_TRUE(item.AddParam("taken", new SkinModelTest::CTestParam(), 1, 1));
  Orchid::Containers::CNamedAttributes empty;
  EXPECT_TRUE(itemFactory.OpenModelElement(empty));
  EXPECT_FALSE(item.GetObjects()->FindObject("alive"));
  // Linking reports failure for the duplicate 'taken' but still hands over 'mine', and the parent
  // then holds the same pointer as the item, not a copy.
  EXPECT_FALSE(itemFactory.LinkObjects());
  EXPECT_EQ(model->GetObjects()->FindObject("mine"), item.GetObjects()->FindObject("mine"));
  EXPECT_THAT(Errors(), ElementsAre("'taken' : this object identifier already exists, use another identifier."));
  EXPECT_TRUE(item.IsEnabled());
  // The item is a local and dies before the fixture's model, so the parent has to forget the
  // shared object first or it would keep a pointer to a destroyed one.
  model->GetObjects()->RemoveObject("mine");
}

TEST_F(ModelReaderTest, BrokenFileKeepsWhatWasBuiltAndDropsItsQueuedCommands)
{
  const std::string path = folder.Path() + "/broken.model";
  // The text breaks off inside a tag, after one parameter was built and one link was queued. The
  // parse fails with that command still waiting, and destroying the factory below must cope with
  // it.
  folder.MakeFile("broken.model", "<MODEL><PARAM id='a' exposed='true'/><PARAM_LINK from='a' to='a'/><PARAM");
  EXPECT_FALSE(factory->ParseModel(path.c_str()));
  EXPECT_THAT(Errors(), Contains("Fatal error: model parsing failed"));
  factory.reset();
}

TEST_F(ModelReaderTest, VariablesReachThePreprocessorInBothPasses)
{
  // Variables have to be set before parsing. If the pre-parse did not substitute them as well, it
  // would record the raw '$name$' as needed and the main pass would not create 'gain'.
  factory->GetVariables().SetAttribute("name", "gain");
  ASSERT_TRUE(Parse("<PARAM id='$name$' exposed='true' max='2'/>"));
  EXPECT_TRUE(Has("gain"));
  EXPECT_NE(model->GetExposedObjects()->FindObject("gain"), nullptr);
}

TEST_F(ModelReaderTest, PreParseNeedsEveryIdentifierThatIsReferenced)
{
  // Each row pairs a body with one identifier that must exist after Parse. In the third row, for
  // example, 's' is reached in two steps: EXPOSED_OBJECTS needs the action 'a', and the action
  // needs 's' for its address.
  static const struct
  {
    char const* body;
    char const* created;
  } kCases[] = {
      {"<PARAM id='p'/><PARAM_MULTI_LINK from='q;p' to='q'/><PARAM id='q'/>", "p"},
      {"<PARAM id='p'/><PARAM id='q'/><PARAM_CONNECTION id1='p' id2='q'/>", "q"},
      {"<STRING id='s'/><FUNCTION_INVOKE_ACTION id='a' function='OpenUrl' arg_url='s'/>"
       "<EXPOSED_OBJECTS object_ids='a'/>",
       "s"},
      {"<PARAM id='p'/><FORMULA_PARAM id='f' formula='p + 1' exposed='true'/>", "p"},
      {"<CURVE id='c'/><FORMULA_CURVE id='f' formula='c(x) * 2' persistent='true'/>", "c"},
      {"<PARAM id='p'/><CURVE id='c'/><CURVE_VALUE_PARAM id='v' curve_id='c' x_param_id='p' exposed='true'/>", "p"},
      {"<PARAM id='p'/><CURVE_FROM_PARAM_OVER_TIME id='h' param_id='p' exposed='true'/>", "h"},
      {"<CURVE id='c'/><SURFACE_FROM_CURVE_OVER_TIME id='s' curve_id='c' exposed='true'/>", "c"},
      {"<PARAM id='p'/><PERSISTENT_OBJECTS param_ids='p'/>", "p"},
  };
  for (auto const& c : kCases) {
    Reset();
    EXPECT_TRUE(Parse(c.body)) << c.body;
    EXPECT_TRUE(Has(c.created)) << c.body;
  }
  // The literal form of an action's address names no object.
  Reset();
  // Inner quotes turn the argument into literal text, so the string object that happens to share
  // its name is not needed and is not created.
  ASSERT_TRUE(Parse("<STRING id='s'/><FUNCTION_INVOKE_ACTION id='a' function='OpenUrl' arg_url=\"'s'\"/>"
                    "<EXPOSED_OBJECTS object_ids='a'/>"));
  EXPECT_FALSE(Has("s"));
  EXPECT_TRUE(Has("a"));
}
