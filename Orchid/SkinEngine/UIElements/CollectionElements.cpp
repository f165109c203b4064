/*
 * Turns a COLLECTION or FOREACH element into an item factory on the model's collection. Open only
 * forwards to the MODEL handler of the same name; the work is in Close, which takes the recorded
 * content and the pending collection, captures the parsing state and joins them in a
 * CSkinUICollectionItemFactory. The two subclasses differ just in which pending slot they take and
 * clear.
 */
#include "Orchid/SkinEngine/UIElements/CollectionElements.h"

#include "Orchid/Layout/GroupLayoutCell.h"
#include "Orchid/Layout/TableLayoutCell.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "Orchid/SkinEngine/Model/SkinCollection.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/SkinUICollectionItemFactory.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

namespace Orchid {
namespace SkinEngine {

bool CUICollectionElementHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  auto const* model = ModelElementHandlers().Find(GetName());
  return model && model->Open(handler.GetModelFactory(), attributes);
}

bool CUICollectionElementHandler::Close(CSkinUIElementsHandler& handler) const
{
  CSkinParser& parser = handler.GetParser();
  void* tag = nullptr;
  IParsedTemplate* content = parser.GetRecordedTemplate(&tag);
  // Taken before the content test, so an element with no content does not leave its collection
  // pending for the next one.
  CSkinCollectionBase* pending = TakePending(handler.GetModelFactory());
  if (!content)
    return true;
  if (pending)
    MarkPlace(handler);
  CHandlerState state;
  handler.CaptureState(state);
  ISkinUI& owner = handler.GetOuter() ? *handler.GetOuter() : handler.GetOwner();
  auto* items = new CSkinUICollectionItemFactory(owner, content, handler.GetResources(), state, parser);
  items->SetOpenListTarget(handler.GetOpenListTarget());
  if (handler.GetOpenListTarget())
    items->SetReportLog(handler.GetLog());
  items->SetExtraElements(handler.GetExtraElements());
  // With no collection to hold it, the factory is dropped and the element still counts as closed.
  if (!pending) {
    delete items;
    return true;
  }
  pending->SetItemFactory(items);
  handler.AddPendingItemFactory(items);
  return true;
}

void CUICollectionElementHandler::MarkPlace(CSkinUIElementsHandler& handler)
{
  Layout::IGroupLayoutCell* parent = handler.GetCurrentParentCell();
  if (!parent || parent == handler.GetCurrentTable())
    return;
  auto* mark = new Layout::CGroupLayoutCell(-1, -1, 0, 0, 0, Layout::kVertical);
  mark->SetVisible(false);
  const Containers::CNamedAttributes none;
  CreateLayoutOptions(handler, mark, none);
  // Undoes the parent cell that CreateLayoutOptions pushed, so the following elements go to the
  // group and not into the hidden mark.
  handler.PopParentCell();
}

CSkinCollectionBase* CUICollectionHandler::TakePending(CSkinModelFactory& factory) const
{
  CSkinCollectionBase* pending = factory.PendingCollection();
  factory.PendingCollection() = nullptr;
  return pending;
}

CSkinCollectionBase* CUIForEachHandler::TakePending(CSkinModelFactory& factory) const
{
  CSkinCollectionBase* pending = factory.PendingForEach();
  factory.PendingForEach() = nullptr;
  return pending;
}

}  // namespace SkinEngine
}  // namespace Orchid
