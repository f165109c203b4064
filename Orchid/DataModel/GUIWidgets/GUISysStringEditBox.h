// A standard edit box bound to a string object: the focus opens a gesture, Return and the loss
// of the focus write the text and close it, and the box shows the string whenever it changes.
// Built alone it writes at every change of its text; SetUpdateTextOnChange(false) leaves the
// writes to Return and the focus loss.
//
// GUI thread only.
#pragma once

#include "Orchid/Core/Holder.h"
#include "Orchid/DataModel/Controls/StringViewer.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The string object must not be null and must outlive the box.
class CGUISysStringEditBox : public Core::TRefHolder<Controls::CStringControl, 0>, public GUI::Widgets::CTextEditBoxBase
{
public:
  explicit CGUISysStringEditBox(Controls::ICaptureStringObject* object);
  ~CGUISysStringEditBox() override;

  Controls::CStringControl& GetStringControl() { return GetRef(); }
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
