/*
 * Tests a byte buffer that either owns its block or borrows one from the caller: how the contents
 * survive resizing, when the block is reused, and who frees it.
 */
#include "Orchid/CoreUtilities/Buffer.h"

#include <gtest/gtest.h>

#include <cstring>

using Orchid::Core::CBuffer;

namespace {

unsigned char const kBytes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

}  // namespace

TEST(CBuffer, AssignKeepsTheBlockWhenItShrinks)
{
  CBuffer buffer;
  EXPECT_EQ(buffer.GetData(), nullptr);
  EXPECT_EQ(buffer.GetSize(), 0);

  buffer.Assign(kBytes, 10);
  unsigned char const* block = buffer.GetData();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(std::memcmp(block, kBytes, 10), 0);

  unsigned char const three[] = {7, 7, 7};
  buffer.Assign(three, 3);
  // Shrinking reuses the block, so its address stays the same while the reported size drops.
  EXPECT_EQ(buffer.GetData(), block);
  EXPECT_EQ(buffer.GetSize(), 3);
  EXPECT_EQ(std::memcmp(buffer.GetData(), three, 3), 0);

  buffer.Assign(nullptr, 2);  // no source: the bytes stay
  EXPECT_EQ(buffer.GetSize(), 2);
  EXPECT_EQ(buffer.GetData()[0], 7);

  buffer.Assign(nullptr, 6);  // larger, no source: zeros
  ASSERT_EQ(buffer.GetSize(), 6);
  // Starts at index 0 because the two bytes kept from before must be cleared too, not only the
  // added ones.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(buffer.GetData()[i], 0);
  }
}

TEST(CBuffer, SetSizeKeepsTheLeadingBytes)
{
  CBuffer buffer;
  buffer.Assign(kBytes, 10);
  buffer.SetSize(4);
  ASSERT_EQ(buffer.GetSize(), 4);
  EXPECT_EQ(std::memcmp(buffer.GetData(), kBytes, 4), 0);
  buffer.SetSize(10);
  ASSERT_EQ(buffer.GetSize(), 10);
  // Only the first 4 bytes are defined by the earlier contents; the test expects nothing of the
  // other six.
  EXPECT_EQ(std::memcmp(buffer.GetData(), kBytes, 4), 0);
  buffer.SetSize(0);
  EXPECT_EQ(buffer.GetData(), nullptr);
  // A negative size is treated as zero.
  buffer.SetSize(-5);
  EXPECT_EQ(buffer.GetSize(), 0);
}

TEST(CBuffer, BorrowedBlockIsNeverFreed)
{
  unsigned char borrowed[4] = {9, 8, 7, 6};
  {
    CBuffer buffer;
    EXPECT_EQ(buffer.Attach(borrowed, 4, false), 4);
    EXPECT_EQ(buffer.GetData(), borrowed);
    buffer.Attach(borrowed, 4, false);  // re-attaching the same block
    buffer.SetSize(2);                  // moves to an owned copy
    EXPECT_NE(buffer.GetData(), borrowed);
    EXPECT_EQ(buffer.GetData()[1], 8);
    // Replaces the owned copy made by SetSize, so the buffer is borrowing again when it is
    // destroyed.
    buffer.Attach(borrowed, 3, false);
  }  // destruction leaves the borrowed block alone (ASan would report a bad free)
  EXPECT_EQ(borrowed[0], 9);

  CBuffer owner;
  // The true hands over the array, so the buffer has to free it when another block is attached.
  owner.Attach(new unsigned char[3](), 3, true);
  owner.Attach(borrowed, 4, false);  // frees the owned block
  EXPECT_EQ(owner.GetSize(), 4);
}

TEST(CBuffer, CopiesAreIndependent)
{
  CBuffer original;
  original.Assign(kBytes, 5);
  CBuffer copy(original);
  CBuffer assigned;
  assigned = original;
  // Writing through the original shows whether the copies share its block.
  original.GetData()[0] = 42;
  EXPECT_EQ(copy.GetSize(), 5);
  EXPECT_EQ(copy.GetData()[0], 1);
  EXPECT_EQ(assigned.GetSize(), 5);
  EXPECT_EQ(assigned.GetData()[4], 5);
}
