// The errors and warnings of a collection's items, gathered while a batch of items is made and
// told once each: a message that differs between items only by the items' names is told as the
// first item said it, with how many items said it.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/CoreUtilities/MemMessageLog.h"

#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CCollectionItemMessages
{
public:
  // The errors and warnings of one item's log; variables are the item's (its name first).
  void Gather(CoreUtilities::CMemMessageLog const& log, Containers::IConstNamedAttributes const& variables);
  bool IsEmpty() const { return m_messages.empty(); }
  bool HasErrors() const;
  // Writes each message once, in the order they first came, and forgets them.
  void TellTo(Core::IMessageLog& log);

private:
  struct SMessage
  {
    int kind;
    std::string key;   // the text with the item's names taken out
    std::string text;  // as the first item said it
    std::string firstItem;
    std::string lastItem;
    int count;
  };
  std::vector<SMessage> m_messages;
};

}  // namespace SkinEngine
}  // namespace Orchid
