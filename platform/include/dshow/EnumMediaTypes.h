// Enumerates the preferred media types of a pin (CBasePin::GetMediaType in order).
#pragma once

#include "dshow/Interfaces.h"

#include <atomic>

class CBasePin;

class CEnumMediaTypes : public IEnumMediaTypes
{
public:
  // Created with one reference; holds a reference on the pin (and so on its filter).
  CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* copyFrom);
  virtual ~CEnumMediaTypes();

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(Next)(ULONG cMediaTypes, AM_MEDIA_TYPE** ppMediaTypes, ULONG* pcFetched) override;
  STDMETHOD(Skip)(ULONG cMediaTypes) override;
  STDMETHOD(Reset)() override;
  STDMETHOD(Clone)(IEnumMediaTypes** ppEnum) override;

private:
  std::atomic<LONG> m_cRef{1};
  CBasePin* m_pPin;
  int m_Position;
};
