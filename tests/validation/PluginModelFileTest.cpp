// A module whose data folder holds a "model.model" file carries the model's persistent objects
// in its saved state.
#include "PresetCore.h"
#include "ValidationHarness.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace validation {
namespace {

// Runs once per edition: it copies the module into a temporary folder, puts a model file beside it
// and saves the state of an instance hosted from that copy. The state must name the model's
// parameter and survive a load and save in a second instance, while the untouched original must
// not name it.
class PluginModelFileTest : public ::testing::TestWithParam<CEdition>
{};

TEST_P(PluginModelFileTest, PersistentParameterOfTheModelFileIsPartOfTheSavedState)
{
  // A copy of the module, so that its data folder is ours alone.
  testing_support::TempFolder folder;
  const std::filesystem::path original(GetParam().path);
  const std::string library = folder.Path() + "/" + original.filename().string();
  std::filesystem::copy_file(original, library);
  // The folder name follows the module's file name without its extension, so a module "Foo.so"
  // gets "Foo data"; renaming the copy means renaming this too.
  const std::string data = original.stem().string() + " data";
  std::filesystem::create_directories(folder.Path() + "/" + data + "/Model");
  folder.MakeFile(data + "/Model/model.model",
                  "<MODEL><PARAM id='model_depth_probe' max='10' default='3' persistent='true'/></MODEL>");

  const CEdition copy = {GetParam().name, library.c_str()};
  CHostedFilter withModel(copy);
  ASSERT_TRUE(withModel.Created()) << withModel.Error();
  const std::vector<BYTE> saved = withModel.SaveState();
  EXPECT_NE(StateText(saved).find("model_depth_probe"), std::string::npos) << StateText(saved);

  CHostedFilter fresh(copy);
  ASSERT_TRUE(fresh.Created()) << fresh.Error();
  // Exactly S_OK is required, so another success code such as S_FALSE fails here.
  ASSERT_EQ(fresh.LoadState(saved), S_OK);
  EXPECT_TRUE(fresh.SaveState() == saved);

  // This control shows that the name comes from the model file, not from the module itself.
  CHostedFilter plain(GetParam());
  ASSERT_TRUE(plain.Created()) << plain.Error();
  EXPECT_EQ(StateText(plain.SaveState()).find("model_depth_probe"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Editions, PluginModelFileTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace validation
