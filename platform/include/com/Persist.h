// Objects that tell their class and save or load themselves through a stream.
#pragma once

#include "com/Stream.h"

struct IPersist : public IUnknown
{
  STDMETHOD(GetClassID)(CLSID* pClassID) = 0;
};

struct IPersistStream : public IPersist
{
  STDMETHOD(IsDirty)() = 0;
  STDMETHOD(Load)(IStream* pStm) = 0;
  STDMETHOD(Save)(IStream* pStm, BOOL fClearDirty) = 0;
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* pcbSize) = 0;
};
