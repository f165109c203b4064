// Self-registration records of filters and the module-level registration of the module's
// classes and filters.
#pragma once

#include "com/Guid.h"

#define MERIT_PREFERRED 0x800000u
#define MERIT_NORMAL 0x600000u
#define MERIT_UNLIKELY 0x400000u
#define MERIT_DO_NOT_USE 0x200000u

struct AMOVIESETUP_MEDIATYPE
{
  const CLSID* clsMajorType;
  const CLSID* clsMinorType;
};
typedef const AMOVIESETUP_MEDIATYPE* LPAMOVIESETUP_MEDIATYPE;

struct AMOVIESETUP_PIN
{
  LPCWSTR strName;
  BOOL bRendered;
  BOOL bOutput;
  BOOL bZero;
  BOOL bMany;
  const CLSID* clsConnectsToFilter;
  LPCWSTR strConnectsToPin;
  UINT nMediaTypes;
  const AMOVIESETUP_MEDIATYPE* lpMediaType;
};
typedef const AMOVIESETUP_PIN* LPAMOVIESETUP_PIN;

struct AMOVIESETUP_FILTER
{
  const CLSID* clsID;
  LPCWSTR strName;
  DWORD dwMerit;
  UINT nPins;
  const AMOVIESETUP_PIN* lpPin;
};
typedef const AMOVIESETUP_FILTER* LPAMOVIESETUP_FILTER;

// Writes (bRegister TRUE) or removes the filter's registration record under
// HKEY_CLASSES_ROOT\CLSID\{filter category}\Instance\{filter class id}: its name, merit and
// pins. Removing a record that is not there succeeds.
HRESULT RegisterFilterSetup(const AMOVIESETUP_FILTER* setup, BOOL bRegister);
