// The 3-D view: a GL widget whose scene is one owned root object; any change notified by the
// object tree repaints the view.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/GUI/OpenGL/I3DObject.h"
#include "Orchid/GUI/OpenGL/OpenGLWidget.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {

class CGUI3DObjectViewer : public COpenGLWidget
{
public:
  // Takes ownership of root.
  explicit CGUI3DObjectViewer(I3DObject* root);
  CGUI3DObjectViewer(CGUI3DObjectViewer const&) = delete;
  CGUI3DObjectViewer& operator=(CGUI3DObjectViewer const&) = delete;
  ~CGUI3DObjectViewer() override;

  void DrawScene() override;
  I3DObject* GetRoot() const { return m_root; }

private:
  void OnRootChanged() { InvalidateAll(); }

  I3DObject* m_root;
  Core::TCommand<CGUI3DObjectViewer> m_changeCommand;
};

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
