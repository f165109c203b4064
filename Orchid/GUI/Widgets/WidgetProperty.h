// The window property through which a native handle leads back to its toolkit widget.
#pragma once

#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

class CWidgetBase;
class IWidget;

namespace Private {

// "_CWidgetBase::Ptr_": the property's data is the widget's address.
extern char const kWidgetPropertyName[];

// Null removes the property and frees its block.
void SetWidgetProperty(HWND window, CWidgetBase* widget);
// Null for 0, for a handle that is no window and for a window without the property.
CWidgetBase* GetWidgetBaseProperty(HWND window);
IWidget* GetWidgetProperty(HWND window);

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
