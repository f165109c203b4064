#include "Orchid/Audio/Plugin/AudioPluginConfig.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

CAudioPluginConfig& GetAudioPluginConfig(IPackageInfo const* package)
{
  static CAudioPluginConfig config(package);
  return config;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
