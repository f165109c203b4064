// Skin collections: a count of items, each instantiated by an item factory from the content the
// collection element recorded. A COLLECTION's count is set by the skin; a FOREACH follows the
// smallest count of the collections it names.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/Command.h"
#include "Orchid/SkinEngine/Model/Collection.h"
#include "Orchid/SkinEngine/Model/SkinCollectionItem.h"

#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
  // Counts are kept within 0..kMaxCount: every item is a model or a set of widgets.
  static constexpr int kMaxCount = 4096;

  explicit CSkinCollectionBase(char const* name);
  CSkinCollectionBase(CSkinCollectionBase const&) = delete;
  CSkinCollectionBase& operator=(CSkinCollectionBase const&) = delete;
  // Destroys every item, then the factory.
  ~CSkinCollectionBase() override;

  int GetCount() const override { return m_count; }
  Core::TIArgEventProvider<int>* GetCountChangingEvents() const override { return &m_countChangingEvents; }
  Core::IEventProvider* GetChangedEvents() const override { return &m_changedEvents; }
  // Unlinks every item; the items stay.
  void Disconnect() override;

  // Takes the factory over (replacing and deleting an earlier one) and brings the items to the count.
  void SetItemFactory(ISkinCollectionItemFactory* factory);
  ISkinCollectionItemFactory* GetItemFactory() const { return m_factory; }

  char const* GetName() const { return m_name.CStr(); }
  char const* GetItemVariable() const { return m_itemVariable.CStr(); }
  void SetItemVariable(char const* name) { m_itemVariable = name ? name : ""; }

protected:
  // Stores the count (clamped to 0..kMaxCount) and updates the items when it changed.
  void ChangeCount(int count);
  // Creates or destroys items until the factory holds as many as the count.
  void UpdateItemsCount();
  // Unlinks the items from `first` on.
  void UnlinkItemsFrom(int first);
  // Adds the variables an item sees besides its own name.
  virtual void AddItemVariables(Containers::INamedAttributes& variables, int index);

private:
  int m_count = 0;
  Core::CCharString m_name;
  Core::CCharString m_itemVariable{"item_id"};
  ISkinCollectionItemFactory* m_factory = nullptr;  // owned
  mutable Core::TArgEventProvider<int> m_countChangingEvents;
  mutable Core::CEventProvider m_changedEvents;
};

class CSkinCollection : public CSkinCollectionBase, public virtual DataModel::ICollection
{
public:
  explicit CSkinCollection(char const* name) : CSkinCollectionBase(name) {}
  int GetCount() const override { return CSkinCollectionBase::GetCount(); }
  void SetCount(int count) override { ChangeCount(count); }
};

class CForEachSkinCollection : public CSkinCollectionBase
{
public:
  explicit CForEachSkinCollection(char const* name);
  // Unlinks the items and lets go of the sources.
  ~CForEachSkinCollection() override;

  // Follows `source` under `name` from now on and recomputes the count.
  void AddSource(char const* name, DataModel::IConstCollection& source);
  // Unlinks the items, unsubscribes from every source and forgets them.
  void Disconnect() override;

  int GetSourceCount() const { return static_cast<int>(m_sources.size()); }

protected:
  // name + "_" + item variable = name + "[index]" for every source, in the order added.
  void AddItemVariables(Containers::INamedAttributes& variables, int index) override;

private:
  struct Source
  {
    Core::CCharString name;
    DataModel::IConstCollection* collection;  // not owned
  };

  // The smallest count of the sources, 0 without sources or when it is not positive.
  void Recompute();
  // A source is about to hold `count` items: the items past it let go of theirs first.
  void OnSourceCountChanging(int count);

  std::vector<Source> m_sources;
  Core::TCommand<CForEachSkinCollection> m_changedListener;
  Core::TArgCommand<CForEachSkinCollection, int> m_countChangingListener;
};

}  // namespace SkinEngine
}  // namespace Orchid
