// A message log that passes each message on to the platform's debug output as one line,
// "<source>: warning: <text>", and keeps only how many of each kind arrived.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/MessageLog.h"

#include <atomic>
#include <cstdint>

namespace Orchid {
namespace CoreUtilities {

class CDebugMessageLog : public virtual Core::IMessageLog
{
public:
  explicit CDebugMessageLog(char const* source);

  void AddMessage(int kind, char const* text, std::uint32_t level) override;
  void RemoveMessages(int kind) override;
  void Clear() override;
  int CountMessages(int kind) const override;
  int CountAllMessages() const override;

private:
  static constexpr int kKinds = 3;

  Core::CCharString m_source;
  std::atomic<int> m_counts[kKinds] = {};
};

}  // namespace CoreUtilities
}  // namespace Orchid
