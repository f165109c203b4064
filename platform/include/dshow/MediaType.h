// A media type that owns its format block, and the helpers that copy and free media types.
#pragma once

#include "dshow/Interfaces.h"
#include "dshow/WaveFormat.h"

// Frees the format block and the held interface of `mt` (not `mt` itself) and clears them.
void FreeMediaType(AM_MEDIA_TYPE& mt);
// Frees a media type made by CreateMediaType (format block included). Null is allowed.
void DeleteMediaType(AM_MEDIA_TYPE* pmt);
// A copy in task memory, with its own format block; null when memory runs out.
AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* pSrc);
// Deep copy into `pmtTarget` (whose previous contents are not freed). E_OUTOFMEMORY when the
// format block cannot be allocated; the target then has no format block.
HRESULT CopyMediaType(AM_MEDIA_TYPE* pmtTarget, const AM_MEDIA_TYPE* pmtSource);

// Has no data members of its own: an AM_MEDIA_TYPE held by a pin can be viewed as one.
class CMediaType : public AM_MEDIA_TYPE
{
public:
  CMediaType();
  explicit CMediaType(const GUID* majorType);
  CMediaType(const AM_MEDIA_TYPE& source, HRESULT* phr = nullptr);
  CMediaType(const CMediaType& source, HRESULT* phr = nullptr);
  ~CMediaType();

  CMediaType& operator=(const AM_MEDIA_TYPE& source);
  CMediaType& operator=(const CMediaType& source);
  // Equal when the types, the format type and the format bytes are equal.
  bool operator==(const CMediaType& other) const;
  bool operator!=(const CMediaType& other) const { return !(*this == other); }

  HRESULT Set(const CMediaType& source);
  HRESULT Set(const AM_MEDIA_TYPE& source);
  BOOL IsValid() const { return !IsEqualGUID(majortype, GUID_NULL); }

  const GUID* Type() const { return &majortype; }
  void SetType(const GUID* type) { majortype = *type; }
  const GUID* Subtype() const { return &subtype; }
  void SetSubtype(const GUID* type) { subtype = *type; }
  const GUID* FormatType() const { return &formattype; }
  void SetFormatType(const GUID* type) { formattype = *type; }

  BOOL IsFixedSize() const { return bFixedSizeSamples; }
  BOOL IsTemporalCompressed() const { return bTemporalCompression; }
  ULONG GetSampleSize() const;
  void SetSampleSize(ULONG size);
  void SetVariableSize();
  void SetTemporalCompression(BOOL compressed) { bTemporalCompression = compressed; }

  BYTE* Format() const { return pbFormat; }
  ULONG FormatLength() const { return cbFormat; }
  // Copies `length` bytes into a new format block; FALSE when memory runs out.
  BOOL SetFormat(const BYTE* format, ULONG length);
  // Drops the old block and allocates an uninitialised one; null when memory runs out.
  BYTE* AllocFormatBuffer(ULONG length);
  // Keeps the first min(old, new) bytes.
  BYTE* ReallocFormatBuffer(ULONG length);
  void ResetFormatBuffer();
  void InitMediaType();

  // True when the major type or the format type is GUID_NULL (or the subtype alone).
  BOOL IsPartiallySpecified() const;
  // True when every field that `partial` specifies matches this type.
  BOOL MatchesPartial(const CMediaType* partial) const;
};
static_assert(sizeof(CMediaType) == sizeof(AM_MEDIA_TYPE), "CMediaType adds no data");

// Fills `pmt` (previous contents not freed) as an audio type for `pwfx`: subtype from the
// format tag (PCM or IEEE float; for the extensible form its sub-format), fixed-size samples of
// nBlockAlign bytes, and with bSetFormat the 18 bytes plus cbSize bytes of the record as its
// format block. E_POINTER for null, E_OUTOFMEMORY when the block cannot be allocated.
HRESULT CreateAudioMediaType(const WAVEFORMATEX* pwfx, AM_MEDIA_TYPE* pmt, BOOL bSetFormat);
