// A private interface of the filter for hosts that show and set parameters in their own units
// (the media parameters themselves are normalised to [0, 1]).
#pragma once

#include "com/Unknown.h"

ORCHID_GUID(IID_IDXParamValues, 0xB3F0C2A7, 0x5D1E, 0x4A86, 0x9C, 0x3B, 0x71, 0xE4, 0x0D, 0x5A, 0x28, 0x96);
ORCHID_GUID(IID_IDXParamTexts, 0xAB48B8E7, 0x89C1, 0x4DC3, 0x8F, 0xE9, 0x59, 0x85, 0x0C, 0x3A, 0x79, 0xE4);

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

// Beside IDXParamValues, for hosts that show and take parameter values as text: the kind of a
// parameter (switches and lists take whole positions only) and the text its description gives
// for a value ("Mid-Side" for 1 of "Stereo Mode").
struct IDXParamTexts : public IUnknown
{
  // The kind of the parameter's description: 0 a switch, 1 whole steps, 2 continuous, 3 a
  // trigger. E_INVALIDARG for an index at or after the media-parameter count.
  STDMETHOD(GetParamKind)(DWORD index, int* kind) = 0;
  // UTF-8, terminated, cut to capacity; the value in the parameter's own unit.
  STDMETHOD(GetValueText)(DWORD index, double plain, char* text, int capacity) = 0;
};
