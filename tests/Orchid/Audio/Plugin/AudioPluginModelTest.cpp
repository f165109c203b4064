/*
 * Checks how a plug-in instance finds its skin models in the data/Model folder: shared.model gives
 * one model that instances hold together, model.model gives a private one whose value travels in
 * the plug-in state. A fake parser takes the place of the real one while a test runs, hands out
 * fake models and records how it was called. Each test that needs files writes them first, then
 * calls Create and looks at the result through internals. The parser has to outlive internals, so
 * the fixture controls the order in which both go away.
 */
#include "InternalsFixture.h"

#include "Orchid/Core/Enable.h"
#include "Orchid/Serialization/MemDataObject.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

// A skin model with one persistent number; the parser reads the name from the file's text
// and reports an error for a file that says "error".
class FakeSkinModel : public virtual ISkinModel, public Core::CEnable
{
public:
  char const* GetName() const override { return name.c_str(); }
  Core::IEventProvider* GetBeginChangeEvents() override { return &begin; }
  Core::IEventProvider* GetEndChangeEvents() override { return &end; }
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override { return stream.WriteInt("value", value); }
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    // Cleared first because the result of ReadInt is ignored: a stream without the key leaves 0
    // here and the read still counts as successful.
    value = 0;
    stream.ReadInt("value", value);
    return true;
  }

  std::string name;
  int value = 0;
  Core::CEventProvider begin;
  Core::CEventProvider end;
};

// Both parse methods end in the same Parse, but only the shared one raises sharedParses, so that
// count is not disturbed by private models.
class FakeParser : public ISkinModelParser
{
public:
  ISkinModel* CreateSkinModel(System::ITimerProvider&, System::IThreadInvoker&) override { return new FakeSkinModel; }
  void ParseSkinModelFile(Core::IMessageLog& log, char const* path, ISkinModel& model) override
  {
    ++sharedParses;
    Parse(log, path, model);
  }
  void ParseSkinModelFileForPlugin(ISkinModel& model, char const* path, Core::IMessageLog& log,
                                   IPluginGUIConnections const& connections, Core::ICommand*, Core::ICommand*,
                                   ISkinModel* shared) override
  {
    // Recorded before parsing, so the values are there even when the file turns out to hold an
    // error.
    lastShared = shared;
    sawConnections = connections.GetPresetsManager() != nullptr;
    Parse(log, path, model);
  }

  int sharedParses = 0;
  ISkinModel* lastShared = nullptr;
  bool sawConnections = false;

private:
  // Only the first line counts. A file that cannot be opened gives an empty name and no message;
  // "error" gives a message and leaves the name as it was.
  static void Parse(Core::IMessageLog& log, char const* path, ISkinModel& model)
  {
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    if (text == "error")
      log.AddMessage(0, "syntax error", 0);
    else
      dynamic_cast<FakeSkinModel&>(model).name = text;
  }
};

class ModelTest : public ::testing::Test, public plugin_test::InternalsFixture
{
protected:
  // Installed in the constructor so that it is in place before a test body calls Create.
  ModelTest() { SetSkinModelParser(&parser); }
  ~ModelTest() override
  {
    // internals sits in a base class and would otherwise be destroyed after parser, a member of
    // this class. It is released while the parser is still alive and installed.
    internals.reset();
    SetSkinModelParser(nullptr);
  }
  FakeParser parser;
};

TEST_F(ModelTest, WithoutFilesThereIsNoModel)
{
  Create();
  EXPECT_EQ(nullptr, internals->GetModel().GetModel());
  EXPECT_EQ(nullptr, internals->GetModel().GetSharedModel());
  EXPECT_TRUE(internals->GetModel().IsEnabled());
}

