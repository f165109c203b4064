#include "Orchid/GUI/WindowHandles.h"

#include "Orchid/GUI/WindowBase.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"

namespace Orchid {
namespace GUI {

namespace {

class COpacityApplier : public CWindowRoot
{
public:
  using CWindowRoot::ApplyOpacity;
};

}  // namespace

IWindow* GetWindowOfHandle(HWND window) { return CWindowBase::FromHandle(window); }

bool IsHandleOpaque(HWND window)
{
  if (IWindow* object = GetWindowOfHandle(window))
    return !object->IsTranslucent();
  return (GetWindowLongA(window, GWL_EXSTYLE) & static_cast<LONG>(WS_EX_LAYERED)) == 0;
}

void SetHandleOpacity(HWND window, float opacity)
{
  if (IWindow* object = GetWindowOfHandle(window)) {
    object->SetOpacity(opacity);
    return;
  }
  const float clamped = !(opacity > 0.0f) ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
  COpacityApplier::ApplyOpacity(window, clamped);
}

void SetParentOfHandle(HWND child, HWND parent)
{
  IWidget* childWidget = GetWidgetOfHandle(child);
  IWidget* parentWidget = GetWidgetOfHandle(parent);
  if (childWidget != nullptr && parentWidget != nullptr)
    childWidget->SetParentWidget(*parentWidget);
  else if (GetWindowLongA(child, GWL_STYLE) & static_cast<LONG>(WS_CHILD))
    SetParent(child, parent);
}

void ShowErrorMessage(HWND owner, char const* text, char const* caption)
{
  MessageBoxA(owner, text, caption, MB_ICONERROR);
}

void ShowInformationMessage(HWND owner, char const* text, char const* caption)
{
  MessageBoxA(owner, text, caption, MB_ICONINFORMATION);
}

void ShowSkinParsingWarning(HWND owner, char const* text)
{
  MessageBoxA(owner, text, "Skin Parsing Warning", MB_ICONWARNING);
}

}  // namespace GUI
}  // namespace Orchid
