/*
 * Builds the camera's rotation from three angles and recovers the angles from such a matrix. The
 * two functions are inverses and share one sign and storage convention, so a change to either
 * needs the matching change in the other.
 */
#include "Orchid/GUI/OpenGL/RotationMatrix.h"

#include <cmath>

namespace Orchid {
namespace Math {

void Matrix4f::SetIdentity(float m[16])
{
  for (int i = 0; i < 16; ++i)
    m[i] = i % 5 == 0 ? 1.0f : 0.0f;
}

void Matrix4d::SetIdentity(double m[16])
{
  for (int i = 0; i < 16; ++i)
    m[i] = i % 5 == 0 ? 1.0 : 0.0;
}

void Matrix4f::Multiply(float const a[16], float const b[16], float c[16])
{
  // Entry 4 * i + j is column i, row j, so this sums row j of a times column i of b.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k)
        sum += a[4 * k + j] * b[4 * i + k];
      c[4 * i + j] = sum;
    }
}

void MakeRotationMatrix(float ax, float ay, float az, float m[16])
{
  float x[16], y[16], z[16], xy[16];
  Matrix4f::SetIdentity(x);
  Matrix4f::SetIdentity(y);
  Matrix4f::SetIdentity(z);
  float c = static_cast<float>(std::cos(static_cast<double>(ax)));
  float s = static_cast<float>(std::sin(static_cast<double>(ax)));
  // The sine signs make a positive angle turn opposite to glRotatef: with ax at 90 degrees, the y
  // axis goes to (0, 0, -1).
  x[5] = c;
  x[6] = -s;
  x[9] = s;
  x[10] = c;
  c = static_cast<float>(std::cos(static_cast<double>(ay)));
  s = static_cast<float>(std::sin(static_cast<double>(ay)));
  y[0] = c;
  y[2] = s;
  y[8] = -s;
  y[10] = c;
  c = static_cast<float>(std::cos(static_cast<double>(az)));
  s = static_cast<float>(std::sin(static_cast<double>(az)));
  z[0] = c;
  z[1] = -s;
  z[4] = s;
  z[5] = c;
  Matrix4f::Multiply(x, y, xy);
  Matrix4f::Multiply(xy, z, m);
}

CEulerAngles ExtractEulerAngles(float const m[16])
{
  // Read row-major: R(row, col) = m[4 (row - 1) + (col - 1)].
  double const r31 = m[8], r32 = m[9], r33 = m[10], r21 = m[4], r11 = m[0], r12 = m[1], r13 = m[2];
  double rx, ry, rz;
  if (r31 != 1.0 && r31 != -1.0) {
    // Read this way, r31 is -sin(ay); 30 degrees gives -0.5 and back.
    ry = -std::asin(r31);
    double const s = std::cos(ry) < 0.0 ? -1.0 : 1.0;
    rx = std::atan2(r32 * s, r33 * s);
    rz = std::atan2(r21 * s, r11 * s);
  } else if (r31 == -1.0) {
    // At ay = +-90 degrees the x and z turns share one axis and only their combination is known,
    // so z is set to 0 and x takes it all.
    ry = 1.5707963267948966;
    rz = 0.0;
    rx = std::atan2(r12, r13);
  } else {
    ry = -1.5707963267948966;
    rz = 0.0;
    rx = std::atan2(-r12, -r13);
  }
  return {static_cast<float>(rx), static_cast<float>(ry), static_cast<float>(rz)};
}

}  // namespace Math
}  // namespace Orchid
