// Records element bodies into template trees: TEMPLATE definitions, REPEAT bodies and recorded
// content. Begin starts a template, every following element up to End is recorded below it.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/MessageLog.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/SkinEngine/Parser/TemplateNode.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class IParsedTemplatesMap : public virtual Serialization::ISerializable
{
public:
  // The template of that name, kept by the map; null when absent.
  virtual IParsedTemplate* Find(char const* name) = 0;
  // Removes the entry and hands its template to the caller; null when absent.
  virtual IParsedTemplate* Take(char const* name) = 0;
};

class CTemplateParser
{
public:
  class CTemplatesMap : public virtual IParsedTemplatesMap
  {
  public:
    IParsedTemplate* Find(char const* name) override;
    IParsedTemplate* Take(char const* name) override;
    // "itemsCount", then "item<i>" objects holding "name" and "value" (the root node). A read
    // adds its templates (replacing those of the same names) only when every item was read.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

    bool Contains(char const* name) const;
    CTemplateRootNode* Add(char const* name, std::unique_ptr<CTemplateRootNode> root);
    void Clear() { m_templates.clear(); }
    int GetCount() const { return static_cast<int>(m_templates.size()); }

  private:
    std::unordered_map<Core::CCharString, std::unique_ptr<CTemplateRootNode>> m_templates;
  };

  // elementName: the recording element, whose nesting inside a body is counted ("" for none);
  // innerContentName: the content place ("" for none). The log is borrowed and may be null.
  CTemplateParser(Core::IMessageLog* log, char const* elementName, char const* innerContentName);
  virtual ~CTemplateParser();

  CTemplateParser(CTemplateParser const&) = delete;
  CTemplateParser& operator=(CTemplateParser const&) = delete;

  // Starts the template named by "id". Without an id, or with an id already used, nothing is
  // recorded (and false is returned when there is a log to report to).
  virtual bool Begin(Containers::IConstNamedAttributes const& attributes);
  virtual bool End();
  // file and line: where the element was read from (line 0: unknown).
  virtual void OpenElement(char const* name, Containers::IConstNamedAttributes const& attributes, int line = 0,
                           char const* file = nullptr);
  // True when the name is the recording element's.
  virtual bool CloseElement(char const* name);
  virtual void AddTemplate(char const* id, Containers::IConstNamedAttributes const& attributes);

  void ClearTemplates();
  IParsedTemplatesMap& GetTemplates() { return m_templates; }
  CTemplatesMap& GetTemplatesMap() { return m_templates; }
  int GetNodeStackSize() const { return static_cast<int>(m_nodeStack.size()); }
  int GetNestingCount() const { return m_nestingCount; }

private:
  void Report(int kind, char const* text) const;

  CTemplatesMap m_templates;
  Core::IMessageLog* m_log;
  std::vector<CTemplateNode*> m_nodeStack;  // into the tree being recorded
  Core::CCharString m_elementName;
  Core::CCharString m_innerContentName;
  bool m_contentSeen = false;
  int m_nestingCount = 0;
};

}  // namespace SkinEngine
}  // namespace Orchid
