/*
 * Wraps a bitmap handle in a counted holder so that several image objects can use it; Share makes
 * another wrapper and each destructor gives one reference back.
 */
#include "Orchid/Graphics/Image.h"

#include "Orchid/Graphics/BitmapFunctions.h"

namespace Orchid {
namespace Graphics {

CImage::CImage(HBITMAP handle) : m_holder(new CGraphicResource(handle)) {}

// A null holder is replaced by an empty one, so m_holder is never null. Its initial count of 1
// already belongs to this image; only a holder passed in needs another reference.
CImage::CImage(CGraphicResource* holder) : m_holder(holder != nullptr ? holder : new CGraphicResource(nullptr))
{
  if (holder != nullptr)
    holder->AddReference();
}

CImage::~CImage() { m_holder->Release(); }

HBITMAP CImage::GetHandle() { return static_cast<HBITMAP>(m_holder->GetHandle()); }

HBITMAP CImage::GetHandle() const { return static_cast<HBITMAP>(m_holder->GetHandle()); }

Core::C2DSize CImage::GetSize() const { return GetBitmapSize(GetHandle()); }

int CImage::GetBitsPerPixel() const { return GetBitmapDepth(GetHandle()); }

void CImage::SetHandle(HBITMAP handle)
{
  // Drops only this image's reference; images sharing the old holder keep the old handle.
  m_holder->Release();
  m_holder = new CGraphicResource(handle);
}

ISharedImage* CSharedImage::Share() { return new CSharedImage(m_holder); }

ISharedImage* CSharedImage::Share() const { return new CSharedImage(m_holder); }

int CSharedImage::GetReferenceCount() const { return m_holder->GetReferenceCount(); }

}  // namespace Graphics
}  // namespace Orchid
