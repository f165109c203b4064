// Fonts that turn their description into GDI handles: CFont owns its handle and remakes it
// after changes; CSharedFont shares one handle per equal description through the font manager.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Graphics/FontDescription.h"
#include "Orchid/Graphics/IFont.h"

namespace Orchid {
namespace Graphics {

class CFontManager;

class CFont : public CFontDescription, public virtual IFont
{
public:
  CFont();
  explicit CFont(IFontDescription const& description);
  CFont(CFont const& other);
  // Takes ownership of handle and reads its description from it.
  explicit CFont(HFONT handle);
  ~CFont() override;
  CFont& operator=(CFont const&) = delete;

  IFont* Clone() const override;
  // Remakes the handle when the description changed since it was made.
  HFONT GetHandle() override;
  HFONT GetHandle() const override;

  // Deletes the current handle and takes handle as it is: its description is read into this
  // font (defaults for null).
  void SetHandle(HFONT handle);
  // The handle, which the font then forgets (it is not deleted).
  HFONT DetachHandle();

private:
  void OnChanged() { m_dirty = true; }

  mutable HFONT m_handle;
  mutable bool m_dirty;
  Core::TCommand<CFont> m_listener;
};

class CSharedFont : public CFontDescription, public virtual IFont
{
public:
  explicit CSharedFont(CFontManager* provider);
  CSharedFont(IFontDescription const& description, CFontManager* provider);
  CSharedFont(CSharedFont const& other);
  ~CSharedFont() override;
  CSharedFont& operator=(CSharedFont const&) = delete;

  IFont* Clone() const override;
  // After a change, gives back the reference it held and acquires one for the new description.
  HFONT GetHandle() override;
  HFONT GetHandle() const override;

private:
  void OnChanged() { m_dirty = true; }
  void ReleaseHandle() const;

  CFontManager* m_provider;
  mutable HFONT m_handle;
  // The description the held handle was acquired under; released under that same entry.
  mutable CFontDescription m_acquiredAs;
  mutable bool m_dirty;
  Core::TCommand<CSharedFont> m_listener;
};

}  // namespace Graphics
}  // namespace Orchid
