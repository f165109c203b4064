// Media parameters: a filter publishes normalised parameters that a host automates with
// envelopes of curve segments, and both sides report user gestures through UI callbacks.
#pragma once

#include "com/Unknown.h"

// Fixes the data layouts and COM vtables through which a host and a filter exchange parameter
// values. The host discovers parameters through IMediaParamInfo, then sets values or adds envelope
// segments through IMediaParams, using the same parameter index in both. Gesture reports go to the
// callback registered with IMediaParamsSetUICallback.
typedef float MP_DATA;
typedef DWORD MP_CAPS;
typedef DWORD MP_FLAGS;
typedef DWORD MP_TIMEDATA;
typedef LONGLONG REFERENCE_TIME;

enum MP_TYPE
{
  MPT_INT = 0,
  MPT_FLOAT = 1,
  MPT_BOOL = 2,
  MPT_ENUM = 3,
  MPT_MAX = 4
};

// Each curve is a separate bit, so mopCaps can hold a set while a segment's iCurve names one: jump
// and linear together are 0x3, and mopCaps & iCurve tests for support.
enum MP_CURVE_TYPE
{
  MP_CURVE_JUMP = 0x1,
  MP_CURVE_LINEAR = 0x2,
  MP_CURVE_SQUARE = 0x4,
  MP_CURVE_INVSQUARE = 0x8,
  MP_CURVE_SINE = 0x10,
};

#define MP_CAPS_CURVE_JUMP MP_CURVE_JUMP
#define MP_CAPS_CURVE_LINEAR MP_CURVE_LINEAR
#define MP_CAPS_CURVE_SQUARE MP_CURVE_SQUARE
#define MP_CAPS_CURVE_INVSQUARE MP_CURVE_INVSQUARE
#define MP_CAPS_CURVE_SINE MP_CURVE_SINE

#define MPF_ENVLP_STANDARD 0x0000u
// The segment starts from the parameter's current value instead of valStart.
#define MPF_ENVLP_BEGIN_CURRENTVAL 0x0001u
#define MPF_ENVLP_BEGIN_NEUTRALVAL 0x0002u

#define MPF_PUNCHIN_REFTIME 0u
#define MPF_PUNCHIN_NOW 1u
#define MPF_PUNCHIN_STOPPED 2u

// Parameter index that addresses every parameter.
#define DWORD_ALLPARAMS 0xFFFFFFFFu

struct MP_PARAMINFO
{
  MP_TYPE mpType;
  MP_CAPS mopCaps;
  MP_DATA mpdMinValue;
  MP_DATA mpdMaxValue;
  MP_DATA mpdNeutralValue;
  WCHAR szUnitText[32];
  WCHAR szLabel[32];
};

struct MP_ENVELOPE_SEGMENT
{
  REFERENCE_TIME rtStart;
  REFERENCE_TIME rtEnd;
  MP_DATA valStart;
  MP_DATA valEnd;
  MP_CURVE_TYPE iCurve;
  MP_FLAGS flags;
};

static_assert(sizeof(MP_TYPE) == 4 && sizeof(MP_CURVE_TYPE) == 4, "enumerations are 32-bit on the wire");
// Five 4-byte fields plus two texts of 32 two-byte characters: 20 + 128 = 148. A 4-byte WCHAR
// would fail here.
static_assert(sizeof(MP_PARAMINFO) == 148, "MP_PARAMINFO is 148 bytes on the wire");
static_assert(sizeof(MP_ENVELOPE_SEGMENT) == 32, "MP_ENVELOPE_SEGMENT is 32 bytes on the wire");

// Method order sets the vtable slots after the three of IUnknown, so inserting or reordering
// methods breaks separately built callers.
struct IMediaParams : public IUnknown
{
  STDMETHOD(GetParam)(DWORD dwParamIndex, MP_DATA* pValue) = 0;
  STDMETHOD(SetParam)(DWORD dwParamIndex, MP_DATA value) = 0;
  STDMETHOD(AddEnvelope)(DWORD dwParamIndex, DWORD cSegments, MP_ENVELOPE_SEGMENT* pEnvelopeSegments) = 0;
  STDMETHOD(FlushEnvelope)(DWORD dwParamIndex, REFERENCE_TIME refTimeStart, REFERENCE_TIME refTimeEnd) = 0;
  STDMETHOD(SetTimeFormat)(GUID guidTimeFormat, MP_TIMEDATA mpTimeData) = 0;
};

struct IMediaParamInfo : public IUnknown
{
  STDMETHOD(GetParamCount)(DWORD* pdwParams) = 0;
  STDMETHOD(GetParamInfo)(DWORD dwParamIndex, MP_PARAMINFO* pInfo) = 0;
  // Task memory: label, NUL, unit, NUL, then enumeration texts each with its NUL, and a NUL.
  STDMETHOD(GetParamText)(DWORD dwParamIndex, WCHAR** ppwchText) = 0;
  STDMETHOD(GetNumTimeFormats)(DWORD* pdwNumTimeFormats) = 0;
  STDMETHOD(GetSupportedTimeFormat)(DWORD dwFormatIndex, GUID* pguidTimeFormat) = 0;
  STDMETHOD(GetCurrentTimeFormat)(GUID* pguidTimeFormat, MP_TIMEDATA* pTimeData) = 0;
};

struct IMediaParamsUICallback : public IUnknown
{
  STDMETHOD(ParamsBeginCapture)(DWORD* aIndex, DWORD cPoints) = 0;
  // The arrays run in parallel, cPoints entries each: paramValues[i] belongs to parameter
  // aIndex[i].
  STDMETHOD(ParamsChanged)(DWORD* aIndex, DWORD cPoints, MP_DATA* paramValues) = 0;
  STDMETHOD(ParamsEndCapture)(DWORD* aIndex, DWORD cPoints) = 0;
};

struct IMediaParamsSetUICallback : public IUnknown
{
  STDMETHOD(SetUICallback)(IMediaParamsUICallback* pICallback) = 0;
};
