#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "Orchid/GUI/OpenGL/RotationMatrix.h"
#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orchid {
namespace GUI {
namespace OpenGL {
namespace {

using Testing::CNotificationCounter;
using Testing::CSquare;

TEST(C3DObjectTest, ChangesNotifyAsVisibilityAllows)
{
  CSquare object(1, 0, 0);
  CNotificationCounter changes(object.GetThis());
  object.SetVisible(true);  // unchanged
  EXPECT_EQ(changes.count, 0);
  object.SetVisible(false);
  EXPECT_EQ(changes.count, 1);
  object.SetFloatProperty(0.5f);  // invisible: stored, not notified
  EXPECT_EQ(changes.count, 1);
  EXPECT_FLOAT_EQ(object.GetFloatProperty(), 0.5f);
  object.SetPosition(1, 2, 3);  // notifies whatever the visibility
  EXPECT_EQ(changes.count, 2);
  object.SetVisible(true);
  EXPECT_EQ(changes.count, 3);
  object.SetFloatProperty(0.5f);  // unchanged
  EXPECT_EQ(changes.count, 3);
  object.SetFloatProperty(2.0f);  // not limited
  EXPECT_EQ(changes.count, 4);
  EXPECT_FLOAT_EQ(object.GetFloatProperty(), 2.0f);
}

TEST(C3DObjectTest, ChildChangesBubbleUpThroughVisibleParentsOnly)
{
  C3DCompositeObject root;
  C3DCompositeObject* group = new C3DCompositeObject;
  CSquare* leaf = new CSquare(0, 1, 0);
  CNotificationCounter rootChanges(root.GetThis());
  root.AddObject(group);
  EXPECT_EQ(rootChanges.count, 1);
  group->AddObject(leaf);
  EXPECT_EQ(rootChanges.count, 2);
  leaf->SetVisible(false);  // the leaf notifies once, the visible parents pass it on
  EXPECT_EQ(rootChanges.count, 3);
  group->SetVisible(false);
  EXPECT_EQ(rootChanges.count, 4);
  leaf->SetVisible(true);  // stops at the invisible group
  leaf->SetPosition(0, 0, 1);
  EXPECT_EQ(rootChanges.count, 4);
}

TEST(C3DObjectTest, DestroyingAnObjectDeletesItsChildren)
{
  int deleted = 0;
  {
    C3DCompositeObject root;
    C3DCompositeObject* group = new C3DCompositeObject;
    root.AddObject(group);
    group->AddObject(new CSquare(1, 1, 1, 0.5f, &deleted));
    root.AddObject(new CSquare(1, 1, 1, 0.5f, &deleted));
    root.AddObject(nullptr);
  }
  EXPECT_EQ(deleted, 2);
}

void ExpectMatricesNear(float const a[16], float const b[16])
{
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(a[i], b[i], 1e-5f) << i;
}

TEST(RotationMatrixTest, EulerAnglesRoundTrip)
{
  struct Case
  {
    float x, y, z;
    bool sameAngles;  // away from gimbal lock the angles themselves come back
  };
  float const halfPi = 1.5707963267948966f;
  Case const cases[] = {{0.3f, 0.2f, 0.1f, true},
                        {-1.0f, 0.7f, 2.5f, true},
                        {0.0f, 0.0f, 0.0f, true},
                        {0.4f, halfPi, 0.3f, false},
                        {0.4f, -halfPi, 0.3f, false}};
  for (Case const& c : cases) {
    float m[16];
    Math::MakeRotationMatrix(c.x, c.y, c.z, m);
    Math::CEulerAngles const angles = Math::ExtractEulerAngles(m);
    if (c.sameAngles) {
      EXPECT_NEAR(angles.x, c.x, 1e-5f);
      EXPECT_NEAR(angles.y, c.y, 1e-5f);
      EXPECT_NEAR(angles.z, c.z, 1e-5f);
    }
    float back[16];
    Math::MakeRotationMatrix(angles.x, angles.y, angles.z, back);
    ExpectMatricesNear(back, m);
  }
}

TEST(RotationMatrixTest, MultiplyIsTheColumnMajorProduct)
{
  float identity[16], m[16], product[16];
  Math::Matrix4f::SetIdentity(identity);
  EXPECT_EQ(identity[0], 1.0f);
  EXPECT_EQ(identity[5], 1.0f);
  EXPECT_EQ(identity[1], 0.0f);
  Math::MakeRotationMatrix(0.5f, 0.0f, 0.0f, m);
  Math::Matrix4f::Multiply(identity, m, product);
  ExpectMatricesNear(product, m);
  // A translation column (elements 12..14) times a rotation keeps the translation and
  // rotates what follows: T x R applied to the origin gives the translation.
  float translation[16];
  Math::Matrix4f::SetIdentity(translation);
  translation[12] = 3.0f;
  translation[13] = 4.0f;
  Math::Matrix4f::Multiply(translation, m, product);
  EXPECT_FLOAT_EQ(product[12], 3.0f);
  EXPECT_FLOAT_EQ(product[13], 4.0f);
  Math::Matrix4f::Multiply(m, translation, product);
  // R x T moves the origin to R (3, 4, 0): y' = cos(0.5) * 4, z' = sin(0.5) * 4.
  EXPECT_NEAR(product[12], 3.0f, 1e-5f);
  EXPECT_NEAR(product[13], 4.0f * std::cos(0.5f), 1e-5f);
  EXPECT_NEAR(product[14], -4.0f * std::sin(0.5f), 1e-5f);
}

}  // namespace
}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
