// The recorded tree of a template: plain elements, the content place and the root that holds
// the template's parameters, with the instances that replay them.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/SkinEngine/Parser/ParsedTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CParsedTemplateNodeInstance;

class CTemplateNode : public virtual Serialization::ISerializable
{
public:
  // The deepest tree a stream may hold; deeper ones are refused.
  static constexpr int kMaxStoredDepth = 1024;

  CTemplateNode() = default;
  // The attributes are copied; null gives none.
  CTemplateNode(char const* name, Containers::IConstNamedAttributes const* attributes);
  ~CTemplateNode() override;

  CTemplateNode(CTemplateNode const&) = delete;
  CTemplateNode& operator=(CTemplateNode const&) = delete;

  // A new instance that has played as far as it can, or null when it played completely.
  virtual CParsedTemplateNodeInstance* CreateInstance(Containers::IConstNamedAttributes const& parameters,
                                                      IParserElementHandler& handler) const;

  char const* GetName() const { return m_name.CStr(); }
  Containers::CNamedAttributes const& GetAttributes() const { return m_attributes; }
  Containers::CNamedAttributes& GetAttributes() { return m_attributes; }
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  CTemplateNode const* GetChild(int index) const { return m_children[static_cast<std::size_t>(index)].get(); }
  // Takes ownership; returns the child.
  CTemplateNode* AppendChild(std::unique_ptr<CTemplateNode> child);
  // The file and line the element was recorded from, for messages (line 0: unknown; not
  // serialised).
  char const* GetSourceFile() const { return m_sourceFile.CStr(); }
  int GetLine() const { return m_line; }
  void SetSource(char const* file, int line)
  {
    m_sourceFile = file;
    m_line = line;
  }

  // "name", "attributes", "childrenCount" and "child<i>" objects. Reading makes plain nodes and
  // replaces this node's contents only when the whole tree was read.
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

private:
  Core::CCharString m_name;
  Containers::CNamedAttributes m_attributes;
  std::vector<std::unique_ptr<CTemplateNode>> m_children;
  Core::CCharString m_sourceFile;
  int m_line = 0;
  int m_readDepth = 0;  // depth of this node in the tree being read
};

// The content place: its instance plays nothing and stays pending.
class CTemplateContentNode : public CTemplateNode
{
public:
  using CTemplateNode::CTemplateNode;
  CParsedTemplateNodeInstance* CreateInstance(Containers::IConstNamedAttributes const& parameters,
                                              IParserElementHandler& handler) const override;
};

// The template: named by its id, its attributes are the parameters with their defaults. The
// root opens no element itself.
class CTemplateRootNode : public CTemplateNode, public virtual IParsedTemplate
{
public:
  using CTemplateNode::CTemplateNode;

  IParsedTemplateInstance* Instantiate(Containers::IConstNamedAttributes const& parameters,
                                       IParserElementHandler& handler) override;
  int GetActiveCount() const override { return m_activeCount; }
  bool TakesParameter(char const* name) const override;

private:
  int m_activeCount = 0;
  // Every attribute value of the content, joined; made at the first question.
  mutable std::string m_contentValues;
  mutable bool m_contentValuesMade = false;
};

// The play state of one node: its element is opened on the first step, its children are
// played in order, and it closes when the last child finished.
class CParsedTemplateNodeInstance
{
public:
  CParsedTemplateNodeInstance(IParserElementHandler& handler, CTemplateNode const& node);
  virtual ~CParsedTemplateNodeInstance();

  CParsedTemplateNodeInstance(CParsedTemplateNodeInstance const&) = delete;
  CParsedTemplateNodeInstance& operator=(CParsedTemplateNodeInstance const&) = delete;

  // Plays on; true when finished.
  virtual bool Step(Containers::IConstNamedAttributes const& parameters);

protected:
  // Continues the pending child, then starts the remaining ones; true when none is pending.
  bool PlayChildren(Containers::IConstNamedAttributes const& parameters);

  IParserElementHandler& m_handler;
  CTemplateNode const& m_node;

private:
  int m_nextChild = 0;
  std::unique_ptr<CParsedTemplateNodeInstance> m_pending;
  bool m_opened = false;
};

class CParsedTemplateContentNodeInstance : public CParsedTemplateNodeInstance
{
public:
  using CParsedTemplateNodeInstance::CParsedTemplateNodeInstance;
  bool Step(Containers::IConstNamedAttributes const&) override { return true; }
};

class CParsedTemplateRootNodeInstance : public CParsedTemplateNodeInstance, public virtual IParsedTemplateInstance
{
public:
  // The parameters are the root's defaults with the given ones written over them.
  CParsedTemplateRootNodeInstance(IParserElementHandler& handler, CTemplateRootNode const& root,
                                  Containers::IConstNamedAttributes const& parameters);

  bool Resume() override { return PlayChildren(m_parameters); }
  bool Step(Containers::IConstNamedAttributes const&) override { return Resume(); }

private:
  Containers::CNamedAttributes m_parameters;
};

}  // namespace SkinEngine
}  // namespace Orchid
