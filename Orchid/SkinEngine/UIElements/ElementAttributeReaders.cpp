/*
 * Reads the attributes that many skin elements share and applies them to fonts, colours, cursors,
 * viewer settings and layout options; it also binds controls to model objects and publishes widget
 * properties as parameters. The rows at the top name and document the attributes, and the readers
 * below take the names from them. Binding is deferred: QueueBinding puts a command on the model
 * factory's link queue, and the bound object is looked up when it executes. Publishing goes
 * through PublishedName, PublishedFlags, PublishedDescription and AddPublishedParam in that order,
 * and stops quietly when the flags are 0.
 */
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"

#include "Orchid/CoreUtilities/DestroyAdapter.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/GUI/Cursor.h"
#include "Orchid/GUI/ResourcesManager.h"
#include "Orchid/Layout/ILayoutOptions.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/SkinFiles.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Orchid {
namespace SkinEngine {

namespace {

// Builds a prefixed attribute name, so one element can carry several sets of the same settings:
// "x_" and "zoom" give "x_zoom". A null prefix counts as empty.
Core::CCharString Joined(char const* prefix, char const* name)
{
  Core::CCharString text(prefix ? prefix : "");
  text.AppendString(name);
  return text;
}

// strtol over the whole text start; present only when a digit was consumed.
bool ReadLong(char const* text, long& value)
{
  if (!text)
    return false;
  char* end = nullptr;
  const long read = std::strtol(text, &end, 10);
  // strtol leaves end at the start when it finds no digits. Text after the number is accepted, so
  // "150%" gives 150 and "+2" gives 2; the callers look for the '%' and the sign themselves.
  if (end == text)
    return false;
  // Written only on success, so a caller's default survives a missing or unreadable attribute.
  value = read;
  return true;
}

// Clamps instead of letting the cast cut bits off; it matters where long is wider than int.
int Saturated(long value) { return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value); }

// Looks for the sign anywhere in the text, not only at the end; ReadLayoutOptions has a stricter
// test of its own.
bool IsPercentage(char const* text) { return std::strchr(text, '%') != nullptr; }

// A leading '-' means a step down from the inherited value, so a negative absolute size cannot be
// written.
bool IsRelative(char const* text) { return std::strchr(text, '+') != nullptr || std::strchr(text, '-') != nullptr; }

using K = EAttributeKind;

}  // namespace

// ---- rows

SAttributeRow const kIdRow{"id", K::kText, "", "",
                           "names what the element publishes, \"<id>.<property>\"; an empty id publishes nothing"};
// This and the other rows outside the unnamed namespaces are shared with the element handlers;
// kParamIdRow, for one, is listed by the PARAM_TEXT_EDIT_BOX handler and read by BindParam, so the
// documented name and the name looked up stay the same.
SAttributeRow const kParamIdRow{"param_id", K::kIdentifier, "", "a parameter",
                                "the parameter the element shows or sets; an unknown one fails the skin's link step"};
SAttributeRow const kCurveIdRow{"curve_id", K::kIdentifier, "", "a curve", "the curve the element shows"};
SAttributeRow const kStringIdRow{"string_id", K::kIdentifier, "", "a string", "the string the element shows or edits"};
SAttributeRow const kSurfaceIdRow{"surface_id", K::kIdentifier, "", "a surface", "the surface the element shows"};
SAttributeRow const kParamInfoIdRow{"param_info_id", K::kIdentifier, "", "a parameter description (\"<param>.info\")",
                                    "the description whose range the element shows"};
// BindAction tries this row first and turns to kActionIdRow only when the attribute is absent.
SAttributeRow const kActionRow{"action", K::kIdentifier, "", "an action", "the action a click runs"};
SAttributeRow const kActionIdRow{"action_id", K::kIdentifier, "", "an action",
                                 "the action a click runs when \"action\" is not given"};
namespace {

// Lists of one row, since MakeAttributeGroup takes an array; as groups they can be used with a
// prefix per axis, as BindConstCurve and BindParamInfo read them.
SAttributeRow const* const kCurveIdRows[] = {&kCurveIdRow};
SAttributeRow const* const kParamInfoIdRows[] = {&kParamInfoIdRow};

}  // namespace

SAttributeGroup const kCurveIdGroup =
    MakeAttributeGroup("curve", "The curve of one axis of the element.", kCurveIdRows);
SAttributeGroup const kParamInfoIdGroup =
    MakeAttributeGroup("parameter description", "The description of one axis of the element.", kParamInfoIdRows);
// The words listed here must match kNames in ReadCursor, which is the list that is compared.
SAttributeRow const kCursorRow{
    "cursor", K::kText, "the cursor of what holds the widget",
    "\"system::\" and normal, hand, cross, wait, up, size, size_h, size_v, size_up_left, size_up_right, no, working, "
    "Ibeam or open_hand; else a cursor file in the skin's folders. Anything else is a warning and keeps the default",
    "the mouse cursor over the widget"};
SAttributeRow const kDrawStyleRow{"draw_style", K::kWord, "solid", "points, wireframe; any other word is solid",
                                  "how the surface is drawn; \"<id>.draw_style\" publishes wireframe and solid"};

