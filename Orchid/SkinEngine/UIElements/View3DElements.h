// The 3-D view and the objects of its scene: VIEW_3D makes an OpenGL viewer that publishes its
// axis ratios and view point (optionally persistent) and the renderer's texts; GRID_3D,
// XY_CURVES_3D and COLOR_SURFACE_3D add a graduated grid, a space curve from two curves and a
// height-coloured surface to the viewer or to the 3-D object they are nested in.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {
class I3DObject;
}
}  // namespace GUI
namespace SkinEngine {

using Attributes = Containers::IConstNamedAttributes;

// "opacity", "visible", "x_position", "y_position", "z_position"; publishes "<id>.opacity" and
// "<id>.visible". False when a publication was refused.
bool Read3DObjectAttributes(Attributes const& attributes, CSkinUIElementsHandler& handler,
                            GUI::OpenGL::I3DObject& object);

class CView3DHandler final : public CUIElementHandler
{
public:
  // Each open view holds a software OpenGL context (a few megabytes, milliseconds to make): at
  // most this many are open in the process; a view beyond them stays empty with a warning.
  static constexpr int kMaxOpenViews = 16;

  CView3DHandler() : CUIElementHandler(ECloseKind::kViewer3D) {}
  char const* GetName() const override { return "VIEW_3D"; }
  SElementRows GetRows() const override;
  // With a non-empty "id" and persistent_viewpoint "true", the six view-point names.
  bool PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;

protected:
  bool CollectsReferences() const override { return true; }
};

class CGrid3DHandler final : public CUIElementHandler
{
public:
  CGrid3DHandler() : CUIElementHandler(ECloseKind::kObject3D) {}
  char const* GetName() const override { return "GRID_3D"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CXYCurves3DHandler final : public CUIElementHandler
{
public:
  CXYCurves3DHandler() : CUIElementHandler(ECloseKind::kObject3D) {}
  char const* GetName() const override { return "XY_CURVES_3D"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CColorSurface3DHandler final : public CUIElementHandler
{
public:
  CColorSurface3DHandler() : CUIElementHandler(ECloseKind::kObject3D) {}
  char const* GetName() const override { return "COLOR_SURFACE_3D"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
