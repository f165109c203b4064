// Description lists of two-channel compositions: a one-channel list doubled with " (L)" and
// " (R)" name tags, and a two-channel list whose tags are rewritten to other texts.
#pragma once

#include "Orchid/Audio/DSP/DescriptionCollections.h"

#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace Detail {

// Name of a description; the data model's interfaces answer null or "" for none.
template <class I>
char const* NameOf(I const& info)
{
  char const* name = info.GetName();
  return name != nullptr ? name : "";
}

}  // namespace Detail

template <class C, class I, class V = IConstVector<I>>
class TMonoToStereoInfo : public TDynamicCollection<C, I, V>
{
public:
  // All left copies first, then all right copies, each block in the source's order.
  explicit TMonoToStereoInfo(IConstVector<I> const& source)
  {
    const std::int32_t n = source.GetCount();
    this->GetStorage().SetSize(2 * n, true);
    char const* const tags[2] = {" (L)", " (R)"};
    for (int side = 0; side < 2; ++side) {
      for (std::int32_t i = 0; i < n; ++i) {
        C temporary(*source.GetAt(i));
        CCharString name(Detail::NameOf(*source.GetAt(i)));
        name.AppendString(tags[side], true);
        temporary.SetName(name.CStr());
        this->GetStorage()[side * n + i] = temporary;
      }
    }
  }
  TMonoToStereoInfo(TMonoToStereoInfo const& other) = default;
};

template <class C, class I, class V = IConstVector<I>>
class TStereoToMidSideInfo : public TDynamicCollection<C, I, V>
{
public:
  // Each name's first "(L)" becomes the first text; without one, its first "(R)" the second.
  TStereoToMidSideInfo(IConstVector<I> const& source, char const* first, char const* second)
      : m_first(first), m_second(second)
  {
    const std::int32_t n = source.GetCount();
    this->GetStorage().SetSize(n, true);
    for (std::int32_t i = 0; i < n; ++i) {
      C& element = this->GetStorage()[i];
      element = *source.GetAt(i);
      CCharString name(Detail::NameOf(element));
      std::int32_t at = name.FindString("(L)", 0);
      char const* replacement = m_first.CStr();
      if (at < 0) {
        at = name.FindString("(R)", 0);
        replacement = m_second.CStr();
      }
      if (at < 0)
        continue;
      CCharString renamed;
      name.Left(renamed, at);
      renamed.AppendString(replacement, true);
      renamed.AppendString(name.CStr() + at + 3, true);
      element.SetName(renamed.CStr());
    }
  }
  TStereoToMidSideInfo(TStereoToMidSideInfo const&) = delete;

  char const* GetFirstText() const { return m_first.CStr(); }
  char const* GetSecondText() const { return m_second.CStr(); }

private:
  CCharString m_first;
  CCharString m_second;
};

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
