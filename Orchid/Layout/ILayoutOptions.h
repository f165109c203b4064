// How one child is placed inside its group: alignment, explicit position, relative size, flex.
#pragma once

#include "Orchid/Core/Align.h"
#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace Layout {

class ILayoutOptions
{
public:
  virtual void SetVAlign(int align) = 0;
  virtual void SetHAlign(int align) = 0;
  // Also puts the position in force.
  virtual void SetHPosition(int position) = 0;
  virtual void SetVPosition(int position) = 0;
  // Fractions of the group's inner size; negative: unset.
  virtual void SetWidth(float fraction) = 0;
  virtual void SetHeight(float fraction) = 0;
  virtual void SetFlex(float flex) = 0;
  virtual Core::Align::EVAlign GetVAlign() const = 0;
  virtual Core::Align::EHAlign GetHAlign() const = 0;
  virtual int GetHPosition() const = 0;
  virtual int GetVPosition() const = 0;
  virtual float GetWidth() const = 0;
  virtual float GetHeight() const = 0;
  virtual float GetFlex() const = 0;
  // Notified after every change of a value.
  virtual Core::IEventProvider& GetEventProvider() = 0;
  virtual ~ILayoutOptions() = default;
};

}  // namespace Layout
}  // namespace Orchid
