// Walks the child widgets of a native widget in z-order; foreign child windows appear as
// widget adapters.
#pragma once

#include "Orchid/GUI/IWidget.h"

namespace Orchid {
namespace GUI {

class CWidgetIterator : public virtual Core::IIterator<IWidget>, public virtual Core::IConstIterator<IWidget>
{
public:
  // Starts at the end until ToFirst or ToLast.
  explicit CWidgetIterator(IWidget& parent) : m_parent(parent) {}

  bool IsDone() const override { return m_current == nullptr; }
  void ToEnd() override { m_current = nullptr; }
  // The top child of the z-order.
  void ToFirst() override;
  // Towards the bottom; nothing at the end.
  void Next() override;
  IWidget const* Current() const override { return m_current; }
  IWidget* Current() override { return m_current; }
  // The bottom child.
  void ToLast();
  // Towards the top; nothing at the end.
  void Previous();

private:
  void Step(UINT direction);

  IWidget& m_parent;
  IWidget* m_current = nullptr;
};

}  // namespace GUI
}  // namespace Orchid
