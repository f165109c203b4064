/*
 * Saves and loads an object's state through a COM stream, with a version number in front. The
 * number is stored as fixed-width UTF-16LE text, and the derived class's own data follows it. Load
 * keeps the version before calling ReadFromStream, so an override can adapt to older data. The
 * default hooks store nothing and use version 0.
 */
#include "dshow/PersistStream.h"

#include <climits>
#include <cstdio>

namespace {

// Eleven characters of number plus one space, as WriteInt formats them.
const int kVersionCharacters = 12;
const int kMaxVersionDigits = 11;

}  // namespace

CPersistStream::CPersistStream(IUnknown* /*outer*/, HRESULT* /*phr*/) {}

CPersistStream::~CPersistStream() = default;

STDMETHODIMP CPersistStream::IsDirty() { return mPS_fDirty ? S_OK : S_FALSE; }

STDMETHODIMP CPersistStream::Load(IStream* pStm)
{
  if (!pStm)
    return E_POINTER;
  HRESULT hr = S_OK;
  const int version = ReadInt(pStm, hr);
  if (FAILED(hr))
    return hr;
  mPS_dwFileVersion = static_cast<DWORD>(version);
  return ReadFromStream(pStm);
}

STDMETHODIMP CPersistStream::Save(IStream* pStm, BOOL fClearDirty)
{
  if (!pStm)
    return E_POINTER;
  HRESULT hr = WriteInt(pStm, static_cast<int>(GetSoftwareVersion()));
  if (FAILED(hr))
    return hr;
  hr = WriteToStream(pStm);
  if (FAILED(hr))
    return hr;
  // Reached only when both writes succeeded, so a failed save leaves the dirty flag as it was.
  mPS_fDirty = !fClearDirty;
  return hr;
}

STDMETHODIMP CPersistStream::GetSizeMax(ULARGE_INTEGER* pcbSize)
{
  if (!pcbSize)
    return E_POINTER;
  // The version text adds 12 characters of 2 bytes: a SizeMax of 100 reports 124.
  const long long size = static_cast<long long>(SizeMax()) + kVersionCharacters * static_cast<long long>(sizeof(WCHAR));
  pcbSize->u.LowPart = static_cast<DWORD>(size);
  pcbSize->u.HighPart = 0;
  return S_OK;
}

HRESULT CPersistStream::WriteToStream(IStream* /*pStream*/) { return S_OK; }

HRESULT CPersistStream::ReadFromStream(IStream* /*pStream*/) { return S_OK; }

int CPersistStream::SizeMax() { return 0; }

DWORD CPersistStream::GetSoftwareVersion() { return 0; }

HRESULT CPersistStream::SetDirty(BOOL fDirty)
{
  mPS_fDirty = fDirty;
  return S_OK;
}

HRESULT WriteInt(IStream* pStream, int n)
{
  if (!pStream)
    return E_POINTER;
  char text[32];
  // The sign counts towards the width: 42 gives "00000000042 " and -5 gives "-0000000005 ". Even
  // INT_MIN fits the eleven characters.
  const int length = std::snprintf(text, sizeof text, "%011d ", n);
  if (length != kVersionCharacters)
    return E_FAIL;
  WCHAR wide[kVersionCharacters];
  for (int i = 0; i < kVersionCharacters; ++i)
    wide[i] = static_cast<WCHAR>(text[i]);
  BYTE bytes[kVersionCharacters * 2];
  // The low byte goes first whatever the host's byte order, so the stream reads the same
  // everywhere.
  for (int i = 0; i < kVersionCharacters; ++i) {
    bytes[2 * i] = static_cast<BYTE>(wide[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<BYTE>(wide[i] >> 8);
  }
  ULONG written = 0;
  const HRESULT hr = pStream->Write(bytes, sizeof bytes, &written);
  if (FAILED(hr))
    return hr;
  // A short write that reports success still counts as a failure.
  return written == sizeof bytes ? S_OK : STG_E_MEDIUMFULL;
}

// Reads an optional minus sign and up to 11 digits. The character that ends the number is consumed
// too, which leaves the stream at the data after WriteInt's space.
int ReadInt(IStream* pStream, HRESULT& hr)
{
  if (!pStream) {
    hr = E_POINTER;
    return 0;
  }
  // Reads one UTF-16LE character; false at the end of the stream or on a failure (hr set).
  auto readChar = [&](WCHAR* c) -> bool {
    BYTE bytes[2];
    ULONG read = 0;
    const HRESULT r = pStream->Read(bytes, 2, &read);
    if (FAILED(r)) {
      hr = r;
      return false;
    }
    // A short read ends the text without an error, so a number may be the last thing in the
    // stream.
    if (read != 2)
      return false;
    *c = static_cast<WCHAR>(bytes[0] | (bytes[1] << 8));
    return true;
  };
  hr = S_OK;
  WCHAR c = 0;
  bool more = readChar(&c);
  if (FAILED(hr))
    return 0;
  bool negative = false;
  if (more && c == u'-') {
    negative = true;
    more = readChar(&c);
    if (FAILED(hr))
      return 0;
  }
  long long value = 0;
  int digits = 0;
  while (more && c >= u'0' && c <= u'9') {
    // The limit also keeps the 64-bit value from overflowing before the int range is checked.
    if (++digits > kMaxVersionDigits) {
      hr = E_FAIL;
      return 0;
    }
    value = value * 10 + (c - u'0');
    more = readChar(&c);
    if (FAILED(hr))
      return 0;
  }
  // Covers an empty stream, a lone minus sign and text that starts with anything else.
  if (digits == 0) {
    hr = E_FAIL;
    return 0;
  }
  if (negative)
    value = -value;
  if (value > INT_MAX || value < INT_MIN) {
    hr = E_FAIL;
    return 0;
  }
  return static_cast<int>(value);
}
