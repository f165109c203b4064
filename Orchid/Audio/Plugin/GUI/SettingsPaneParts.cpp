/*
 * Factories and small helpers that settings panes assemble their content from. The two binding
 * functions follow one pattern: a description from TwoStateInfo, a getter, a setter and the
 * source's own change events go into a capture wrapper that reads and writes the source through
 * its address. The font and layout helpers return plain values, which the caller can adjust
 * further.
 */
#include "Orchid/Audio/Plugin/GUI/SettingsPaneParts.h"

#include "Orchid/GUI/LightWidgets/GraphicsLightWidget.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/FontManager.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "win32/Windows.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

using DataModel::Objects::CParamInfo;

GUI::ILightWidget* NewWindowBackground()
{
  // The system colour is read once, here, so a background already built keeps its colour when the
  // system's changes.
  return new GUI::LightWidgets::CGraphicsLightWidget(
      new Graphics::CColorDrawer(Graphics::CRGBColor::FromColorRef(GetSysColor(COLOR_WINDOW)), true));
}

CParamInfo TwoStateInfo(char const* name)
{
  return CParamInfo(DataModel::Objects::Boolean, name, nullptr, nullptr, 0.0, 1.0, 0.0);
}

CParamInfo IntegerInfo(char const* name, double min, double max, double defaultValue)
{
  return CParamInfo(DataModel::Objects::Integer, name, nullptr, nullptr, min, max, defaultValue);
}

std::unique_ptr<ParamWrapper> NewBoolParam(Core::TIValue<bool>& value)
{
  // The value's own event source is handed over, so a change made directly on the value is
  // announced through the same events as one made through the wrapper.
  return std::unique_ptr<ParamWrapper>(DataModel::NewCaptureValueWrapper(
      &value, TwoStateInfo(""), [](Core::TIValue<bool>* v) { return v->GetValue(); },
      [](Core::TIValue<bool>* v, bool on) { v->SetValue(on); }, nullptr, nullptr, value.GetValueChangedEvents()));
}

std::unique_ptr<ParamWrapper> NewEnableBinding(Core::IEnable& control)
{
  return std::unique_ptr<ParamWrapper>(DataModel::NewCaptureValueWrapper(
      &control, TwoStateInfo(""), [](Core::IEnable* c) { return c->IsEnabled(); },
      [](Core::IEnable* c, bool on) { c->SetEnabled(on); }, nullptr, nullptr, control.GetEnableChangedEvents()));
}

Graphics::CFontDescription DialogFont(bool bold, bool italic)
{
  Graphics::CFontDescription font;
  // The copy comes first because it would overwrite the height and weight set below. Without bold,
  // the weight stays the default font's own.
  font.CopyFrom(static_cast<Graphics::IFontDescription const&>(Graphics::GetDefaultFont()));
  font.SetHeight(14);
  if (bold)
    font.SetWeight(700);
  if (italic)
    font.SetItalic(true);
  return font;
}

void SetUpLabel(GUI::LightWidgets::CTextLightWidget& label, char const* text, Graphics::IFontDescription const* font)
{
  label.GetText().SetValue(text);
  // With no font given, the drawer keeps the one it already has.
  if (font)
    label.GetDrawer().SetFont(Graphics::CFont(*font));
  label.GetDrawer().EnableAutoSize();
}

Layout::CLayoutOptions LeftAligned()
{
  Layout::CLayoutOptions options;
  options.SetHAlign(Core::Align::kLeft);
  return options;
}

Layout::CLayoutOptions TopAligned()
{
  Layout::CLayoutOptions options;
  options.SetVAlign(Core::Align::kTop);
  return options;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
