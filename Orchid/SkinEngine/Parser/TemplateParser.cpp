/*
 * Turns a stream of open and close calls into template trees kept in a map by id. Begin puts a new
 * root on the node stack, OpenElement appends each element below the top of the stack and pushes
 * it, CloseElement pops it and End pops the root; with an empty stack nothing is recorded. The map
 * owns the roots and the stack only points into them, so a template must not be taken, replaced or
 * cleared from the map alone while it is being recorded.
 */
#include "Orchid/SkinEngine/Parser/TemplateParser.h"

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/SerializableNamedPointer.h"

#include <utility>

namespace Orchid {
namespace SkinEngine {

IParsedTemplate* CTemplateParser::CTemplatesMap::Find(char const* name)
{
  if (name == nullptr) {
    return nullptr;
  }
  auto found = m_templates.find(Core::CCharString(name));
  return found == m_templates.end() ? nullptr : found->second.get();
}

IParsedTemplate* CTemplateParser::CTemplatesMap::Take(char const* name)
{
  if (name == nullptr) {
    return nullptr;
  }
  auto found = m_templates.find(Core::CCharString(name));
  if (found == m_templates.end()) {
    return nullptr;
  }
  // Released before the erase, which would otherwise destroy the template; the caller now owns it.
  CTemplateRootNode* root = found->second.release();
  m_templates.erase(found);
  return root;
}

bool CTemplateParser::CTemplatesMap::Contains(char const* name) const
{
  return name != nullptr && m_templates.count(Core::CCharString(name)) != 0;
}

CTemplateRootNode* CTemplateParser::CTemplatesMap::Add(char const* name, std::unique_ptr<CTemplateRootNode> root)
{
  // An entry of the same name is replaced and its old tree destroyed. The returned pointer
  // survives a rehash, since the map moves only its owning pointers.
  auto& entry = m_templates[Core::CCharString(name)];
  entry = std::move(root);
  return entry.get();
}

bool CTemplateParser::CTemplatesMap::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  if (!stream.WriteInt("itemsCount", GetCount())) {
    return false;
  }
  int index = 0;
  // The map has no fixed order, so the item numbers carry no meaning; each item stores its own
  // name.
  for (auto const& entry : m_templates) {
    Serialization::TSerializableNamedPointer<CTemplateRootNode> item(entry.first.CStr(), entry.second.get());
    if (!stream.WriteObject(Serialization::ItemEntryName("item", index).c_str(), item)) {
      return false;
    }
    ++index;
  }
  return true;
}

bool CTemplateParser::CTemplatesMap::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  int count = 0;
  if (!stream.ReadInt("itemsCount", count) || !Serialization::IsPlausibleItemCount(count)) {
    return false;
  }
  std::vector<std::pair<Core::CCharString, std::unique_ptr<CTemplateRootNode>>> items;
  for (int index = 0; index < count; ++index) {
    auto root = std::make_unique<CTemplateRootNode>();
    Serialization::TSerializableNamedPointer<CTemplateRootNode> item(nullptr, root.get());
    if (!stream.ReadObject(Serialization::ItemEntryName("item", index).c_str(), item)) {
      return false;
    }
    items.emplace_back(Core::CCharString(item.GetName()), std::move(root));
  }
  // The map changes only after the last item was read; of two items with the same name the later
  // one wins.
  for (auto& item : items) {
    m_templates[item.first] = std::move(item.second);
  }
  return true;
}

CTemplateParser::CTemplateParser(Core::IMessageLog* log, char const* elementName, char const* innerContentName)
    : m_log(log), m_elementName(elementName), m_innerContentName(innerContentName)
{
}

CTemplateParser::~CTemplateParser() = default;

void CTemplateParser::Report(int kind, char const* text) const
{
  if (m_log != nullptr) {
    m_log->AddMessage(kind, text, 0);
  }
}

bool CTemplateParser::Begin(Containers::IConstNamedAttributes const& attributes)
{
  char const* id = attributes.GetAttribute("id");
  if (id == nullptr) {
    Report(Core::IMessageLog::kError, "id attribute missing in template definition.");
    // Without a log the caller gets true although no root was pushed; the elements that follow are
    // then ignored by OpenElement.
    return m_log == nullptr;
  }
  if (m_templates.Contains(id)) {
    Core::CCharString message("'");
    message.AppendString(id);
    message.AppendString("': template already defined.");
    Report(Core::IMessageLog::kError, message.CStr());
    return m_log == nullptr;
  }
  AddTemplate(id, attributes);
  return true;
}

void CTemplateParser::AddTemplate(char const* id, Containers::IConstNamedAttributes const& attributes)
{
  auto root = std::make_unique<CTemplateRootNode>(id, &attributes);
  // What remains are the parameters with their defaults; the id lives on as the root's name.
  root->GetAttributes().RemoveAttribute("id");
  m_nodeStack.push_back(m_templates.Add(id, std::move(root)));
}

bool CTemplateParser::End()
{
  if (!m_nodeStack.empty()) {
    m_nodeStack.pop_back();
  }
  // Each template may have its own content place, so the mark must not carry over to the next one.
  m_contentSeen = false;
  return true;
}

void CTemplateParser::OpenElement(char const* name, Containers::IConstNamedAttributes const& attributes, int line,
                                  char const* file)
{
  // Counted before the stack is checked, because CloseElement counts down whether or not anything
  // is recorded.
  if (m_elementName.GetLength() > 0 && m_elementName.EqualsString(name)) {
    ++m_nestingCount;
  }
  if (m_nodeStack.empty()) {
    return;
  }
  std::unique_ptr<CTemplateNode> node;
  // Only at nesting 0 does the content place belong to this template; inside a nested recording
  // element it is kept as a plain element.
  if (m_innerContentName.GetLength() > 0 && m_innerContentName.EqualsString(name) && m_nestingCount == 0) {
    if (m_contentSeen && m_log != nullptr) {
      Core::CCharString message(m_innerContentName);
      message.AppendString(": cannot be used multiple times within a TEMPLATE");
      Report(Core::IMessageLog::kWarning, message.CStr());
      // As a plain node the repeated place is replayed as an ordinary element and does not pause
      // the play.
      node = std::make_unique<CTemplateNode>(name, &attributes);
    } else {
      node = std::make_unique<CTemplateContentNode>(name, &attributes);
      m_contentSeen = true;
    }
  } else {
    node = std::make_unique<CTemplateNode>(name, &attributes);
  }
  node->SetSource(file, line);
  // The parent owns the node through a pointer, so the stack entry stays valid when more siblings
  // are appended.
  m_nodeStack.push_back(m_nodeStack.back()->AppendChild(std::move(node)));
}

bool CTemplateParser::CloseElement(char const* name)
{
  if (!m_nodeStack.empty()) {
    m_nodeStack.pop_back();
  }
  if (m_elementName.GetLength() > 0 && m_elementName.EqualsString(name)) {
    --m_nestingCount;
    return true;
  }
  return false;
}

void CTemplateParser::ClearTemplates()
{
  m_templates.Clear();
  m_nestingCount = 0;
  // The entries point into the trees just destroyed, so the stack has to be emptied with the map.
  m_nodeStack.clear();
  m_contentSeen = false;
}

}  // namespace SkinEngine
}  // namespace Orchid
