// The saved state of a skin model: capturing it from the persistent objects, applying it, and
// its serialized form.
#include "Orchid/SkinEngine/Model/SkinModel.h"

#include "Orchid/Serialization/EntryNames.h"
#include "Orchid/Serialization/StdContainerSerializer.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

// DeSerializeFrom reads the collection counts only from a state whose version is above 1, so
// writing a lower number would make saved counts be ignored.
constexpr int kStateVersion = 2;
// Restored counts make collections build that many items: larger or negative ones are refused.
constexpr int kMaxRestoredCollectionCount = 1 << 16;
// The suffix that turns a collection's identifier into its entry name: ".count".
constexpr std::int32_t kCountSuffixLength = 6;

// Compares bytes, not locale order, so the order of a saved state is the same on every machine.
template <class Element>
bool NameLess(Element const& a, Element const& b)
{
  return std::strcmp(a.GetName(), b.GetName()) < 0;
}

template <class List>
void SortByName(List& list)
{
  list.sort(NameLess<typename List::value_type>);  // std::list::sort is stable
}

template <class List>
bool WriteList(Serialization::IWriteDataStream& stream, char const* name, List const& list, char const* prefix)
{
  Serialization::TStdContainerSerializer<List> writer(list, prefix);
  return stream.WriteObject(name, writer);
}

// Reads the entries of one list one by one: those that read are appended, those that do not
// are named in unreadable. False when the list or its count cannot be read.
template <class List>
class TLenientListReader : public Serialization::IDeSerialize
{
public:
  // Holds references and bare pointers, so the list, the names and the unreadable vector must
  // outlive the reader.
  TLenientListReader(char const* name, List& list, char const* prefix, std::vector<Core::CCharString>& unreadable)
      : m_name(name), m_list(list), m_prefix(prefix), m_unreadable(unreadable)
  {
  }

  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
  {
    int count = 0;
    // The count comes from the stream and drives the loop, so an implausible one fails the whole
    // list before an entry is read.
    if (!stream.ReadInt(Serialization::CountEntryName(m_prefix).c_str(), count) ||
        !Serialization::IsPlausibleItemCount(count))
      return false;
    for (int i = 0; i < count; ++i) {
      const std::string entry = Serialization::ItemEntryName(m_prefix, i);
      typename List::value_type element;
      if (stream.ReadObject(entry.c_str(), element)) {
        m_list.push_back(std::move(element));
        continue;
      }
      // The same entry is read a second time, now for its name alone, so that a damaged value can
      // still be tied to its object.
      CNameReader name;
      if (stream.ReadObject(entry.c_str(), name) && name.text.GetLength() > 0) {
        m_unreadable.push_back(name.text);
      } else {
        // With no name to be had, the entry is named by its place: the third one of "params"
        // becomes "params[2]".
        Core::CCharString position(m_name);
        position.AppendString(("[" + std::to_string(i) + "]").c_str());
        m_unreadable.push_back(position);
      }
    }
    return true;
  }

private:
  // The "name" of an entry whose value does not read.
  struct CNameReader : Serialization::IDeSerialize
  {
    bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override
    {
      char* read = nullptr;
      if (!stream.ReadString("name", read))
        return false;
      text = read ? read : "";
      // ReadString hands over an array that the caller must free; the text has been copied by now.
      delete[] read;
      return true;
    }
    Core::CCharString text;
  };

  char const* m_name;
  List& m_list;
  char const* m_prefix;
  std::vector<Core::CCharString>& m_unreadable;
};

template <class List>
void ReadList(Serialization::IReadDataStream const& stream, char const* name, List& list, char const* prefix,
              CSkinModel::CState& state)
{
  // Readable entries land in the list even when others fail. Only a failure of the list as a whole
  // puts its name into unreadableLists, which later keeps ApplyState from resetting objects of
  // that kind.
  TLenientListReader<List> reader(name, list, prefix, state.unreadable);
  if (!stream.ReadObject(name, reader))
    state.unreadableLists.emplace_back(name);
}

// Gives each target element a function of its own, so that two states never share one. An element
// without a function stays in the list with null.
template <class F, class List>
void CloneFunctions(List const& source, List& target)
{
  target.clear();
  for (auto const& element : source)
    target.emplace_back(element.GetName(),
                        element.GetObject() ? static_cast<F*>(element.GetObject()->Clone()) : nullptr);
}

