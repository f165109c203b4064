/*
 * Manages AM_MEDIA_TYPE structures, whose format block lives in COM task memory and whose pUnk is
 * a counted reference. The free functions do the copying and releasing, and CMediaType wraps them
 * so that a structure cleans up after itself. Copies are deep for the format block and shared for
 * pUnk. Functions that fill a raw structure overwrite it without releasing what it held, so
 * callers must pass one that owns nothing.
 */
#include "dshow/MediaType.h"

#include "com/TaskMemory.h"

#include <cstddef>
#include <cstring>

// Releases what the structure owns but not the structure itself. The cleared fields make a second
// call harmless.
void FreeMediaType(AM_MEDIA_TYPE& mt)
{
  if (mt.cbFormat != 0 || mt.pbFormat) {
    CoTaskMemFree(mt.pbFormat);
    mt.cbFormat = 0;
    mt.pbFormat = nullptr;
  }
  if (mt.pUnk) {
    mt.pUnk->Release();
    mt.pUnk = nullptr;
  }
}

void DeleteMediaType(AM_MEDIA_TYPE* pmt)
{
  if (!pmt)
    return;
  FreeMediaType(*pmt);
  CoTaskMemFree(pmt);
}

// The target is overwritten, not released, so it must not own a format block or pUnk beforehand.
HRESULT CopyMediaType(AM_MEDIA_TYPE* pmtTarget, const AM_MEDIA_TYPE* pmtSource)
{
  if (!pmtTarget || !pmtSource)
    return E_POINTER;
  if (pmtTarget == pmtSource)
    return S_OK;
  *pmtTarget = *pmtSource;
  // The structure copy has just duplicated the source's pointer; it is replaced here so that the
  // two never share a block.
  if (pmtSource->cbFormat != 0 && pmtSource->pbFormat) {
    pmtTarget->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(pmtSource->cbFormat));
    if (!pmtTarget->pbFormat) {
      // No reference on pUnk has been taken yet, so it is cleared along with the size. The failed
      // target then owns nothing.
      pmtTarget->cbFormat = 0;
      pmtTarget->pUnk = nullptr;
      return E_OUTOFMEMORY;
    }
    std::memcpy(pmtTarget->pbFormat, pmtSource->pbFormat, pmtSource->cbFormat);
  } else {
    pmtTarget->cbFormat = 0;
    pmtTarget->pbFormat = nullptr;
  }
  if (pmtTarget->pUnk)
    pmtTarget->pUnk->AddRef();
  return S_OK;
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* pSrc)
{
  if (!pSrc)
    return nullptr;
  AM_MEDIA_TYPE* pmt = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (!pmt)
    return nullptr;
  if (FAILED(CopyMediaType(pmt, pSrc))) {
    // A failed copy leaves nothing inside to release, so freeing the structure alone is enough.
    CoTaskMemFree(pmt);
    return nullptr;
  }
  return pmt;
}

CMediaType::CMediaType() { InitMediaType(); }

CMediaType::CMediaType(const GUID* majorType)
{
  InitMediaType();
  if (majorType)
    majortype = *majorType;
}

CMediaType::CMediaType(const AM_MEDIA_TYPE& source, HRESULT* phr)
{
  const HRESULT hr = CopyMediaType(this, &source);
  // Puts the object in a defined empty state, so that the destructor has nothing to free.
  if (FAILED(hr))
    InitMediaType();
  if (phr)
    *phr = hr;
}

CMediaType::CMediaType(const CMediaType& source, HRESULT* phr)
    : CMediaType(static_cast<const AM_MEDIA_TYPE&>(source), phr)
{
}

CMediaType::~CMediaType() { FreeMediaType(*this); }

// Assignment drops the result of the copy; call Set directly where a failure must be noticed.
CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& source)
{
  Set(source);
  return *this;
}

CMediaType& CMediaType::operator=(const CMediaType& source)
{
  Set(source);
  return *this;
}

// Compares the three GUIDs and the format bytes only. Sample size, the fixed-size flag and pUnk do
// not take part.
bool CMediaType::operator==(const CMediaType& other) const
{
  return IsEqualGUID(majortype, other.majortype) && IsEqualGUID(subtype, other.subtype) &&
         IsEqualGUID(formattype, other.formattype) && cbFormat == other.cbFormat &&
         (cbFormat == 0 || (pbFormat && other.pbFormat && std::memcmp(pbFormat, other.pbFormat, cbFormat) == 0));
}

// The cast selects the other overload; without it this method would call itself forever.
HRESULT CMediaType::Set(const CMediaType& source) { return Set(static_cast<const AM_MEDIA_TYPE&>(source)); }

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& source)
{
  // Self-assignment must stop here, because the next step would free the source's format block.
  if (&source == this)
    return S_OK;
  FreeMediaType(*this);
  const HRESULT hr = CopyMediaType(this, &source);
  if (FAILED(hr))
    return E_OUTOFMEMORY;
  return S_OK;
}

ULONG CMediaType::GetSampleSize() const { return IsFixedSize() ? lSampleSize : 0; }

void CMediaType::SetSampleSize(ULONG size)
{
  if (size == 0) {
    // Zero stands for variable-sized samples, matching what GetSampleSize reports for them.
    SetVariableSize();
  } else {
    bFixedSizeSamples = TRUE;
    lSampleSize = size;
  }
}

