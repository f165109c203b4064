#include "Orchid/GUI/Widgets/WidgetProperty.h"

#include "Orchid/GUI/Widgets/WidgetBase.h"

#include <cstring>

namespace Orchid {
namespace GUI {
namespace Private {

char const kWidgetPropertyName[] = "_CWidgetBase::Ptr_";

void SetWidgetProperty(HWND window, CWidgetBase* widget)
{
  if (!window)
    return;
  HANDLE block = GetPropA(window, kWidgetPropertyName);
  if (!widget)
  {
    if (block)
    {
      RemovePropA(window, kWidgetPropertyName);
      GlobalFree(block);
    }
    return;
  }
  if (!block)
  {
    // Room for a whole pointer: the handle of a 64-bit process does not fit in 4 bytes.
    block = GlobalAlloc(GMEM_ZEROINIT, sizeof(CWidgetBase*));
    if (!block)
      return;
    if (!SetPropA(window, kWidgetPropertyName, block))
    {
      GlobalFree(block);
      return;
    }
  }
  if (void* memory = GlobalLock(block))
  {
    std::memcpy(memory, &widget, sizeof widget);
    GlobalUnlock(block);
  }
}

CWidgetBase* GetWidgetBaseProperty(HWND window)
{
  if (!window || !IsWindow(window))
    return nullptr;
  HANDLE block = GetPropA(window, kWidgetPropertyName);
  if (!block)
    return nullptr;
  CWidgetBase* widget = nullptr;
  if (void const* memory = GlobalLock(block))
  {
    std::memcpy(&widget, memory, sizeof widget);
    GlobalUnlock(block);
  }
  return widget;
}

IWidget* GetWidgetProperty(HWND window)
{
  CWidgetBase* widget = GetWidgetBaseProperty(window);
  return widget ? static_cast<IWidget*>(widget) : nullptr;
}

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
