/*
 * Formats each message into one string, hands it to the debug output and then raises a counter for
 * its kind. The text is not kept, so removing or clearing messages only resets counters. The
 * counters are relaxed atomics: concurrent calls lose no increments, but they order no other data.
 */
#include "Orchid/CoreUtilities/DebugMessageLog.h"

#include "win32/Debug.h"

#include <string>

namespace Orchid {
namespace CoreUtilities {

namespace {

char const* KindName(int kind)
{
  switch (kind) {
  case Core::IMessageLog::kError: return "error";
  case Core::IMessageLog::kWarning: return "warning";
  default: return "note";
  }
}

}  // namespace

CDebugMessageLog::CDebugMessageLog(char const* source) : m_source(source != nullptr ? source : "") {}

void CDebugMessageLog::AddMessage(int kind, char const* text, std::uint32_t)
{
  std::string line;
  if (m_source.GetLength() > 0)
    line.append(m_source.CStr()).append(": ");
  line.append(KindName(kind)).append(": ").append(text != nullptr ? text : "");
  OutputDebugStringA(line.c_str());
  // Kinds outside 0 to 2 are still printed, as notes, but not counted, which keeps the array index
  // in range.
  if (kind >= 0 && kind < kKinds)
    m_counts[kind].fetch_add(1, std::memory_order_relaxed);
}

void CDebugMessageLog::RemoveMessages(int kind)
{
  if (kind >= 0 && kind < kKinds)
    m_counts[kind].store(0, std::memory_order_relaxed);
}

void CDebugMessageLog::Clear()
{
  for (auto& count : m_counts)
    count.store(0, std::memory_order_relaxed);
}

int CDebugMessageLog::CountMessages(int kind) const
{
  return kind >= 0 && kind < kKinds ? m_counts[kind].load(std::memory_order_relaxed) : 0;
}

int CDebugMessageLog::CountAllMessages() const
{
  // Counters are read one after another, so a total taken during other calls may mix earlier and
  // later states.
  int total = 0;
  for (auto const& count : m_counts)
    total += count.load(std::memory_order_relaxed);
  return total;
}

}  // namespace CoreUtilities
}  // namespace Orchid
