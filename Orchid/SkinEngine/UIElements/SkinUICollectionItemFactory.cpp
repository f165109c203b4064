/*
 * Builds collection items by replaying recorded content, each through a parser and a handler made
 * for that one call. Saved states chain the items: slot i starts from state i and leaves state i +
 * 1 for its successor. Grow makes empty slots, CreateItem fills them and EndItems then tells what
 * the builds logged. An item registers with the outer skin UI when constructed, and Unlink takes
 * that and its names in the outer model back.
 */
#include "Orchid/SkinEngine/UIElements/SkinUICollectionItemFactory.h"

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Window/SkinParseReport.h"

#include <string>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

// Counts the items of all factories on this thread, from constructor to destructor; CreateItem
// checks it against kMaxLiveItems.
thread_local int t_liveItems = 0;

}  // namespace

CSkinUICollectionItem::CSkinUICollectionItem(ISkinUI& outer)
    : m_outer(outer),
      m_data(outer.GetSkinModel()->GetTimerProvider(), outer.GetSkinModel()->GetThreadInvoker(), nullptr, nullptr)
{
  ++t_liveItems;
  m_outer.AddCaptureSource(&m_data);
}

CSkinUICollectionItem::~CSkinUICollectionItem()
{
  // Unlink looks through the item's own objects for their names, so it runs before the data is
  // cleared.
  Unlink();
  m_data.Clear();
  --t_liveItems;
}

void CSkinUICollectionItem::Unlink()
{
  // Disconnect and the destructor both lead here; the flag lets only the first call do the work.
  if (m_unlinked)
    return;
  m_unlinked = true;
  if (m_openList)
    m_data.RemoveWidgetsFromOpenList(*m_openList);
  m_outer.RemoveCaptureSource(&m_data);
  ISkinModel& outerModel = *m_outer.GetSkinModel();
  ISkinModel& own = *m_data.GetSkinModel();
  // The names are copied so that no iterator is open while objects are being removed.
  std::vector<std::string> ids;
  std::unique_ptr<Containers::IConstValueIterator<char const*>> names(own.GetObjects()->CreateIdsIterator());
  for (names->First(); !names->IsDone(); names->Next())
    ids.emplace_back(names->GetValue());
  for (std::string const& id : ids) {
    // A name is removed only while it still leads to this very object. CreateItem builds a
    // replacement before dropping the old item, so the name may already belong to the replacement.
    Runtime::IDynamicObject* object = own.GetObjects()->FindObject(id.c_str());
    if (object && outerModel.GetObjects()->FindObject(id.c_str()) == object)
      outerModel.RemoveObject(id.c_str());
  }
  // What the item connected through the outer model's names goes with the item.
  outerModel.GetObjects()->ForgetDependents(&own);
  m_data.Disconnect();
}

CSkinUICollectionItemFactory::CSkinUICollectionItemFactory(ISkinUI& owner, IParsedTemplate* content,
                                                           GUI::CResourcesManager& resources,
                                                           CHandlerState const& firstState, CSkinParser& parser)
    : m_owner(owner), m_content(content), m_resources(resources), m_states{firstState}
{
  parser.GetPublicState().SerializeTo(m_parserState);
}

CSkinUICollectionItemFactory::~CSkinUICollectionItemFactory()
{
  // The last item goes first.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
    it->reset();
}

void CSkinUICollectionItemFactory::Grow(int n)
{
  if (n > 0)
    m_items.resize(m_items.size() + static_cast<std::size_t>(n));
}

void CSkinUICollectionItemFactory::Shrink(int n)
{
  if (n >= 0)
    return;
  // Widened before negation, which would overflow for the lowest int. With 5 items, -2 keeps 3 and
  // frees slots 4 and 3; -9 keeps none.
  const std::size_t drop = static_cast<std::size_t>(-static_cast<long long>(n));
  const std::size_t keep = drop < m_items.size() ? m_items.size() - drop : 0;
  for (std::size_t i = m_items.size(); i > keep; --i)
    m_items[i - 1].reset();
  m_items.resize(keep);
}

void CSkinUICollectionItemFactory::CreateItem(int index, Containers::IConstNamedAttributes const& variables)
{
  if (index < 0 || index >= GetCount() || t_liveItems >= kMaxLiveItems)
    return;
  auto item = std::make_unique<CSkinUICollectionItem>(m_owner);
  if (m_content) {
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    parser.GetPublicState().DeSerializeFrom(m_parserState);
    parser.RegisterPreprocessorElements();
    CSkinUIElementsHandler handler(item->GetSkinData(), parser, &log, m_resources, &m_owner);
    // The handler's constructor registered its tables before it knew the extra elements, so
    // registration runs again to add them.
    if (m_extra) {
      handler.SetExtraElements(m_extra);
      handler.RegisterElements();
    }
    handler.SetOpenListTarget(m_openListTarget);
    item->SetOpenList(m_openListTarget ? m_openListTarget : nullptr);
    // Without a state of its own the item starts from the last one known: index 3 with two states
    // uses state 1.
    const std::size_t state = static_cast<std::size_t>(index) < m_states.size() ? index : m_states.size() - 1;
    handler.RestoreState(m_states[state]);
    handler.SetRoot(false);
    Containers::CNamedAttributes noAttributes;
    handler.OpenModelSection(noAttributes);
    std::unique_ptr<IParsedTemplateInstance> pending(m_content->Instantiate(variables, parser));
    if (pending)
      pending->Resume();
    // With an open-list target the widgets wait in that list; without one they are in the
    // handler's own list and open here.
    handler.BuildWidgets();
    if (m_states.size() <= static_cast<std::size_t>(index) + 1)
      m_states.resize(static_cast<std::size_t>(index) + 2);
    handler.SaveState(m_states[static_cast<std::size_t>(index) + 1]);
    m_messages.Gather(log, variables);
    handler.ResetPendingState();
  }
  // The old item goes before the new one takes its slot.
  m_items[static_cast<std::size_t>(index)].reset();
  m_items[static_cast<std::size_t>(index)] = std::move(item);
}

void CSkinUICollectionItemFactory::EndItems()
{
  if (m_reportLog) {
    m_messages.TellTo(*m_reportLog);
    return;
  }
  if (!m_messages.HasErrors()) {
    m_messages = CCollectionItemMessages();
    return;
  }
  CoreUtilities::CMemMessageLog log;
  m_messages.TellTo(log);
  ReportSkinParseErrors(nullptr, log, true, false);
}

void CSkinUICollectionItemFactory::DestroyItem(int index)
{
  if (index < 0 || index >= GetCount())
    return;
  m_items[static_cast<std::size_t>(index)].reset();
}

ISkinCollectionItem* CSkinUICollectionItemFactory::GetItem(int index)
{
  return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

}  // namespace SkinEngine
}  // namespace Orchid
