// The base of the skin's GUI element handlers: the rows of the attributes the element reads
// (its attribute list comes from them), what an element pops when it closes (its close kind,
// matching what its opening pushed), and a pre-parse that adds every identifier the element
// names to the skin model's exposure, unchanged.
#pragma once

#include "Orchid/SkinEngine/Parser/AttributeRows.h"
#include "Orchid/SkinEngine/Parser/ElementHandler.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"

#include <initializer_list>
#include <mutex>
#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

enum class ECloseKind
{
  kNone,        // no close step
  kWidget,      // widget parent, then font, colour and parent cell
  kLayout,      // font, colour and parent cell
  kTable,       // the table, then font, colour and parent cell
  kTableRow,    // font and colour
  kViewer3D,    // 3-D container, widget parent, then font, colour and parent cell
  kObject3D,    // 3-D container
  kTooltip,     // nothing
  kCollection,  // the element's own close
};

class CUIElementHandler : public TElementHandler<CSkinUIElementsHandler>
{
public:
  // What the element reads: its own rows, then the groups it names (none by default).
  virtual SElementRows GetRows() const { return {}; }
  // The MODEL element whose attributes the MODEL reader takes from this element too, or null.
  virtual char const* GetModelElement() const { return nullptr; }
  // The rows' attributes, then the MODEL element's, each name once (listed at the first call).
  std::vector<SElementAttribute> GetAttributes() const final;
  // Open and, unless kNone, close in the main pass; a pre-parse open when the element names
  // identifiers.
  unsigned GetSteps() const override;
  // Adds, in attribute order, the text of each identifier attribute present to the exposure.
  bool PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
  // Pops what the close kind says; true.
  bool Close(CSkinUIElementsHandler& handler) const override;

protected:
  explicit CUIElementHandler(ECloseKind close) : m_close(close) {}
  // Whether the element takes part in the pre-parse (default: it has identifier attributes).
  virtual bool CollectsReferences() const;

private:
  // The names of the identifier attributes, read from GetAttributes once.
  std::vector<std::string> const& IdentifierAttributes() const;

  ECloseKind m_close;
  mutable std::once_flag m_attributesOnce;
  mutable std::vector<SElementAttribute> m_attributes;
  mutable std::once_flag m_identifiersOnce;
  mutable std::vector<std::string> m_identifiers;
};

// An element the skin refers to model objects from, whose widget another module builds: only
// its references are collected before the skin is built; the main pass takes the parser's
// unknown-element path, unless that module's handler is registered after this one.
class CReferenceCollector final : public CUIElementHandler
{
public:
  CReferenceCollector(char const* name, std::initializer_list<char const*> references);
  char const* GetName() const override { return m_name; }
  SElementRows GetRows() const override;
  unsigned GetSteps() const override { return kPreParseOpenStep; }

private:
  char const* m_name;
  std::vector<std::string> m_references;
};

}  // namespace SkinEngine
}  // namespace Orchid
