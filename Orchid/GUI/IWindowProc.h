// Default processing of a message by the window procedure that was in place before the
// toolkit took the window over.
#pragma once

namespace Orchid {
namespace GUI {

class INativeEvent;

class IWindowProc
{
public:
  // Stores the previous procedure's result into event (DefWindowProcA without one); stores 0
  // when event belongs to another window.
  virtual void CallDefaultWindowProc(INativeEvent& event) = 0;
  virtual ~IWindowProc() = default;
};

}  // namespace GUI
}  // namespace Orchid
