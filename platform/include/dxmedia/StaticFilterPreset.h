// A filter's built-in presets as a host lists and applies them.
#pragma once

#include "com/Unknown.h"

struct IStaticFilterPreset : public IUnknown
{
  STDMETHOD(GetPresetCount)(LONG* pnCount) = 0;
  // Copies at most `capacity` wide characters, NUL included.
  STDMETHOD(GetPresetName)(LONG nIndex, WCHAR* pwszName, LONG capacity) = 0;
  STDMETHOD(SetPreset)(LONG nIndex) = 0;
};
