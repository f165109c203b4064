/*
 * Keeps a set of factory-made items in step with a count, which is either set directly or follows
 * the smallest count of several source collections. ChangeCount clamps and stores the number;
 * UpdateItemsCount compares it with what the factory holds and creates or destroys the difference.
 * Listeners are told the coming count before the items change and get the changed event
 * afterwards. A for-each collection uses both events of its sources: the first to unlink items in
 * time, the second to recompute. Without a factory just the number and its events exist, and
 * SetItemFactory makes the items later.
 */
#include "Orchid/SkinEngine/Model/SkinCollection.h"

#include <algorithm>
#include <string>

namespace Orchid {
namespace SkinEngine {

namespace {

std::string IndexedName(char const* stem, int index) { return std::string(stem) + "[" + std::to_string(index) + "]"; }

}  // namespace

CSkinCollectionBase::CSkinCollectionBase(char const* name) : m_name(name ? name : "") {}

CSkinCollectionBase::~CSkinCollectionBase()
{
  // The factory has to destroy the items, so it is deleted last.
  m_count = 0;
  UpdateItemsCount();
  delete m_factory;
}

void CSkinCollectionBase::Disconnect() { UnlinkItemsFrom(0); }

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
  // Without this test, setting the current factory again would delete it and then go on using it.
  if (factory == m_factory)
    return;
  if (m_factory) {
    // The old factory's items go with it.
    const int count = m_count;
    // A count of 0 makes UpdateItemsCount clear the old factory; the real count is then restored
    // for the new one. Going from one factory with 3 items to another, listeners hear of 0 and
    // then of 3.
    m_count = 0;
    UpdateItemsCount();
    m_count = count;
    delete m_factory;
  }
  m_factory = factory;
  UpdateItemsCount();
}

void CSkinCollectionBase::ChangeCount(int count)
{
  count = std::min(std::max(count, 0), kMaxCount);
  if (count == m_count)
    return;
  if (!m_factory) {
    // No items to make, but followers of the count still hear of it.
    m_countChangingEvents.Notify(count);
    m_count = count;
    m_changedEvents.Notify();
    return;
  }
  // Stored before the changing event goes out, unlike in the branch above, so listeners should
  // take the coming count from the event's argument and not from GetCount.
  m_count = count;
  UpdateItemsCount();
}

void CSkinCollectionBase::UnlinkItemsFrom(int first)
{
  if (!m_factory)
    return;
  // Goes by the factory's slots, because m_count may already hold the new number.
  const int slots = m_factory->GetCount();
  for (int i = std::max(first, 0); i < slots; ++i)
    if (ISkinCollectionItem* item = m_factory->GetItem(i))
      item->Unlink();
}

void CSkinCollectionBase::UpdateItemsCount()
{
  if (!m_factory)
    return;
  const int current = m_factory->GetCount();
  const int count = m_count;
  if (current == count)
    return;
  m_countChangingEvents.Notify(count);
  // Grow and Shrink are both called in either direction with the signed difference: going from 5
  // items to 2 passes -3 to each.
  m_factory->Grow(count - current);
  for (int i = current; i < count; ++i) {
    Containers::CNamedAttributes variables;
    variables.SetAttribute(m_itemVariable.CStr(), IndexedName(m_name.CStr(), i).c_str());
    AddItemVariables(variables, i);
    m_factory->CreateItem(i, variables);
  }
  if (count > current)
    m_factory->EndItems();
  if (current > count) {
    // All departing items are unlinked before the first is destroyed, so none is destroyed while
    // another of them is still linked.
    for (int i = count; i < current; ++i)
      if (ISkinCollectionItem* item = m_factory->GetItem(i))
        item->Unlink();
    for (int i = count; i < current; ++i)
      m_factory->DestroyItem(i);
  }
  m_factory->Shrink(count - current);
  m_changedEvents.Notify();
}

void CSkinCollectionBase::AddItemVariables(Containers::INamedAttributes&, int) {}

CForEachSkinCollection::CForEachSkinCollection(char const* name)
    : CSkinCollectionBase(name), m_changedListener(this, &CForEachSkinCollection::Recompute),
      m_countChangingListener(this, &CForEachSkinCollection::OnSourceCountChanging)
{
}

// Must happen here: by the time the base destructor runs, the source list and the listeners are
// gone.
CForEachSkinCollection::~CForEachSkinCollection() { Disconnect(); }

void CForEachSkinCollection::AddSource(char const* name, DataModel::IConstCollection& source)
{
  // The source is not owned and must stay alive until Disconnect has removed the listeners.
  m_sources.push_back(Source{Core::CCharString(name ? name : ""), &source});
  source.GetChangedEvents()->AddListener(&m_changedListener);
  source.GetCountChangingEvents()->AddListener(&m_countChangingListener);
  Recompute();
}

void CForEachSkinCollection::Disconnect()
{
  CSkinCollectionBase::Disconnect();
  for (Source const& source : m_sources) {
    source.collection->GetChangedEvents()->RemoveListener(&m_changedListener);
    source.collection->GetCountChangingEvents()->RemoveListener(&m_countChangingListener);
  }
  m_sources.clear();
}

void CForEachSkinCollection::AddItemVariables(Containers::INamedAttributes& variables, int index)
{
  // For a source "rows", item variable "item_id" and index 2, this sets rows_item_id to rows[2].
  const std::string suffix = std::string("_") + GetItemVariable();
  for (Source const& source : m_sources)
    variables.SetAttribute((std::string(source.name.CStr()) + suffix).c_str(),
                           IndexedName(source.name.CStr(), index).c_str());
}

void CForEachSkinCollection::Recompute()
{
  int count = 0;
  bool first = true;
  // Sources with 5, 3 and 4 items give 3, so each index is valid in every source.
  for (Source const& source : m_sources) {
    const int sourceCount = source.collection->GetCount();
    count = first ? sourceCount : std::min(count, sourceCount);
    first = false;
  }
  ChangeCount(std::max(count, 0));
}

// If a source drops to 2, items from index 2 on are unlinked now, and the later changed event
// destroys them. A growing source gives an index past the last slot, so nothing happens.
void CForEachSkinCollection::OnSourceCountChanging(int count) { UnlinkItemsFrom(std::max(count, 0)); }

}  // namespace SkinEngine
}  // namespace Orchid
