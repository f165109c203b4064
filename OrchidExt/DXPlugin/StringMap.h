// A numbered list of names (patches, notes, controllers) that a soft-synth host reads.
#pragma once

#include "Orchid/Core/CharString.h"
#include "dxmedia/Mfx.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace OrchidExt {
namespace DXPlugin {

class CStringMap : public IMfxNameList2
{
public:
  // Starts with no reference; `size` is the number of slots the list announces.
  CStringMap(char const* title, std::int32_t size);

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(GetTitle)(char* pszTitle, int capacity) override;
  STDMETHOD(GetSize)(int* pnSize) override;
  STDMETHOD(GetNameAt)(int nIndex, char* pszName, int capacity) override;
  STDMETHOD(GetCount)(int* pnCount) override;
  STDMETHOD(GetFirst)(MFX_POSITION* pPosition) override;
  STDMETHOD(GetNext)(MFX_POSITION* pPosition, int* pnKey, char* pszName, int capacity) override;
  STDMETHOD(Lookup)(int nKey, char* pszName, int capacity) override;

  // Stores or replaces the name of a key.
  void SetName(std::int32_t key, char const* text);

private:
  virtual ~CStringMap() = default;

  // The host may release a list from any thread.
  std::atomic<LONG> m_refs{0};
  std::map<std::int32_t, Orchid::Core::CCharString> m_names;
  Orchid::Core::CCharString m_title;
  std::int32_t m_size;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
