// A set of name/value texts: the attributes of a skin XML element and other keyed settings.
// Names compare exactly (case-sensitive); there is at most one entry per name.
#pragma once

#include "Orchid/Containers/ValueIterator.h"
#include "Orchid/Core/CharString.h"

#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace Orchid {
namespace Containers {

class IConstNamedAttributes
{
public:
  // The value ("" for an empty one), or null for a null or absent name. Valid until the entry
  // is changed or removed.
  virtual char const* GetAttribute(char const* name) const = 0;
  // New iterators over the current entries, owned by the caller. The two walk the entries in
  // the same order (not the insertion order), so the n-th name pairs with the n-th value.
  virtual IConstValueIterator<char const*>* CreateNamesIterator() const = 0;
  virtual IConstValueIterator<char const*>* CreateValuesIterator() const = 0;
  virtual ~IConstNamedAttributes() = default;
};

class INamedAttributes : public virtual IConstNamedAttributes
{
public:
  // Inserts or replaces; a null name is ignored, a null value stores an empty value.
  virtual void SetAttribute(char const* name, char const* value) = 0;
  virtual void RemoveAttribute(char const* name) = 0;
  virtual void RemoveAll() = 0;
};

// Exact byte comparison of two C strings.
struct CCharEquals
{
  bool operator()(char const* a, char const* b) const { return std::strcmp(a, b) == 0; }
};

// h = 5h + c over the bytes.
struct CCharHash
{
  std::size_t operator()(char const* text) const
  {
    std::size_t h = 0;
    for (; *text != '\0'; ++text) {
      h = 5 * h + static_cast<unsigned char>(*text);
    }
    return h;
  }
};

// Copies every pair of the source into the target through the source's two iterators.
void CopyNamedAttributes(IConstNamedAttributes const& source, INamedAttributes& target);

class CNamedAttributes : public virtual INamedAttributes
{
public:
  // Keys are heap copies (array new) owned by their entry.
  using Map = std::unordered_map<char const*, Core::CCharString, CCharHash, CCharEquals>;

  CNamedAttributes() = default;
  CNamedAttributes(CNamedAttributes const& other);
  explicit CNamedAttributes(IConstNamedAttributes const& source);
  CNamedAttributes& operator=(CNamedAttributes const& other);
  ~CNamedAttributes() override;

  char const* GetAttribute(char const* name) const override;
  IConstValueIterator<char const*>* CreateNamesIterator() const override;
  IConstValueIterator<char const*>* CreateValuesIterator() const override;
  void SetAttribute(char const* name, char const* value) override;
  void RemoveAttribute(char const* name) override;
  void RemoveAll() override;

  std::int32_t GetCount() const { return static_cast<std::int32_t>(map.size()); }

private:
  Map map;
};

// Walks a map's entries; the adapter picks what each entry yields.
template <class M, class Adapt>
class TStdConstValueIterator : public virtual IConstValueIterator<char const*>
{
public:
  explicit TStdConstValueIterator(M const& entries) : map(entries), current(entries.end()) {}

  bool IsDone() const override { return current == map.end(); }
  void Invalidate() override { current = map.end(); }
  void First() override { current = map.begin(); }
  void Next() override
  {
    if (current != map.end()) {
      ++current;
    }
  }
  char const* GetValue() const override { return Adapt::Get(*current); }

private:
  M const& map;
  typename M::const_iterator current;
};

struct CFirstAdapt
{
  template <class Entry>
  static char const* Get(Entry const& entry)
  {
    return entry.first;
  }
};

struct CSecondAdapt
{
  template <class Entry>
  static char const* Get(Entry const& entry)
  {
    return entry.second.CStr();
  }
};

}  // namespace Containers
}  // namespace Orchid
