/*
 * Builds collections, and "foreach" collections that follow others, from elements whose content is
 * a template for their items. In the main pass Open starts recording the content, creates the
 * collection and leaves it in a pending slot of the factory; Close takes the recorded template and
 * gives it to that collection as an item factory. Initial counts and links to source collections
 * are queued, not applied at once. The pre-parse pass records the content too, but runs it once
 * with "[*]" in place of an item's index.
 */
#include "Orchid/SkinEngine/Model/Reader/Elements/CollectionElements.h"

#include "Orchid/CoreUtilities/DestroyAdapter.h"
#include "Orchid/CoreUtilities/StringTokenizer.h"
#include "Orchid/SkinEngine/Model/ConnectCommand.h"
#include "Orchid/SkinEngine/Model/Properties/CaptureValueWrapper.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Model/SkinCollection.h"
#include "Orchid/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace Orchid {
namespace SkinEngine {

namespace {

using Attributes = Containers::IConstNamedAttributes;

// A FOREACH follows at most this many collections.
constexpr int kMaxSources = 4096;

// Counts separators plus one without looking at the pieces: "a;b" gives 2, "a;;b" gives 3 and an
// empty list gives 1.
int CountListItems(char const* list)
{
  int count = 1;
  for (; *list; ++list)
    count += *list == ';' ? 1 : 0;
  return count;
}

// Both passes use this, so the variable has the same name in each. The default replaces a missing
// attribute, not an empty one.
char const* ItemVariable(Attributes const& attributes)
{
  char const* name = attributes.GetAttribute("item_name");
  return name ? name : "item_id";
}

// A collection "rows" gets the parameter name "rows.count".
Core::CCharString CountName(char const* id)
{
  Core::CCharString name(id);
  name.AppendString(".count");
  return name;
}

}  // namespace

// ---- main pass

bool CCollectionHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  // Recording starts before any check, so that the content of a refused element is captured as
  // well and Close can drop it.
  if (CSkinParser* parser = factory.GetParser())
    parser->StartRecording(nullptr);
  char const* id = attributes.GetAttribute("id");
  if (!id) {
    factory.Log(CSkinModelFactory::kError, "Cannot create collection, id field is empty.");
    return false;
  }
  ISkinModel* model = factory.GetDefaultSource();
  if (!model)
    return false;
  auto* collection = new CSkinCollection(id);
  collection->SetItemVariable(ItemVariable(attributes));
  // An empty id is allowed, unlike a missing one. Such a collection has no name to register under,
  // so the model receives it through an adapter instead.
  if (*id == '\0')
    model->AddOwnedObject(new CoreUtilities::TDestroyAdapter<CSkinCollection>(collection));
  else if (!model->AddCollection(id, collection, 1))
    return false;  // refused (the model owns it regardless); its content is dropped at the close
  // Set after registration has succeeded, so a refused collection never gets items. The other slot
  // is cleared to leave one pending collection at a time.
  factory.PendingCollection() = collection;
  factory.PendingForEach() = nullptr;

  const int count = ReadIntAttribute(attributes, "count", 0);
  const int minCount = ReadIntAttribute(attributes, "min_count", 0);
  const int maxCount = ReadIntAttribute(attributes, "max_count", INT_MAX);
  // The maximum is applied last and wins over a larger minimum: count 2, min 5 and max 3 give 5,
  // then 3.
  const int initial = std::min(std::max(count, minCount), maxCount);

