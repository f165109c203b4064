// A named tree node with an ordered list of items and an ordered list of sub-folders; the
// plug-in's preset menus are built from it (items are preset indexes, sub-folders sub-menus).
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"

#include <cstdint>

namespace Orchid {
namespace Containers {

template <class T>
class IFolder
{
public:
  virtual char const* GetName() const = 0;
  virtual IVector<T>* GetItems() = 0;
  virtual IVector<IFolder<T>>* GetSubFolders() = 0;
  virtual ~IFolder() = default;
};

// Items of type C seen as T; sub-folders are held by value. Adding a sub-folder may move the
// others, so a reference returned by AddSubFolder holds only until the next one is added.
template <class T, class C = T>
class Folder : public virtual IFolder<T>
{
public:
  explicit Folder(char const* folderName = nullptr) : name(folderName) {}

  char const* GetName() const override { return name.CStr(); }
  IVector<T>* GetItems() override { return &items; }
  IVector<IFolder<T>>* GetSubFolders() override { return &subFolders; }

  void SetName(char const* folderName) { name.AssignString(folderName, true); }
  void AddItem(C const& item) { items.Append(item); }
  Folder& AddSubFolder(char const* folderName) { return subFolders.Append(Folder(folderName)); }
  void Clear()
  {
    items.Clear();
    subFolders.Clear();
  }

  std::int32_t GetItemCount() const { return items.GetCount(); }
  C const& GetItem(std::int32_t index) const { return items.GetItem(index); }
  std::int32_t GetSubFolderCount() const { return subFolders.GetCount(); }
  Folder& GetSubFolder(std::int32_t index) { return subFolders.GetItem(index); }
  Folder const& GetSubFolder(std::int32_t index) const { return subFolders.GetItem(index); }

private:
  Core::CCharString name;
  CoreUtilities::TDynamicCollection<Folder, IFolder<T>, IVector<IFolder<T>>> subFolders;
  CoreUtilities::TDynamicCollection<C, T, IVector<T>> items;
};

}  // namespace Containers
}  // namespace Orchid
