/*
 * Draws three perpendicular planes of grid lines that cross at the axes' default positions. Draw
 * reads each configuration into a CAxis, and ForEachPosition then walks each axis outward from its
 * reference, calling back once per line position. The configurations report their changes through
 * the base class's change command, so editing an axis notifies this object's listeners.
 */
#include "Orchid/GUI/OpenGL/3DGrid.h"

#include "win32/OpenGL.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

struct CAxis
{
  float start, end, reference, step;
};

// False when the axis has one position or fewer.
bool ReadAxis(Controls::IParamViewerConfig const& config, CAxis& axis)
{
  int count = config.GetPositionsCount();
  if (count == -1)
    count = 11;
  if (count <= 1)
    return false;
  double const positions = config.GetVisiblePositions();
  // count is at least 2 here, so neither branch divides by zero. A continuous axis counts as 11
  // positions, which gives a step of 0.1 unless more than one visible position sets it.
  axis.step = static_cast<float>(positions > 1.0 ? 1.0 / (positions - 1.0) : 1.0 / (count - 1));
  axis.start = static_cast<float>(config.GetLowEndPosition(false));
  axis.end = static_cast<float>(config.GetHighEndPosition(false));
  axis.reference = static_cast<float>(config.GetDefaultPosition(false));
  return true;
}

// Calls line(v) for v from the reference up to the end, then below it down to the start.
template <class F>
void ForEachPosition(CAxis const& a, F&& line)
{
  // The quarter step absorbs rounding from repeated addition: with step 0.1 and end 1, a v of
  // 1.0000001 still gets its line, while 1.1 lies past the limit of 1.025.
  float const quarter = a.step / 4.0f;
  // The budget also ends the walk when the step is too small to change v.
  int budget = C3DGrid::kMaxLinesPerWalk;
  for (float v = a.reference; v < a.end + quarter && budget > 0; v += a.step, --budget)
    line(v);
  budget = C3DGrid::kMaxLinesPerWalk;
  // Starts one step below the reference, whose line the upward walk has already drawn.
  for (float v = a.reference - a.step; v > a.start - quarter && budget > 0; v -= a.step, --budget)
    line(v);
}

void Line(float x0, float y0, float z0, float x1, float y1, float z1)
{
  glVertex3f(x0, y0, z0);
  glVertex3f(x1, y1, z1);
}

}  // namespace

C3DGrid::C3DGrid(Objects::IConstParamInfo const& x, Objects::IConstParamInfo const& y,
                 Objects::IConstParamInfo const& z)
    : m_x(x), m_y(y), m_z(z), m_color(225, 225, 225)
{
  m_x.GetChangedEvents()->AddListener(GetChangeCommand());
  m_y.GetChangedEvents()->AddListener(GetChangeCommand());
  m_z.GetChangedEvents()->AddListener(GetChangeCommand());
}

C3DGrid::~C3DGrid()
{
  m_x.GetChangedEvents()->RemoveListener(GetChangeCommand());
  m_y.GetChangedEvents()->RemoveListener(GetChangeCommand());
  m_z.GetChangedEvents()->RemoveListener(GetChangeCommand());
}

void C3DGrid::SetColor(Graphics::CRGBColor const& color)
{
  if (color.red == m_color.red && color.green == m_color.green && color.blue == m_color.blue)
    return;
  m_color = color;
  NotifyChanged();
}

void C3DGrid::Draw()
{
  CAxis x, y, z;
  // One axis with a single position suppresses the whole grid, since each callback below uses all
  // three axes.
  if (!ReadAxis(m_x, x) || !ReadAxis(m_y, y) || !ReadAxis(m_z, z))
    return;
  // About 1/255, so the default component 225 becomes 0.882.
  float const scale = 0.003921569f;
  glColor4f(m_color.red * scale, m_color.green * scale, m_color.blue * scale, GetFloatProperty());
  glBegin(GL_LINES);
  ForEachPosition(x, [&](float v) {
    Line(v, y.start, z.reference, v, y.end, z.reference);
    Line(v, y.reference, z.start, v, y.reference, z.end);
  });
  ForEachPosition(y, [&](float v) {
    Line(x.start, v, z.reference, x.end, v, z.reference);
    Line(x.reference, v, z.start, x.reference, v, z.end);
  });
  ForEachPosition(z, [&](float v) {
    Line(x.reference, y.start, v, x.reference, y.end, v);
    Line(x.start, y.reference, v, x.end, y.reference, v);
  });
  glEnd();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
