// Shows what a skin parse logged in one message box.
#pragma once

namespace Orchid {
namespace CoreUtilities {
class CMemMessageLog;
}
namespace GUI {
class IWidget;
}
namespace SkinEngine {

// An error box when errors were logged, else a warning box when warnings were logged and are
// shown (ending with "Skin parsing successful"), else an information box when information is
// shown. Without errors "Skin parsing successful" is logged. The owner's native window, when
// there is one, parents the box. The caller clears the log.
void ReportSkinParseErrors(GUI::IWidget* owner, CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo);

}  // namespace SkinEngine
}  // namespace Orchid
