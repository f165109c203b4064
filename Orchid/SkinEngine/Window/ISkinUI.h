// What the element handlers of a skin hand their built objects to, and where they find the
// skin model. Everything handed over is owned by the receiver from then on (the widgets come as
// std::unique_ptr).
#pragma once

#include "Orchid/Core/Capture.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Core/Disconnect.h"

#include <memory>

namespace Orchid {
namespace GUI {
class ICreatableWidget;
class ILightWidget;
}  // namespace GUI
namespace Layout {
class ILayoutCell;
class ITableLayoutRow;
}  // namespace Layout
namespace SkinEngine {

class ISkinModel;

class ISkinUI : public virtual Core::ICapture, public virtual Core::IConstCapture, public virtual Core::IDisconnect
{
public:
  // Keeps a copy of the full path; the private font is removed when the skin is cleared.
  virtual void AddPrivateFont(char const* path) = 0;
  virtual void AddWidget(std::unique_ptr<GUI::ICreatableWidget> widget) = 0;
  virtual void AddLightWidget(std::unique_ptr<GUI::ILightWidget> widget) = 0;
  virtual void AddRootCell(Layout::ILayoutCell* cell) = 0;
  virtual void AddTableRow(Layout::ITableLayoutRow* row) = 0;
  // Run once, then deleted, when the skin is disconnected.
  virtual void AddDisconnectCommand(Core::ICommand* command) = 0;
  // The source's gestures become gestures of this skin; the source is not owned.
  virtual void AddCaptureSource(Core::IConstCapture* source) = 0;
  virtual void RemoveCaptureSource(Core::IConstCapture* source) = 0;
  // 0 none, 1 normal, 2 high.
  virtual int GetRefreshPriority() const = 0;
  virtual void StoreRefreshPriority(int priority) = 0;
  virtual ISkinModel const* GetSkinModel() const = 0;
  virtual ISkinModel* GetSkinModel() = 0;
  ~ISkinUI() override = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