  bool result = true;
  const Core::CCharString name = CountName(id);
  const int flags = GetOptionFlags(factory, name.CStr());
  if (flags != 0) {
    const DataModel::Objects::CParamInfo description =
        OptionDescription(name.CStr(), DataModel::Objects::Integer, minCount, maxCount, initial, nullptr, nullptr);
    // The collection's own change events are the wrapper's source, so the wrapper does not fire by
    // itself after a write but passes on what the collection reports.
    result = AddOptionParam(factory, name.CStr(), flags,
                            DataModel::NewCaptureValueWrapper(collection, description, &CSkinCollection::GetCount,
                                                              &CSkinCollection::SetCount, nullptr, nullptr,
                                                              collection->GetChangedEvents()));
  }
  RecordPersistence(attributes, factory, id);
  // The collection has no item factory until Close, so the count is queued rather than set here.
  // This happens even if the count parameter was refused; the refusal shows only in the result.
  factory.QueueCountCommand(Core::NewMemberCommand(collection, &CSkinCollection::SetCount, initial));
  return result;
}

bool CForEachHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  if (CSkinParser* parser = factory.GetParser())
    parser->StartRecording(nullptr);
  char const* sources = attributes.GetAttribute("collection_id");
  if (!sources) {
    factory.Log(CSkinModelFactory::kError, "Cannot create \"foreach\" collection, collection_id field is empty.");
    return false;
  }
  // Checked before anything is created, so a refusal leaves nothing to undo. Exactly 4096 entries
  // still pass.
  if (CountListItems(sources) > kMaxSources) {
    factory.Log(CSkinModelFactory::kError,
                "Cannot create \"foreach\" collection, collection_id names too many collections.");
    return false;
  }
  ISkinModel* model = factory.GetDefaultSource();
  if (!model)
    return false;
  char const* attributeId = attributes.GetAttribute("id");
  char const* id = attributeId ? attributeId : "";
  auto* collection = new CForEachSkinCollection(id);
  collection->SetItemVariable(ItemVariable(attributes));
  if (*id == '\0')
    model->AddDisconnectable(collection, 1);
  else if (!model->AddConstCollection(id, collection, 1))
    return false;
  factory.PendingForEach() = collection;
  factory.PendingCollection() = nullptr;

  bool result = true;
  const Core::CCharString name = CountName(id);
  const int flags = GetOptionFlags(factory, name.CStr());
  // The count follows from the sources and cannot be written, hence the read-only wrapper. No
  // source is connected yet, so the description's default is whatever GetCount gives at this
  // point.
  if (flags != 0) {
    const DataModel::Objects::CParamInfo description = OptionDescription(
        name.CStr(), DataModel::Objects::Integer, 0.0, INT_MAX, collection->GetCount(), nullptr, nullptr);
    auto* wrapper = DataModel::NewConstCaptureValueWrapper(collection, description, &CForEachSkinCollection::GetCount,
                                                           collection->GetChangedEvents());
    result = model->AddConstParamWrapper(name.CStr(), wrapper, flags, 1);
    // A refused wrapper is detached, so it no longer listens to the collection or reads from it.
    if (!result)
      wrapper->Disconnect();
  }

  const Core::CCharString list(sources);  // the tokenizer keeps a pointer to it
  CoreUtilities::CStringTokenizer items(list);
  // One command is queued for each piece, in list order, and a name listed twice is queued twice.
  // Names are resolved when the commands run, so a source may be declared later in the file.
  for (items.Reset(); !items.IsDone(); items.Next())
    factory.QueuePreLinkCommand(new TConnectByRefWithIdCommand<CForEachSkinCollection, DataModel::IConstCollection>(
        factory.GetObjectsDictionary(), collection, &CForEachSkinCollection::AddSource, items.GetPiece().CStr()));
  return result;
}

namespace {

// Hands the recorded content to the pending collection; dropped when there is none.
bool CloseCollectionElement(CSkinModelFactory& factory, CSkinCollectionBase* pending)
{
  CSkinParser* parser = factory.GetParser();
  if (!parser)
    return true;
  void* tag = nullptr;
  IParsedTemplate* content = parser->GetRecordedTemplate(&tag);
  if (!content)
    return true;
  // A source set explicitly on the factory takes precedence over the default one.
  ISkinModel* source = factory.GetExplicitSource() ? factory.GetExplicitSource() : factory.GetDefaultSource();
  auto* items = new CSkinModelCollectionItemFactory(source, content, *parser);
  // Nothing is pending after a refused Open, so the new item factory has no taker and must be
  // deleted here.
  if (pending)
    pending->SetItemFactory(items);
  else
    delete items;
  return true;
}

}  // namespace