// Finds without logging, unlike the LookupSkin functions: for ApplyState's resets, an object that
// is missing or of another kind is no error.
template <class I>
I* FindInterface(ISkinDynamicObjectsDictionary& dictionary, Core::CCharString const& id)
{
  return GetSkinInterface<I>(dictionary.FindObject(id.CStr()));
}

template <class List>
void CollectNames(List const& list, std::unordered_set<Core::CCharString>& names)
{
  for (auto const& element : list)
    names.insert(Core::CCharString(element.GetName()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// CState

CSkinModel::CState::CState(CState const& other)
    : Serialization::ISerialize(), Serialization::IDeSerialize(), Serialization::ISerializable(), params(other.params),
      strings(other.strings), collectionCounts(other.collectionCounts), unreadable(other.unreadable),
      unreadableLists(other.unreadableLists)
{
  CloneFunctions<Math::IFunction>(other.curves, curves);
  CloneFunctions<Math::IBinaryFunction>(other.surfaces, surfaces);
}

CSkinModel::CState& CSkinModel::CState::operator=(CState const& other)
{
  if (this != &other) {
    // Cloning happens before this state is touched, so an exception while copying leaves it as it
    // was. The last step must reach the move assignment; a call to this operator would recurse.
    CState copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void CSkinModel::CState::Clear()
{
  params.clear();
  curves.clear();
  surfaces.clear();
  strings.clear();
  collectionCounts.clear();
  unreadable.clear();
  unreadableLists.clear();
}

bool CSkinModel::CState::IsEmpty() const
{
  // A state that holds nothing but reading failures is not empty, since ApplyState still has to
  // warn about them and spare their objects.
  return params.empty() && curves.empty() && surfaces.empty() && strings.empty() && collectionCounts.empty() &&
         unreadable.empty() && unreadableLists.empty();
}

void CSkinModel::CState::Sort()
{
  // Equal names keep their relative order, so among duplicates the later entry is applied last and
  // wins. For counts the byte order also puts "rows.count" before "rows[0].cells.count", as '.'
  // (0x2E) is below '[' (0x5B), so an outer collection grows before a nested one is looked up.
  SortByName(params);
  SortByName(curves);
  SortByName(surfaces);
  SortByName(strings);
  SortByName(collectionCounts);
}

bool CSkinModel::CState::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool ok = stream.WriteInt("version", kStateVersion);
  // WriteList stands left of && so that it runs even after an earlier failure; the other way
  // round, one failed list would suppress those after it. Prefixes may repeat, as each list is an
  // object of its own.
  ok = WriteList(stream, "params", params, "p") && ok;
  ok = WriteList(stream, "curves", curves, "c") && ok;
  ok = WriteList(stream, "surfaces", surfaces, "s") && ok;
  ok = WriteList(stream, "strings", strings, "s") && ok;
  ok = WriteList(stream, "collectionCounts", collectionCounts, "c") && ok;
  return ok;
}

bool CSkinModel::CState::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  int version = 0;
  // A state without a version counts as 0, and its missing counts are then not reported as an
  // unreadable list.
  if (!stream.ReadInt("version", version))
    version = 0;
  // Filled on the side and moved over at the end, so an exception while reading leaves the old
  // content. Entries that do not read are recorded in it, which is why the result is true even for
  // a damaged state.
  CState read;
  ReadList(stream, "params", read.params, "p", read);
  ReadList(stream, "curves", read.curves, "c", read);
  ReadList(stream, "surfaces", read.surfaces, "s", read);
  ReadList(stream, "strings", read.strings, "s", read);
  if (version > 1)
    ReadList(stream, "collectionCounts", read.collectionCounts, "c", read);
  for (auto entry = read.collectionCounts.begin(); entry != read.collectionCounts.end();) {
    // Counts from 0 to 65536 pass. A count of -1 or 65537 is dropped and its name, such as
    // "rows.count", moves to unreadable, so ApplyState warns instead of resizing.
    if (entry->GetValue() < 0 || entry->GetValue() > kMaxRestoredCollectionCount) {
      read.unreadable.emplace_back(entry->GetName());
      entry = read.collectionCounts.erase(entry);
    } else {
      ++entry;
    }
  }
  read.Sort();
  *this = std::move(read);
  return true;
}

// ---------------------------------------------------------------------------------------------
// Capturing and applying

void CSkinModel::CaptureState(CState& state) const
{
  state.Clear();
  {
    std::unique_ptr<Core::IConstIterator<Runtime::IDynamicObject>> objects(m_persistentObjects.CreateObjectsIterator());
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(m_persistentObjects.CreateIdsIterator());
    // The two iterators walk the same dictionary in step; the pairing of id and object relies on
    // both giving the same order.
    for (ids->First(); !objects->IsDone() && !ids->IsDone(); objects->Next(), ids->Next()) {
      if (auto* collection = GetConstSkinInterface<DataModel::ICollection>(objects->Current())) {
        Core::CCharString name(ids->GetValue());
        name.AppendString(".count");
        state.collectionCounts.emplace_back(name.CStr(), collection->GetCount());
      }
    }
  }
  std::unique_ptr<Core::IConstIterator<Runtime::IDynamicObject>> objects(m_persistentObjects.CreateObjectsIterator());
  std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(m_persistentObjects.CreateIdsIterator());
  for (ids->First(); !objects->IsDone() && !ids->IsDone(); objects->Next(), ids->Next()) {
    Runtime::IDynamicObject const* object = objects->Current();
    char const* id = ids->GetValue();
    // The tests are independent, so an object with several of these interfaces gets an entry in
    // each matching list.
    if (auto* param = GetConstSkinInterface<ParamObject>(object))
      state.params.emplace_back(id, param->GetValue());
    // The state must outlive later changes of the model, so it takes a clone, not the live
    // function.
    if (auto* curve = GetConstSkinInterface<CurveObject>(object))
      state.curves.emplace_back(id, curve->GetValue().Clone());
    if (auto* surface = GetConstSkinInterface<SurfaceObject>(object))
      state.surfaces.emplace_back(id, surface->GetValue().Clone());
    if (auto* text = GetConstSkinInterface<ConstStringObject>(object))
      state.strings.emplace_back(id, text->GetValue());
  }
  state.Sort();
}

void CSkinModel::ApplyState(CState const& state)
{
  // Paired with SetEnabled(true) at the end. There is no early return in between; a new one would
  // leave the model disabled.
  SetEnabled(false);
  // Walks a copy, so the loop stays valid should an update change m_proxies.
  const std::vector<DataModel::IProxyValueUpdate*> proxies = m_proxies;
  for (DataModel::IProxyValueUpdate* proxy : proxies)
    proxy->UpdateValue();

  // Counts first: they decide which collection items, and so which persistent objects, exist.
  for (auto const& entry : state.collectionCounts) {
    // Strips the suffix: "rows.count" has 10 characters, and the first 4 give "rows". A name of 6
    // characters or fewer leaves id empty, which the lookup reports as a missing identifier.
    Core::CCharString id;
    const Core::CCharString name(entry.GetName());
    if (name.GetLength() > kCountSuffixLength)
      name.Left(id, name.GetLength() - kCountSuffixLength);
    if (DataModel::ICollection* collection = LookupSkinCollection(id.CStr(), &m_persistentObjects)) {
      // Setting an unchanged count is skipped, so the collection is not asked to resize for
      // nothing.
      if (collection->GetCount() != entry.GetValue())
        collection->SetCount(entry.GetValue());
    }
  }

  // Whatever the state does not name returns to its default, but for what it could not read.
  Core::IMessageLog* log = m_objects.GetAttachedObject();
  std::unordered_set<Core::CCharString> named;
  CollectNames(state.params, named);
  CollectNames(state.curves, named);
  CollectNames(state.surfaces, named);
  CollectNames(state.strings, named);
  CollectNames(state.collectionCounts, named);
  // Adding the names to the named set is what spares these objects from the reset below.
  for (Core::CCharString const& name : state.unreadable) {
    named.insert(name);
    if (log) {
      Core::CCharString message(name);
      message.AppendString(": the saved state's entry cannot be read; the object keeps its value.");
      log->AddMessage(Core::IMessageLog::kWarning, message.CStr(), 0);
    }
  }
  auto listUnreadable = [&state](char const* list) {
    return std::find(state.unreadableLists.begin(), state.unreadableLists.end(), Core::CCharString(list)) !=
           state.unreadableLists.end();
  };
  for (Core::CCharString const& list : state.unreadableLists) {
    if (log) {
      Core::CCharString message(list);
      message.AppendString(": the saved state's list cannot be read; its objects keep their values.");
      log->AddMessage(Core::IMessageLog::kWarning, message.CStr(), 0);
    }
  }
  // One flag for each kind: if only "curves" failed, curves without an entry keep their values
  // while parameters, surfaces and strings still go to their defaults. Collection counts have no
  // flag, since the reset does not touch them.
  const bool resetParams = !listUnreadable("params");
  const bool resetCurves = !listUnreadable("curves");
  const bool resetSurfaces = !listUnreadable("surfaces");
  const bool resetStrings = !listUnreadable("strings");
  // The ids are copied out before the first reset, because a reset may add or remove objects and
  // so disturb a running iterator.
  std::vector<Core::CCharString> unnamed;
  {
    std::unique_ptr<Containers::IConstValueIterator<char const*>> ids(m_persistentObjects.CreateIdsIterator());
    for (ids->First(); !ids->IsDone(); ids->Next()) {
      Core::CCharString id(ids->GetValue());
      if (named.count(id) == 0)
        unnamed.push_back(std::move(id));
    }
  }
  for (Core::CCharString const& id : unnamed) {
    // Each kind is found again by name: resetting one object may remove another (a
    // collection's items).
    if (auto* param = resetParams ? FindInterface<ParamObject>(m_persistentObjects, id) : nullptr) {
      // The default comes from the object's info; without one the value stays as it is.
      if (DataModel::Objects::IConstParamInfo const* info = param->GetInfo())
        param->SetValue(info->GetDefaultValue());
    }
    if (auto* curve = resetCurves ? FindInterface<CurveObject>(m_persistentObjects, id) : nullptr) {
      DataModel::Objects::IConstCurveInfo const* info = curve->GetInfo();
      if (Math::IFunction const* function = info ? info->GetDefaultCurve() : nullptr)
        curve->SetValue(*function);
    }
    if (auto* surface = resetSurfaces ? FindInterface<SurfaceObject>(m_persistentObjects, id) : nullptr) {
      DataModel::Objects::IConstSurfaceInfo const* info = surface->GetInfo();
      if (Math::IBinaryFunction const* function = info ? info->GetDefaultSurface() : nullptr)
        surface->SetValue(*function);
    }
    if (auto* text = resetStrings ? FindInterface<StringObject>(m_persistentObjects, id) : nullptr) {
      if (DataModel::Objects::IConstStringInfo const* info = text->GetInfo())
        text->SetValue(info->GetDefaultValue());
    }
  }

  // Saved values come after the defaults, so a reset that affects other objects cannot overwrite
  // them. Each object is looked up just before use, and one that is gone or has another kind is
  // logged while the rest are still applied.
  for (auto const& entry : state.params) {
    if (ParamObject* param = LookupSkinParameter(entry.GetName(), &m_persistentObjects))
      param->SetValue(entry.GetValue());
  }
  for (auto const& entry : state.curves) {
    CurveObject* curve = LookupSkinCurve(entry.GetName(), &m_persistentObjects);
    // An entry without a function changes nothing: the curve was not reset either, because its
    // name is in the named set.
    if (curve && entry.GetObject())
      curve->SetValue(*entry.GetObject());
  }
  for (auto const& entry : state.surfaces) {
    SurfaceObject* surface = LookupSkinSurface(entry.GetName(), &m_persistentObjects);
    if (surface && entry.GetObject())
      surface->SetValue(*entry.GetObject());
  }
  for (auto const& entry : state.strings) {
    if (StringObject* text = LookupSkinString(entry.GetName(), &m_persistentObjects))
      text->SetValue(entry.GetValue() ? entry.GetValue() : "");
  }
  SetEnabled(true);
}

bool CSkinModel::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  CState state;
  CaptureState(state);
  return stream.WriteObject("state", state);
}

bool CSkinModel::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  CState state;
  // Fails, with the model untouched, only if the "state" object itself cannot be read. Damaged
  // lists or entries inside it still lead to ApplyState, which applies what is left and logs
  // warnings.
  if (!stream.ReadObject("state", state))
    return false;
  ApplyState(state);
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
