// Items of the collections among a skin's GUI elements (and of those in its MODEL section): each
// item replays the recorded content through a handler of its own into a skin UI of its own, so
// that the item's widgets, cells and model objects come and go with it. The first item starts
// where the collection element stood; each next one where the previous ended.
#pragma once

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Model/CollectionItemMessages.h"
#include "Orchid/SkinEngine/Model/SkinCollectionItem.h"
#include "Orchid/SkinEngine/Parser/ParsedTemplate.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "Orchid/SkinEngine/Window/GUISkinData.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinUICollectionItem : public ISkinCollectionItem
{
public:
  // The outer skin UI is not owned and must outlive the item; the item's gestures are its.
  explicit CSkinUICollectionItem(ISkinUI& outer);
  ~CSkinUICollectionItem() override;
  CSkinUICollectionItem(CSkinUICollectionItem const&) = delete;
  CSkinUICollectionItem& operator=(CSkinUICollectionItem const&) = delete;

  // Takes the item's widgets out of the open list they were queued in (when it still exists),
  // its identifiers out of the outer model, and disconnects what it built.
  void Unlink() override;
  void Disconnect() override { Unlink(); }

  CGUISkinData& GetSkinData() { return m_data; }
  void SetOpenList(ISkinWidgetOpenList* list) { m_openList = list; }

private:
  ISkinUI& m_outer;
  CGUISkinData m_data;
  ISkinWidgetOpenList* m_openList = nullptr;
  bool m_unlinked = false;
};

class CSkinUICollectionItemFactory : public ISkinCollectionItemFactory
{
public:
  // At most this many GUI items live on one thread; further slots stay empty.
  static constexpr int kMaxLiveItems = 1024;

  // Takes the content over; keeps a copy of the parser's folder and file, and the state the
  // first item starts from. Nothing else is owned.
  CSkinUICollectionItemFactory(ISkinUI& owner, IParsedTemplate* content, GUI::CResourcesManager& resources,
                               CHandlerState const& firstState, CSkinParser& parser);
  ~CSkinUICollectionItemFactory() override;

  // While the skin is built, the skin's own open list; then null (an item opens its own
  // widgets). The report log goes with it: null also forgets the log.
  void SetOpenListTarget(ISkinWidgetOpenList* target)
  {
    m_openListTarget = target;
    if (!target)
      m_reportLog = nullptr;
  }
  // While the skin is built, the log of its report (not owned).
  void SetReportLog(Core::IMessageLog* log) { m_reportLog = log; }
  void SetExtraElements(TElementHandlerTable<CSkinUIElementsHandler> const* extra) { m_extra = extra; }

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  void Grow(int n) override;
  void Shrink(int n) override;
  // The items' errors and warnings are gathered and told once each at EndItems: into the
  // report log while the skin is built, else in a message box when there are errors.
  void CreateItem(int index, Containers::IConstNamedAttributes const& variables) override;
  void EndItems() override;
  void DestroyItem(int index) override;
  ISkinCollectionItem* GetItem(int index) override;

private:
  ISkinUI& m_owner;
  std::unique_ptr<IParsedTemplate> m_content;
  GUI::CResourcesManager& m_resources;
  Serialization::CMemDataObject m_parserState;
  std::vector<CHandlerState> m_states;  // the state item i starts from
  ISkinWidgetOpenList* m_openListTarget = nullptr;
  TElementHandlerTable<CSkinUIElementsHandler> const* m_extra = nullptr;
  std::vector<std::unique_ptr<CSkinUICollectionItem>> m_items;  // null for an empty slot
  Core::IMessageLog* m_reportLog = nullptr;
  CCollectionItemMessages m_messages;
};

}  // namespace SkinEngine
}  // namespace Orchid
