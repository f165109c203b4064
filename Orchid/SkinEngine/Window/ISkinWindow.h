// The native child window that shows one skin, as the skin's root element and its published
// "window.*" objects see it. Called on the window's thread.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/IChildCreate.h"

namespace Orchid {
namespace Graphics {
class I2DGraphics;
}
namespace SkinEngine {

class ISkinUI;

class ISkinWindow : public virtual GUI::ICreatableWidget
{
public:
  // A null text empties the string.
  virtual void SetSkinAuthor(char const* text) = 0;
  virtual void SetSkinComment(char const* text) = 0;
  virtual void SetSkinName(char const* text) = 0;
  virtual void SetLanguageVersion(char const* text) = 0;
  virtual void SetEngineVersion(char const* text) = 0;
  virtual void SetShowInfo(bool show) = 0;
  virtual void SetShowWarnings(bool show) = 0;
  virtual ISkinUI const* GetSkinUI() const = 0;
  virtual ISkinUI* GetSkinUI() = 0;
  // 0 window timer, 1 normal and 2 high: a timer thread drives the skin's periodic objects.
  virtual void SetRefreshPriority(int priority) = 0;
  virtual bool IsLoaded() const = 0;
  virtual Core::IEventProvider& GetLoadedEvents() = 0;
  // Takes the background over (null: none) and gives it the window's size.
  virtual void SetBackground(Graphics::I2DGraphics* background) = 0;
  // 0..1, applied to the top-level window.
  virtual void SetSkinOpacity(double opacity) = 0;
  virtual double GetSkinOpacity() const = 0;
  // The skin's context gesture: a right click, or Control + left click, on its background.
  virtual void RunContextCommand() = 0;
  ~ISkinWindow() override = default;
};

}  // namespace SkinEngine
}  // namespace Orchid
