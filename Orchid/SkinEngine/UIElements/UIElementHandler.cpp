/*
 * Turns the attribute rows a GUI element declares into what the parser needs from it: its
 * attribute list, the passes it takes part in and the names it exposes before the skin is built.
 * GetAttributes feeds IdentifierAttributes, which decides CollectsReferences and so GetSteps, and
 * which PreParse walks. Both lists are cached in the handler at first use, so a later change in
 * what GetRows returns would go unseen. Close undoes, by kind, what Open pushed on the elements
 * handler.
 */
#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"

#include <set>

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CUIElementHandler::GetAttributes() const
{
  // The rows do not change: the list is made once.
  std::call_once(m_attributesOnce, [this] {
    m_attributes = ListAttributes(GetRows());
    if (char const* element = GetModelElement())
      if (auto const* model = ModelElementHandlers().Find(element)) {
        std::set<std::string> seen;
        for (SElementAttribute const& attribute : m_attributes)
          seen.insert(attribute.name);
        // The element's own rows were listed first, so on a shared name its kind and texts win
        // over the MODEL element's.
        for (SElementAttribute const& attribute : ModelElementHandlers().GetAllAttributes(*model))
          if (seen.insert(attribute.name).second)
            m_attributes.push_back(attribute);
      }
  });
  return m_attributes;
}

unsigned CUIElementHandler::GetSteps() const
{
  unsigned steps = kOpenStep;
  if (m_close != ECloseKind::kNone)
    steps |= kCloseStep;
  if (CollectsReferences())
    steps |= kPreParseOpenStep;
  return steps;
}

bool CUIElementHandler::CollectsReferences() const { return !IdentifierAttributes().empty(); }

std::vector<std::string> const& CUIElementHandler::IdentifierAttributes() const
{
  // This needs a flag of its own: GetAttributes runs another call_once inside this one, and
  // nesting on the same flag would deadlock.
  std::call_once(m_identifiersOnce, [this] {
    for (SElementAttribute const& attribute : GetAttributes())
      if (attribute.kind == EAttributeKind::kIdentifier || attribute.kind == EAttributeKind::kIdentifierList)
        m_identifiers.push_back(attribute.name);
  });
  return m_identifiers;
}

bool CUIElementHandler::PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  ISkinModelExposure* exposure = handler.GetExposure();
  if (!exposure)
    return true;
  // The value goes in whole, even for an identifier list; an absent attribute is skipped.
  for (std::string const& name : IdentifierAttributes())
    if (char const* value = attributes.GetAttribute(name.c_str()))
      exposure->AddExposedName(value);
  return true;
}

bool CUIElementHandler::Close(CSkinUIElementsHandler& handler) const
{
  switch (m_close) {
  case ECloseKind::kWidget:
    handler.PopWidgetParent();
    handler.PopElementState();
    break;
  case ECloseKind::kLayout: handler.PopElementState(); break;
  case ECloseKind::kTable:
    handler.PopTable();
    handler.PopElementState();
    break;
  case ECloseKind::kTableRow: handler.PopFontAndColour(); break;
  case ECloseKind::kViewer3D:
    handler.Pop3DContainer();
    handler.PopWidgetParent();
    handler.PopElementState();
    break;
  case ECloseKind::kObject3D: handler.Pop3DContainer(); break;
  case ECloseKind::kTooltip:
  case ECloseKind::kCollection:
  case ECloseKind::kNone: break;
  }
  return true;
}

CReferenceCollector::CReferenceCollector(char const* name, std::initializer_list<char const*> references)
    : CUIElementHandler(ECloseKind::kNone), m_name(name), m_references(references.begin(), references.end())
{
}

SElementRows CReferenceCollector::GetRows() const
{
  SElementRows rows;
  // The rows borrow the text of m_references, so they must not outlive this collector.
  for (std::string const& name : m_references)
    rows.own.push_back({name.c_str(), EAttributeKind::kIdentifier, "", "a model object",
                        "an object the element refers to, collected before the skin is built"});
  return rows;
}

}  // namespace SkinEngine
}  // namespace Orchid
