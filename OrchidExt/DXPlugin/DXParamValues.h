// A private interface of the filter for hosts that show and set parameters in their own units
// (the media parameters themselves are normalised to [0, 1]).
#pragma once

#include "com/Unknown.h"

ORCHID_GUID(IID_IDXParamValues, 0xB3F0C2A7, 0x5D1E, 0x4A86, 0x9C, 0x3B, 0x71, 0xE4, 0x0D, 0x5A, 0x28, 0x96);

struct DXPlainParamInfo
{
  double minValue;
  double maxValue;
  double defaultValue;
  char unit[32];  // UTF-8, terminated
};

struct IDXParamValues : public IUnknown
{
  // The filter's display name (wide, terminated, cut to capacity).
  STDMETHOD(GetFilterName)(WCHAR* name, int capacity) = 0;
  // E_INVALIDARG for an index at or after the media-parameter count.
  STDMETHOD(GetPlainInfo)(DWORD index, DXPlainParamInfo* info) = 0;
  STDMETHOD(PlainToNormalized)(DWORD index, double plain, float* normalized) = 0;
  STDMETHOD(NormalizedToPlain)(DWORD index, float normalized, double* plain) = 0;
};
