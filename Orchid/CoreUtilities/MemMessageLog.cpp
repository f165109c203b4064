/*
 * Appends messages to a vector and answers counts by scanning it. The threshold starts at the
 * highest possible level, so it rejects nothing; a level equal to it passes both when adding and
 * when counting. There is no locking.
 */
#include "Orchid/CoreUtilities/MemMessageLog.h"

#include <algorithm>
#include <limits>

namespace Orchid {
namespace CoreUtilities {

CMemMessageLog::CMemMessageLog() : threshold(std::numeric_limits<std::uint32_t>::max()) {}

void CMemMessageLog::AddMessage(int kind, char const* text, std::uint32_t level)
{
  if (level > threshold) {
    return;
  }
  entries.push_back(Entry{kind, Core::CCharString(text), level});
}

void CMemMessageLog::RemoveMessages(int kind)
{
  // remove_if keeps the remaining entries in arrival order, but their indexes shift down: removing
  // entry 0 of 3 makes entry 1 the new 0.
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [kind](Entry const& entry) { return entry.kind == kind; }),
      entries.end());
}

void CMemMessageLog::Clear() { entries.clear(); }

int CMemMessageLog::CountMessages(int kind) const
{
  return static_cast<int>(std::count_if(entries.begin(), entries.end(), [this, kind](Entry const& entry) {
    return entry.kind == kind && entry.level <= threshold;
  }));
}

int CMemMessageLog::CountAllMessages() const
{
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [this](Entry const& entry) { return entry.level <= threshold; }));
}

}  // namespace CoreUtilities
}  // namespace Orchid
