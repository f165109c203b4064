#include "Orchid/SkinEngine/Model/SkinModelCollectionItemFactory.h"

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

#include <string>

namespace Orchid {
namespace SkinEngine {

namespace {

// Items that hold replayed content, alive on this thread. Nested collections multiply their
// counts; past the cap a slot stays empty, so that a skin cannot make the work explode.
thread_local int t_liveItems = 0;

}  // namespace

CSkinModelCollectionItem::CSkinModelCollectionItem(ISkinModel* parent)
    : m_parent(parent),
      m_model(parent ? parent->GetTimerProvider() : nullptr, parent ? parent->GetThreadInvoker() : nullptr, nullptr)
{
  ++t_liveItems;
}

CSkinModelCollectionItem::~CSkinModelCollectionItem()
{
  Unlink();
  --t_liveItems;
}

void CSkinModelCollectionItem::Unlink()
{
  if (m_parent) {
    std::vector<std::string> ids;
    std::unique_ptr<Containers::IConstValueIterator<char const*>> names(m_model.GetObjects()->CreateIdsIterator());
    for (names->First(); !names->IsDone(); names->Next())
      ids.emplace_back(names->GetValue());
    // Only the entries that are the item's own objects: the parent may hold others of that name.
    for (std::string const& id : ids) {
      Runtime::IDynamicObject* own = m_model.GetObjects()->FindObject(id.c_str());
      if (own && m_parent->GetObjects()->FindObject(id.c_str()) == own)
        m_parent->RemoveObject(id.c_str());
    }
    // The item's own links that looked up the parent's objects go with the item.
    m_parent->GetObjects()->ForgetDependents(&static_cast<ISkinModel const&>(m_model));
  }
  // Objects of other items may still listen to ours: they are only destroyed with the item.
  m_model.Disconnect();
}

CSkinModelCollectionItemFactory::CSkinModelCollectionItemFactory(ISkinModel* source, IParsedTemplate* content,
                                                                 CSkinParser& parser)
    : m_source(source), m_content(content)
{
  parser.GetPublicState().SerializeTo(m_parserState);
}

CSkinModelCollectionItemFactory::~CSkinModelCollectionItemFactory()
{
  for (CSkinModelCollectionItem* item : m_items)
    delete item;
}

void CSkinModelCollectionItemFactory::Grow(int n)
{
  if (n > 0)
    m_items.resize(m_items.size() + static_cast<std::size_t>(n), nullptr);
}

void CSkinModelCollectionItemFactory::Shrink(int n)
{
  if (n >= 0)
    return;
  const std::size_t drop = static_cast<std::size_t>(-static_cast<long long>(n));
  const std::size_t keep = drop < m_items.size() ? m_items.size() - drop : 0;
  for (std::size_t i = keep; i < m_items.size(); ++i)
    delete m_items[i];
  m_items.resize(keep);
}

void CSkinModelCollectionItemFactory::CreateItem(int index, Containers::IConstNamedAttributes const& variables)
{
  if (index < 0 || index >= GetCount() || t_liveItems >= kMaxLiveItems)
    return;
  auto item = std::make_unique<CSkinModelCollectionItem>(m_source);
  if (m_content) {
    CoreUtilities::CMemMessageLog log;
    CSkinParser parser(log);
    parser.GetPublicState().DeSerializeFrom(m_parserState);
    parser.RegisterPreprocessorElements();
    CSkinModelFactory factory(m_source, &log, &parser, &item->GetModel());
    Containers::CNamedAttributes noAttributes;
    factory.OpenModelElement(noAttributes);
    std::unique_ptr<IParsedTemplateInstance> pending(m_content->Instantiate(variables, parser));
    if (pending)
      pending->Resume();
    factory.LinkObjects();
    m_messages.Gather(log, variables);
  }
  delete m_items[static_cast<std::size_t>(index)];
  m_items[static_cast<std::size_t>(index)] = item.release();
}

void CSkinModelCollectionItemFactory::EndItems()
{
  Core::IMessageLog* log = m_source ? m_source->GetObjects()->GetAttachedObject() : nullptr;
  if (log)
    m_messages.TellTo(*log);
  else
    m_messages = CCollectionItemMessages();
}

void CSkinModelCollectionItemFactory::DestroyItem(int index)
{
  if (index < 0 || index >= GetCount())
    return;
  delete m_items[static_cast<std::size_t>(index)];
  m_items[static_cast<std::size_t>(index)] = nullptr;
}

ISkinCollectionItem* CSkinModelCollectionItemFactory::GetItem(int index)
{
  return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)] : nullptr;
}

}  // namespace SkinEngine
}  // namespace Orchid
