// Enumerates the pins of a filter in index order; holds a reference on the filter.
#pragma once

#include "dshow/Interfaces.h"

#include <atomic>

class CBaseFilter;

class CEnumPins : public IEnumPins
{
public:
  // Starts at the first pin, or at `copyFrom`'s position. Created with one reference.
  CEnumPins(CBaseFilter* filter, const CEnumPins* copyFrom);
  virtual ~CEnumPins();

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  // VFW_E_ENUM_OUT_OF_SYNC when the filter's pins changed since the enumerator was made.
  STDMETHOD(Next)(ULONG cPins, IPin** ppPins, ULONG* pcFetched) override;
  STDMETHOD(Skip)(ULONG cPins) override;
  STDMETHOD(Reset)() override;
  STDMETHOD(Clone)(IEnumPins** ppEnum) override;

private:
  std::atomic<LONG> m_cRef{1};
  CBaseFilter* m_pFilter;
  int m_Position;
  LONG m_Version;
};
