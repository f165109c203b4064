// Column-major 4 x 4 matrices as OpenGL takes them, and the Euler rotation of the 3-D camera.
#pragma once

namespace Orchid {
namespace Math {

namespace Matrix4f {
void SetIdentity(float m[16]);
// c = a x b; c must not alias a or b.
void Multiply(float const a[16], float const b[16], float c[16]);
}  // namespace Matrix4f

namespace Matrix4d {
void SetIdentity(double m[16]);
}  // namespace Matrix4d

struct CEulerAngles
{
  float x;
  float y;
  float z;
};

// X(ax) x Y(ay) x Z(az), angles in radians.
void MakeRotationMatrix(float ax, float ay, float az, float m[16]);
// The angles that MakeRotationMatrix turns back into the rotation m.
CEulerAngles ExtractEulerAngles(float const m[16]);

}  // namespace Math
}  // namespace Orchid
