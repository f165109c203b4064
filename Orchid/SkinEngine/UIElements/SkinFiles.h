// The files a skin may read: those below the folder of the skin file being read, the plug-in's
// data folder and the user's skins folder, compared once every link, "." and ".." is resolved.
// A skin attribute naming any other file is an error in the parse report, and the file counts
// as missing.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/MessageLog.h"

#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinUIElementsHandler;

// Process-wide folders a skin may read besides its own (the plug-in's data folder is one from
// the start; the editor adds the user's skins folder). GUI thread.
void AddSkinFileFolder(char const* folder);
void RemoveSkinFileFolder(char const* folder);
std::vector<std::string> GetSkinFileFolders();

// Whether path, resolved, lies inside skinFolder or one of the skin file folders. A path that
// does not exist is judged by its text.
bool IsSkinFileAllowed(char const* skinFolder, char const* path);

// The file of attribute name, joined to the skin's folder (an absolute name as it stands): ""
// when the attribute is absent or empty, and "" with the message "'<path>': the file lies
// outside the skin's folders." when it leads elsewhere, an error unless the caller gives another
// kind (a cursor's failure is a warning).
Core::CCharString ResolveSkinFileAttribute(CSkinUIElementsHandler& handler,
                                           Containers::IConstNamedAttributes const& attributes, char const* name,
                                           int refusal = Core::IMessageLog::kError);
// The same check for a path the parser joined (a new array, taken over and freed).
Core::CCharString AcceptSkinFile(CSkinUIElementsHandler& handler, char* joined,
                                 int refusal = Core::IMessageLog::kError);

}  // namespace SkinEngine
}  // namespace Orchid
