// A native tooltip ("tooltips_class32") over one tool widget, native or windowless, showing the
// text of an observable value. The tool's mouse messages are relayed from its input events, so
// the tool's window is not subclassed.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Value.h"
#include "Orchid/GUI/Widgets/Widget.h"
#include "Orchid/Graphics/RGBColor.h"

#include <memory>

namespace Orchid {
namespace Graphics {
class CFont;
class IFont;
class IFontDescription;
}  // namespace Graphics

namespace GUI {
namespace Widgets {

class CTooltipBase : public CWidget
{
public:
  enum EStyle : int
  {
    kPlain = 0,
    kBalloon = 1
  };

  // textSource is borrowed and must outlive the tooltip; style 1 is a balloon, any other plain.
  CTooltipBase(Core::TIConstValue<char const*>& textSource, int style);
  ~CTooltipBase() override;

  // parent is the tool widget.
  bool Create(IWidget& parent) override;
  bool CreateOverLight(ILightWidget& light) override;

  void SetShowOnClick(bool showOnClick) { m_showOnClick = showOnClick; }
  bool GetShowOnClick() const { return m_showOnClick; }
  // Milliseconds (negative: the system's delay). The delays and colours are kept and given to
  // the tooltip window whenever it is made.
  void SetInitialDelay(int milliseconds);
  void SetAutoPopDelay(int milliseconds);
  void SetTextColor(Graphics::CRGBColor const& color);
  void SetBackgroundColor(Graphics::CRGBColor const& color);
  void SetFont(Graphics::IFontDescription const& description);
  // The font the tooltip window uses; owned by the tooltip.
  Graphics::IFont& GetFont();
  void UpdateText();
  // The widget of the tool's window, null without a tool.
  IWidget* GetToolWidget();
  int GetStyle() const { return m_style; }

private:
  bool CreateNative(IWidget& parent);
  void OnTextChanged();
  void OnToolInput(IEvent const& event);
  void OnHoverChanged();
  void OnToolDeleted();
  void Activate(bool active);
  void RelayMouseMove();
  // Removes the commands from the tool's providers when the tool is still there.
  void DetachFromTool();
  void ReplaceFont(Graphics::CFont* font, bool borrowed);
  // Sends the kept delays and colours to the window.
  void ApplySettings();

  std::unique_ptr<Core::TArgCommand<CTooltipBase, IEvent const&>> m_relayCommand;
  std::unique_ptr<Core::TCommand<CTooltipBase>> m_hoverCommand;
  HWND m_toolWindow = nullptr;
  Core::TIConstValue<char const*>& m_textSource;
  int m_style;
  bool m_showOnClick = false;
  bool m_buttonHeld = false;  // a button went down over the tool and has not come up
  int m_initialDelay = -1;
  int m_autoPopDelay = -1;
  bool m_textColorSet = false;
  bool m_backgroundColorSet = false;
  Graphics::CRGBColor m_textColor;
  Graphics::CRGBColor m_backgroundColor;
  std::unique_ptr<Graphics::CFont> m_font;
  bool m_fontBorrowed = false;  // the handle came from WM_GETFONT and is not ours to delete
  bool m_fontSet = false;
  IObject* m_toolObject = nullptr;
  IWidgetBase* m_toolWidget = nullptr;
  CWidgetRoot* m_nativeTool = nullptr;
  Core::TCommand<CTooltipBase> m_toolDeletedCommand;
  Core::TCommand<CTooltipBase> m_textCommand;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
