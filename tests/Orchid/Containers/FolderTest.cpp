/*
 * Builds a small tree of integer folders, reads it back through the IFolder interface, and then
 * checks that a copy survives the clearing of its source.
 */
#include "Orchid/Containers/Folder.h"

#include <gtest/gtest.h>

using namespace Orchid::Containers;

TEST(Folder, TreeOfItemsAndSubFolders)
{
  Folder<int, int> root("User Presets");
  root.AddItem(0);
  Folder<int, int>& bass = root.AddSubFolder("Bass");
  // The bass reference is used only before "Drums" is added, since adding a sibling can move the
  // stored folders and leave the reference dangling.
  bass.AddItem(1);
  bass.AddItem(2);
  root.AddSubFolder("Drums").AddSubFolder("Kicks").AddItem(3);
  root.AddItem(4);

  IFolder<int>& tree = root;
  EXPECT_STREQ(tree.GetName(), "User Presets");
  ASSERT_EQ(tree.GetItems()->GetCount(), 2);
  EXPECT_EQ(*tree.GetItems()->GetAt(1), 4);
  ASSERT_EQ(tree.GetSubFolders()->GetCount(), 2);
  IFolder<int>* first = tree.GetSubFolders()->GetAt(0);
  EXPECT_STREQ(first->GetName(), "Bass");  // still right after the second folder moved it
  EXPECT_EQ(*first->GetItems()->GetAt(1), 2);
  IFolder<int>* kicks = tree.GetSubFolders()->GetAt(1)->GetSubFolders()->GetAt(0);
  EXPECT_STREQ(kicks->GetName(), "Kicks");
  EXPECT_EQ(*kicks->GetItems()->GetAt(0), 3);

  // The copy is deep: item 3 under Drums/Kicks can still be read after the source has been
  // cleared.
  Folder<int, int> copy(root);
  root.Clear();
  EXPECT_EQ(root.GetItemCount(), 0);
  EXPECT_EQ(root.GetSubFolderCount(), 0);
  EXPECT_EQ(copy.GetSubFolder(1).GetSubFolder(0).GetItem(0), 3);

  Folder<int, int> unnamed(nullptr);
  EXPECT_STREQ(unnamed.GetName(), "");
}