namespace {

SAttributeRow const kFontFaceRow{"font_face", K::kText, "inherited", "", "the face name of the font"};
SAttributeRow const kFontSizeRow{
    "font_size", K::kInteger, "inherited", "",
    "the height in pixels (the width follows the face); \"150%\" scales the inherited height and width, \"+2\" and "
    "\"-2\" add to the inherited height (never below 0)"};
SAttributeRow const kFontHeightRow{
    "font_height", K::kInteger, "inherited", "",
    "the height alone: pixels, a percentage of the inherited height, or \"+n\" and \"-n\" added to it"};
SAttributeRow const kFontWidthRow{
    "font_width", K::kInteger, "inherited", "",
    "the width alone: pixels (0 follows the face), a percentage of the inherited width, or \"+n\" and \"-n\" added "
    "to it"};
SAttributeRow const kFontWeightRow{"font_weight", K::kWord, "inherited", "bold (700), normal (400)",
                                   "the weight of the font"};
SAttributeRow const kTextDecorationRow{"text_decoration", K::kWord, "inherited", "underline, none",
                                       "underlines the text or not"};
SAttributeRow const kFontStyleRow{"font_style", K::kWord, "inherited", "italic, normal", "slants the text or not"};
SAttributeRow const kFontQualityRow{"font_quality", K::kWord, "inherited",
                                    "cleartype, anti_alias, no_anti_alias, default", "how the glyphs are smoothed"};
SAttributeRow const kFontEscapementRow{"font_escapement", K::kNumber, "inherited", "a finite number",
                                       "the angle of the text, in degrees"};
SAttributeRow const* const kFontRows[] = {&kFontFaceRow,  &kFontSizeRow,    &kFontHeightRow,
                                          &kFontWidthRow, &kFontWeightRow,  &kTextDecorationRow,
                                          &kFontStyleRow, &kFontQualityRow, &kFontEscapementRow};

// Only the address of kTextColorRow is taken here; the row is defined further down, ahead of the
// group that is made from this list.
SAttributeRow const* const kTextColourRows[] = {&kTextColorRow};

}  // namespace

SAttributeGroup const kFontGroup = MakeAttributeGroup(
    "font", "The font of the element and of what it holds, changed from the one it inherits.", kFontRows);
SAttributeRow const kTextColorRow{"text_color", K::kColour, "inherited (black in the skin)",
                                  "\"#RRGGBB\"; a value without '#' keeps the inherited colour",
                                  "the text colour of the element and of what it holds"};
SAttributeGroup const kTextColourGroup =
    MakeAttributeGroup("text colour", "The text colour the element and what it holds take.", kTextColourRows);

namespace {

SAttributeRow const kResponseCurveRow{
    "response_curve", K::kWord, "linear",
    "log3, log2, log1, square_root, log, exp, square, exp1, exp2, exp3; any other word is linear",
    "the curve that bends the range along the travel"};
SAttributeRow const kReverseRow{"reverse", K::kWord, "false", "true",
                                "runs the range the other way; \"<id>.<prefix>reverse\" publishes it"};
SAttributeRow const kZoomRow{"zoom", K::kNumber, "1", "below 1 (or not a number) is 1",
                             "shows 1/zoom of the range; \"<id>.<prefix>zoom\" publishes it from 1 to max_zoom"};
SAttributeRow const kOffsetRow{"offset", K::kNumber, "0", "",
                               "where the zoomed window lies: 0 at the start of the range, 1 at its end; "
                               "\"<id>.<prefix>offset\" publishes it from 0 to 1"};
SAttributeRow const kZoomPositionsRow{"zoom_positions", K::kWord, "true", "false",
                                      "true: the positions span the whole range; false: the zoomed window"};
SAttributeRow const kScaleRow{"scale", K::kWord, "linear", "log; any other word is linear",
                              "log spreads the range logarithmically"};
SAttributeRow const kUseParameterCurveRow{"use_parameter_curve", K::kWord, "true", "false",
                                          "whether the parameter's own response curve bends the range too"};
SAttributeRow const kMaxZoomRow{"max_zoom", K::kNumber, "10", "", "the top of the published zoom's range"};
// kPositionsCountRow is defined further down but before kViewerSettingsGroup, which is made from
// this list; keep that order when moving rows.
SAttributeRow const* const kViewerSettingsRows[] = {
    &kPositionsCountRow, &kResponseCurveRow, &kReverseRow,           &kZoomRow,   &kOffsetRow,
    &kZoomPositionsRow,  &kScaleRow,         &kUseParameterCurveRow, &kMaxZoomRow};

SAttributeRow const kHAlignRow{"h_align", K::kWord, "the parent's internal_h_align",
                               "left, right; any other word is center",
                               "where the cell lies across its room in the parent; \"<id>.h_align\" publishes it"};
SAttributeRow const kVAlignRow{"v_align", K::kWord, "the parent's internal_v_align",
                               "top, bottom; any other word is center",
                               "where the cell lies down its room in the parent; \"<id>.v_align\" publishes it"};
SAttributeRow const kHPositionRow{"h_position", K::kInteger, "laid out by the parent", "",
                                  "puts the cell at this x in its parent"};
SAttributeRow const kVPositionRow{"v_position", K::kInteger, "laid out by the parent", "",
                                  "puts the cell at this y in its parent"};
// Shares its name with the width an element may read as pixels; ReadLayoutOptions takes the value
// only when it ends in '%', so "50%" is used there and "50" is not.
SAttributeRow const kRelativeWidthRow{"width", K::kInteger, "unset",
                                      "a percentage (\"50%\"); other values are the "
                                      "element's own width",
                                      "the share of its parent's inner width the cell takes"};
SAttributeRow const kRelativeHeightRow{"height", K::kInteger, "unset",
                                       "a percentage (\"50%\"); other values are the element's own height",
                                       "the share of its parent's inner height the cell takes"};
SAttributeRow const kFlexRow{"flex", K::kNumber, "0", "a finite number; anything else is 0",
                             "the share of the parent's free room the cell grows by; \"<id>.flex\" publishes it "
                             "(0 to 100)"};
SAttributeRow const* const kLayoutOptionsRows[] = {
    &kHAlignRow, &kVAlignRow, &kHPositionRow, &kVPositionRow, &kRelativeWidthRow, &kRelativeHeightRow, &kFlexRow};

}  // namespace

