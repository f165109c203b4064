// Cursors shared between widgets through a reference-counted handle holder, and the table of
// the fourteen cursors a skin can name.
//
// Cursor handles are never destroyed here: system cursors belong to the system and the
// built-in one lives until the module unloads.
#pragma once

#include "Orchid/GUI/ICursor.h"

namespace Orchid {
namespace GUI {

class CCursor : public ICursor
{
public:
  // No holder: the handle is null.
  CCursor();
  // A new holder for the handle (count 1).
  explicit CCursor(HCURSOR handle);
  CCursor(CCursor const&) = delete;
  CCursor& operator=(CCursor const&) = delete;
  ~CCursor() override;

  HCURSOR GetHandle() override;
  HCURSOR GetHandle() const override;
  ICursor* Clone() override;
  ICursor* Clone() const override;

  // Drops the current holder and holds the handle in a new one.
  virtual void SetHandle(HCURSOR handle);
  // Takes the handle out of the shared holder (no sharer sees it any more), drops the holder and
  // returns the handle.
  HCURSOR ReleaseHandle();

private:
  class CHolder;
  explicit CCursor(CHolder* holder);
  void Drop();

  CHolder* m_holder;
};

// Indices of the cursor table; the skin asks for them as "system::" and the name.
enum ESystemCursor : int
{
  kCursorNormal = 0,
  kCursorHand,
  kCursorCross,
  kCursorWait,
  kCursorUp,
  kCursorSize,
  kCursorSizeH,
  kCursorSizeV,
  kCursorSizeUpLeft,
  kCursorSizeUpRight,
  kCursorNo,
  kCursorWorking,
  kCursorIBeam,
  kCursorOpenHand,
  kSystemCursorCount
};

// The handle of a table entry: a system cursor for 0 to 12, the built-in open hand for 13
// (loaded once, at the first request); null for any other index or when loading failed.
HCURSOR GetSystemCursorHandle(int index);
// The skin name of a table entry ("normal", "hand", …), null outside the table.
char const* GetSystemCursorName(int index);

}  // namespace GUI
}  // namespace Orchid
