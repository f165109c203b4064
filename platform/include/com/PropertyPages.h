// Property pages: an object names its pages, a page shows itself inside a host's site.
#pragma once

#include "com/Dispatch.h"
#include "win32/Geometry.h"
#include "win32/Messages.h"

// A counted array of identifiers in task memory; the receiver frees pElems with CoTaskMemFree.
struct CAUUID
{
  ULONG cElems;
  GUID* pElems;
};

struct ISpecifyPropertyPages : public IUnknown
{
  STDMETHOD(GetPages)(CAUUID* pPages) = 0;
};

struct PROPPAGEINFO
{
  ULONG cb;
  LPOLESTR pszTitle;  // task memory, freed by the caller
  SIZE size;
  LPOLESTR pszDocString;
  LPOLESTR pszHelpFile;
  DWORD dwHelpContext;
};

#define PROPPAGESTATUS_DIRTY 0x01
#define PROPPAGESTATUS_VALIDATE 0x02
#define PROPPAGESTATUS_CLEAN 0x04

struct IPropertyPageSite : public IUnknown
{
  STDMETHOD(OnStatusChange)(DWORD dwFlags) = 0;
  STDMETHOD(GetLocaleID)(LCID* pLocaleID) = 0;
  STDMETHOD(GetPageContainer)(IUnknown** ppUnk) = 0;
  STDMETHOD(TranslateAccelerator)(MSG* pMsg) = 0;
};

struct IPropertyPage : public IUnknown
{
  STDMETHOD(SetPageSite)(IPropertyPageSite* pPageSite) = 0;
  STDMETHOD(Activate)(HWND hWndParent, LPCRECT pRect, BOOL bModal) = 0;
  STDMETHOD(Deactivate)() = 0;
  STDMETHOD(GetPageInfo)(PROPPAGEINFO* pPageInfo) = 0;
  STDMETHOD(SetObjects)(ULONG cObjects, IUnknown** ppUnk) = 0;
  STDMETHOD(Show)(UINT nCmdShow) = 0;
  STDMETHOD(Move)(LPCRECT pRect) = 0;
  STDMETHOD(IsPageDirty)() = 0;
  STDMETHOD(Apply)() = 0;
  STDMETHOD(Help)(LPCOLESTR pszHelpDir) = 0;
  STDMETHOD(TranslateAccelerator)(MSG* pMsg) = 0;
};
