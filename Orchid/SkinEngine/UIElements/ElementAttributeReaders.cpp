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

namespace Orchid {
namespace SkinEngine {

namespace {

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
  if (end == text)
    return false;
  value = read;
  return true;
}

int Saturated(long value) { return value > INT_MAX ? INT_MAX : value < INT_MIN ? INT_MIN : static_cast<int>(value); }

bool IsPercentage(char const* text) { return std::strchr(text, '%') != nullptr; }

bool IsRelative(char const* text) { return std::strchr(text, '+') != nullptr || std::strchr(text, '-') != nullptr; }

}  // namespace

// ---- publishing

Core::CCharString PublishedName(Attributes const& attributes, char const* suffix)
{
  char const* id = attributes.GetAttribute("id");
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
  return exposure ? exposure->GetParamFlags(name.CStr()) : 0;
}

DataModel::Objects::CParamInfo PublishedDescription(char const* name, int type, double min, double max,
                                                    double defaultValue, char const* items, char const* format)
{
  DataModel::Objects::CParamInfo description(DataModel::Objects::Real);
  description.SetName(name);
  description.SetMinValue(min);
  description.SetMaxValue(max);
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
  if (!added)
    wrapper->Disconnect();
  return added;
}

bool AddPublishedConstParam(CSkinUIElementsHandler& handler, char const* name, int flags,
                            ParamForms::ConstWrapper* wrapper)
{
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
  if (char const* face = attributes.GetAttribute("font_face"))
    font.SetFaceName(face);
  long value = 0;
  if (char const* size = attributes.GetAttribute("font_size"); ReadLong(size, value)) {
    int height = Saturated(value);
    int width = 0;
    if (IsPercentage(size)) {
      width = Saturated(value * font.GetWidth() / 100);
      height = Saturated(value * font.GetHeight() / 100);
    }
    if (IsRelative(size)) {
      const long sum = static_cast<long>(font.GetHeight()) + value;
      height = sum > 0 ? Saturated(sum) : 0;
      width = 0;
    }
    font.SetHeight(height);
    font.SetWidth(width);
  }
  if (char const* text = attributes.GetAttribute("font_height"); ReadLong(text, value)) {
    long height = value;
    if (IsPercentage(text))
      height = value * font.GetHeight() / 100;
    if (IsRelative(text))
      height = height + font.GetHeight();
    font.SetHeight(Saturated(height));
  }
  if (char const* text = attributes.GetAttribute("font_width"); ReadLong(text, value)) {
    long width = value;
    if (IsPercentage(text))
      width = value * font.GetWidth() / 100;
    if (IsRelative(text))
      width = width + font.GetWidth();
    font.SetWidth(Saturated(width));
  }
  if (AttributeEquals(attributes, "font_weight", "bold"))
    font.SetWeight(700);
  else if (AttributeEquals(attributes, "font_weight", "normal"))
    font.SetWeight(400);
  if (AttributeEquals(attributes, "text_decoration", "underline"))
    font.SetUnderline(true);
  else if (AttributeEquals(attributes, "text_decoration", "none"))
    font.SetUnderline(false);
  if (AttributeEquals(attributes, "font_style", "italic"))
    font.SetItalic(true);
  else if (AttributeEquals(attributes, "font_style", "normal"))
    font.SetItalic(false);
  static const struct
  {
    char const* word;
    int quality;
  } kQualities[] = {{"cleartype", 2}, {"anti_alias", 1}, {"no_anti_alias", 3}, {"default", 0}};
  for (auto const& q : kQualities)
    if (AttributeEquals(attributes, "font_quality", q.word))
      font.SetQuality(q.quality);
  if (attributes.GetAttribute("font_escapement")) {
    const double degrees = ReadDoubleAttribute(attributes, "font_escapement", 0.0);
    if (std::isfinite(degrees))
      font.SetAngle(static_cast<float>(degrees));
  }
}

COLORREF ReadColourAttribute(Attributes const& attributes, char const* name, COLORREF fallback)
{
  char const* text = attributes.GetAttribute(name);
  if (!text || !std::strchr(text, '#') || !*text)
    return fallback;
  const unsigned long rgb = std::strtoul(text + 1, nullptr, 16) & 0xFFFFFFul;
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

void PushElementFontAndColor(Attributes const& attributes, CSkinUIElementsHandler& handler)
{
  Graphics::CFontDescription font(handler.GetCurrentFont());
  ReadFontAttributes(font, attributes);
  handler.PushFont(font);
  handler.PushTextColour(ReadColourAttribute(attributes, "text_color", handler.GetCurrentTextColour()));
}

// ---- cursors and styles

std::unique_ptr<GUI::CCursor> ReadCursor(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  char const* text = attributes.GetAttribute("cursor");
  if (!text || !*text)
    return nullptr;
  if (char const* system = std::strstr(text, "system::")) {
    static char const* const kNames[] = {"normal", "hand",    "cross",  "wait",         "up",
                                         "size",   "size_h",  "size_v", "size_up_left", "size_up_right",
                                         "no",     "working", "Ibeam",  "open_hand"};
    char const* name = system + std::strlen("system::");
    for (int i = 0; i < static_cast<int>(sizeof kNames / sizeof *kNames); ++i)
      if (std::strcmp(name, kNames[i]) == 0)
        return std::unique_ptr<GUI::CCursor>(GUI::CResourcesManager::CreateSystemCursor(i));
    Core::CCharString message("'");
    message.AppendString(name);
    message.AppendString("': unknown system cursor. Using default cursor instead.");
    handler.Log(CSkinModelFactory::kWarning, message.CStr());
    return nullptr;
  }
  const Core::CCharString path = ResolveSkinFileAttribute(handler, attributes, "cursor", CSkinModelFactory::kWarning);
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
  static char const* const kStyles[] = {"dash", "dot", "dash_dot", "dash_dot_dot"};
  for (int i = 0; text && i < 4; ++i)
    if (std::strcmp(text, kStyles[i]) == 0)
      return i + 1;
  return 0;
}

int ReadDrawStyle(Attributes const& attributes)
{
  if (AttributeEquals(attributes, "draw_style", "points"))
    return 0;
  if (AttributeEquals(attributes, "draw_style", "wireframe"))
    return 1;
  return 2;
}

bool IsCurveGraphStyle(char const* text) { return text && std::strcmp(text, "curve") == 0; }

bool IsBarGraphStyle(char const* text) { return text && std::strcmp(text, "bargraph") == 0; }

// ---- bindings

namespace {

// Forwards to another log with a fixed prefix in front of every text.
class CPrefixedLog : public virtual Core::IMessageLog
{
public:
  CPrefixedLog(Core::IMessageLog& target, Core::CCharString prefix) : m_target(target), m_prefix(std::move(prefix)) {}
  void AddMessage(int kind, char const* text, std::uint32_t level) override
  {
    Core::CCharString message(m_prefix);
    message.AppendString(text ? text : "");
    m_target.AddMessage(kind, message.CStr(), level);
  }
  void RemoveMessages(int kind) override { m_target.RemoveMessages(kind); }
  void Clear() override { m_target.Clear(); }
  int CountMessages(int kind) const override { return m_target.CountMessages(kind); }
  int CountAllMessages() const override { return m_target.CountAllMessages(); }

private:
  Core::IMessageLog& m_target;
  Core::CCharString m_prefix;
};

class CLocatedCommand : public virtual Core::TIReturnCommand<bool>
{
public:
  CLocatedCommand(Core::TIReturnCommand<bool>* inner, ISkinDynamicObjectsDictionary* dictionary, int line,
                  char const* id, Core::IDisconnect* back)
      : m_inner(inner), m_dictionary(dictionary), m_line(line), m_id(id ? id : ""), m_back(back)
  {
  }
  bool Execute() override
  {
    const bool result = Run();
    if (result && m_back && m_dictionary)
      m_dictionary->AddDependent(m_dictionary->FindObject(m_id.CStr()), m_back);
    return result;
  }

private:
  bool Run()
  {
    Core::IMessageLog* log = m_dictionary ? m_dictionary->GetAttachedObject() : nullptr;
    if (!log || m_line <= 0)
      return m_inner->Execute();
    Core::CCharString prefix;
    prefix.Format("Line %d: ", m_line);
    CPrefixedLog located(*log, prefix);
    m_dictionary->ExchangeAttachedObject(&located);
    const bool result = m_inner->Execute();
    m_dictionary->ExchangeAttachedObject(log);
    return result;
  }

  std::unique_ptr<Core::TIReturnCommand<bool>> m_inner;
  ISkinDynamicObjectsDictionary* m_dictionary;
  int m_line;
  Core::CCharString m_id;
  Core::IDisconnect* m_back;  // not owned
};

}  // namespace

void Detail::QueueBinding(CSkinUIElementsHandler& handler, Core::TIReturnCommand<bool>* command, char const* id,
                          Core::IDisconnect* back)
{
  handler.GetModelFactory().QueueLinkCommand(
      new CLocatedCommand(command, handler.GetObjects(), handler.GetParser().GetCurrentLine(), id, back));
}

void BindParam(CSkinUIElementsHandler& handler, Core::TIConnect<ParamObject>& target, Attributes const& attributes,
               char const* prefix)
{
  const Core::CCharString name = Joined(prefix, "param_id");
  Detail::Bind(handler, target, attributes.GetAttribute(name.CStr()), handler.GetSkinModel().GetMissingParam());
}

void BindConstParam(CSkinUIElementsHandler& handler, Core::TIConnect<ConstParamObject>& target,
                    Attributes const& attributes)
{
  ConstParamObject* placeholder = handler.GetSkinModel().GetMissingParam();
  Detail::Bind(handler, target, attributes.GetAttribute("param_id"), placeholder);
}

void BindConstCurve(CSkinUIElementsHandler& handler, Core::TIConnect<ConstCurveObject>& target,
                    Attributes const& attributes, char const* prefix)
{
  const Core::CCharString name = Joined(prefix, "curve_id");
  ConstCurveObject* placeholder = handler.GetSkinModel().GetMissingCurve();
  Detail::Bind(handler, target, attributes.GetAttribute(name.CStr()), placeholder);
}

void BindString(CSkinUIElementsHandler& handler, Core::TIConnect<StringObject>& target, Attributes const& attributes)
{
  Detail::Bind(handler, target, attributes.GetAttribute("string_id"), handler.GetSkinModel().GetMissingString());
}

void BindConstString(CSkinUIElementsHandler& handler, Core::TIConnect<ConstStringObject>& target,
                     Attributes const& attributes)
{
  ConstStringObject* placeholder = handler.GetSkinModel().GetMissingString();
  Detail::Bind(handler, target, attributes.GetAttribute("string_id"), placeholder);
}

void BindSurface(CSkinUIElementsHandler& handler, Core::TIConnect<ConstSurfaceObject>& target,
                 Attributes const& attributes)
{
  ConstSurfaceObject* placeholder = handler.GetSkinModel().GetMissingSurface();
  Detail::Bind(handler, target, attributes.GetAttribute("surface_id"), placeholder);
}

namespace {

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
  const Core::CCharString name = Joined(prefix, "param_info_id");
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
  char const* id = attributes.GetAttribute(name.CStr());
  auto* back = new CConnectInfoBackCommand(&target, handler.GetSkinModel().GetMissingParam()->GetInfo());
  Detail::QueueBinding(handler, new CInfoCommand(handler.GetObjects(), &target, id), id, back);
  handler.GetOwner().AddDisconnectCommand(back);
}

void BindAction(CSkinUIElementsHandler& handler, Core::TIConnect<DataModel::Objects::IConstAction>& target,
                Attributes const& attributes)
{
  char const* id = attributes.GetAttribute("action");
  if (!id)
    id = attributes.GetAttribute("action_id");
  Detail::Bind(handler, target, id, handler.GetSkinModel().GetMissingAction());
}

// ---- viewer settings and control properties

bool ReadViewerConfig(CSkinUIElementsHandler& handler, DataModel::Controls::IParamViewerConfig& config,
                      Attributes const& attributes, char const* prefix)
{
  const Core::CCharString positions = Joined(prefix, "positions_count");
  long count = 0;
  if (ReadLong(attributes.GetAttribute(positions.CStr()), count) && count != -1)
    config.SetPositionsCount(Saturated(count));
  const Core::CCharString response = Joined(prefix, "response_curve");
  config.SetResponseCurve(ParseResponseCurveName(attributes.GetAttribute(response.CStr())));
  bool result = SetupReverseOption(attributes, handler.GetModelFactory(), config, prefix ? prefix : "");
  const Core::CCharString zoom = Joined(prefix, "zoom");
  config.SetZoom(ReadDoubleAttribute(attributes, zoom.CStr(), 1.0));
  const Core::CCharString offset = Joined(prefix, "offset");
  config.SetOffset(ReadDoubleAttribute(attributes, offset.CStr(), 0.0));
  const Core::CCharString zoomPositions = Joined(prefix, "zoom_positions");
  config.SetZoomPositions(!AttributeEquals(attributes, zoomPositions.CStr(), "false"));
  const Core::CCharString scale = Joined(prefix, "scale");
  config.SetLogScale(AttributeEquals(attributes, scale.CStr(), "log"));
  const Core::CCharString curve = Joined(prefix, "use_parameter_curve");
  config.SetUseParameterCurve(!AttributeEquals(attributes, curve.CStr(), "false"));

  using Config = DataModel::Controls::IParamViewerConfig;
  const Core::CCharString positionsName = PublishedName(attributes, positions.CStr());
  if (const int flags = PublishedFlags(handler, positionsName)) {
    const auto description = PublishedDescription(positionsName.CStr(), DataModel::Objects::Integer, 0.0, INT_MAX,
                                                  config.GetPositionsCount());
    result = AddPublishedParam(handler, positionsName.CStr(), flags,
                               DataModel::NewCaptureValueWrapper(&config, description, &Config::GetPositionsCount,
                                                                 &Config::SetPositionsCount)) &&
             result;
  }
  const Core::CCharString zoomName = PublishedName(attributes, zoom.CStr());
  if (const int flags = PublishedFlags(handler, zoomName)) {
    const Core::CCharString maxZoom = Joined(prefix, "max_zoom");
    const auto description =
        PublishedDescription(zoomName.CStr(), DataModel::Objects::Real, 1.0,
                             ReadDoubleAttribute(attributes, maxZoom.CStr(), 10.0), config.GetZoom());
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
  handler.GetSkinModel().AddOwnedObject(new CoreUtilities::TDestroyAdapter<CControlValue>(value));
  const auto description = PublishedDescription(name.CStr(), DataModel::Objects::Real, 0.0, 1.0, control.GetPosition());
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
  if (!options)
    return true;
  if (AttributeEquals(attributes, "h_align", "left"))
    options->SetHAlign(0);
  else if (AttributeEquals(attributes, "h_align", "right"))
    options->SetHAlign(2);
  if (AttributeEquals(attributes, "v_align", "top"))
    options->SetVAlign(0);
  else if (AttributeEquals(attributes, "v_align", "bottom"))
    options->SetVAlign(2);
  if (char const* h = attributes.GetAttribute("h_position"))
    options->SetHPosition(Saturated(std::strtol(h, nullptr, 10)));
  if (char const* v = attributes.GetAttribute("v_position"))
    options->SetVPosition(Saturated(std::strtol(v, nullptr, 10)));
  for (char const* axis : {"width", "height"}) {
    char const* text = attributes.GetAttribute(axis);
    if (!text)
      continue;
    char const* last = std::strrchr(text, '%');
    if (!last || last[1] != '\0')
      continue;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    if (end == text || !std::isfinite(value))
      continue;
    const float fraction = static_cast<float>(value * 0.01);
    if (axis[0] == 'w')
      options->SetWidth(fraction);
    else
      options->SetHeight(fraction);
  }
  const double flex = ReadDoubleAttribute(attributes, "flex", 0.0);
  options->SetFlex(std::isfinite(flex) ? static_cast<float>(flex) : 0.0f);

  using Options = Layout::ILayoutOptions;
  const Core::CCharString hName = PublishedName(attributes, "h_align");
  if (const int flags = PublishedFlags(handler, hName)) {
    const auto description = PublishedDescription("H Align", DataModel::Objects::Integer, 0.0, 2.0,
                                                  options->GetHAlign(), "left;center;right");
    if (!AddPublishedParam(
            handler, hName.CStr(), flags,
            DataModel::NewCaptureValueWrapper(options, description, &Options::GetHAlign, &Options::SetHAlign)))
      return false;
  }
  bool result = true;
  const Core::CCharString vName = PublishedName(attributes, "v_align");
  if (const int flags = PublishedFlags(handler, vName)) {
    const auto description = PublishedDescription("V Align", DataModel::Objects::Integer, 0.0, 2.0,
                                                  options->GetVAlign(), "top;center;bottom");
    result = AddPublishedParam(
        handler, vName.CStr(), flags,
        DataModel::NewCaptureValueWrapper(options, description, &Options::GetVAlign, &Options::SetVAlign));
  }
  const Core::CCharString flexName = PublishedName(attributes, "flex");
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
