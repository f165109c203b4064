// The file attributes of skin elements, joined to the skin's folder and passed through the one
// check of the files a skin may read (Orchid/SkinEngine/Parser/SkinFileFolders.h). A file the
// check refuses is an error in the parse report, and counts as missing.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/SkinEngine/Parser/SkinFileFolders.h"

namespace Orchid {
namespace SkinEngine {

class CSkinUIElementsHandler;

// The file of attribute name, joined to the skin's folder (an absolute name as it stands): ""
// when the attribute is absent or empty, and "" with the refusal ("FILE, line N: '<path>': the
// file lies outside the skin's folders.") when it leads elsewhere, an error unless the caller
// gives another kind (a cursor's failure is a warning).
Core::CCharString ResolveSkinFileAttribute(CSkinUIElementsHandler& handler,
                                           Containers::IConstNamedAttributes const& attributes, char const* name,
                                           int refusal = Core::IMessageLog::kError);
// The same check for a path the parser joined (a new array, taken over and freed).
Core::CCharString AcceptSkinFile(CSkinUIElementsHandler& handler, char* joined,
                                 int refusal = Core::IMessageLog::kError);

}  // namespace SkinEngine
}  // namespace Orchid
