/*
 * Keeps name and value texts in a hash map whose keys are raw heap copies, made on insertion.
 * Values manage their own memory, but the map would drop a key pointer without freeing it, so
 * removal and clearing delete the keys themselves. Copying goes through the iterators and
 * SetAttribute, which gives each copy its own keys.
 */
#include "Orchid/Containers/NamedAttributes.h"

#include <memory>

namespace Orchid {
namespace Containers {

namespace {

char* CopyName(char const* name)
{
  std::size_t const length = std::strlen(name);
  char* copy = new char[length + 1];
  std::memcpy(copy, name, length + 1);
  return copy;
}

}  // namespace

void CopyNamedAttributes(IConstNamedAttributes const& source, INamedAttributes& target)
{
  std::unique_ptr<IConstValueIterator<char const*>> names(source.CreateNamesIterator());
  std::unique_ptr<IConstValueIterator<char const*>> values(source.CreateValuesIterator());
  if (names == nullptr || values == nullptr) {
    return;
  }
  for (names->First(), values->First(); !names->IsDone() && !values->IsDone(); names->Next(), values->Next()) {
    target.SetAttribute(names->GetValue(), values->GetValue());
  }
}

// Once the delegated constructor has finished, the object counts as constructed: if copying
// throws, the destructor still runs and frees the keys added so far.
CNamedAttributes::CNamedAttributes(CNamedAttributes const& other) : CNamedAttributes()
{
  CopyNamedAttributes(other, *this);
}

CNamedAttributes::CNamedAttributes(IConstNamedAttributes const& source) : CNamedAttributes()
{
  CopyNamedAttributes(source, *this);
}

CNamedAttributes& CNamedAttributes::operator=(CNamedAttributes const& other)
{
  // Without this test, self-assignment would empty the source before copying it.
  if (this != &other) {
    RemoveAll();
    CopyNamedAttributes(other, *this);
  }
  return *this;
}

CNamedAttributes::~CNamedAttributes() { RemoveAll(); }

char const* CNamedAttributes::GetAttribute(char const* name) const
{
  if (name == nullptr) {
    return nullptr;
  }
  auto const found = map.find(name);
  return found == map.end() ? nullptr : found->second.CStr();
}

IConstValueIterator<char const*>* CNamedAttributes::CreateNamesIterator() const
{
  return new TStdConstValueIterator<Map, CFirstAdapt>(map);
}

IConstValueIterator<char const*>* CNamedAttributes::CreateValuesIterator() const
{
  return new TStdConstValueIterator<Map, CSecondAdapt>(map);
}

void CNamedAttributes::SetAttribute(char const* name, char const* value)
{
  if (name == nullptr) {
    return;
  }
  auto const found = map.find(name);
  if (found != map.end()) {
    found->second.AssignString(value, true);
    return;
  }
  // Owns the key until its entry exists, so a throwing emplace does not leak it; release then
  // leaves it to the entry.
  std::unique_ptr<char[]> key(CopyName(name));
  map.emplace(key.get(), Core::CCharString(value));
  key.release();
}

void CNamedAttributes::RemoveAttribute(char const* name)
{
  if (name == nullptr) {
    return;
  }
  auto const found = map.find(name);
  if (found == map.end()) {
    return;
  }
  // Taken before the erase destroys the entry and deleted after it, as the map may still hash the
  // key while erasing.
  char const* key = found->first;
  map.erase(found);
  delete[] key;
}

void CNamedAttributes::RemoveAll()
{
  for (auto& entry : map) {
    delete[] entry.first;
  }
  map.clear();
}

}  // namespace Containers
}  // namespace Orchid
