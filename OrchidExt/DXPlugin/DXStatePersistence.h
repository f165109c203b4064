// The plug-in state as the host keeps it in its projects: after the version prefix, a 4-byte
// little-endian length L and L bytes of XML text with root "Preset" ending in a NUL. Also
// answers whether the state changed since it was last saved or loaded.
#pragma once

#include "Orchid/Serialization/DataStream.h"
#include "com/Stream.h"

#include <cstdint>
#include <string>

namespace OrchidExt {
namespace DXPlugin {

// What persistence uses of the plug-in core.
class IDXStateCore
{
public:
  virtual bool SerializeState(Orchid::Serialization::IWriteDataStream& stream) = 0;
  virtual bool DeSerializeState(Orchid::Serialization::IReadDataStream const& stream) = 0;
  // A new point of the change history.
  virtual void RecordHistoryPoint() = 0;
  virtual ~IDXStateCore() = default;
};

class CDXStatePersistence
{
public:
  // The longest state text accepted from a stream.
  static constexpr std::uint32_t kMaxStateBytes = 64u << 20;

  explicit CDXStatePersistence(IDXStateCore& core) : m_core(core) {}

  // S_OK when the length and the whole text were written; E_FAIL otherwise.
  HRESULT Write(IStream* stream);
  // Restores the state; a length of 0, above the bound or beyond the stream, a short read, text
  // without its NUL inside the length, text that does not parse or whose root is not "Preset",
  // or a document the core refuses give E_FAIL and leave the plug-in as it was. `attempted`
  // tells whether a text was read (then the caller refreshes the plug-in).
  HRESULT Read(IStream* stream, bool* attempted);
  // An upper bound of what Write writes; 0 when the state cannot be printed.
  int SizeMax();

  // Whether the state differs from the one last saved with clear-dirty, loaded, or marked clean.
  bool IsDirty();
  // After a successful save: with clearDirty, what was written becomes the clean state.
  void CommitSave(bool clearDirty);
  void MarkClean();

private:
  // The printed state, or false.
  bool PrintState(std::string& text);

  IDXStateCore& m_core;
  std::string m_clean;
  std::string m_lastWritten;
  bool m_hasClean = false;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
