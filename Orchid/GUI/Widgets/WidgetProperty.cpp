/*
 * Ties a window handle to its widget by storing the widget's bare address as a window property,
 * which owns nothing and must be removed before the widget dies.
 */
#include "Orchid/GUI/Widgets/WidgetProperty.h"

#include "Orchid/GUI/Widgets/WidgetBase.h"

namespace Orchid {
namespace GUI {
namespace Private {

char const kWidgetPropertyName[] = "_CWidgetBase::Ptr_";

void SetWidgetProperty(HWND window, CWidgetBase* widget)
{
  if (!window)
    return;
  if (widget)
    SetPropA(window, kWidgetPropertyName, static_cast<HANDLE>(widget));
  else
    RemovePropA(window, kWidgetPropertyName);
}

CWidgetBase* GetWidgetBaseProperty(HWND window)
{
  if (!window || !IsWindow(window))
    return nullptr;
  return static_cast<CWidgetBase*>(GetPropA(window, kWidgetPropertyName));
}

IWidget* GetWidgetProperty(HWND window)
{
  // The stored pointer is only valid as CWidgetBase, so conversion to IWidget comes second.
  CWidgetBase* widget = GetWidgetBaseProperty(window);
  return widget ? static_cast<IWidget*>(widget) : nullptr;
}

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
