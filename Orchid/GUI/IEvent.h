// Events: one window message as the toolkit hands it to its receivers. An event lives on the
// stack of the message handler for one message; receivers never keep it.
#pragma once

#include "win32/Messages.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

class INativeEvent;

class IEvent
{
public:
  virtual INativeEvent& GetNativeEvent() const = 0;
  virtual ~IEvent() = default;
};

// The message itself and the result the window procedure answers for it.
class INativeEvent
{
public:
  virtual std::uint32_t GetMessage() const = 0;
  virtual WPARAM GetWParam() const = 0;
  virtual LPARAM GetLParam() const = 0;
  virtual HWND GetWindow() const = 0;
  virtual LRESULT GetResult() const = 0;
  virtual void SetResult(LRESULT result) = 0;
  virtual ~INativeEvent() = default;
};

}  // namespace GUI
}  // namespace Orchid
