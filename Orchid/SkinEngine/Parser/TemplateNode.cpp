/*
 * Replays a recorded element tree into a handler and pauses at content places. Instantiate builds
 * the root's play state and runs it; a plain node's CreateInstance takes the first Step at once,
 * and an unfinished child stays as its parent's pending instance, so the pause travels up to the
 * root. The next Resume goes down the same chain and continues behind the content place. Instances
 * refer to nodes and handler without owning them, so both must outlive the play.
 */
#include "Orchid/SkinEngine/Parser/TemplateNode.h"

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/NamedAttributesSerializer.h"
#include "Orchid/Serialization/SerializableNamedValue.h"
#include "Orchid/SkinEngine/Parser/VariableSubstitution.h"

#include <utility>

namespace Orchid {
namespace SkinEngine {

CTemplateNode::CTemplateNode(char const* name, Containers::IConstNamedAttributes const* attributes) : m_name(name)
{
  if (attributes != nullptr) {
    Containers::CopyNamedAttributes(*attributes, m_attributes);
  }
}

CTemplateNode::~CTemplateNode() = default;

CParsedTemplateNodeInstance* CTemplateNode::CreateInstance(Containers::IConstNamedAttributes const& parameters,
                                                           IParserElementHandler& handler) const
{
  auto instance = std::make_unique<CParsedTemplateNodeInstance>(handler, *this);
  if (instance->Step(parameters)) {
    return nullptr;
  }
  return instance.release();
}

CTemplateNode* CTemplateNode::AppendChild(std::unique_ptr<CTemplateNode> child)
{
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

bool CTemplateNode::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool written = stream.WriteString("name", m_name.CStr());
  Serialization::CNamedAttributesSerializer attributes(m_attributes);
  // The write stands left of && so that it runs even after an earlier one failed.
  written = stream.WriteObject("attributes", attributes) && written;
  written = stream.WriteInt("childrenCount", GetChildCount()) && written;
  for (int index = 0; index < GetChildCount(); ++index) {
    written = stream.WriteObject(Serialization::ItemEntryName("child", index).c_str(), *m_children[index]) && written;
  }
  return written;
}

bool CTemplateNode::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  // The node a read starts from has depth 0 and each child one more, so depths 0 to 1023 pass and
  // a node at 1024 fails the whole read. This bounds the recursion through ReadObject.
  if (m_readDepth >= kMaxStoredDepth) {
    return false;
  }
  Core::CCharString name;
  Containers::CNamedAttributes attributes;
  Serialization::CNamedAttributesDeSerializer attributesReader(attributes);
  int count = 0;
  if (!Serialization::NamedValue::ReadName(stream, name) || !stream.ReadObject("attributes", attributesReader) ||
      !stream.ReadInt("childrenCount", count) || !Serialization::IsPlausibleItemCount(count)) {
    return false;
  }
  std::vector<std::unique_ptr<CTemplateNode>> children;
  for (int index = 0; index < count; ++index) {
    auto child = std::make_unique<CTemplateNode>();
    child->m_readDepth = m_readDepth + 1;
    if (!stream.ReadObject(Serialization::ItemEntryName("child", index).c_str(), *child)) {
      return false;
    }
    // The depth counts only during this read; at 0 again, the child can start a read of its own.
    child->m_readDepth = 0;
    children.push_back(std::move(child));
  }
  // Nothing above touches this node, so an early return leaves its old contents intact.
  m_name = std::move(name);
  m_attributes = attributes;
  m_children = std::move(children);
  return true;
}

CParsedTemplateNodeInstance* CTemplateContentNode::CreateInstance(Containers::IConstNamedAttributes const&,
                                                                  IParserElementHandler& handler) const
{
  // No Step is taken here: the non-null result makes PlayChildren stop, and the Step of the next
  // resume returns true at once, which lets the following siblings play.
  return new CParsedTemplateContentNodeInstance(handler, *this);
}

IParsedTemplateInstance* CTemplateRootNode::Instantiate(Containers::IConstNamedAttributes const& parameters,
                                                        IParserElementHandler& handler)
{
  auto instance = std::make_unique<CParsedTemplateRootNodeInstance>(handler, *this, parameters);
  // Raised only around this first run, so a handler asking meanwhile sees the template as active;
  // later Resume calls are not counted.
  ++m_activeCount;
  bool finished = instance->Resume();
  --m_activeCount;
  if (finished) {
    return nullptr;
  }
  return instance.release();
}

namespace {

void AppendValues(CTemplateNode const& node, std::string& out)
{
  std::unique_ptr<Containers::IConstValueIterator<char const*>> values(node.GetAttributes().CreateValuesIterator());
  for (values->First(); !values->IsDone(); values->Next()) {
    out += values->GetValue();
    // The line break keeps neighbouring values apart: "$x" followed by "$" must not join into
    // "$x$".
    out += '\n';
  }
  for (int index = 0; index < node.GetChildCount(); ++index)
    AppendValues(*node.GetChild(index), out);
}

}  // namespace

bool CTemplateRootNode::TakesParameter(char const* name) const
{
  if (name == nullptr || GetAttributes().GetAttribute(name) != nullptr)
    return true;
  // The joined text is built once and kept, so the tree must be complete before the first question
  // gets this far.
  if (!m_contentValuesMade) {
    m_contentValuesMade = true;
    for (int index = 0; index < GetChildCount(); ++index)
      AppendValues(*GetChild(index), m_contentValues);
  }
  return m_contentValues.find(std::string("$") + name + "$") != std::string::npos;
}

CParsedTemplateNodeInstance::CParsedTemplateNodeInstance(IParserElementHandler& handler, CTemplateNode const& node)
    : m_handler(handler), m_node(node)
{
}

CParsedTemplateNodeInstance::~CParsedTemplateNodeInstance() = default;

bool CParsedTemplateNodeInstance::Step(Containers::IConstNamedAttributes const& parameters)
{
  if (!m_opened) {
    m_opened = true;
    // Substitution works on a copy, since the node must keep its '$name$' text for later
    // instances.
    Containers::CNamedAttributes attributes(m_node.GetAttributes());
    SubstituteAttributes(attributes, parameters);
    m_handler.SetSource(m_node.GetSourceFile(), m_node.GetLine());
    m_handler.OpenElement(m_node.GetName(), attributes);
  }
  if (!PlayChildren(parameters)) {
    return false;
  }
  m_handler.SetSource(m_node.GetSourceFile(), m_node.GetLine());
  m_handler.CloseElement(m_node.GetName());
  return true;
}

// With the children A, content place and B, the first call plays A, keeps the content instance and
// returns false with m_nextChild at 2; the second finishes the pending one, plays B and returns
// true.
bool CParsedTemplateNodeInstance::PlayChildren(Containers::IConstNamedAttributes const& parameters)
{
  if (m_pending != nullptr) {
    if (!m_pending->Step(parameters)) {
      return false;
    }
    m_pending.reset();
  }
  while (m_nextChild < m_node.GetChildCount()) {
    CTemplateNode const* child = m_node.GetChild(m_nextChild++);
    m_pending.reset(child->CreateInstance(parameters, m_handler));
    if (m_pending != nullptr) {
      return false;
    }
  }
  return true;
}

CParsedTemplateRootNodeInstance::CParsedTemplateRootNodeInstance(IParserElementHandler& handler,
                                                                 CTemplateRootNode const& root,
                                                                 Containers::IConstNamedAttributes const& parameters)
    : CParsedTemplateNodeInstance(handler, root), m_parameters(root.GetAttributes())
{
  // The merged set is held by the instance because Resume brings no parameters of its own.
  Containers::CopyNamedAttributes(parameters, m_parameters);
}

}  // namespace SkinEngine
}  // namespace Orchid
