// Cohen-Sutherland clipping of a segment to a closed box, in integers and in floats.
#pragma once

namespace Orchid {
namespace Graphics {

// True when part of the segment lies in [xmin, xmax] x [ymin, ymax]; the end points are then
// moved onto the box. Intersections truncate toward zero.
bool ClipLineToRect(int& x0, int& y0, int& x1, int& y1, int xmin, int xmax, int ymin, int ymax);
// The same in floats; a segment with a coordinate that is not finite is rejected.
bool ClipLineToRectF(float& x0, float& y0, float& x1, float& y1, float xmin, float xmax, float ymin, float ymax);

}  // namespace Graphics
}  // namespace Orchid
