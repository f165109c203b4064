/*
 * Merges the messages of many items so that a repeated one is logged once. Gather reduces each
 * text to a key without the item's names and either raises the count of a matching message or
 * stores a new one. TellTo writes the stored messages with their counts and empties the list, so
 * the next batch starts from nothing.
 */
#include "Orchid/SkinEngine/Model/CollectionItemMessages.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

namespace {

// The text with every occurrence of each name replaced by a mark.
std::string WithoutNames(std::string text, std::vector<std::string> const& names)
{
  for (std::string const& name : names) {
    // An empty name matches at every position, and the loop below would insert marks without end.
    if (name.empty())
      continue;
    for (std::size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
      text.replace(at, name.size(), "\x01");
  }
  return text;
}

}  // namespace

void CCollectionItemMessages::Gather(CoreUtilities::CMemMessageLog const& log,
                                     Containers::IConstNamedAttributes const& variables)
{
  std::vector<std::string> names;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> values(variables.CreateValuesIterator());
  for (values->First(); !values->IsDone(); values->Next())
    names.emplace_back(values->GetValue());
  // The first value labels the item in the summary; without variables the label is empty.
  const std::string item = names.empty() ? std::string() : names.front();
  for (int i = 0; i < log.GetEntryCount(); ++i) {
    CoreUtilities::CMemMessageLog::Entry const& entry = log.GetEntry(i);
    if (entry.kind == Core::IMessageLog::kInformation)
      continue;
    const std::string text = entry.text.CStr();
    // "Tab1: no image" from Tab1 and "Tab2: no image" from Tab2 both give the key "\x01: no
    // image".
    const std::string key = WithoutNames(text, names);
    bool known = false;
    for (SMessage& message : m_messages) {
      if (message.kind == entry.kind && message.key == key) {
        ++message.count;
        message.lastItem = item;
        known = true;
        break;
      }
    }
    if (!known)
      m_messages.push_back(SMessage{entry.kind, key, text, item, item, 1});
  }
}

bool CCollectionItemMessages::HasErrors() const
{
  for (SMessage const& message : m_messages)
    if (message.kind == Core::IMessageLog::kError)
      return true;
  return false;
}

void CCollectionItemMessages::TellTo(Core::IMessageLog& log)
{
  for (SMessage const& message : m_messages) {
    std::string text = message.text;
    // Three items Tab1, Tab2 and Tab3 add " (the same in 3 items, Tab1 to Tab3)".
    if (message.count > 1)
      text += " (the same in " + std::to_string(message.count) + " items, " + message.firstItem + " to " +
              message.lastItem + ")";
    log.AddMessage(message.kind, text.c_str(), 0);
  }
  m_messages.clear();
}

}  // namespace SkinEngine
}  // namespace Orchid
