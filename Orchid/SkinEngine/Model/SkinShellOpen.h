// Opening what a skin names (an address or a document) with the desktop's handler. Skins are
// shared and downloaded, so only http, https and mailto addresses and existing files inside the
// skin's own folder or the plug-in's data folders are handed to the platform's shell-open call
// (which starts the opener with an argument vector, never through a shell). Anything else is
// refused with a warning in the log. GUI thread.
#pragma once

#include "Orchid/CoreUtilities/MessageLog.h"

#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// What a skin's target opens as: an address passed on as it is, a file inside the allowed
// folders (its resolved path), or nothing.
struct SSkinOpenTarget
{
  bool allowed = false;
  std::string opened;  // the address, or the resolved absolute path of the file
  std::string reason;  // why it was refused
};

// A relative file is taken from the skin's folder; files are compared once every link, "." and
// ".." is resolved, so that no name leads out of the folders.
SSkinOpenTarget CheckSkinOpenTarget(char const* target, char const* skinFolder,
                                    std::vector<std::string> const& dataFolders);

// The plug-in's data folder (the folder beside the library), when there is one.
std::vector<std::string> PluginDataFolders();

// Checks the target against the skin's folder and the plug-in's data folders, then opens it;
// a refusal, and an opener that could not be started, are written to the log (when there is
// one) as the warning "'<target>' is not opened: <reason>". True when the opener was started.
bool OpenSkinTarget(char const* target, char const* skinFolder, Core::IMessageLog* log);

}  // namespace SkinEngine
}  // namespace Orchid
