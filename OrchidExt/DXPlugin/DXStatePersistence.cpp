/*
 * Turns the core's state into length-prefixed XML text in a stream and back, and detects changes
 * by comparing printed texts. Saving, sizing and the dirty test all print the state through the
 * same step. A save takes two calls: Write remembers the text it wrote, and CommitSave then makes
 * that text the clean one. Read checks the length and the text before the core sees the document,
 * and takes a new baseline after a successful load.
 */
#include "OrchidExt/DXPlugin/DXStatePersistence.h"

#include "Orchid/Serialization/XmlDataObject.h"

#include <cstring>
#include <memory>
#include <new>

#include <tinyxml.h>

namespace OrchidExt {
namespace DXPlugin {

namespace {

constexpr char const* kRootName = "Preset";

// The bytes from the stream's position to its end; false when the stream cannot tell.
bool RemainingBytes(IStream* stream, std::uint64_t& remaining)
{
  STATSTG stat{};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
    return false;
  LARGE_INTEGER zero{};
  ULARGE_INTEGER position{};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_CUR, &position)))
    return false;
  const std::uint64_t size = stat.cbSize.QuadPart;
  // A position past the end counts as nothing left; the plain subtraction would wrap to a huge
  // number.
  remaining = position.QuadPart <= size ? size - position.QuadPart : 0;
  return true;
}

}  // namespace

bool CDXStatePersistence::PrintState(std::string& text)
{
  Orchid::Serialization::CXmlDataObject document(kRootName);
  if (!m_core.SerializeState(document))
    return false;
  char* printed = nullptr;
  if (!document.SaveToString(printed) || !printed)
    return false;
  std::unique_ptr<char[]> owner(printed);
  text.assign(printed);
  return true;
}

HRESULT CDXStatePersistence::Write(IStream* stream)
{
  if (!stream)
    return E_POINTER;
  std::string text;
  if (!PrintState(text))
    return E_FAIL;
  // The text and its NUL.
  const std::uint32_t length = static_cast<std::uint32_t>(text.size() + 1);
  // Shifting out the bytes fixes the order whatever the machine: a length of 300 (0x12C) is
  // written as 2C 01 00 00.
  const BYTE prefix[4] = {static_cast<BYTE>(length), static_cast<BYTE>(length >> 8), static_cast<BYTE>(length >> 16),
                          static_cast<BYTE>(length >> 24)};
  ULONG written = 0;
  if (FAILED(stream->Write(prefix, sizeof prefix, &written)) || written != sizeof prefix)
    return E_FAIL;
  written = 0;
  if (FAILED(stream->Write(text.c_str(), length, &written)) || written != length)
    return E_FAIL;
  // Kept only after both writes succeeded, so a failed save leaves the text of the last good one.
  m_lastWritten = std::move(text);
  return S_OK;
}

HRESULT CDXStatePersistence::Read(IStream* stream, bool* attempted)
{
  if (attempted)
    *attempted = false;
  if (!stream)
    return E_POINTER;
  BYTE prefix[4] = {};
  ULONG read = 0;
  if (FAILED(stream->Read(prefix, sizeof prefix, &read)) || read != sizeof prefix)
    return E_FAIL;
  const std::uint32_t length = static_cast<std::uint32_t>(prefix[0]) | static_cast<std::uint32_t>(prefix[1]) << 8 |
                               static_cast<std::uint32_t>(prefix[2]) << 16 |
                               static_cast<std::uint32_t>(prefix[3]) << 24;
  if (length == 0 || length > kMaxStateBytes)
    return E_FAIL;
  std::uint64_t remaining = 0;
  // Tested before the allocation, so a wrong length does not cost up to 64 MB. A stream that
  // cannot tell its size goes on to the read, which detects the shortage itself.
  if (RemainingBytes(stream, remaining) && remaining < length)
    return E_FAIL;
  std::unique_ptr<char[]> text(new (std::nothrow) char[length]);
  if (!text)
    return E_OUTOFMEMORY;
  // Set before the read, so the caller also sees true when the text turns out short or does not
  // parse.
  if (attempted)
    *attempted = true;
  read = 0;
  if (FAILED(stream->Read(text.get(), length, &read)) || read != length)
    return E_FAIL;
  // The text must end inside the length.
  char const* end = static_cast<char const*>(std::memchr(text.get(), 0, length));
  if (!end)
    return E_FAIL;
  Orchid::Serialization::CXmlDataObject document(kRootName);
  // Parsing stops at the first NUL; bytes after it but inside the length are ignored.
  if (!document.LoadFromMemory(text.get(), static_cast<int>(end - text.get())))
    return E_FAIL;
  TiXmlElement const* root = document.GetDocument().FirstChildElement();
  if (!root || root->ValueStr() != kRootName)
    return E_FAIL;
  if (!m_core.DeSerializeState(document))
    return E_FAIL;
  MarkClean();
  return S_OK;
}

int CDXStatePersistence::SizeMax()
{
  std::string text;
  if (!PrintState(text))
    return 0;
  // A text of 1000 bytes gives 3003 / 2 + 4 = 1505, where Write would put out 1005; the margin
  // lets the state grow before it is saved. An empty text gives 5, exactly the prefix and the NUL.
  const std::int64_t bound = (static_cast<std::int64_t>(text.size()) * 3 + 3) / 2 + 4;
  return bound > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(bound);
}

bool CDXStatePersistence::IsDirty()
{
  std::string text;
  // A state that cannot be printed counts as changed.
  if (!PrintState(text))
    return true;
  if (!m_hasClean) {
    // The first question sets the baseline: the flag starts clear.
    m_clean = std::move(text);
    m_hasClean = true;
    return false;
  }
  return text != m_clean;
}

void CDXStatePersistence::CommitSave(bool clearDirty)
{
  if (!clearDirty)
    return;
  // Takes the text that was written, not the present state, so a change made since Write still
  // shows as dirty.
  m_clean = m_lastWritten;
  m_hasClean = true;
}

void CDXStatePersistence::MarkClean()
{
  std::string text;
  // When printing fails, the old baseline stays.
  if (PrintState(text)) {
    m_clean = std::move(text);
    m_hasClean = true;
  }
}

}  // namespace DXPlugin
}  // namespace OrchidExt
