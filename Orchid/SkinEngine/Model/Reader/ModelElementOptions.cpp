/*
 * Reads the attributes that several elements have in common and applies them to an object or a
 * description. An option is applied first; then, if the element has an id and the exposure gives
 * non-zero flags for the option's name, a parameter over the object's getter and setter is added
 * to the default source. Names made by NeedIdentifiers go into that same exposure, so they must be
 * there before the options are set up to have an effect on them. Messages go to the factory's log,
 * and most bad values fall back to a default instead of stopping the element.
 */
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"

#include "Orchid/CoreUtilities/StringTokenizer.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/ParamTextEnumValueBuilderString.h"
#include "Orchid/Math/FunctionsOperation.h"
#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace Orchid {
namespace SkinEngine {

using Containers::IConstNamedAttributes;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CParamValueToText;

namespace {

// More values than this in one "enum_values" list are refused: every value is kept as a text.
constexpr int kMaxEnumerationValues = 65536;

// Lets one reader serve several descriptions in an element: "x_" and "min" give "x_min", while an
// empty prefix leaves the plain name.
Core::CCharString Prefixed(char const* prefix, char const* name)
{
  Core::CCharString text(prefix);
  text.AppendString(name);
  return text;
}

bool IsTrue(IConstNamedAttributes const& attributes, char const* name)
{
  return AttributeEquals(attributes, name, "true");
}

// A finite real, or the current value when the attribute is absent or does not parse.
double ReadReal(IConstNamedAttributes const& attributes, char const* name, double current)
{
  const double value = ReadDoubleAttribute(attributes, name, current);
  // A text that parses to infinity or NaN is treated like an absent one, which keeps the range
  // arithmetic on finite numbers.
  return std::isfinite(value) ? value : current;
}

// At most two digits from c on; c moves past them.
bool SkipTwoDigits(char const*& c)
{
  // No digits at all is accepted too, so the width and the precision are both optional. A third
  // digit is still consumed, but makes the answer false.
  int digits = 0;
  while (*c >= '0' && *c <= '9') {
    ++c;
    ++digits;
  }
  return digits <= 2;
}

// Flags among "-+ #0", a width of at most two digits, then optionally "." and a precision of at
// most two digits, and nothing else; not empty. "%" + text + "f" is then a format the number
// formatter accepts.
bool IsValidValueFormat(char const* text)
{
  if (!text || !*text)
    return false;
  char const* c = text;
  // The test of *c has to come first: strchr also finds the terminating zero of its set, so
  // without the test the loop would run past the end of the text.
  while (*c && std::strchr("-+ #0", *c))
    ++c;
  if (!SkipTwoDigits(c))
    return false;
  if (*c == '.') {
    ++c;
    if (!SkipTwoDigits(c))
      return false;
  }
  // Anything left over refuses the text. "+6.2" passes as flag, width and precision and later
  // becomes "%+6.2f"; "123" fails on its third digit and "6.2d" on the letter.
  return *c == '\0';
}

int CountChar(char const* text, char c)
{
  int count = 0;
  for (; *text; ++text)
    count += *text == c ? 1 : 0;
  return count;
}

}  // namespace

void AppendListItem(Core::CCharString& list, char const* item)
{
  if (list.GetLength() > 0)
    list.AppendString(";");
  list.AppendString(item);
}

void RecordPersistence(IConstNamedAttributes const& attributes, CSkinModelFactory& factory, char const* id)
{
  // The two attributes are independent, so one id may go into both lists.
  if (IsTrue(attributes, "persistent"))
    AppendListItem(factory.GetPersistentNames(), id);
  if (IsTrue(attributes, "exposed"))
    AppendListItem(factory.GetExposedNames(), id);
}

bool IsPersistentOrExposed(IConstNamedAttributes const& attributes)
{
  return IsTrue(attributes, "persistent") || IsTrue(attributes, "exposed");
}

void NeedIdentifiers(CSkinModelFactory& factory, char const* list)
{
  ISkinModelExposure* exposure = factory.GetExposure();
  if (!exposure)
    return;
  if (!list) {
    exposure->AddExposedName("");
    return;
  }
  const Core::CCharString text(list);
  CoreUtilities::CStringTokenizer items(text);
  for (items.Reset(); !items.IsDone(); items.Next())
    exposure->AddExposedName(items.GetPiece().CStr());
}

namespace {

// Shared by links and connections, which differ only in attribute names and wording. Both outputs
// are assigned even when the answer is false, so a caller may find one end filled in.
bool ReadEnds(IConstNamedAttributes const& attributes, CSkinModelFactory& factory, char const* first,
              char const* second, char const* what, Core::CCharString& out1, Core::CCharString& out2)
{
  out1 = attributes.GetAttribute(first);
  out2 = attributes.GetAttribute(second);
  if (out1.GetLength() > 0 && out2.GetLength() > 0)
    return true;
  Core::CCharString message(factory.GetCurrentElementName());
  message.AppendString(what);
  // One message names one end, even when both are missing. A link without "to" gives the element's
  // name followed by ": invalid link, missing to attribute."
  message.AppendString(out2.GetLength() == 0 ? second : first);
  message.AppendString(" attribute.");
  factory.Log(CSkinModelFactory::kError, message.CStr());
  return false;
}

}  // namespace

bool ReadLinkEnds(IConstNamedAttributes const& attributes, CSkinModelFactory& factory, Core::CCharString& from,
                  Core::CCharString& to)
{
  return ReadEnds(attributes, factory, "from", "to", ": invalid link, missing ", from, to);
}

bool ReadConnectionEnds(IConstNamedAttributes const& attributes, CSkinModelFactory& factory, Core::CCharString& id1,
                        Core::CCharString& id2)
{
  return ReadEnds(attributes, factory, "id1", "id2", ": invalid connection, missing ", id1, id2);
}

bool IsQuotedLiteral(char const* text)
{
  if (!text)
    return false;
  const std::size_t length = std::strlen(text);
  // The length test keeps a lone quote from counting as both the opening and the closing one. Two
  // quotes with nothing between them are accepted as an empty literal.
  return length > 1 && text[0] == '\'' && text[length - 1] == '\'';
}

// For id "osc", prefix "x_" and option "enabled" the name is "osc.x_enabled". The exposure is
// asked for exactly this text, so a change here changes which options are found to be needed.
Core::CCharString OptionName(char const* id, char const* prefix, char const* option)
{
  Core::CCharString name(id);
  name.AppendString(".");
  name.AppendString(prefix);
  name.AppendString(option);
  return name;
}

CParamInfo OptionDescription(char const* name, int type, double min, double max, double defaultValue, char const* items,
                             char const* unit)
{
  CParamInfo description(DataModel::Objects::Real);
  description.SetName(name);
  description.SetMinValue(min);
  description.SetMaxValue(max);
  description.SetDefaultValue(defaultValue);
  description.SetType(type);
  if (unit)
    description.SetUnit(unit);
  // The position of an item is the value it stands for: with "normal;reverse", 0 reads "normal"
  // and 1 reads "reverse".
  if (items)
    description.SetValueToText(new DataModel::Objects::CEnumToText(items), true);
  return description;
}

int GetOptionFlags(CSkinModelFactory& factory, char const* name)
{
  ISkinModelExposure* exposure = factory.GetExposure();
  // A factory without an exposure gives 0, which callers take as "do not publish".
  return exposure ? exposure->GetParamFlags(name) : 0;
}

bool AddOptionParam(CSkinModelFactory& factory, char const* name, int flags, ParamForms::Wrapper* wrapper)
{
  if (!wrapper)
    return false;
  ISkinModel* model = factory.GetDefaultSource();
  if (!model) {
    // There is no model to hand the wrapper to, so it is deleted here. Callers pass a newly made
    // wrapper and keep no pointer to it.
    delete wrapper;
    return false;
  }
  const bool added = model->AddParamWrapper(name, wrapper, flags, 1);
  if (!added)
    wrapper->Disconnect();
  return added;
}

namespace {

// An empty id counts as none, so no option is published under a name that starts with the dot.
char const* IdOf(IConstNamedAttributes const& attributes)
{
  char const* id = attributes.GetAttribute("id");
  return id && *id ? id : nullptr;
}

}  // namespace

bool SetupRefreshTime(IConstNamedAttributes const& attributes, CSkinModelFactory& factory, Core::IRefreshTime& object)
{
  // Read before the setter runs, because it is the fallback when the attribute is absent and also
  // the default in the published description.
  const int previous = object.GetRefreshTime();
  object.SetRefreshTime(ReadIntAttribute(attributes, "refresh_time_ms", previous));
  char const* id = IdOf(attributes);
  if (!id)
    return true;
  const Core::CCharString name = OptionName(id, "", "refresh_time_ms");
  const int flags = GetOptionFlags(factory, name.CStr());
  // An option nobody needs is a success: the refresh time has already been applied above.
  if (flags == 0)
    return true;
  const CParamInfo description =
      OptionDescription(name.CStr(), DataModel::Objects::Integer, 0.0, 1000000.0, previous, nullptr, "ms");
  return AddOptionParam(factory, name.CStr(), flags,
                        DataModel::NewCaptureValueWrapper(&object, description, &Core::IRefreshTime::GetRefreshTime,
                                                          &Core::IRefreshTime::SetRefreshTime));
}

bool SetupReverseOption(IConstNamedAttributes const& attributes, CSkinModelFactory& factory,
                        DataModel::IReverse& object, char const* prefix)
{
  // Only "true" reverses, and the setter runs in any case, so an absent attribute sets the object
  // back to not reversed.
  const bool reverse = IsTrue(attributes, Prefixed(prefix, "reverse").CStr());
  object.SetReverse(reverse);
  char const* id = IdOf(attributes);
  if (!id)
    return true;
  const Core::CCharString name = OptionName(id, prefix, "reverse");
  // The item order must match the getter's false and true. The event provider lets the published
  // switch follow changes made directly on the object.
  return PublishSwitch(factory, name.CStr(), "normal;reverse", reverse, &object, &DataModel::IReverse::IsReverse,
                       &DataModel::IReverse::SetReverse, object.GetReverseChangedEvents());
}

bool ParseEnabledAttribute(Core::IEnable& object, CSkinModelFactory& factory, IConstNamedAttributes const& attributes,
                           char const* prefix)
{
  // The test is the other way round from the reverse option: only "false" disables, so an absent
  // or misspelt value leaves the object enabled.
  const bool enabled = !AttributeEquals(attributes, Prefixed(prefix, "enabled").CStr(), "false");
  object.SetEnabled(enabled);
  char const* id = IdOf(attributes);
  if (!id)
    return true;
  const Core::CCharString name = OptionName(id, prefix, "enabled");
  return PublishSwitch(factory, name.CStr(), "disabled;enabled", enabled, &object, &Core::IConstEnable::IsEnabled,
                       &Core::IEnable::SetEnabled, object.GetEnableChangedEvents());
}

bool ParseValueFormat(CSkinModelFactory& factory, CParamValueToText& converter, IConstNamedAttributes const& attributes)
{
  // Collects one bit for each number setting that the skin gave itself, so the converter can tell
  // those from settings left at their defaults.
  int chosen = 0;
  if (char const* format = attributes.GetAttribute("value_format")) {
    if (IsValidValueFormat(format)) {
      Core::CCharString numberFormat("%");
      numberFormat.AppendString(format);
      numberFormat.AppendString("f");
      converter.SetNumberFormat(numberFormat.CStr());
      chosen |= CParamValueToText::kChosenFormat;
    } else {
      // A refused format leaves the converter's number format as it was and its bit unset. The
      // element goes on with a warning.
      Core::CCharString message(factory.GetCurrentElementName());
      message.AppendString(", '");
      message.AppendString(format);
      message.AppendString("' : Invalid value format. Using default.");
      factory.Log(CSkinModelFactory::kWarning, message.CStr());
    }
  }
  // Without the attribute the template already in the converter stays.
  if (char const* content = attributes.GetAttribute("content"))
    converter.SetTextTemplate(content);
  converter.SetSIPrefix(IsTrue(attributes, "value_suffix"));
  if (IsTrue(attributes, "value_suffix"))
    chosen |= CParamValueToText::kChosenPrefix;
  // An absent count becomes -1. The value is passed on in any case, but only a positive one counts
  // as chosen by the skin.
  const int digits = ReadIntAttribute(attributes, "significant_digits", -1);
  converter.SetSignificantDigits(digits);
  if (digits > 0)
    chosen |= CParamValueToText::kChosenDigits;
  // The default text ("{text_value} {unit}") writes the number by what the skin chose.
  converter.SetChosenNumberSettings(chosen);
  return true;
}

bool ReadNameAndComment(IConstNamedAttributes const& attributes, DataModel::IObjectInfo& description,
                        char const* prefix)
{
  description.SetName(attributes.GetAttribute(Prefixed(prefix, "name").CStr()));
  description.SetComment(attributes.GetAttribute(Prefixed(prefix, "comment").CStr()));
  return true;
}

// Fills a description in steps that build on each other: type, range, default, texts, and last the
// converter from value to text. Numbers that are absent or unreadable keep what the description
// held before the call. The converter comes from the value list for an enumeration that has one,
// and from the format attributes otherwise.
bool ParseParamDescription(CSkinModelFactory& factory, DataModel::Objects::IParamInfo& description,
                           IConstNamedAttributes const& attributes, char const* prefix)
{
  char const* typeText = attributes.GetAttribute(Prefixed(prefix, "type").CStr());
  const int type = typeText ? ParseParamType(typeText) : DataModel::Objects::Real;
  description.SetType(type);
  // Set before the attributes are read, so that 0 to 1 is the fallback and an explicit "min" or
  // "max" still wins.
  if (type == DataModel::Objects::Boolean) {
    description.SetMinValue(0.0);
    description.SetMaxValue(1.0);
  }
  const Core::CCharString maxName = Prefixed(prefix, "max");
  // Remembered here because the description's maximum alone does not show whether the skin gave
  // it, and the range check below must stay silent when it did not.
  const bool maxGiven = attributes.GetAttribute(maxName.CStr()) != nullptr;
  description.SetMaxValue(ReadReal(attributes, maxName.CStr(), description.GetMaxValue()));
  description.SetMinValue(ReadReal(attributes, Prefixed(prefix, "min").CStr(), description.GetMinValue()));
  description.SetDefaultValue(ReadReal(attributes, Prefixed(prefix, "default").CStr(), description.GetDefaultValue()));
  description.SetUnit(attributes.GetAttribute(Prefixed(prefix, "unit").CStr()));
  bool result = ReadNameAndComment(attributes, description, prefix);

  char const* enumValues = attributes.GetAttribute(Prefixed(prefix, "enum_values").CStr());
  // The keyword itself is compared, since the parsed type is the same for "integer" and
  // "enumeration". An enumeration without a list takes the other branch and is written as a
  // number.
  if (typeText && std::strcmp(typeText, "enumeration") == 0 && enumValues) {
    const int separators = CountChar(enumValues, ';');
    // A list has one value more than it has separators, so 65535 separators, or 65536 values,
    // still pass. A longer list returns here with the type, range and names already set, but with
    // no converter assigned by this call.
    if (separators >= kMaxEnumerationValues) {
      factory.Log(CSkinModelFactory::kError, "the enumeration list holds too many values");
      return false;
    }
    const double min = description.GetMinValue();
    // With min 1 and "a;b;c" there are 2 separators, so a given max of 3 agrees. A max of 5 brings
    // the warning.
    if (maxGiven && description.GetMaxValue() - min != separators)
      factory.Log(CSkinModelFactory::kWarning,
                  "the number of values in the enumeration list is different from specified min/max range");
    // The list decides over a given maximum: in the same example the range becomes 1 to 3, one
    // whole number for each text.
    description.SetMaxValue(min + separators);

    auto* values = new DataModel::Objects::CParamTextEnumValueBuilderString(&description);
    values->AssignValue(enumValues);
    values->info.SetName("Enum Values");
    char const* id = IdOf(attributes);
    ISkinModel* model = factory.GetDefaultSource();
    if (id && model) {
      // The prefix stands before the dot here, unlike in OptionName: id "knob" with prefix "x_"
      // gives "knobx_.enum_values". Two described axes of one element thus get separate names.
      Core::CCharString name(id);
      name.AppendString(prefix);
      name.AppendString(".enum_values");
      // The call is on the left of && so that the text is added whatever the earlier result was.
      result = model->AddString(name.CStr(), values, kPublishEverything, 1) && result;
    } else {
      // Nobody keeps the text object: the description gets a converter of its own.
      description.SetValueToText(values->GetConverter().Clone(), true);
      delete values;
    }
  } else {
    // The format and template given here apply when the skin names none. The attributes are read
    // into the converter before the description takes it over.
    auto* converter = new CParamValueToText("%.1f", "{value}");
    converter->SetFallbackKind(type);
    ParseValueFormat(factory, *converter, attributes);
    description.SetValueToText(converter, true);
  }
  return result;
}

// The match is exact and respects case, so "Boolean" gives a real parameter, without a message.
int ParseParamType(char const* text)
{
  if (!text)
    return DataModel::Objects::Real;
  if (std::strcmp(text, "boolean") == 0)
    return DataModel::Objects::Boolean;
  if (std::strcmp(text, "integer") == 0 || std::strcmp(text, "enumeration") == 0)
    return DataModel::Objects::Integer;
  return DataModel::Objects::Real;
}

int ParseResponseCurveName(char const* text)
{
  // Each keyword carries its index because the numbers have gaps: 6 is the identity, reached by
  // having no match, and 3 and 9 have no keyword.
  static const struct
  {
    char const* name;
    int index;
  } kCurves[] = {{"log3", 0}, {"log2", 1},   {"log1", 2},  {"square_root", 4}, {"log", 5},
                 {"exp", 7},  {"square", 8}, {"exp1", 10}, {"exp2", 11},       {"exp3", 12}};
  if (!text)
    return kIdentityResponseCurve;
  for (auto const& curve : kCurves)
    if (std::strcmp(text, curve.name) == 0)
      return curve.index;
  return kIdentityResponseCurve;
}

DataModel::Objects::MuxFunction ParseParamMuxFunction(IConstNamedAttributes const& attributes)
{
  return DataModel::Objects::GetMuxFunction(attributes.GetAttribute("mux_function"));
}

Math::TNFunctionsAggregate<Math::IFunction>* ParseCurveMuxFunction(IConstNamedAttributes const& attributes)
{
  char const* text = attributes.GetAttribute("mux_function");
  // Null stands for both an absent and an unknown keyword, so a caller has to handle null and
  // cannot tell the two apart.
  if (!text)
    return nullptr;
  if (std::strcmp(text, "+") == 0)
    return new Math::CFunctionsSum();
  if (std::strcmp(text, "-") == 0)
    return new Math::CFunctionsDifference();
  if (std::strcmp(text, "/") == 0)
    return new Math::CFunctionsDivision();
  if (std::strcmp(text, "*") == 0)
    return new Math::CFunctionsProduct();
  return nullptr;
}

}  // namespace SkinEngine
}  // namespace Orchid
