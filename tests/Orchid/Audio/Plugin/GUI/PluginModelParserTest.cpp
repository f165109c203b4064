/*
 * Checks what a plug-in instance makes of the model files in its data folder when the real parser
 * reads them. Each test writes its XML into the fixture's folder, calls Create() to build the
 * instance, then finds objects by id and reads their values. The files must therefore exist before
 * Create(). The parser is registered through a free function for the length of a test and has to
 * outlive the instance that uses it.
 */
#include "Orchid/Audio/Plugin/GUI/PluginModelParser.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/Audio/Plugin/InternalsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchid::SkinEngine;
using Orchid::Audio::Plugin::CPluginSkinModel;
using Orchid::Audio::Plugin::CPluginSkinModelParser;

// A plug-in instance whose model files are built by the real parser.
class PluginModelParserTest : public ::testing::Test, public plugin_test::InternalsFixture
{
protected:
  PluginModelParserTest() { Orchid::Audio::Plugin::SetSkinModelParser(&parser); }
  ~PluginModelParserTest() override
  {
    // Left to the base fixture, the instance would be destroyed after the parser member, since
    // derived members go before bases.
    internals.reset();
    Orchid::Audio::Plugin::SetSkinModelParser(nullptr);
  }

  // Null when the instance has no private model or one of another type.
  CPluginSkinModel* Model() { return dynamic_cast<CPluginSkinModel*>(internals->GetModel().GetModel()); }
  ParamObject* Param(char const* id)
  {
    CPluginSkinModel* model = Model();
    return model ? GetSkinInterface<ParamObject>(model->GetObjects()->FindObject(id)) : nullptr;
  }

  CPluginSkinModelParser parser;
};

TEST_F(PluginModelParserTest, ParameterOfThePrivateModelTravelsWithThePluginState)
{
  folder.MakeFile("data/Model/model.model",
                  "<MODEL><PARAM id='depth' max='10' default='3' persistent='true'/></MODEL>");
  Create();
  ParamObject* depth = Param("depth");
  ASSERT_NE(depth, nullptr);
  EXPECT_DOUBLE_EQ(depth->GetValue(), 3.0);
  depth->SetValue(6.0);

  Orchid::Serialization::CMemDataObject state;
  ASSERT_TRUE(internals->SerializeState(state));
  // Moves the value away from the saved 6, so that reading 6 again proves the state was loaded.
  depth->SetValue(1.0);
  ASSERT_TRUE(internals->DeSerializeState(state));
  EXPECT_DOUBLE_EQ(depth->GetValue(), 6.0);

  // A fresh instance over the same files takes the value from the saved state.
  Create();
  // Looked up anew, because depth belongs to the instance before this Create(). The default 3
  // shows that nothing carried over without the state.
  ASSERT_NE(Param("depth"), nullptr);
  EXPECT_DOUBLE_EQ(Param("depth")->GetValue(), 3.0);
  ASSERT_TRUE(internals->DeSerializeState(state));
  EXPECT_DOUBLE_EQ(Param("depth")->GetValue(), 6.0);
}

TEST_F(PluginModelParserTest, PrivateModelUsesTheSharedModelsObjects)
{
  folder.MakeFile("data/Model/shared.model",
                  "<MODEL id='common'><PARAM id='level' max='10' default='2' exposed='true'/></MODEL>");
  folder.MakeFile("data/Model/model.model",
                  "<MODEL><FORMULA_PARAM id='twice' formula='common.level * 2' persistent='true'/></MODEL>");
  Create();
  ASSERT_NE(internals->GetModel().GetSharedModel(), nullptr);
  ASSERT_NE(Model(), nullptr);
  auto* twice = GetSkinInterface<ConstParamObject>(Model()->GetObjects()->FindObject("twice"));
  ASSERT_NE(twice, nullptr);
  // The id of the shared model is the prefix in the formula: common.level is 2, times 2 gives 4.
  EXPECT_DOUBLE_EQ(twice->GetValue(), 4.0);
}

TEST_F(PluginModelParserTest, PrivateModelSeesThePluginsObjectsAndVariables)
{
  // Indices count from 0, so dsp.input2 is Freq, after Bypass and Gain. The text between the
  // dollar signs is replaced by the plug-in's variable before the default is read.
  folder.MakeFile("data/Model/model.model",
                  "<MODEL><FORMULA_PARAM id='twiceFreq' formula='dsp.input2 * 2' persistent='true'/>"
                  "<PARAM id='inputs' max='100' default='$PLUGIN_INPUT_PARAMS_COUNT$'/></MODEL>");
  Create();
  ASSERT_NE(Model(), nullptr);
  // Bound to the live parameter: the formula reads Freq's value (1000 Hz) through its proxy.
  auto* twice = GetSkinInterface<ConstParamObject>(Model()->GetObjects()->FindObject("twiceFreq"));
  ASSERT_NE(twice, nullptr);
  EXPECT_DOUBLE_EQ(twice->GetValue(), 2000.0);
  ASSERT_NE(Param("inputs"), nullptr);
  EXPECT_DOUBLE_EQ(Param("inputs")->GetValue(), 3.0) << "Bypass, Gain and Freq";
  EXPECT_EQ(Model()->GetObjects()->FindObject("dsp.input1"), nullptr) << "only names the file refers to";
  EXPECT_EQ(Model()->GetObjects()->FindObject("midi.input1.cc"), nullptr);
}

TEST_F(PluginModelParserTest, BrokenPrivateModelIsDropped)
{
  // The XML breaks off inside a tag; Create() still has to leave a usable instance, just without a
  // private model.
  folder.MakeFile("data/Model/model.model", "<MODEL><PARAM id='depth'");
  Create();
  EXPECT_EQ(internals->GetModel().GetModel(), nullptr);
}

}  // namespace
