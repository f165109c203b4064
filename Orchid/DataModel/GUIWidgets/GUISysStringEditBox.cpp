/*
 * Joins a string control to an edit box; the holder base comes first, so the control exists before
 * the edit box base takes its reference.
 */
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Controls::ICaptureStringObject* object)
    : Core::TRefHolder<Controls::CStringControl, 0>(object), GUI::Widgets::CTextEditBoxBase(GetRef())
{
  SetUpdateTextOnChange(true);
}

CGUISysStringEditBox::~CGUISysStringEditBox() = default;

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
