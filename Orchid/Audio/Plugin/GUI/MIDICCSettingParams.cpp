/*
 * Presents the getters and setters of one MIDI CC setting as parameter objects that controls can
 * show and edit, and sets up the text controls used for its range. MakeMIDICCSettingParams builds
 * the wrappers through Field, each with its own name, range and default. They share the setting's
 * change events, so a write through one of them is announced to the others too. CurveEntryName
 * supplies the list texts that go with the curve parameter.
 */
#include "Orchid/Audio/Plugin/GUI/MIDICCSettingParams.h"

#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"

#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;

// One field: read through get, written through set while the lock (if any) is held.
template <class Value>
std::unique_ptr<ParamWrapper> Field(IMIDICCSetting& setting, IConstParamInfo const& info,
                                    Value (IMIDICCSetting::*get)() const, void (IMIDICCSetting::*set)(Value),
                                    System::ILock* lock)
{
  // The lambdas capture the member pointers and the lock pointer by value, so they do not depend
  // on this call's arguments. The lock itself must live as long as the wrapper.
  return std::unique_ptr<ParamWrapper>(DataModel::NewCaptureValueWrapper(
      &setting, info, [get](IMIDICCSetting* s) { return (s->*get)(); },
      [set, lock](IMIDICCSetting* s, Value value) {
        if (lock) {
          System::CAutoLock held(lock);
          (s->*set)(value);
        } else {
          (s->*set)(value);
        }
      },
      nullptr, nullptr, setting.GetChangedEvents()));
}

}  // namespace

char const* CurveEntryName(int entry, bool output)
{
  if (entry < 0 || entry >= kCurveCount)
    return "";
  // With 13 curves, output entry 0 shows the name of curve 12, entry 12 that of curve 0, and entry
  // 6, the linear one, keeps its own name. An entry out of range or a missing name gives an empty
  // string, so callers never receive null.
  char const* name = CMIDICCSetting::GetCurveDisplayName(output ? kCurveCount - 1 - entry : entry);
  return name ? name : "";
}

SMIDICCSettingParams MakeMIDICCSettingParams(IMIDICCSetting& setting, IConstParamInfo const& param, bool output,
                                             System::ILock* writeLock)
{
  SMIDICCSettingParams params;
  if (output)
    params.automationEnabled = Field(setting, TwoStateInfo("Enable Automation"), &IMIDICCSetting::IsAutomationEnabled,
                                     &IMIDICCSetting::SetAutomationEnabled, writeLock);
  params.midiEnabled = Field(setting, TwoStateInfo("Enable MIDI"), &IMIDICCSetting::IsMIDIEnabled,
                             &IMIDICCSetting::SetMIDIEnabled, writeLock);
  // The lowest channel is also the default: 1 for an output, 0 for an input.
  const double firstChannel = output ? 1.0 : 0.0;
  params.channel = Field(setting, IntegerInfo("Channel", firstChannel, 16.0, firstChannel), &IMIDICCSetting::GetChannel,
                         &IMIDICCSetting::SetChannel, writeLock);
  params.number = Field(setting, IntegerInfo("CC", 0.0, 127.0, 65.0), &IMIDICCSetting::GetNumber,
                        &IMIDICCSetting::SetNumber, writeLock);
  params.curve = Field(setting, IntegerInfo("Control Response", 0.0, kCurveCount - 1, kLinearCurve),
                       &IMIDICCSetting::GetCurve, &IMIDICCSetting::SetCurve, writeLock);
  char const* name = param.GetName() ? param.GetName() : "";
  // One copy of the parameter's description serves both ends of the range, with name and default
  // changed in between. For a parameter "Gain" from -60 to 12 this gives "Min Gain" with default
  // -60 and "Max Gain" with default 12, both over the full -60 to 12.
  CParamInfo range(param);
  range.SetName(("Min " + std::string(name)).c_str());
  range.SetDefaultValue(param.GetMinValue());
  params.min = Field(setting, range, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, writeLock);
  range.SetName(("Max " + std::string(name)).c_str());
  range.SetDefaultValue(param.GetMaxValue());
  params.max = Field(setting, range, &IMIDICCSetting::GetMax, &IMIDICCSetting::SetMax, writeLock);
  return params;
}

void ConfigureRangeText(DataModel::GUIWidgets::CGUIParamTextControl& text, Graphics::CFontDescription const& font,
                        char const* unit)
{
  DataModel::Objects::CParamDataToText& format = text.GetTextViewer().GetFormatter();
  // The unit is left out of the template when it is null or empty, so no stray space follows the
  // value.
  format.SetTextTemplate(unit && unit[0] ? "{text_value} {unit}" : "{text_value}");
  format.SetSIPrefix(true);
  Graphics::CTextDrawer& drawer = text.GetTextGraphics().GetTextDrawer();
  drawer.SetFont(Graphics::CFont(font));
  Graphics::CTextOptions options;
  options.flags = Graphics::CTextOptions::kSingleLine;
  options.vertical = Graphics::CTextOptions::kVerticalCentre;
  options.horizontal = Graphics::CTextOptions::kRight;
  drawer.SetTextOptions(options);
  text.GetTextGraphics().SetSize(Core::C2DSize(70, text.GetTextGraphics().GetSize().height));
  drawer.SetAutoSize(false, true);
  // The dialog's text colour in every state, grey while the control is disabled (under "Use
  // global setting").
  const auto system = [](int index) { return Graphics::CRGBColor::FromColorRef(GetSysColor(index)); };
  // The system colours are read once, when the control is set up; a later change of the desktop
  // colours is not picked up here.
  for (int state = 0; state < DataModel::GUIWidgets::CTextControlGraphics::kStateCount; ++state)
    text.GetTextGraphics().SetStateTextColor(
        state, system(state == DataModel::GUIWidgets::PushableWidget::Disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
  text.SetPixelRange(100);
  GUI::CCursor cursor(GUI::GetSystemCursorHandle(GUI::kCursorSizeV));
  text.SetCursor(&cursor);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