bool CCollectionHandler::Close(CSkinModelFactory& factory) const
{
  // The slot is emptied before the content is handed over, so a later Close cannot pick up this
  // collection again.
  CSkinCollection* pending = factory.PendingCollection();
  factory.PendingCollection() = nullptr;
  return CloseCollectionElement(factory, pending);
}

bool CForEachHandler::Close(CSkinModelFactory& factory) const
{
  CForEachSkinCollection* pending = factory.PendingForEach();
  factory.PendingForEach() = nullptr;
  return CloseCollectionElement(factory, pending);
}

// ---- pre-parse

bool CCollectionElementHandler::PreParse(CSkinModelFactory& factory, Attributes const& attributes) const
{
  // EndPreParse receives no attributes, so a heap copy travels with the recording as its tag and
  // is owned there again.
  if (CSkinParser* parser = factory.GetParser())
    parser->StartRecording(new Containers::CNamedAttributes(attributes));
  return true;
}

bool CCollectionElementHandler::EndPreParse(CSkinModelFactory& factory) const
{
  CSkinParser* parser = factory.GetParser();
  if (!parser)
    return true;
  void* tag = nullptr;
  std::unique_ptr<IParsedTemplate> content(parser->GetRecordedTemplate(&tag));
  // The cast relies on PreParse having passed exactly this type as the tag.
  std::unique_ptr<Containers::CNamedAttributes> attributes(static_cast<Containers::CNamedAttributes*>(tag));
  if (!content || !attributes)
    return true;
  char const* id = attributes->GetAttribute("id");
  const std::string item = ItemVariable(*attributes);
  Containers::CNamedAttributes variables;
  // With id "rows" and the default item name, item_id becomes "rows[*]"; without an id it is just
  // "[*]".
  variables.SetAttribute(item.c_str(), (std::string(id ? id : "") + "[*]").c_str());
  char const* sources = attributes->GetAttribute("collection_id");
  // A list that is too long is skipped silently here; Open logs the error in the main pass.
  if (sources && CountListItems(sources) <= kMaxSources) {
    const Core::CCharString list(sources);
    CoreUtilities::CStringTokenizer names(list);
    for (names.Reset(); !names.IsDone(); names.Next()) {
      const std::string source = names.GetPiece().CStr();
      // For a source "rows" this sets rows_item_id to "rows[*]", so the content can refer to the
      // items of each source separately.
      variables.SetAttribute((source + "_" + item).c_str(), (source + "[*]").c_str());
    }
  }
  // One instance is enough whatever the count will be, because "[*]" stands for the index. It is
  // declared after the template and the variables, so it is destroyed before them.
  std::unique_ptr<IParsedTemplateInstance> pending(content->Instantiate(variables, *parser));
  if (pending)
    pending->Resume();
  return true;
}

std::vector<SElementAttribute> CCollectionHandler::GetAttributes() const
{
  return {{"id", EAttributeKind::kText},           {"item_name", EAttributeKind::kText},
          {"count", EAttributeKind::kInteger},     {"min_count", EAttributeKind::kInteger},
          {"max_count", EAttributeKind::kInteger}, {"persistent", EAttributeKind::kWord},
          {"exposed", EAttributeKind::kWord}};
}

std::vector<SElementAttribute> CForEachHandler::GetAttributes() const
{
  // No count, limits or persistence are listed, as Open reads none of them for this element.
  return {{"collection_id", EAttributeKind::kIdentifierList},
          {"id", EAttributeKind::kText},
          {"item_name", EAttributeKind::kText}};
}

}  // namespace SkinEngine
}  // namespace Orchid
