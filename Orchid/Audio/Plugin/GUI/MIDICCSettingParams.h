// The fields of one MIDI CC setting presented as parameters, for the controls of the settings
// pane's rows and of the control setup dialog; and the names of the response curves as those
// controls list them.
//
// GUI thread only.
#pragma once

#include "Orchid/Audio/Plugin/GUI/SettingsPaneParts.h"
#include "Orchid/Audio/Plugin/MIDICCSetting.h"
#include "Orchid/System/Lock.h"

#include <memory>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {
class CGUIParamTextControl;
}
}  // namespace DataModel
namespace Graphics {
class CFontDescription;
}
namespace Audio {
namespace Plugin {

inline constexpr int kCurveCount = 13;
inline constexpr int kLinearCurve = 6;

// The text of list entry `entry` (0..12): the curve's display name, in reverse order for an
// output setting (whose mapping runs the other way); the entry stands for curve index `entry`.
char const* CurveEntryName(int entry, bool output);

struct SMIDICCSettingParams
{
  // Null for an input setting.
  std::unique_ptr<ParamWrapper> automationEnabled;
  std::unique_ptr<ParamWrapper> midiEnabled;
  std::unique_ptr<ParamWrapper> channel;
  std::unique_ptr<ParamWrapper> number;
  std::unique_ptr<ParamWrapper> curve;
  std::unique_ptr<ParamWrapper> min;
  std::unique_ptr<ParamWrapper> max;
};

// The wrappers read and write the setting (which outlives them) and follow its change events.
// Channels run from 1 for an output setting and from 0 (any channel) for an input one; min and
// max take the parameter's description. With writeLock, each write holds the lock only while
// it stores the value.
SMIDICCSettingParams MakeMIDICCSettingParams(IMIDICCSetting& setting, DataModel::Objects::IConstParamInfo const& param,
                                             bool output, System::ILock* writeLock);

// A Min or Max control of a row or of the setup dialog: the value as text with its unit, dragged
// like a knob over 100 pixels, 70 pixels wide.
void ConfigureRangeText(DataModel::GUIWidgets::CGUIParamTextControl& text, Graphics::CFontDescription const& font,
                        char const* unit);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
