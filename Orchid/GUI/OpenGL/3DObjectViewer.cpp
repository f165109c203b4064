/*
 * Ties an object tree to the widget: a change notice from the root runs OnRootChanged, which
 * invalidates the view, and DrawScene draws the tree. A null root is accepted and draws nothing.
 */
#include "Orchid/GUI/OpenGL/3DObjectViewer.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {

CGUI3DObjectViewer::CGUI3DObjectViewer(I3DObject* root)
    : m_root(root), m_changeCommand(this, &CGUI3DObjectViewer::OnRootChanged)
{
  if (m_root != nullptr)
    m_root->GetThis().AddListener(&m_changeCommand);
}

CGUI3DObjectViewer::~CGUI3DObjectViewer()
{
  if (m_root != nullptr) {
    m_root->GetThis().RemoveListener(&m_changeCommand);
    delete m_root;
    m_root = nullptr;
  }
}

void CGUI3DObjectViewer::DrawScene()
{
  // DrawTranslated checks visibility only for children, so the root's is checked here.
  if (m_root != nullptr && m_root->IsVisible())
    m_root->DrawTranslated();
}

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