SAttributeRow const kPositionsCountRow{
    "positions_count", K::kInteger, "the parameter's own (continuous for a real parameter)",
    "-1 keeps the default; larger values saturate at the integer range",
    "how many positions the range is cut into; \"<id>.<prefix>positions_count\" publishes it"};
SAttributeGroup const kViewerSettingsGroup = MakeAttributeGroup(
    "viewer settings", "How a control or a view maps its parameter's range onto its travel.", kViewerSettingsRows);
SAttributeGroup const kLayoutOptionsGroup =
    MakeAttributeGroup("layout options", "How the element's cell lies in the cell that holds it.", kLayoutOptionsRows);

// ---- publishing

Core::CCharString PublishedName(Attributes const& attributes, char const* suffix)
{
  // An id of "gain" and the suffix "zoom" give "gain.zoom". Without an id the result is empty,
  // which PublishedFlags answers with 0, so callers need no test of their own.
  char const* id = kIdRow.Get(attributes);
  if (!id || !*id)
    return Core::CCharString();
  Core::CCharString name(id);
  name.AppendString(".");
  name.AppendString(suffix);
  return name;
}

int PublishedFlags(CSkinUIElementsHandler& handler, Core::CCharString const& name)
{
  if (name.GetLength() == 0)
    return 0;
  ISkinModelExposure* exposure = handler.GetExposure();
  // The callers take 0 as "do not publish" and then build neither description nor wrapper; a
  // handler with no exposure publishes nothing.
  return exposure ? exposure->GetParamFlags(name.CStr()) : 0;
}

DataModel::Objects::CParamInfo PublishedDescription(char const* name, int type, double min, double max,
                                                    double defaultValue, char const* items, char const* format)
{
  DataModel::Objects::CParamInfo description(DataModel::Objects::Real);
  description.SetName(name);
  description.SetMinValue(min);
  description.SetMaxValue(max);
  // items is a semicolon-separated list such as "up;down" and wins over format; with neither, the
  // description keeps its own text conversion.
  if (items)
    description.SetValueToText(new DataModel::Objects::CEnumToText(items), true);
  else if (format)
    description.SetValueToText(new DataModel::Objects::CParamValueToText(format, "{value}"), true);
  description.SetDefaultValue(defaultValue);
  description.SetType(type);
  return description;
}

bool AddPublishedParam(CSkinUIElementsHandler& handler, char const* name, int flags, ParamForms::Wrapper* wrapper)
{
  if (!wrapper)
    return false;
  const bool added = handler.GetSkinModel().AddParamWrapper(name, wrapper, flags, 1);
  // A wrapper the model refused is disconnected here, so callers only pass the result on.
  if (!added)
    wrapper->Disconnect();
  return added;
}

bool AddPublishedConstParam(CSkinUIElementsHandler& handler, char const* name, int flags,
                            ParamForms::ConstWrapper* wrapper)
{
  // The same contract as AddPublishedParam, for values the skin can read but not set.
  if (!wrapper)
    return false;
  const bool added = handler.GetSkinModel().AddConstParamWrapper(name, wrapper, flags, 1);
  if (!added)
    wrapper->Disconnect();
  return added;
}

// ---- font and colour

