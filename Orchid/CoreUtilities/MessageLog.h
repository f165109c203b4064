// The sink that parsers write their errors, warnings and information messages to.
#pragma once

#include <cstdint>

namespace Orchid {
namespace Core {

class IMessageLog
{
public:
  enum EKind
  {
    kError = 0,
    kWarning = 1,
    kInformation = 2
  };

  virtual void AddMessage(int kind, char const* text, std::uint32_t level) = 0;
  virtual ~IMessageLog() = default;
  virtual void RemoveMessages(int kind) = 0;
  virtual void Clear() = 0;
  virtual int CountMessages(int kind) const = 0;
  virtual int CountAllMessages() const = 0;
};

}  // namespace Core
}  // namespace Orchid
