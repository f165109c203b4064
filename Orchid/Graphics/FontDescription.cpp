/*
 * Holds nine font properties by value, tells listeners when one changes, and translates between
 * such a description and GDI's LOGFONTA. Each setter compares before it stores, while CopyFrom
 * goes through Assign, which compares and copies everything in one go, so a whole copy causes at
 * most one notification. Towards GDI the path is CreateFontFromDescription, then ToLogFont; back
 * from a handle it is ReadFontHandle, then ReadLogFont, which writes through the target's setters.
 */
#include "Orchid/Graphics/FontDescription.h"

#include <cstring>

namespace Orchid {
namespace Graphics {

namespace {

// Truncation toward zero that saturates; NaN gives the minimum int.
LONG SaturatingTruncate(double value)
{
  // Only NaN differs from itself. It is caught first because both range tests are false for it,
  // and casting it to an integer would be undefined.
  if (value != value)
    return INT32_MIN;
  if (value <= -2147483648.0)
    return INT32_MIN;
  if (value >= 2147483647.0)
    return INT32_MAX;
  return static_cast<LONG>(value);
}

}  // namespace

CFontDescription::CFontDescription()
    : m_width(0), m_height(0), m_quality(1), m_weight(400), m_italic(false), m_underline(false), m_strikeOut(false),
      m_angle(0.0f), m_changed(this)
{
}

CFontDescription::CFontDescription(CFontDescription const& other)
    : IFontDescription(), m_faceName(other.m_faceName), m_width(other.m_width), m_height(other.m_height),
      m_quality(other.m_quality), m_weight(other.m_weight), m_italic(other.m_italic), m_underline(other.m_underline),
      m_strikeOut(other.m_strikeOut), m_angle(other.m_angle), m_changed(this)
{
}

CFontDescription& CFontDescription::operator=(CFontDescription const& other)
{
  CopyFrom(other);
  return *this;
}

// Stores before notifying, so a listener that reads the property back sees the new value. On a new
// description, setting the weight to 400 does nothing and setting it to 700 notifies once.
#define ORCHID_FONT_SETTER(Name, Type, member)                                                                         \
  void CFontDescription::Set##Name(Type value)                                                                         \
  {                                                                                                                    \
    if (member == value)                                                                                               \
      return;                                                                                                          \
    member = value;                                                                                                    \
    m_changed.Notify();                                                                                                \
  }

ORCHID_FONT_SETTER(Width, int, m_width)
ORCHID_FONT_SETTER(Height, int, m_height)
ORCHID_FONT_SETTER(Quality, int, m_quality)
ORCHID_FONT_SETTER(Weight, int, m_weight)
ORCHID_FONT_SETTER(Italic, bool, m_italic)
ORCHID_FONT_SETTER(Underline, bool, m_underline)
ORCHID_FONT_SETTER(StrikeOut, bool, m_strikeOut)
ORCHID_FONT_SETTER(Angle, float, m_angle)
#undef ORCHID_FONT_SETTER

void CFontDescription::SetFaceName(char const* name)
{
  if (m_faceName.EqualsString(name))
    return;
  m_faceName = name;
  m_changed.Notify();
}

char const* CFontDescription::GetFaceName() const { return m_faceName.CStr(); }
int CFontDescription::GetWidth() const { return m_width; }
int CFontDescription::GetHeight() const { return m_height; }
int CFontDescription::GetQuality() const { return m_quality; }
int CFontDescription::GetWeight() const { return m_weight; }
bool CFontDescription::GetItalic() const { return m_italic; }
bool CFontDescription::GetUnderline() const { return m_underline; }
bool CFontDescription::GetStrikeOut() const { return m_strikeOut; }
float CFontDescription::GetAngle() const { return m_angle; }

// Returns before touching a member when nothing differs. On true the properties are already
// changed and the caller has to send the notification.
bool CFontDescription::Assign(IFontDescription const& other)
{
  if (EqualFontDescriptions(*this, other))
    return false;
  m_faceName = other.GetFaceName();
  m_width = other.GetWidth();
  m_height = other.GetHeight();
  m_quality = other.GetQuality();
  m_weight = other.GetWeight();
  m_italic = other.GetItalic();
  m_underline = other.GetUnderline();
  m_strikeOut = other.GetStrikeOut();
  m_angle = other.GetAngle();
  return true;
}

void CFontDescription::CopyFrom(IFontDescription const& other)
{
  if (&other != this && Assign(other))
    m_changed.Notify();
}

void CFontDescription::CopyFrom(CFontDescription const& other)
{
  // The cast picks the interface overload; without it this overload would call itself without end.
  CopyFrom(static_cast<IFontDescription const&>(other));
}

// strcmp makes the face case-sensitive, so Arial and arial count as different fonts. The font
// manager uses this as its key equality and hashes the face, so equal descriptions must keep
// having identical faces.
bool EqualFontDescriptions(IFontDescription const& a, IFontDescription const& b)
{
  return std::strcmp(a.GetFaceName(), b.GetFaceName()) == 0 && a.GetWidth() == b.GetWidth() &&
         a.GetHeight() == b.GetHeight() && a.GetQuality() == b.GetQuality() && a.GetWeight() == b.GetWeight() &&
         a.GetItalic() == b.GetItalic() && a.GetUnderline() == b.GetUnderline() &&
         a.GetStrikeOut() == b.GetStrikeOut() && a.GetAngle() == b.GetAngle();
}

// Values outside 1 to 3 collapse to the default, so a round trip through QualityFromLogFont turns
// 7 into 0.
BYTE QualityToLogFont(int quality)
{
  switch (quality) {
  case 1: return ANTIALIASED_QUALITY;
  case 2: return CLEARTYPE_QUALITY;
  case 3: return NONANTIALIASED_QUALITY;
  default: return DEFAULT_QUALITY;
  }
}

int QualityFromLogFont(BYTE quality)
{
  switch (quality) {
  case ANTIALIASED_QUALITY: return 1;
  case CLEARTYPE_QUALITY: return 2;
  case NONANTIALIASED_QUALITY: return 3;
  default: return 0;
  }
}

LOGFONTA ToLogFont(IFontDescription const& description)
{
  LOGFONTA log;
  std::memset(&log, 0, sizeof log);
  log.lfOutPrecision = OUT_STRING_PRECIS;
  log.lfClipPrecision = CLIP_STROKE_PRECIS;
  // strncpy writes no terminator when the name has 31 or more characters, so the last byte is set
  // separately.
  std::strncpy(log.lfFaceName, description.GetFaceName(), LF_FACESIZE - 1);
  log.lfFaceName[LF_FACESIZE - 1] = 0;
  log.lfWidth = description.GetWidth();
  log.lfHeight = description.GetHeight();
  log.lfQuality = QualityToLogFont(description.GetQuality());
  log.lfWeight = description.GetWeight();
  log.lfItalic = description.GetItalic() ? 1 : 0;
  log.lfUnderline = description.GetUnderline() ? 1 : 0;
  log.lfStrikeOut = description.GetStrikeOut() ? 1 : 0;
  // LOGFONT angles are tenths of a degree. Adding 0.5 before the truncation rounds a positive
  // angle to the nearest tenth: 12.36 gives 123.6, then 124.1, then 124.
  log.lfEscapement = log.lfOrientation = SaturatingTruncate(description.GetAngle() * 10.0f + 0.5f);
  return log;
}

void ReadLogFont(LOGFONTA const& log, IFontDescription& description)
{
  // One byte longer than the LOGFONT field, so a name that fills the whole field without a
  // terminator still ends properly.
  char face[LF_FACESIZE + 1];
  std::memcpy(face, log.lfFaceName, LF_FACESIZE);
  face[LF_FACESIZE] = 0;
  // Each setter notifies on its own, so listeners may hear up to nine times and see a half-updated
  // description in between.
  description.SetFaceName(face);
  description.SetWidth(log.lfWidth);
  description.SetHeight(log.lfHeight);
  description.SetQuality(QualityFromLogFont(log.lfQuality));
  description.SetWeight(log.lfWeight);
  description.SetItalic(log.lfItalic == 1);
  description.SetUnderline(log.lfUnderline == 1);
  description.SetStrikeOut(log.lfStrikeOut == 1);
  description.SetAngle(static_cast<float>(log.lfEscapement * 0.1));
}

HFONT CreateFontFromDescription(IFontDescription const& description)
{
  const LOGFONTA log = ToLogFont(description);
  return CreateFontIndirectA(&log);
}

bool ReadFontHandle(HFONT handle, IFontDescription& description)
{
  LOGFONTA log;
  // GetObjectA answers the number of bytes it stored. Anything but a full LOGFONTA counts as
  // failure, and this is decided before description is touched.
  if (handle == nullptr || GetObjectA(handle, sizeof log, &log) != static_cast<int>(sizeof log))
    return false;
  ReadLogFont(log, description);
  return true;
}

}  // namespace Graphics
}  // namespace Orchid
