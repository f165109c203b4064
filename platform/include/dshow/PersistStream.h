// Persistence of an object through a stream: a version prefix ("%011d " as UTF-16, 24 bytes)
// written and read here, then the object's own data (WriteToStream / ReadFromStream).
#pragma once

#include "com/Persist.h"

class CPersistStream : public IPersistStream
{
public:
  // `outer` is not used: the IUnknown methods come from the object that derives from this.
  CPersistStream(IUnknown* outer, HRESULT* phr);
  virtual ~CPersistStream();

  // S_OK when dirty, S_FALSE otherwise.
  STDMETHOD(IsDirty)() override;
  // Reads the version prefix into mPS_dwFileVersion, then ReadFromStream.
  STDMETHOD(Load)(IStream* pStm) override;
  // Writes GetSoftwareVersion as the prefix, then WriteToStream; on success the dirty flag
  // becomes !fClearDirty.
  STDMETHOD(Save)(IStream* pStm, BOOL fClearDirty) override;
  // SizeMax() plus the 24 bytes of the prefix.
  STDMETHOD(GetSizeMax)(ULARGE_INTEGER* pcbSize) override;

  virtual HRESULT WriteToStream(IStream* pStream);
  virtual HRESULT ReadFromStream(IStream* pStream);
  // Upper bound of the bytes WriteToStream writes.
  virtual int SizeMax();
  virtual DWORD GetSoftwareVersion();

  HRESULT SetDirty(BOOL fDirty);

protected:
  BOOL mPS_fDirty = FALSE;
  DWORD mPS_dwFileVersion = 0;
};

// Writes `n` as 12 UTF-16 characters: "%011d ".
HRESULT WriteInt(IStream* pStream, int n);
// Reads an optional '-' and decimal digits up to and including the first other character (or
// the end of the stream). More than 11 digits, or no digit at all, give E_FAIL; a failed read
// gives its error. Returns 0 on failure.
int ReadInt(IStream* pStream, HRESULT& hr);
