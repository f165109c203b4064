// Windowless widgets: a tree of widgets drawn into, hit-tested in and fed with input by the one
// native widget that hosts the tree.
#pragma once

#include "Orchid/Core/Iterator.h"
#include "Orchid/Core/Value.h"
#include "Orchid/GUI/IEventsTargets.h"
#include "Orchid/GUI/IWidgetBase.h"

namespace Orchid {
namespace GUI {

class IInputManager;
class IWidget;

class ILightWidget : public virtual IWidgetBase,
                     public virtual IObject,
                     public virtual Core::IEnable,
                     public virtual Core::IConstEnable,
                     public virtual Graphics::I2DSize,
                     public virtual Graphics::IConst2DSize
{
public:
  // The native widget hosting the tree (the root's host, seen from every widget of the tree).
  virtual IWidget* GetHost() = 0;
  virtual IInputManager* GetInputManager() = 0;
  // ownership 1: the parent deletes this widget.
  virtual void SetParent(ILightWidget* parent, int ownership) = 0;
  // Makes this widget a root; detaches it from its parent first.
  virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
  virtual ILightWidget* GetParent() = 0;
  // Appends child on top of the others; a child already here only takes the new ownership.
  virtual void AddChild(ILightWidget* child, int ownership) = 0;
  // The ownership the child had, 0 when it is not a child. The child survives, parentless.
  virtual int RemoveChild(ILightWidget* child) = 0;
  // Deletes the owned children.
  virtual void RemoveAllChildren() = 0;
  // A new iterator over the children from bottom to top, positioned at the end; the caller
  // deletes it.
  virtual Core::I2WaysIterator<ILightWidget>* CreateChildIterator() = 0;
  virtual Graphics::I2DGraphics const* GetGraphics() const = 0;
  // The graphics that draws this widget alone and holds its size.
  virtual Graphics::I2DGraphics* GetGraphics() = 0;
  // Draws this widget with its subtree.
  virtual Graphics::I2DGraphics* GetRecursiveGraphics() = 0;
  // Input entry points; events carry positions in this widget's coordinates.
  virtual IKeyboardTarget* GetKeyboardTarget() = 0;
  virtual IMouseTarget* GetMouseTarget() = 0;
  virtual Core::TIValue<IWidgetBase::EWidgetState>& GetStateValue() = 0;
  // With caching on, the subtree is drawn once into a bitmap and recomposed from it until the
  // next invalidation.
  virtual void SetCaching(bool caching) = 0;
  virtual bool IsCaching() = 0;
  ~ILightWidget() override = default;
};

}  // namespace GUI
}  // namespace Orchid
