// Items of collections inside the MODEL section: each item replays the recorded content into a
// model of its own, whose objects are also made known to the parent model while the item lives.
#pragma once

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Model/CollectionItemMessages.h"
#include "Orchid/SkinEngine/Model/ISkinModel.h"
#include "Orchid/SkinEngine/Model/SkinCollectionItem.h"
#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Parser/ParsedTemplate.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinModelCollectionItem : public ISkinCollectionItem
{
public:
  // The parent is not owned and must outlive the item.
  explicit CSkinModelCollectionItem(ISkinModel* parent);
  ~CSkinModelCollectionItem() override;
  CSkinModelCollectionItem(CSkinModelCollectionItem const&) = delete;
  CSkinModelCollectionItem& operator=(CSkinModelCollectionItem const&) = delete;

  // Removes the item's identifiers from the parent and disconnects the item's objects.
  void Unlink() override;
  void Disconnect() override { Unlink(); }

  CSkinModel& GetModel() { return m_model; }

private:
  ISkinModel* m_parent;
  CSkinModel m_model;
};

class CSkinModelCollectionItemFactory : public ISkinCollectionItemFactory
{
public:
  // At most this many items live on one thread; further slots stay empty.
  static constexpr int kMaxLiveItems = 4096;

  // Takes the content over; keeps a copy of the parser's folder and file so that items resolve
  // file attributes as the collection element did. The source is not owned.
  CSkinModelCollectionItemFactory(ISkinModel* source, IParsedTemplate* content, CSkinParser& parser);
  ~CSkinModelCollectionItemFactory() override;

  int GetCount() const override { return static_cast<int>(m_items.size()); }
  void Grow(int n) override;
  void Shrink(int n) override;
  // Nothing is built past kMaxLiveItems. The errors and warnings of the items are gathered and
  // told once each, at EndItems, to the source model's log (the skin's report while it is built).
  void CreateItem(int index, Containers::IConstNamedAttributes const& variables) override;
  void EndItems() override;
  void DestroyItem(int index) override;
  ISkinCollectionItem* GetItem(int index) override;

private:
  ISkinModel* m_source;
  std::unique_ptr<IParsedTemplate> m_content;
  Serialization::CMemDataObject m_parserState;
  std::vector<CSkinModelCollectionItem*> m_items;  // owned; null for an empty slot
  CCollectionItemMessages m_messages;
};

}  // namespace SkinEngine
}  // namespace Orchid
