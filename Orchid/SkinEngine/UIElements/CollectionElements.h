// COLLECTION and FOREACH wherever they stand in a skin: the MODEL reader creates the collection
// and records the element's content; at the close, the content becomes the collection's GUI
// item factory, which replays it once per item in the place the element stood.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CSkinCollectionBase;

class CUICollectionElementHandler : public CUIElementHandler
{
public:
  // Main pass only: the pre-parse is the MODEL reader's.
  unsigned GetSteps() const override { return kOpenStep | kCloseStep; }
  // The rows are the MODEL element's, of the same name.
  SElementRows GetRows() const override { return {}; }
  char const* GetModelElement() const override { return GetName(); }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
  bool Close(CSkinUIElementsHandler& handler) const override;

protected:
  CUICollectionElementHandler() : CUIElementHandler(ECloseKind::kCollection) {}
  // The collection the MODEL reader left pending for this element kind, taken (cleared).
  virtual CSkinCollectionBase* TakePending(CSkinModelFactory& factory) const = 0;

private:
  // Items are mostly built once the skin is read (counts are set when it links): an empty,
  // hidden cell keeps the collection's place in its parent group, and the items go after it.
  // Not in a table, whose rows the items may add to.
  static void MarkPlace(CSkinUIElementsHandler& handler);
};

class CUICollectionHandler final : public CUICollectionElementHandler
{
public:
  char const* GetName() const override { return "COLLECTION"; }

private:
  CSkinCollectionBase* TakePending(CSkinModelFactory& factory) const override;
};

class CUIForEachHandler final : public CUICollectionElementHandler
{
public:
  char const* GetName() const override { return "FOREACH"; }

private:
  CSkinCollectionBase* TakePending(CSkinModelFactory& factory) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
