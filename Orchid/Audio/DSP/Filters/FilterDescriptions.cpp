/*
 * Builds the constant parameter, curve and product descriptions of the filters and copies them
 * into a filter's own collections. Small helpers make single entries, and the getters gather them
 * into function-local statics, built on the first call and handed out by reference for the rest of
 * the run. LoadDescriptions then copies a table entry by entry, so a filter's collection keeps the
 * table's order. That order matters, because filters address their parameters and curves by
 * position.
 */
#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"

#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Math/FunctionsLibrary.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

namespace {

using DataModel::Objects::CParamValueToText;
using CParamTable = CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>>;
using CCurveTable = CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo, IConstVector<IConstCurveInfo>>;

constexpr int kReal = 2;

CParamInfo RealParam(char const* name, char const* unit, double minimum, double maximum, double def)
{
  return CParamInfo(kReal, name, unit, nullptr, minimum, maximum, def, nullptr, nullptr);
}

// Gives every curve here the same x axis, so only the name and the y axis differ.
CCurveInfo FrequencyCurve(char const* name, CParamInfo const& y)
{
  const CParamInfo x = RealParam("Frequency", "Hz", 20.0, 22000.0, 20.0);
  return CCurveInfo(name, x, y);
}

// The limits pass through FromdB, so this axis runs in linear factors like the value CGain
// reports, while GaindBCurve keeps the same span in decibels.
CCurveInfo GainCurve()
{
  return FrequencyCurve("Frequency Response (Gain)",
                        RealParam("Gain", "dB", Math::FunctionsLibrary::FromdB(-40.0),
                                  Math::FunctionsLibrary::FromdB(40.0), Math::FunctionsLibrary::FromdB(0.0)));
}

CCurveInfo GaindBCurve()
{
  return FrequencyCurve("Frequency Response (Gain dB)", RealParam("Gain", "dB", -40.0, 40.0, 0.0));
}

CCurveInfo PhaseCurve()
{
  return FrequencyCurve("Frequency Response (Phase)", RealParam("Phase", nullptr, 0.0, 1.0, 0.0));
}

}  // namespace

IConstVector<IConstCurveInfo> const& GetBiquadCurvesInfo()
{
  // The array is static and defined before the table, so it outlives the table. The count given to
  // the table must match the array's length.
  static const CCurveInfo curves[] = {GainCurve(), GaindBCurve(), PhaseCurve()};
  static const CCurveTable table(3, curves);
  return table;
}

IConstVector<IConstCurveInfo> const& GetGainCurvesInfo()
{
  // CGain stores its curve pointers in this same order, gain at 0 and phase at 1, so the two must
  // change together.
  static const CCurveInfo curves[] = {GainCurve(), PhaseCurve()};
  static const CCurveTable table(2, curves);
  return table;
}

IConstVector<IConstParamInfo> const& GetPeakParamsInfo()
{
  // The bandwidth minimum is the float 0.01 widened to double, about 0.0099999998. A caller's
  // 0.01f therefore equals the minimum, whereas it would fall just below a double 0.01.
  static const CParamInfo params[] = {
      RealParam("Frequency", "Hz", 20.0, 16000.0, 500.0),
      RealParam("Bandwidth", "Octave", static_cast<double>(0.01f), 5.0, 1.0),
      RealParam("Gain", "dB", -40.0, 40.0, 0.0),
  };
  static const CParamTable table(3, params);
  return table;
}

// Without a bandwidth the gain sits at index 1, not at index 2 as in the peak table.
IConstVector<IConstParamInfo> const& GetShelfParamsInfo()
{
  static const CParamInfo params[] = {
      RealParam("Frequency", "Hz", 10.0, 22000.0, 500.0),
      RealParam("Gain", "dB", -40.0, 40.0, 0.0),
  };
  static const CParamTable table(2, params);
  return table;
}

IConstVector<IConstParamInfo> const& GetGainParamsInfo()
{
  // Built directly because RealParam has no place for a text converter. The format prints an
  // explicit sign and one decimal, so 3 reads as +3.0. The single entry matches the one value
  // CGain::OnParamsChanged accepts.
  static const CParamInfo params[] = {
      CParamInfo(kReal, "Gain", "dB", nullptr, -60.0, 60.0, 0.0, new CParamValueToText("%+.1f", "{value}"), nullptr),
  };
  static const CParamTable table(1, params);
  return table;
}

IConstFilterProductInfo const& GetPeakProductInfo()
{
  static const CFilterProductInfo info("Peak Filter", "1.0", nullptr, nullptr, 7, nullptr);
  return info;
}

IConstFilterProductInfo const& GetLowShelfProductInfo()
{
  static const CFilterProductInfo info("Low Shelf Filter", "1.0", nullptr, nullptr, 7, nullptr);
  return info;
}

IConstFilterProductInfo const& GetHighShelfProductInfo()
{
  static const CFilterProductInfo info("High Shelf Filter", "1.0", nullptr, nullptr, 7, nullptr);
  return info;
}

IConstFilterProductInfo const& GetGainProductInfo()
{
  static const CFilterProductInfo info("Morvel's Gain", "2.0", nullptr, nullptr, 7, nullptr);
  return info;
}

void LoadDescriptions(CParamInfos& target, IConstVector<IConstParamInfo> const& table)
{
  // The size is set before the loop because the entries are assigned in place, not appended.
  const std::int32_t n = table.GetCount();
  target.GetStorage().SetSize(n, true);
  for (std::int32_t i = 0; i < n; ++i)
    target.GetStorage()[i] = *table.GetAt(i);
}

void LoadDescriptions(CCurveInfos& target, IConstVector<IConstCurveInfo> const& table)
{
  const std::int32_t n = table.GetCount();
  target.GetStorage().SetSize(n, true);
  for (std::int32_t i = 0; i < n; ++i)
    target.GetStorage()[i] = *table.GetAt(i);
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
