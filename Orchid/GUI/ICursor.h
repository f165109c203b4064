// A mouse cursor shown over a widget: a shared cursor handle.
#pragma once

#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

class ICursor
{
public:
  virtual HCURSOR GetHandle() = 0;
  virtual HCURSOR GetHandle() const = 0;
  // A new cursor sharing the same handle; the caller owns it.
  virtual ICursor* Clone() = 0;
  virtual ICursor* Clone() const = 0;
  virtual ~ICursor() = default;
};

}  // namespace GUI
}  // namespace Orchid
