// The fixed class and interface identifiers of the math library. They are written into stored
// data as the "type" of every runtime-typed member, so a value here never changes.
#pragma once

#include "Orchid/Math/FunctionsLibrary.h"

namespace Orchid {
namespace Math {

// Declarations are enough here because the table types are only named as template arguments, never
// created or measured. This keeps the identifiers free of a dependency on LookupTable.h. The
// template parameter lists must stay in step with the definitions there, or including both headers
// fails to compile.
template <class T, class TOut>
class TNearestInterpolator;
template <class T, class TOut>
class TLinearInterpolator;
template <class T, class TOut>
class TConstrainedSplineInterpolator;
template <class T, class TInterpolator>
class TLookupTable;

namespace Ids {

// Interfaces.
inline constexpr char IFunction[] = "{B7E49C66-3A7E-4887-9F32-43880396286C}";
// The nested namespace lets an identifier carry the name of its class: in Math, IFunction is the
// type, while Ids::IFunction is its string. Being inline, each array is one object shared by all
// translation units that include the header.
inline constexpr char IBinaryFunction[] = "{AEC0B66D-1316-4337-BD20-0AA62C4CDFDC}";
inline constexpr char IConstant[] = "{D2FD8637-C6BD-4DF3-8ADF-EA5800BD7C8D}";

// Constants, combinations, compositions, proxies, swept histories.
inline constexpr char CConstant[] = "{1C39ABD1-8053-4007-B4F4-982FB4A5CE28}";
inline constexpr char CConstantFunction[] = "{18FAD6E6-1EC4-498E-AF30-A0E42CCBBE97}";
inline constexpr char CConstantBinaryFunction[] = "{24469CAF-6569-45BC-99E4-E2D4891F85DA}";
inline constexpr char CFunctionsCombination[] = "{001C22E4-9E9C-4066-92FD-BF3C0C0B33BC}";
inline constexpr char CBinaryFunctionsCombination[] = "{E7635FF5-4BE5-4FDB-A07F-4E85FD5D42F5}";
inline constexpr char CConstantsCombination[] = "{D750390B-DF1E-4BD9-872F-C66E4DFAFCD7}";
inline constexpr char CFunctionsComposition[] = "{8B72C2B5-F820-4679-810C-A735EA3520AA}";
inline constexpr char CConstantComposition[] = "{3363075A-E65C-46BB-B383-DC1DA13E1E3B}";
inline constexpr char CBinaryFunctionComposition[] = "{C1C0A46B-9C8E-49BF-9B7F-8A7C236FAEB3}";
inline constexpr char CFunctionProxy[] = "{0F6B41DB-1E51-426D-A840-D6832C69F009}";
inline constexpr char CBinaryFunctionProxy[] = "{6C82856E-3BD3-4F98-A34B-B35EA65D65B5}";
inline constexpr char CSweptValues[] = "{266F3377-3390-4A3B-82B8-AB7A3C8454BC}";
inline constexpr char CSweptCurvesFunction[] = "{DC09C1C1-5A55-4802-8F64-AF0BBA43D9E5}";

}  // namespace Ids

// Class id of TFunction<F>, one per one-argument library function.
template <double (*F)(double)>
struct TFunctionClassId;
// Class id of TBinaryFunction<F>, one per two-argument library function.
template <double (*F)(double, double)>
struct TBinaryFunctionClassId;
// Class id of TFunctionsOperation<F>, for Sum, Difference, Product and Division.
template <double (*F)(double, double)>
struct TFunctionsOperationClassId;
// Class ids of the lookup-table functions, per table type.
template <class Table>
struct TLUTFunctionClassId;
// These primary templates are declared but not defined, so a function class whose table type has
// no entry below fails to compile when its kClassId is used, instead of storing a missing id. A
// new table type therefore needs its own line with a fresh id.
template <class Table>
struct TCircularLUTFunctionClassId;
template <class Table>
struct TDeprecatedCircularLUTFunctionClassId;

// The template argument comes last and is variadic because the preprocessor does not treat angle
// brackets as grouping: TLookupTable<float, TNearestInterpolator<float, float>> reaches the macro
// as three pieces, which __VA_ARGS__ joins again with their commas. The body ends without a
// semicolon, so the one after each use closes the struct. A specialization has to be seen before
// its value is first used, which is why the function classes include this header ahead of their
// own definitions.
#define ORCHID_MATH_CLASS_ID(Trait, Id, ...)                                                                           \
  template <>                                                                                                          \
  struct Trait<__VA_ARGS__>                                                                                            \
  {                                                                                                                    \
    static constexpr const char* value = Id;                                                                           \
  }

// The key is the address of the library function, so each function gives a distinct TFunction type
// with its own id. Listing one function twice is a redefinition error, but giving two functions
// the same string would compile unnoticed and make their stored types indistinguishable.
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{F9AC193F-037A-445A-AA53-0F234B2A6246}", &FunctionsLibrary::Abs);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{B192424F-A3D5-4B79-96D1-6FB8106CCD8B}", &FunctionsLibrary::Ceil);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{0FED4DE6-E6DA-4BF8-BEEC-F655AE5B8A52}", &FunctionsLibrary::Cos);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{5058D1B8-7551-4007-8FC0-0A4B85BD9206}", &FunctionsLibrary::Cosh);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{98C93472-A7F8-4E56-83FD-D5A5CE955278}", &FunctionsLibrary::Exp);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{882352E5-FFDE-4D9A-8758-0C9C84A1C459}", &FunctionsLibrary::Floor);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{7FC0EB9A-BA17-4B2D-9FC1-C4A3BFC04EE5}", &FunctionsLibrary::FromdB);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{057EC625-F636-4123-917B-D69671DA9AD7}", &FunctionsLibrary::Identity);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{768D7E25-319C-4B4A-B1A0-4F1032AF1A5A}", &FunctionsLibrary::Log);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{1325B9FD-EB22-43A3-ACA0-E15DD710CE51}", &FunctionsLibrary::Negate);
// The NormExp and NormLog entries, with Square and SquareRoot, identify the shared objects that
// GetMappingFunctions returns for its non-linear types.
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{CD26AA20-B034-4BC7-B605-7C67C9621954}", &FunctionsLibrary::NormExp);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{58B9119C-5B7F-4419-A821-D607B379366E}", &FunctionsLibrary::NormExp1);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{ABEF40BD-2E63-4D95-8938-59F79967117D}", &FunctionsLibrary::NormExp2);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{768E2BD8-7AEC-4CE7-B86A-378E94E1E0A1}", &FunctionsLibrary::NormExp3);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{CD96880A-3C3E-4B5B-BE86-58652A05C076}", &FunctionsLibrary::NormLog);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{93A1BBAE-BA2F-49DD-BD26-8795AF18DBD3}", &FunctionsLibrary::NormLog1);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{DFD2600D-1CF4-492E-82AE-DE32B9590E4C}", &FunctionsLibrary::NormLog2);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{0BF74379-4911-4425-9BFC-EAADAF32ABFA}", &FunctionsLibrary::NormLog3);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{490EDB8E-8799-4684-88DF-BFF84AC8AA1D}", &FunctionsLibrary::Not);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{8A5AA730-8D8B-425F-88F3-10904F127A21}", &FunctionsLibrary::Round);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{6D11412F-2AEB-4DE6-8D93-8CC342F5C3BE}", &FunctionsLibrary::Sin);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{90D400AC-14BD-436C-9233-9C50B451C08E}", &FunctionsLibrary::Sinh);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{ED867296-D0D3-4645-AF66-FAD31C09B775}", &FunctionsLibrary::Square);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{EB70169F-A819-417C-9A28-BE9097955EB5}", &FunctionsLibrary::SquareRoot);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{C427F267-ECFF-42D7-885A-646D3F11657F}", &FunctionsLibrary::Tan);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{740C0825-0F4F-413A-920F-CB3078EF41AA}", &FunctionsLibrary::Tanh);
ORCHID_MATH_CLASS_ID(TFunctionClassId, "{CF1214A5-95D6-4A0A-AAFC-C2AD4C712481}", &FunctionsLibrary::TodB);

