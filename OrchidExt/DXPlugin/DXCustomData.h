// The filter's private link to its plug-in core and editor, through which the property page
// finds the editor to show.
#pragma once

#include "com/Unknown.h"

namespace Orchid {
namespace Audio {
namespace Plugin {
class IPluginGUI;
}
}  // namespace Audio
}  // namespace Orchid

namespace OrchidExt {
namespace DXPlugin {
class IDXPluginCore;
}
}  // namespace OrchidExt

ORCHID_GUID(IID_IDXCustomData, 0x9A41D6E3, 0x27B8, 0x4F05, 0xA6, 0x1C, 0xE3, 0x58, 0x0B, 0x92, 0x7D, 0x44);

// Neither getter adds a reference: the objects live as long as the filter.
struct IDXCustomData : public IUnknown
{
  STDMETHOD_(OrchidExt::DXPlugin::IDXPluginCore*, GetPluginCore)() = 0;
  // The editor the plug-in core holds; null when the plug-in runs without one.
  STDMETHOD_(Orchid::Audio::Plugin::IPluginGUI*, GetPluginGUI)() = 0;
};
