// The commands that create a widget's native window inside its parent once the skin is built:
// a widget placed before the native widget of the element closed last, and a window (a tooltip)
// opened without placement. Parent is GUI::IWidget or GUI::ILightWidget.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/GUI/IChildCreate.h"
#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/IWidget.h"

#include <type_traits>

namespace Orchid {
namespace SkinEngine {

namespace Detail {

inline bool CreateUnder(GUI::IChildCreate& widget, GUI::IWidget& parent) { return widget.Create(parent); }
inline bool CreateUnder(GUI::IChildCreate& widget, GUI::ILightWidget& parent) { return widget.CreateOverLight(parent); }

}  // namespace Detail

// Nothing is owned.
template <class Parent>
class TOpenWidgetCommand : public virtual Core::ICommand
{
public:
  TOpenWidgetCommand(GUI::ICreatableWidget* widget, Parent* parent, GUI::IWidget* previous)
      : m_widget(widget), m_parent(parent), m_previous(previous)
  {
  }
  // The create result is not looked at; a widget without window is still placed.
  void Execute() override
  {
    Detail::CreateUnder(*m_widget, *m_parent);
    if (m_previous != nullptr && m_previous != m_widget)
      m_widget->PlaceAbove(*m_previous);
  }

private:
  GUI::ICreatableWidget* m_widget;
  Parent* m_parent;
  GUI::IWidget* m_previous;
};

template <class Parent>
class TOpenWindowCommand : public virtual Core::ICommand
{
public:
  TOpenWindowCommand(GUI::ICreatableWidget* widget, Parent* parent) : m_widget(widget), m_parent(parent) {}
  void Execute() override { Detail::CreateUnder(*m_widget, *m_parent); }

private:
  GUI::ICreatableWidget* m_widget;
  Parent* m_parent;
};

}  // namespace SkinEngine
}  // namespace Orchid
