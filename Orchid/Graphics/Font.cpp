/*
 * Creates font handles lazily: a change to the description only sets a dirty flag through the
 * listener, and the next GetHandle replaces the handle. CFont deletes the handles it made or
 * adopted, while CSharedFont acquires and releases them through its provider. A handle fetched
 * earlier should therefore not be kept across a change.
 */
#include "Orchid/Graphics/Font.h"

#include "Orchid/Graphics/FontManager.h"

namespace Orchid {
namespace Graphics {

CFont::CFont() : m_handle(nullptr), m_dirty(true), m_listener(this, &CFont::OnChanged)
{
  GetChangedEvents().AddListener(&m_listener);
}

CFont::CFont(IFontDescription const& description)
    : m_handle(nullptr), m_dirty(true), m_listener(this, &CFont::OnChanged)
{
  Assign(description);
  GetChangedEvents().AddListener(&m_listener);
}

// The handle is not copied, since both fonts would delete it; the copy makes its own on first use.
CFont::CFont(CFont const& other)
    : IFontDescription(), IFont(), CFontDescription(other), m_handle(nullptr), m_dirty(true),
      m_listener(this, &CFont::OnChanged)
{
  GetChangedEvents().AddListener(&m_listener);
}

CFont::CFont(HFONT handle) : m_handle(nullptr), m_dirty(true), m_listener(this, &CFont::OnChanged)
{
  GetChangedEvents().AddListener(&m_listener);
  SetHandle(handle);
}

CFont::~CFont()
{
  // The listener is a member and is destroyed before the base classes, so it is unregistered
  // first.
  GetChangedEvents().RemoveListener(&m_listener);
  if (m_handle)
    DeleteObject(m_handle);
}

IFont* CFont::Clone() const { return new CFont(*this); }

HFONT CFont::GetHandle()
{
  if (m_dirty) {
    if (m_handle)
      DeleteObject(m_handle);
    m_handle = CreateFontFromDescription(*this);
    m_dirty = false;
  }
  return m_handle;
}

HFONT CFont::GetHandle() const { return const_cast<CFont*>(this)->GetHandle(); }

void CFont::SetHandle(HFONT handle)
{
  if (m_handle && m_handle != handle)
    DeleteObject(m_handle);
  m_handle = handle;
  if (!handle || !ReadFontHandle(handle, *this))
    CopyFrom(CFontDescription());
  // Cleared last, because a change event raised while the description is read would set it, and
  // GetHandle would then delete the adopted handle. After SetHandle(nullptr), GetHandle returns
  // null until the description changes.
  m_dirty = false;
}

HFONT CFont::DetachHandle()
{
  // Brings the handle up to date first. Afterwards GetHandle returns null until the next change.
  HFONT handle = GetHandle();
  m_handle = nullptr;
  m_dirty = false;
  return handle;
}

CSharedFont::CSharedFont(CFontManager* provider)
    : m_provider(provider), m_handle(nullptr), m_dirty(true), m_listener(this, &CSharedFont::OnChanged)
{
  GetChangedEvents().AddListener(&m_listener);
}

CSharedFont::CSharedFont(IFontDescription const& description, CFontManager* provider)
    : m_provider(provider), m_handle(nullptr), m_dirty(true), m_listener(this, &CSharedFont::OnChanged)
{
  Assign(description);
  GetChangedEvents().AddListener(&m_listener);
}

CSharedFont::CSharedFont(CSharedFont const& other)
    : IFontDescription(), IFont(), CFontDescription(other), m_provider(other.m_provider), m_handle(nullptr),
      m_dirty(true), m_listener(this, &CSharedFont::OnChanged)
{
  GetChangedEvents().AddListener(&m_listener);
}

CSharedFont::~CSharedFont()
{
  GetChangedEvents().RemoveListener(&m_listener);
  ReleaseHandle();
}

IFont* CSharedFont::Clone() const { return new CSharedFont(*this); }

void CSharedFont::ReleaseHandle() const
{
  if (m_handle && m_provider)
    m_provider->Release(m_acquiredAs);
  m_handle = nullptr;
}

HFONT CSharedFont::GetHandle()
{
  if (!m_dirty)
    return m_handle;
  // The old reference goes before m_acquiredAs is overwritten: when the description changes from A
  // to B, this font already says B, but the release has to name A.
  ReleaseHandle();
  if (m_provider) {
    m_acquiredAs = *this;
    m_handle = m_provider->Acquire(*this);
  }
  m_dirty = false;
  return m_handle;
}

HFONT CSharedFont::GetHandle() const { return const_cast<CSharedFont*>(this)->GetHandle(); }

}  // namespace Graphics
}  // namespace Orchid