void CMediaType::SetVariableSize() { bFixedSizeSamples = FALSE; }

// A length of 0 removes the format and succeeds, even with a null pointer.
BOOL CMediaType::SetFormat(const BYTE* format, ULONG length)
{
  if (length && !format)
    return FALSE;
  BYTE* block = AllocFormatBuffer(length);
  if (!block && length)
    return FALSE;
  if (length)
    std::memcpy(block, format, length);
  return TRUE;
}

// The returned bytes are not initialised from the old format when the size changes; use
// ReallocFormatBuffer to keep them.
BYTE* CMediaType::AllocFormatBuffer(ULONG length)
{
  if (cbFormat == length && pbFormat)
    return pbFormat;
  BYTE* block = length ? static_cast<BYTE*>(CoTaskMemAlloc(length)) : nullptr;
  if (length && !block)
    return nullptr;
  // The old block goes only after the new one exists, so a failed allocation keeps the current
  // format intact.
  CoTaskMemFree(pbFormat);
  pbFormat = block;
  cbFormat = length;
  return pbFormat;
}

BYTE* CMediaType::ReallocFormatBuffer(ULONG length)
{
  if (cbFormat == length && pbFormat)
    return pbFormat;
  BYTE* block = length ? static_cast<BYTE*>(CoTaskMemAlloc(length)) : nullptr;
  if (length && !block)
    return nullptr;
  // Keeps the shorter of the two lengths. Going from 18 to 40 bytes preserves 18 and leaves the
  // last 22 uninitialised; going from 40 to 18 keeps the first 18.
  if (block && pbFormat)
    std::memcpy(block, pbFormat, cbFormat < length ? cbFormat : length);
  CoTaskMemFree(pbFormat);
  pbFormat = block;
  cbFormat = length;
  return pbFormat;
}

void CMediaType::ResetFormatBuffer()
{
  CoTaskMemFree(pbFormat);
  pbFormat = nullptr;
  cbFormat = 0;
}

// Overwrites pointers without freeing them, so it may run only while the object owns nothing.
void CMediaType::InitMediaType()
{
  std::memset(static_cast<AM_MEDIA_TYPE*>(this), 0, sizeof(AM_MEDIA_TYPE));
  lSampleSize = 1;
  bFixedSizeSamples = TRUE;
}

BOOL CMediaType::IsPartiallySpecified() const
{
  return IsEqualGUID(majortype, GUID_NULL) || IsEqualGUID(formattype, GUID_NULL);
}

// GUID_NULL in the partial type acts as a wildcard, and a null partial matches everything. The
// format block is compared only when the partial names a format type.
BOOL CMediaType::MatchesPartial(const CMediaType* partial) const
{
  if (!partial)
    return TRUE;
  if (!IsEqualGUID(partial->majortype, GUID_NULL) && !IsEqualGUID(majortype, partial->majortype))
    return FALSE;
  if (!IsEqualGUID(partial->subtype, GUID_NULL) && !IsEqualGUID(subtype, partial->subtype))
    return FALSE;
  if (!IsEqualGUID(partial->formattype, GUID_NULL)) {
    if (!IsEqualGUID(formattype, partial->formattype) || cbFormat != partial->cbFormat)
      return FALSE;
    if (cbFormat && (!pbFormat || !partial->pbFormat || std::memcmp(pbFormat, partial->pbFormat, cbFormat) != 0))
      return FALSE;
  }
  return TRUE;
}

HRESULT CreateAudioMediaType(const WAVEFORMATEX* pwfx, AM_MEDIA_TYPE* pmt, BOOL bSetFormat)
{
  if (!pwfx || !pmt)
    return E_POINTER;
  std::memset(pmt, 0, sizeof *pmt);
  pmt->majortype = MEDIATYPE_Audio;
  // The sub-format lies beyond WAVEFORMATEX, so it is read only if cbSize covers the 22 extra
  // bytes (40 - 18). With a tag that fits no branch the subtype stays GUID_NULL.
  if (pwfx->wFormatTag == WAVE_FORMAT_EXTENSIBLE && pwfx->cbSize >= sizeof(WAVEFORMATEXTENSIBLE) - sizeof(WAVEFORMATEX))
    std::memcpy(&pmt->subtype, reinterpret_cast<const BYTE*>(pwfx) + offsetof(WAVEFORMATEXTENSIBLE, SubFormat),
                sizeof(GUID));
  else if (pwfx->wFormatTag == WAVE_FORMAT_IEEE_FLOAT)
    pmt->subtype = MEDIASUBTYPE_IEEE_FLOAT;
  else if (pwfx->wFormatTag == WAVE_FORMAT_PCM)
    pmt->subtype = MEDIASUBTYPE_PCM;
  pmt->formattype = FORMAT_WaveFormatEx;
  pmt->bFixedSizeSamples = TRUE;
  pmt->lSampleSize = pwfx->nBlockAlign;
  if (bSetFormat) {
    // The extra bytes follow the header: cbSize 0 copies 18 bytes and cbSize 22 copies 40.
    const ULONG size = static_cast<ULONG>(sizeof(WAVEFORMATEX)) + pwfx->cbSize;
    pmt->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(size));
    if (!pmt->pbFormat)
      return E_OUTOFMEMORY;
    std::memcpy(pmt->pbFormat, pwfx, size);
    pmt->cbFormat = size;
  }
  return S_OK;
}