// This trait accepts only addresses of functions taking two doubles, so an entry put under the
// wrong trait is rejected by the compiler.
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{4FD0311E-6179-4DEC-9E3F-309E9892D5F8}", &FunctionsLibrary::And);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{C29952EC-CE21-48F9-AFE3-852B65A644F4}", &FunctionsLibrary::Average);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{FB2A48E7-82D6-49FB-A7BA-F79FC8E8622E}", &FunctionsLibrary::Difference);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{DD860A39-3768-4A08-A615-D2E22EE22674}", &FunctionsLibrary::Distance);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{5036B382-8120-4DF2-91CE-ECFB28E4FB57}", &FunctionsLibrary::Division);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{C871AF65-C988-4B9A-A8C5-39D5D9A16CF9}", &FunctionsLibrary::Equality);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{BC173D1A-1416-48B1-9BB2-660FF5BAFA40}", &FunctionsLibrary::GreaterThan);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{23AE4058-8622-48C2-A356-1BF933C8AFC8}",
                     &FunctionsLibrary::GreaterThanEqual);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{EEF3EB9A-FE0F-4C3C-8A5A-A05E38562135}", &FunctionsLibrary::LowerThan);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{15DE434C-BC7D-4B78-9657-9D29EB14AF56}",
                     &FunctionsLibrary::LowerThanEqual);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{D322D184-A147-44C3-A034-05F954A2A348}", &FunctionsLibrary::Max);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{B75D1CFD-6722-4562-A746-31094F9BB21E}", &FunctionsLibrary::Min);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{72244E43-2439-4FAC-BDC0-5C1731F2DF52}", &FunctionsLibrary::Module);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{836F38B9-57DE-4EAB-B60D-59BA2C660521}", &FunctionsLibrary::NotEqual);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{DB3E69E1-67EE-49FE-A02D-4D0CB9A4D9A5}", &FunctionsLibrary::Or);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{D3C0D93D-F3A6-4D0C-A9F9-A95595B93C8A}", &FunctionsLibrary::Power);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{FE03973A-7CE6-47B8-B9C1-B11255D29427}", &FunctionsLibrary::Product);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{4966DE5B-D58B-4226-89FB-4B83C548F432}", &FunctionsLibrary::Sum);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{C4D98814-9190-4E1F-9618-46F191F587D6}", &FunctionsLibrary::X);
