// The font description by value with change notification, and its LOGFONT conversions.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/Graphics/IFontDescription.h"
#include "win32/GdiText.h"

namespace Orchid {
namespace Graphics {

class CFontDescription : public virtual IFontDescription
{
public:
  // Empty face, width and height 0, anti-aliased, weight 400, no style, angle 0.
  CFontDescription();
  // Copies the nine properties; the copy has no listeners.
  CFontDescription(CFontDescription const& other);
  CFontDescription& operator=(CFontDescription const& other);
  ~CFontDescription() override = default;

  void SetFaceName(char const* name) override;
  char const* GetFaceName() const override;
  void SetWidth(int width) override;
  int GetWidth() const override;
  void SetHeight(int height) override;
  int GetHeight() const override;
  void SetQuality(int quality) override;
  int GetQuality() const override;
  void SetWeight(int weight) override;
  int GetWeight() const override;
  void SetItalic(bool italic) override;
  bool GetItalic() const override;
  void SetUnderline(bool underline) override;
  bool GetUnderline() const override;
  void SetStrikeOut(bool strikeOut) override;
  bool GetStrikeOut() const override;
  void SetAngle(float angle) override;
  float GetAngle() const override;

  // Nothing when all nine properties are equal; otherwise copies them and notifies once.
  void CopyFrom(CFontDescription const& other);
  void CopyFrom(IFontDescription const& other);

  // Notified after every change.
  Core::IEventProvider& GetChangedEvents() { return m_changed; }

protected:
  // Changes the properties without notifying; answers whether any changed.
  bool Assign(IFontDescription const& other);

private:
  Core::CCharString m_faceName;
  int m_width;
  int m_height;
  int m_quality;
  int m_weight;
  bool m_italic;
  bool m_underline;
  bool m_strikeOut;
  float m_angle;
  Core::CEventProvider m_changed;
};

// All nine properties equal; faces compared exactly, the angle as float.
bool EqualFontDescriptions(IFontDescription const& a, IFontDescription const& b);

// Quality 1 ANTIALIASED_QUALITY, 2 CLEARTYPE_QUALITY, 3 NONANTIALIASED_QUALITY, else
// DEFAULT_QUALITY; and back.
BYTE QualityToLogFont(int quality);
int QualityFromLogFont(BYTE quality);

// The LOGFONT of a description: face cut to 31 characters, escapement and orientation
// trunc(angle × 10 + 0.5), string output and stroke clipping precision.
LOGFONTA ToLogFont(IFontDescription const& description);
// Reads a LOGFONT into a description through its setters (angle = escapement × 0.1).
void ReadLogFont(LOGFONTA const& log, IFontDescription& description);
// A new GDI font for the description; the caller owns it.
HFONT CreateFontFromDescription(IFontDescription const& description);
// Reads the font behind handle; false (description unchanged) when it cannot be read.
bool ReadFontHandle(HFONT handle, IFontDescription& description);

}  // namespace Graphics
}  // namespace Orchid
