/*
 * Keeps the graphics object of an action and, when it is owned, destroys it through one function
 * pointer shared by the whole program.
 */
#include "Orchid/DataModel/Objects/ActionInfo.h"

#include <atomic>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

std::atomic<GraphicsDestroyer>& Destroyer()
{
  // A function-local static is ready at its first use, even during the static initialisation of
  // another source file.
  static std::atomic<GraphicsDestroyer> destroyer{nullptr};
  return destroyer;
}

}  // namespace

void SetGraphicsDestroyer(GraphicsDestroyer destroyer) { Destroyer().store(destroyer, std::memory_order_relaxed); }

CActionInfo::CActionInfo() : CObjectInfo(nullptr), m_graphics(nullptr), m_graphicsOwned(false) {}

CActionInfo::~CActionInfo() { DestroyOwnedGraphics(); }

void CActionInfo::SetGraphics(Graphics::I2DGraphics const* graphics, bool owned)
{
  // Passing the same pointer again keeps the object and changes only who owns it.
  if (graphics != m_graphics)
    DestroyOwnedGraphics();
  m_graphics = graphics;
  m_graphicsOwned = owned;
}

void CActionInfo::DestroyOwnedGraphics()
{
  if (!m_graphicsOwned || m_graphics == nullptr)
    return;
  if (GraphicsDestroyer destroy = Destroyer().load(std::memory_order_relaxed))
    destroy(m_graphics);
  m_graphics = nullptr;
  m_graphicsOwned = false;
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
