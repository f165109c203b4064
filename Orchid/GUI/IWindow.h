// A top-level window of the toolkit.
#pragma once

#include "Orchid/GUI/ISystemObject.h"
#include "Orchid/GUI/IObject.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

class CDefaultButtonManager;
class IWidget;

class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
  virtual HWND GetHandle() const = 0;
  virtual void MakeTopMost() = 0;
  virtual void SetTitle(char const* title) = 0;
  // Never null: an empty title reads as "".
  virtual char const* GetTitle() = 0;
  // The widget that fills the window, or null.
  virtual IWidget* GetContent() = 0;
  // ownership 1: the window deletes the widget.
  virtual void SetContent(IWidget* content, std::int32_t ownership) = 0;
  virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
  // The Escape key destroys the window.
  virtual void SetCloseOnEscape(bool closeOnEscape) = 0;
  ~IWindow() override = default;
};

}  // namespace GUI
}  // namespace Orchid