void ReadFontAttributes(Graphics::IFontDescription& font, Attributes const& attributes)
{
  // An absent attribute leaves that part of the font as it came in, which is how an element
  // inherits it.
  if (char const* face = kFontFaceRow.Get(attributes))
    font.SetFaceName(face);
  long value = 0;
  // font_size sets height and width together. Over an inherited height of 20 and width of 8, "30"
  // gives 30 and 0, "150%" gives 30 and 12, and "+2" gives 22 and 0. A width of 0 lets the face
  // decide.
  if (char const* size = kFontSizeRow.Get(attributes); ReadLong(size, value)) {
    int height = Saturated(value);
    int width = 0;
    if (IsPercentage(size)) {
      // Multiplied before the division by 100, since value / 100 would round 150 down to 1.
      width = Saturated(value * font.GetWidth() / 100);
      height = Saturated(value * font.GetHeight() / 100);
    }
    if (IsRelative(size)) {
      // A step larger than the height stops at 0: "-30" on a height of 20 sums to -10 and sets 0.
      const long sum = static_cast<long>(font.GetHeight()) + value;
      height = sum > 0 ? Saturated(sum) : 0;
      width = 0;
    }
    font.SetHeight(height);
    font.SetWidth(width);
  }
  // Runs after font_size, so a percentage or a step is measured against the height that one has
  // just set: with "40" there, "50%" here gives 20.
  if (char const* text = kFontHeightRow.Get(attributes); ReadLong(text, value)) {
    long height = value;
    if (IsPercentage(text))
      height = value * font.GetHeight() / 100;
    // The sign is tested after the percentage, so both can combine: "+50%" on a height of 20 is
    // first 10, then 30.
    if (IsRelative(text))
      height = height + font.GetHeight();
    font.SetHeight(Saturated(height));
  }
  // Same scheme as font_height, and after font_size because that one resets the width.
  if (char const* text = kFontWidthRow.Get(attributes); ReadLong(text, value)) {
    long width = value;
    if (IsPercentage(text))
      width = value * font.GetWidth() / 100;
    if (IsRelative(text))
      width = width + font.GetWidth();
    font.SetWidth(Saturated(width));
  }
  // Another word, or none, keeps the inherited weight; the decoration, style and quality below do
  // the same.
  if (kFontWeightRow.Is(attributes, "bold"))
    font.SetWeight(700);
  else if (kFontWeightRow.Is(attributes, "normal"))
    font.SetWeight(400);
  if (kTextDecorationRow.Is(attributes, "underline"))
    font.SetUnderline(true);
  else if (kTextDecorationRow.Is(attributes, "none"))
    font.SetUnderline(false);
  if (kFontStyleRow.Is(attributes, "italic"))
    font.SetItalic(true);
  else if (kFontStyleRow.Is(attributes, "normal"))
    font.SetItalic(false);
  static const struct
  {
    char const* word;
    int quality;
  } kQualities[] = {{"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}};
  // The words exclude one another, so the loop sets the quality at most once.
  for (auto const& q : kQualities)
    if (kFontQualityRow.Is(attributes, q.word))
      font.SetQuality(q.quality);
  if (kFontEscapementRow.Given(attributes)) {
    const double degrees = kFontEscapementRow.Number(attributes, 0.0);
    // An infinity or NaN is dropped and the inherited angle stays.
    if (std::isfinite(degrees))
      font.SetAngle(static_cast<float>(degrees));
  }
}

COLORREF ReadColourAttribute(Attributes const& attributes, char const* name, COLORREF fallback)
{
  char const* text = attributes.GetAttribute(name);
  if (!text || !std::strchr(text, '#') || !*text)
    return fallback;
  // Parsing starts behind the first character, where the '#' is expected. COLORREF keeps red in
  // the lowest byte while the text has it highest, so the bytes are rebuilt: "#FF8000" reads as
  // 0xFF8000 and becomes RGB(255, 128, 0), stored as 0x0080FF. The mask keeps 24 bits.
  const unsigned long rgb = std::strtoul(text + 1, nullptr, 16) & 0xFFFFFFul;
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void PushElementFontAndColor(Attributes const& attributes, CSkinUIElementsHandler& handler)
{
  // Works on a description of its own, so the inherited font is left as it is. Both pushes happen
  // even when no attribute is given, which keeps it at one push of each per call.
  Graphics::CFontDescription font(handler.GetCurrentFont());
  ReadFontAttributes(font, attributes);
  handler.PushFont(font);
  handler.PushTextColour(ReadColourAttribute(attributes, kTextColorRow.name, handler.GetCurrentTextColour()));
}

// ---- cursors and styles

std::unique_ptr<GUI::CCursor> ReadCursor(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  char const* text = kCursorRow.Get(attributes);
  if (!text || !*text)
    return nullptr;
  if (char const* system = std::strstr(text, "system::")) {
    // The text after "system::" must equal one of the names exactly, capitals included. The index
    // goes straight to CreateSystemCursor, so the order of kNames is part of the contract:
    // "system::hand" asks for cursor 1.
    static char const* const kNames[] = {"normal", "hand",    "cross",  "wait",         "up",
                                         "size",   "size_h",  "size_v", "size_up_left", "size_up_right",
                                         "no",     "working", "Ibeam",  "open_hand"};
    char const* name = system + std::strlen("system::");
    for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof *kNames); ++i)
      if (std::strcmp(name, kNames[i]) == 0)
        return std::unique_ptr<GUI::CCursor>(GUI::CResourcesManager::CreateSystemCursor(i));
    // An unknown name is only a warning; the null cursor tells the caller to keep the default.
    Core::CCharString message("'");
    message.AppendString(name);
    message.AppendString("': unknown system cursor. Using default cursor instead.");
    handler.Log(CSkinModelFactory::kWarning, message.CStr());
    return nullptr;
  }
  const Core::CCharString path =
      ResolveSkinFileAttribute(handler, attributes, kCursorRow.name, CSkinModelFactory::kWarning);
  // The resolver was handed the warning level, so nothing more is logged here.
  if (path.GetLength() == 0)
    return nullptr;
  std::unique_ptr<GUI::CCursor> cursor(GUI::CResourcesManager::LoadCursorFile(path.CStr()));
  if (!cursor) {
    Core::CCharString message("'");
    message.AppendString(path.CStr());
    message.AppendString("': could not load cursor. Using default cursor instead.");
    handler.Log(CSkinModelFactory::kWarning, message.CStr());
  }
  return cursor;
}

int ParsePenStyle(char const* text)
{
  // The result is the index plus one, which leaves 0 for null and for any other text: "dash_dot"
  // is at index 2 and gives 3.
  static char const* const kStyles[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};
  for (int i = 0; text && i < 4; ++i)
    if (std::strcmp(text, kStyles[i]) == 0)
      return i + 1;
  return 0;
}

int ReadDrawStyle(Attributes const& attributes)
{
  if (kDrawStyleRow.Is(attributes, "points"))
    return 0;
  if (kDrawStyleRow.Is(attributes, "wireframe"))
    return 1;
  // Solid is the fallback, so a missing attribute and an unknown word both give 2.
  return 2;
}

bool IsCurveGraphStyle(char const* text) { return text && std::strcmp(text, "curve") == 0; }

bool IsBarGraphStyle(char const* text) { return text && std::strcmp(text, "bargraph") == 0; }

// ---- bindings

namespace {

// Runs a binding's connect command; once it connected, back becomes a dependent of the bound entry.
class CBindingCommand : public virtual Core::TIReturnCommand<bool>
{
public:
  // Takes ownership of inner. dictionary and back are plain pointers that must still be valid when
  // the command is executed, which is later than the element's Open.
  CBindingCommand(Core::TIReturnCommand<bool>* inner, ISkinDynamicObjectsDictionary* dictionary, char const* id,
                  Core::IDisconnect* back)
      : m_inner(inner), m_dictionary(dictionary), m_id(id ? id : ""), m_back(back)
  {
  }
  bool Execute() override
  {
    const bool result = m_inner->Execute();
    // Registered only after a successful connect, so a target that never left its placeholder has
    // no dependent in the dictionary. A null back or dictionary skips this step and does not
    // change the result.
    if (result && m_back && m_dictionary)
      m_dictionary->AddDependent(m_dictionary->FindObject(m_id.CStr()), m_back);
    return result;
  }

private:
  std::unique_ptr<Core::TIReturnCommand<bool>> m_inner;
  ISkinDynamicObjectsDictionary* m_dictionary;
  Core::CCharString m_id;
  Core::IDisconnect* m_back;  // not owned
};

}  // namespace

// Queues the command for the link step with a text that says where it came from, such as
// "TEXT_EDIT_BOX, string_id". The comma is left out when the element name is empty, and a null or
// empty attribute adds nothing. The queued CBindingCommand owns command but not back.
void Detail::QueueBinding(CSkinUIElementsHandler& handler, Core::TIReturnCommand<bool>* command, char const* id,
                          Core::IDisconnect* back, char const* attribute)
{
  std::string context = handler.GetParser().GetCurrentElementName();
  if (attribute && *attribute)
    context += std::string(context.empty() ? "" : ", ") + attribute;
  handler.GetModelFactory().QueueLinkCommand(new CBindingCommand(command, handler.GetObjects(), id, back),
                                             context.c_str());
}

void BindParam(CSkinUIElementsHandler& handler, Core::TIConnect<ParamObject>& target, Attributes const& attributes,
               char const* prefix)
{
  // Name puts the prefix before "param_id"; the composed name serves both the lookup and the text
  // in the binding's context.
  const std::string name = kParamIdRow.Name(prefix);
  Detail::Bind(handler, target, attributes.GetAttribute(name.c_str()), handler.GetSkinModel().GetMissingParam(),
               name.c_str());
}

void BindConstParam(CSkinUIElementsHandler& handler, Core::TIConnect<ConstParamObject>& target,
                    Attributes const& attributes)
{
  // Held in a local of the const type, so that Bind gets a placeholder of the same object type as
  // target.
  ConstParamObject* placeholder = handler.GetSkinModel().GetMissingParam();
  Detail::Bind(handler, target, kParamIdRow.Get(attributes), placeholder, kParamIdRow.name);
}

void BindConstCurve(CSkinUIElementsHandler& handler, Core::TIConnect<ConstCurveObject>& target,
                    Attributes const& attributes, char const* prefix)
{
  const std::string name = kCurveIdRow.Name(prefix);
  ConstCurveObject* placeholder = handler.GetSkinModel().GetMissingCurve();
  Detail::Bind(handler, target, attributes.GetAttribute(name.c_str()), placeholder, name.c_str());
}

void BindString(CSkinUIElementsHandler& handler, Core::TIConnect<StringObject>& target, Attributes const& attributes)
{
  Detail::Bind(handler, target, kStringIdRow.Get(attributes), handler.GetSkinModel().GetMissingString(),
               kStringIdRow.name);
}

void BindConstString(CSkinUIElementsHandler& handler, Core::TIConnect<ConstStringObject>& target,
                     Attributes const& attributes)
{
  ConstStringObject* placeholder = handler.GetSkinModel().GetMissingString();
  Detail::Bind(handler, target, kStringIdRow.Get(attributes), placeholder, kStringIdRow.name);
}

void BindSurface(CSkinUIElementsHandler& handler, Core::TIConnect<ConstSurfaceObject>& target,
                 Attributes const& attributes)
{
  ConstSurfaceObject* placeholder = handler.GetSkinModel().GetMissingSurface();
  Detail::Bind(handler, target, kSurfaceIdRow.Get(attributes), placeholder, kSurfaceIdRow.name);
}

namespace {

// Puts a viewer configuration back on the placeholder description. It is both a command and an
// IDisconnect, because BindParamInfo uses one object for two purposes: as the dependent of the
// bound entry and as a disconnect command of the owner skin UI. Running it twice only connects the
// placeholder again.
class CConnectInfoBackCommand : public virtual Core::ICommand, public virtual Core::IDisconnect
{
public:
  CConnectInfoBackCommand(DataModel::Controls::CParamViewerConfig* target,
                          DataModel::Objects::IConstParamInfo const* placeholder)
      : m_target(target), m_placeholder(placeholder)
  {
  }
  void Execute() override { m_target->Connect(*m_placeholder); }
  void Disconnect() override { Execute(); }

private:
  DataModel::Controls::CParamViewerConfig* m_target;
  DataModel::Objects::IConstParamInfo const* m_placeholder;
};

}  // namespace

void BindParamInfo(CSkinUIElementsHandler& handler, DataModel::Controls::CParamViewerConfig& target,
                   Attributes const& attributes, char const* prefix)
{
  const std::string name = kParamInfoIdRow.Name(prefix);
  using Info = DataModel::Objects::IConstParamInfo;
  // The configuration's set-description operation takes the description itself.
  class CInfoCommand : public Detail::TConnectCommandBase<DataModel::Controls::CParamViewerConfig, Info>
  {
  public:
    CInfoCommand(ISkinDynamicObjectsDictionary* dictionary, DataModel::Controls::CParamViewerConfig* config,
                 char const* id)
        : Detail::TConnectCommandBase<DataModel::Controls::CParamViewerConfig, Info>(
              dictionary, config,
              [](DataModel::Controls::CParamViewerConfig& c, char const*, Info& info) { c.Connect(info); }, id)
    {
    }
  };
  char const* id = attributes.GetAttribute(name.c_str());
  // The placeholder is the missing parameter's own description, so the configuration has a
  // description to refer to once the real one is gone.
  auto* back = new CConnectInfoBackCommand(&target, handler.GetSkinModel().GetMissingParam()->GetInfo());
  Detail::QueueBinding(handler, new CInfoCommand(handler.GetObjects(), &target, id), id, back, name.c_str());
  handler.GetOwner().AddDisconnectCommand(back);
}

void BindAction(CSkinUIElementsHandler& handler, Core::TIConnect<DataModel::Objects::IConstAction>& target,
                Attributes const& attributes)
{
  char const* id = kActionRow.Get(attributes);
  char const* attribute = kActionRow.name;
  // Only an absent "action" leads to "action_id"; an empty one is still used. The attribute name
  // follows the choice, so the link context names the attribute that was read.
  if (!id) {
    id = kActionIdRow.Get(attributes);
    attribute = kActionIdRow.name;
  }
  Detail::Bind(handler, target, id, handler.GetSkinModel().GetMissingAction(), attribute);
}

// ---- viewer settings and control properties

bool ReadViewerConfig(CSkinUIElementsHandler& handler, DataModel::Controls::IParamViewerConfig& config,
                      Attributes const& attributes, char const* prefix)
{
  // The names are built with the prefix, so with "x_" this reads "x_positions_count" and later
  // publishes "<id>.x_positions_count".
  const Core::CCharString positions = Joined(prefix, kPositionsCountRow.name);
  long count = 0;
  // -1 and text without a number leave the count as it is, which keeps the parameter's own number
  // of positions.
  if (ReadLong(attributes.GetAttribute(positions.CStr()), count) && count != -1)
    config.SetPositionsCount(Saturated(count));
  const Core::CCharString response = Joined(prefix, kResponseCurveRow.name);
  config.SetResponseCurve(ParseResponseCurveName(attributes.GetAttribute(response.CStr())));
  bool result = SetupReverseOption(attributes, handler.GetModelFactory(), config, prefix ? prefix : "");
  const Core::CCharString zoom = Joined(prefix, kZoomRow.name);
  config.SetZoom(ReadDoubleAttribute(attributes, zoom.CStr(), 1.0));
  const Core::CCharString offset = Joined(prefix, kOffsetRow.name);
  config.SetOffset(ReadDoubleAttribute(attributes, offset.CStr(), 0.0));
  const Core::CCharString zoomPositions = Joined(prefix, kZoomPositionsRow.name);
  // Compared with "false" because the option is on by default; scale below is off by default and
  // is compared with "log".
  config.SetZoomPositions(!AttributeEquals(attributes, zoomPositions.CStr(), "false"));
  const Core::CCharString scale = Joined(prefix, kScaleRow.name);
  config.SetLogScale(AttributeEquals(attributes, scale.CStr(), "log"));
  const Core::CCharString curve = Joined(prefix, kUseParameterCurveRow.name);
  config.SetUseParameterCurve(!AttributeEquals(attributes, curve.CStr(), "false"));

  using Config = DataModel::Controls::IParamViewerConfig;
  // Publishing comes after the settings are applied, because the descriptions take their default
  // values from the configuration as the attributes left it.
  const Core::CCharString positionsName = PublishedName(attributes, positions.CStr());
  if (const int flags = PublishedFlags(handler, positionsName)) {
    const auto description = PublishedDescription(positionsName.CStr(), DataModel::Objects::Integer, 0.0, INT_MAX,
                                                  config.GetPositionsCount());
    // The new parameter is added before result is consulted, so one refusal does not keep the
    // others from being published.
    result = AddPublishedParam(handler, positionsName.CStr(), flags,
                               DataModel::NewCaptureValueWrapper(&config, description, &Config::GetPositionsCount,
                                                                 &Config::SetPositionsCount)) &&
             result;
  }
  const Core::CCharString zoomName = PublishedName(attributes, zoom.CStr());
  if (const int flags = PublishedFlags(handler, zoomName)) {
    // max_zoom only limits the published parameter; SetZoom above was not held to it.
    const Core::CCharString maxZoom = Joined(prefix, kMaxZoomRow.name);
    const auto description =
        PublishedDescription(zoomName.CStr(), DataModel::Objects::Real, 1.0,
                             ReadDoubleAttribute(attributes, maxZoom.CStr(), 10.0), config.GetZoom());
    // The changed events are passed so that a zoom set elsewhere, not through the parameter, can
    // be reported too.
    result =
        AddPublishedParam(handler, zoomName.CStr(), flags,
                          DataModel::NewCaptureValueWrapper(&config, description, &Config::GetZoom, &Config::SetZoom,
                                                            nullptr, nullptr, config.GetZoomChangedEvents())) &&
        result;
  }
  const Core::CCharString offsetName = PublishedName(attributes, offset.CStr());
  if (const int flags = PublishedFlags(handler, offsetName)) {
    const auto description =
        PublishedDescription(offsetName.CStr(), DataModel::Objects::Real, 0.0, 1.0, config.GetOffset());
    result = AddPublishedParam(handler, offsetName.CStr(), flags,
                               DataModel::NewCaptureValueWrapper(&config, description, &Config::GetOffset,
                                                                 &Config::SetOffset, nullptr, nullptr,
                                                                 config.GetOffsetChangedEvents())) &&
             result;
  }
  return result;
}

namespace {

// The control's position (0..1, as its viewer maps the parameter) as a property with the
// control's gestures; a write goes through the control's mapping, so it lands on a position of
// the parameter's range.
class CControlValue
{
public:
  // Keeps a reference, so the control must outlive the parameter wrapper made from this object.
  explicit CControlValue(DataModel::Controls::CParamControl& control) : m_control(control) {}
  double Get() const { return m_control.GetPosition(); }
  void Set(double position) { m_control.SetPosition(position); }
  void Begin() { m_control.BeginCapture(); }
  void End() { m_control.EndCapture(); }

private:
  DataModel::Controls::CParamControl& m_control;
};

}  // namespace

bool PublishValue(Attributes const& attributes, DataModel::Controls::CParamControl& control,
                  CSkinUIElementsHandler& handler, char const* prefix)
{
  const Core::CCharString suffix = Joined(prefix, "value");
  const Core::CCharString name = PublishedName(attributes, suffix.CStr());
  const int flags = PublishedFlags(handler, name);
  if (flags == 0)
    return true;
  // The property object lives as long as the skin model that owns the wrapper.
  auto* value = new CControlValue(control);
  // Handed over before the wrapper is made, so value has an owner even when the parameter is
  // refused below.
  handler.GetSkinModel().AddOwnedObject(new CoreUtilities::TDestroyAdapter<CControlValue>(value));
  const auto description = PublishedDescription(name.CStr(), DataModel::Objects::Real, 0.0, 1.0, control.GetPosition());
  // Begin and End carry capture gestures from the parameter to the control, and the three event
  // sources carry moves and gestures of the control back.
  return AddPublishedParam(
      handler, name.CStr(), flags,
      DataModel::NewCaptureValueWrapper(value, description, &CControlValue::Get, &CControlValue::Set,
                                        &CControlValue::Begin, &CControlValue::End, control.GetPositionChangedEvents(),
                                        control.GetBeginCaptureEvents(), control.GetEndCaptureEvents()));
}

bool PublishPushed(Attributes const& attributes, DataModel::GUIWidgets::CPushableWidgetState& state,
                   CSkinUIElementsHandler& handler)
{
  const Core::CCharString name = PublishedName(attributes, "pushed");
  const int flags = PublishedFlags(handler, name);
  if (flags == 0)
    return true;
  // The state is a Boolean with the texts "up" for 0 and "down" for 1; the parameter is const, so
  // a skin can show the state but not push the button through it.
  auto description =
      PublishedDescription("Pushed", DataModel::Objects::Boolean, 0.0, 1.0, state.IsPushed() ? 1.0 : 0.0, "up;down");
  return AddPublishedConstParam(
      handler, name.CStr(), flags,
      DataModel::NewConstCaptureValueWrapper(
          &state, description, &DataModel::GUIWidgets::CPushableWidgetState::IsPushed, state.GetValueChangedEvents()));
}

// ---- layout options

bool ReadLayoutOptions(CSkinUIElementsHandler& handler, Layout::ILayoutOptions* options, Attributes const& attributes)
{
  // An element without layout options has nothing to set; that is no error.
  if (!options)
    return true;
  // Given, any word sets the alignment (the centre for a word other than the two ends); not
  // given, the cell follows its group's internal alignment.
  if (char const* h = kHAlignRow.Get(attributes); h && *h)
    options->SetHAlign(kHAlignRow.Is(attributes, "left") ? 0 : (kHAlignRow.Is(attributes, "right") ? 2 : 1));
  // Codes as for h_align: 0 is the start, 1 the centre and 2 the end, in the order of the
  // published items "top;center;bottom".
  if (char const* v = kVAlignRow.Get(attributes); v && *v)
    options->SetVAlign(kVAlignRow.Is(attributes, "top") ? 0 : (kVAlignRow.Is(attributes, "bottom") ? 2 : 1));
  // A text with no digits gives 0, so a position that is given is set in any case; only an absent
  // one leaves the cell to its parent.
  if (char const* h = kHPositionRow.Get(attributes))
    options->SetHPosition(Saturated(std::strtol(h, nullptr, 10)));
  if (char const* v = kVPositionRow.Get(attributes))
    options->SetVPosition(Saturated(std::strtol(v, nullptr, 10)));
  for (SAttributeRow const* axis : {&kRelativeWidthRow, &kRelativeHeightRow}) {
    char const* text = axis->Get(attributes);
    if (!text)
      continue;
    // Only a '%' as the very last character makes this a share of the parent; "50" is the
    // element's own size, and "50% " with a blank behind it is skipped as well.
    char const* last = std::strrchr(text, '%');
    if (!last || last[1] != '\0')
      continue;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // strtod also reads "inf" and "nan", hence the finite test after the one for missing digits.
    if (end == text || !std::isfinite(value))
      continue;
    // "50%" reads as 50 and is stored as 0.5.
    const float fraction = static_cast<float>(value * 0.01);
    if (axis == &kRelativeWidthRow)
      options->SetWidth(fraction);
    else
      options->SetHeight(fraction);
  }
  const double flex = kFlexRow.Number(attributes, 0.0);
  // Set even when the attribute is absent, so the flex is then 0.
  options->SetFlex(std::isfinite(flex) ? static_cast<float>(flex) : 0.0f);

  using Options = Layout::ILayoutOptions;
  const Core::CCharString hName = PublishedName(attributes, kHAlignRow.name);
  if (const int flags = PublishedFlags(handler, hName)) {
    // The limits 0 to 2 match the codes set above, and the items give their texts in the same
    // order.
    const auto description = PublishedDescription("H Align", DataModel::Objects::Integer, 0.0, 2.0,
                                                  options->GetHAlign(), "left;center;right");
    // A refusal here ends the function before v_align and flex are offered; the layout settings
    // themselves are already in place.
    if (!AddPublishedParam(
            handler, hName.CStr(), flags,
            DataModel::NewCaptureValueWrapper(options, description, &Options::GetHAlign, &Options::SetHAlign)))
      return false;
  }
  bool result = true;
  const Core::CCharString vName = PublishedName(attributes, kVAlignRow.name);
  if (const int flags = PublishedFlags(handler, vName)) {
    const auto description = PublishedDescription("V Align", DataModel::Objects::Integer, 0.0, 2.0,
                                                  options->GetVAlign(), "top;center;bottom");
    result = AddPublishedParam(
        handler, vName.CStr(), flags,
        DataModel::NewCaptureValueWrapper(options, description, &Options::GetVAlign, &Options::SetVAlign));
  }
  const Core::CCharString flexName = PublishedName(attributes, kFlexRow.name);
  if (result) {
    if (const int flags = PublishedFlags(handler, flexName)) {
      const auto description =
          PublishedDescription("Flex", DataModel::Objects::Real, 0.0, 100.0, options->GetFlex(), nullptr, "%.0f");
      result = AddPublishedParam(
          handler, flexName.CStr(), flags,
          DataModel::NewCaptureValueWrapper(options, description, &Options::GetFlex, &Options::SetFlex));
    }
  }
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