ORCHID_MATH_CLASS_ID(TBinaryFunctionClassId, "{FC844ADB-3C97-41FB-A87C-7AD5DB71B3F0}", &FunctionsLibrary::Y);

// These four functions also have entries under TBinaryFunctionClassId, with other ids: Sum is
// {4966DE5B-...} there and {F6433B80-...} here. The classes differ although the arithmetic
// function is the same, so the strings must not be merged.
ORCHID_MATH_CLASS_ID(TFunctionsOperationClassId, "{F6433B80-0CDB-421E-A143-E91C2C4CB1C2}", &FunctionsLibrary::Sum);
ORCHID_MATH_CLASS_ID(TFunctionsOperationClassId, "{36729A2D-7DC5-48AF-A77B-AA2509B412A7}",
                     &FunctionsLibrary::Difference);
ORCHID_MATH_CLASS_ID(TFunctionsOperationClassId, "{EE39DBCE-7666-4376-9F74-405CA687BC52}", &FunctionsLibrary::Product);
ORCHID_MATH_CLASS_ID(TFunctionsOperationClassId, "{ED1A5499-CC4E-43A6-84E1-298107A50AE2}", &FunctionsLibrary::Division);

// The interpolator is part of the key because the stored table holds only its bounds, count and
// samples. Nothing in that data tells nearest from linear or spline, so the class id alone carries
// the choice.
ORCHID_MATH_CLASS_ID(TLUTFunctionClassId, "{B4B8D7CC-0CD5-477C-8D9F-6BED97358D0E}",
                     TLookupTable<float, TNearestInterpolator<float, float>>);
ORCHID_MATH_CLASS_ID(TLUTFunctionClassId, "{9E535874-6D77-45B8-A108-DB4A190EA338}",
                     TLookupTable<float, TLinearInterpolator<float, float>>);
ORCHID_MATH_CLASS_ID(TLUTFunctionClassId, "{D2EF4E1C-FBD4-409A-977B-F5550095B01C}",
                     TLookupTable<float, TConstrainedSplineInterpolator<float, float>>);
// The sample type is part of the key too, as it sets the size of the stored blob: 5 samples take
// 20 bytes in float and 40 in double. Data read into the wrong type fails the size test in
// TLookupTableDeSerializer and leaves the old samples.
ORCHID_MATH_CLASS_ID(TLUTFunctionClassId, "{81F1BFA5-F69F-4E66-9437-869925046BA4}",
                     TLookupTable<double, TNearestInterpolator<double, double>>);
ORCHID_MATH_CLASS_ID(TLUTFunctionClassId, "{4E630CCB-6811-4762-971C-30AE5A8A4FAB}",
                     TLookupTable<double, TLinearInterpolator<double, double>>);
ORCHID_MATH_CLASS_ID(TLUTFunctionClassId, "{0CB1E2C9-A85F-4717-8E32-7422F039BDE3}",
                     TLookupTable<double, TConstrainedSplineInterpolator<double, double>>);
// The same spline tables need separate ids here, since the circular class stores an integer
// "offset" beside the table and evaluates it differently from the plain TLUTFunction.
ORCHID_MATH_CLASS_ID(TCircularLUTFunctionClassId, "{0AC77DD8-289F-44D7-9424-58FCAC1B93E2}",
                     TLookupTable<float, TConstrainedSplineInterpolator<float, float>>);
ORCHID_MATH_CLASS_ID(TCircularLUTFunctionClassId, "{34FAEB3F-96FA-4AAC-A4C3-3CDD7102EA03}",
                     TLookupTable<double, TConstrainedSplineInterpolator<double, double>>);
// This id cannot stand in for the circular one above: the class stores a float "offsetValue" in x
// units and wraps by max - min, not by the sample count. Take 5 samples over [0, 1], so the scale
// is 4, and x = 1. An offsetValue of 0.25 gives 1.25, wrapped to 0.25, which is position 1 and so
// sample 1. The circular form with offset 1 gives position 5, wrapped to 0, and so sample 0.
ORCHID_MATH_CLASS_ID(TDeprecatedCircularLUTFunctionClassId, "{89B161CD-38D2-40F8-8961-62348C770E49}",
                     TLookupTable<float, TConstrainedSplineInterpolator<float, float>>);

#undef ORCHID_MATH_CLASS_ID

}  // namespace Math
}  // namespace Orchid
