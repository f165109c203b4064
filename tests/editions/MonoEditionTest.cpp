// The one-channel edition's own definitions.
#include "Edition.h"

#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(MonoEdition, NamesVersionAndEdition)
{
  auto const& product = HalyardEdition::ProductInfo();
  EXPECT_STREQ(product.GetName(), "Morvel's Halyard EQ 4 (Mono)");
  EXPECT_STREQ(product.GetDisplayName(), "ZQ Halyard EQ 4 (Mono)");
  EXPECT_STREQ(product.GetVersion(), "4.01");
  EXPECT_EQ(product.GetProductKind(), 3);
  auto const& package = HalyardEdition::PackageInfo();
  EXPECT_STREQ(package.GetPackageName(), "Morvel's Halyard EQ 4");
  EXPECT_STREQ(package.GetEdition(), "Mono-Stereo");
}

TEST(MonoEdition, ClassIdIsItsOwn)
{
  // A braced GUID in text takes 38 characters plus a terminator, 39 bytes, so 40 are enough. The
  // assertion ends the test on a zero return, because both comparisons below would pass against
  // the empty buffer.
  char text[40] = {};
  ASSERT_GT(StringFromGUIDA(HalyardEdition::FilterClassId(), text, sizeof text), 0);
  EXPECT_STRNE(text, "{6E2B91D4-3A57-4C1E-B80F-52D97A14C63B}") << "the two-channel edition's filter";
  EXPECT_STRNE(text, "{00000000-0000-0000-0000-000000000000}");
}

TEST(MonoEdition, OneEqualiserWithoutStereoModeOrChannelSuffixes)
{
  std::unique_ptr<Orchid::Audio::DSP::IFilter> dsp(HalyardEdition::CreateDSP());
  ASSERT_NE(dsp, nullptr);
  EXPECT_EQ(Orchid::Audio::DSP::GetInputChannelCount(dsp->GetProcessInfo()), 1);
  EXPECT_EQ(Orchid::Audio::DSP::GetOutputChannelCount(dsp->GetProcessInfo()), 1);
  auto const& inputs = dsp->GetInputParamsInfo();
  // An empty list would let the loop pass without looking at a single name, so the count is
  // required to be positive first.
  ASSERT_GT(inputs.GetCount(), 0);
  bool hasLow = false;
  for (std::int32_t i = 0; i < inputs.GetCount(); ++i) {
    const std::string name = inputs.GetAt(i)->GetName();
    EXPECT_NE(name, "Stereo Mode");
    // A name such as "Low (L)" would be found at index 3 and fail; npos means that no suffix is
    // present.
    EXPECT_EQ(name.find(" ("), std::string::npos) << name;
    // Needs the exact plain name, so that the two negative checks cannot pass on unrelated
    // parameters alone.
    hasLow = hasLow || name == "Low";
  }
  EXPECT_TRUE(hasLow);
}

}  // namespace