TEST_F(ModelTest, SharedModelIsCountedAcrossInstances)
{
  folder.MakeFile("data/Model/shared.model", "Shared");
  Create();
  ISkinModel* shared = internals->GetModel().GetSharedModel();
  ASSERT_NE(nullptr, shared);
  EXPECT_EQ(1, CAudioPluginModel::CountSharedModels());

  // A second instance over the same configuration shares it.
  auto* second = new plugin_test::CObjectsTestFilter();
  // Built over the same config as the fixture's instance, which is what makes the two share a
  // model.
  auto other = std::make_unique<CAudioPluginInternalsBase>(second, nullptr, nullptr, &config, 50.0);
  // Declared after other, so it would be destroyed first; the explicit other.reset() below ends
  // the instance while its inputs still exist.
  plugin_test::TestCaptures otherInputs(other->GetInputParamsInfo());
  other->ConnectGUI(&otherInputs, nullptr, nullptr);
  EXPECT_EQ(shared, other->GetModel().GetSharedModel());
  EXPECT_EQ(1, parser.sharedParses);

  // Disconnecting gives up this instance's hold on the shared model although the instance itself
  // lives on. The count of models stays 1 until other goes too.
  internals->DisconnectGUI();
  EXPECT_EQ(nullptr, internals->GetModel().GetSharedModel());
  EXPECT_EQ(shared, other->GetModel().GetSharedModel()) << "the second still holds it";
  EXPECT_EQ(1, CAudioPluginModel::CountSharedModels());
  other.reset();
  EXPECT_EQ(0, CAudioPluginModel::CountSharedModels());

  internals->ConnectGUI(inputs.get(), outputView.get(), nullptr);
  EXPECT_EQ(2, parser.sharedParses) << "parsed again once nobody held it";
}

TEST_F(ModelTest, PrivateModelStateLivesInThePluginState)
{
  folder.MakeFile("data/Model/shared.model", "Shared");
  folder.MakeFile("data/Model/model.model", "Foo");
  Create();
  auto* model = dynamic_cast<FakeSkinModel*>(internals->GetModel().GetModel());
  ASSERT_NE(nullptr, model);
  EXPECT_TRUE(parser.sawConnections);
  EXPECT_EQ(internals->GetModel().GetSharedModel(), parser.lastShared);
  model->value = 42;

  Serialization::CMemDataObject state;
  ASSERT_TRUE(internals->SerializeState(state));
  // Reads two levels down: "model" holds an object under the model's name, here "Foo", and that
  // one holds "value". The outer read returns true regardless, so found carries the result of the
  // inner lookup.
  struct Probe : Serialization::IDeSerialize
  {
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
    {
      Serialization::CMemDataObject dummy;
      struct Inner : Serialization::IDeSerialize
      {
        bool DeSerializeFrom(Serialization::IReadDataStream const& s) override { return s.ReadInt("value", value); }
        int value = 0;
      } inner;
      found = stream.ReadObject("Foo", inner);
      value = inner.value;
      return true;
    }
    bool found = false;
    int value = 0;
  } probe;
  ASSERT_TRUE(state.ReadObject("model", probe));
  EXPECT_TRUE(probe.found) << "the key is the model's name";
  EXPECT_EQ(42, probe.value);

  // A value different from the stored one, so that 42 can only come back through the read.
  model->value = 7;
  ASSERT_TRUE(internals->DeSerializeState(state));
  EXPECT_EQ(42, model->value);
  EXPECT_TRUE(model->IsEnabled()) << "enabled again after the read";

  Serialization::CMemDataObject empty;
  internals->DeSerializeState(empty);
  EXPECT_EQ(0, model->value) << "a missing key resets the model";
}

// An error in the private file costs only the private model; the shared one beside it stays
// loaded.
TEST_F(ModelTest, PrivateModelWithErrorsIsDropped)
{
  folder.MakeFile("data/Model/shared.model", "Shared");
  folder.MakeFile("data/Model/model.model", "error");
  Create();
  EXPECT_EQ(nullptr, internals->GetModel().GetModel());
  EXPECT_NE(nullptr, internals->GetModel().GetSharedModel());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
