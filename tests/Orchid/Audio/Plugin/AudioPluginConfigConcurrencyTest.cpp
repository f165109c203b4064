#include "Orchid/Audio/Plugin/AudioPluginConfig.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

// Two instances created at the same moment on different threads get one configuration.
TEST(AudioPluginConfigConcurrencyTest, FirstUseFromTwoThreadsBuildsOneConfiguration)
{
  testing_support::TempFolder home;
  testing_support::ScopedEnvironment config("XDG_CONFIG_HOME", home.Path());
  testing_support::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", home.Path());
  CAudioPluginConfig* seen[2] = {nullptr, nullptr};
  std::thread first([&] { seen[0] = &GetAudioPluginConfig(nullptr); });
  std::thread second([&] { seen[1] = &GetAudioPluginConfig(nullptr); });
  first.join();
  second.join();
  EXPECT_EQ(seen[0], seen[1]);
  ASSERT_NE(nullptr, seen[0]);
  EXPECT_EQ(seen[0], &GetAudioPluginConfig(nullptr));
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
