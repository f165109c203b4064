/*
 * Describes the equaliser to a host: its parameters, its curves, and the product and package
 * identity of the plug-in. Small helpers assemble each parameter and curve entry from plain
 * values, and the public getters gather them into tables. Each getter keeps its data in
 * function-local statics, built on the first call and handed out by reference from then on, so the
 * references stay usable for later calls. The order of the table entries is part of the contract,
 * since callers index parameters by EHalyardEQParam and curves by output.
 */
#include "PluginsFilters/HalyardEQDescriptions.h"

#include "Orchid/DataModel/Objects/LogPositionMapper.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"

#include <cmath>

namespace PluginsFilters {

namespace {

using namespace Orchid;
using DataModel::Objects::CCurveInfo;
using DataModel::Objects::CLogPositionMapper;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;
using DataModel::Objects::IConstCurveInfo;
using DataModel::Objects::IConstParamInfo;
using CParamTable = CoreUtilities::TCollection<CParamInfo, IConstParamInfo, Containers::IConstVector<IConstParamInfo>>;
using CCurveTable = CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo, Containers::IConstVector<IConstCurveInfo>>;

constexpr int kReal = 2;

// The unit and the short name change places between this signature and the CParamInfo constructor;
// both are character pointers, so a swap would compile silently. A linear parameter gets no
// position mapper.
CParamInfo Param(char const* name, char const* shortName, char const* unit, double minimum, double maximum, double def,
                 char const* format, bool logarithmic = false)
{
  return CParamInfo(kReal, name, unit, shortName, minimum, maximum, def, new CParamValueToText(format, "{value}"),
                    logarithmic ? new CLogPositionMapper() : nullptr);
}

// A frequency as people read one: whole hertz below 1 kHz, kilohertz with three significant
// digits from there ("5.95k", "22.0k"; the unit then follows the prefix).
CParamInfo FrequencyParam(double def)
{
  CParamValueToText* text = new CParamValueToText("%.0f", "{value}");
  text->SetSIPrefix(true);
  text->SetSignificantDigits(3);
  return CParamInfo(kReal, "Frequency", "Hz", nullptr, 20.0, 22000.0, def, text, new CLogPositionMapper());
}

// The x axis spans the same 20 Hz to 22 kHz as the Frequency parameter, so the band can be placed
// anywhere along the curve.
CCurveInfo Curve(char const* name, char const* yName, char const* yUnit, double yMin, double yMax, double yDefault)
{
  const CParamInfo y(kReal, yName, yUnit, nullptr, yMin, yMax, yDefault, nullptr, nullptr);
  const CParamInfo x = Param("Frequency", nullptr, "Hz", 20.0, 22000.0, 20.0, "%.0f", true);
  return CCurveInfo(name, x, y);
}

}  // namespace

Containers::IConstVector<IConstParamInfo> const& GetHalyardEQParamsInfo()
{
  // Entries follow EHalyardEQParam. The bandwidth minimum is the float 0.01 widened to double,
  // slightly below the double 0.01, so a value that arrives as that float is not under the range.
  static const CParamInfo params[] = {
      Param("Gain", "Pre-gain", "dB", -40.0, 40.0, 0.0, "%+.0f"),
      FrequencyParam(650.0),
      Param("Bandwidth", nullptr, "Oct", static_cast<double>(0.01f), 5.0, 1.0, "%.2f"),
      Param("Low", nullptr, "dB", -40.0, 40.0, 0.0, "%+.1f"),
      Param("Mid", nullptr, "dB", -40.0, 40.0, 0.0, "%+.1f"),
      Param("High", nullptr, "dB", -40.0, 40.0, 0.0, "%+.1f"),
  };
  // The count is passed, not deduced: a new entry needs a new enumerator as well.
  static const CParamTable table(kHalyardEQParamCount, params);
  return table;
}

Containers::IConstVector<IConstCurveInfo> const& GetHalyardEQCurvesInfo()
{
  // The first curve is a plain factor, the next four are in decibels, over the same span: 10^-2 is
  // -40 dB and 10^2 is +40 dB.
  static const CCurveInfo curves[] = {
      Curve("Frequency Response (Gain)", "Gain", nullptr, std::pow(10.0, -2.0), std::pow(10.0, 2.0),
            std::pow(10.0, 0.0)),
      Curve("Frequency Response (Gain dB)", "Gain", "dB", -40.0, 40.0, 0.0),
      Curve("Low Frequency Response (Gain dB)", "Gain", "dB", -40.0, 40.0, 0.0),
      Curve("Mid Frequency Response (Gain dB)", "Gain", "dB", -40.0, 40.0, 0.0),
      Curve("High Frequency Response (Gain dB)", "Gain", "dB", -40.0, 40.0, 0.0),
      Curve("Frequency Response (Phase)", "Phase", nullptr, 0.0, 1.0, 0.0),
  };
  static const CCurveTable table(6, curves);
  return table;
}

Audio::DSP::IConstFilterProductInfo const& GetHalyardEQProductInfo()
{
  static const Audio::DSP::CFilterProductInfo info("Morvel's Halyard EQ", "3.0", "Copyright (c) Morvel", nullptr, 7,
                                                   nullptr);
  return info;
}

Audio::DSP::IConstFilterProductInfo const& GetDualPluginProductInfo()
{
  static const Audio::DSP::CFilterProductInfo info("Morvel's Halyard EQ 4 (Dual)", "4.01", "Copyright (c) Morvel",
                                                   nullptr, 3, "ZQ Halyard EQ 4 (Dual)");
  return info;
}

Audio::Plugin::IPackageInfo const& GetDualPackageInfo()
{
  // Called on the spot, the lambda lets the setters fill the object before it becomes const.
  static const Audio::Plugin::CPackageInfo info = [] {
    Audio::Plugin::CPackageInfo p;
    p.SetPackageName("Morvel's Halyard EQ 4");
    p.SetEdition("Dual");
    return p;
  }();
  return info;
}

}  // namespace PluginsFilters
