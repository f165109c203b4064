// A message log that keeps its messages in memory, in the order they arrived.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/MessageLog.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace CoreUtilities {

class CMemMessageLog : public virtual Core::IMessageLog
{
public:
  struct Entry
  {
    int kind;
    Core::CCharString text;
    std::uint32_t level;
  };

  CMemMessageLog();

  // Keeps a copy of the text unless the level is above the threshold.
  void AddMessage(int kind, char const* text, std::uint32_t level) override;
  void RemoveMessages(int kind) override;
  void Clear() override;
  int CountMessages(int kind) const override;
  int CountAllMessages() const override;

  // The kept messages from first to last.
  int GetEntryCount() const { return static_cast<int>(entries.size()); }
  Entry const& GetEntry(int index) const { return entries[static_cast<std::size_t>(index)]; }

private:
  std::uint32_t threshold;  // highest level kept; every level while it is the maximum
  std::vector<Entry> entries;
};

}  // namespace CoreUtilities
}  // namespace Orchid
