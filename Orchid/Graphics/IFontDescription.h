// A font described by value: face, size, weight, style flags, quality and rotation.
#pragma once

namespace Orchid {
namespace Graphics {

class IFontDescription
{
public:
  // Every setter does nothing for an unchanged value, else stores it and notifies once.
  virtual void SetFaceName(char const* name) = 0;
  // "" when empty.
  virtual char const* GetFaceName() const = 0;
  // LOGFONT lfWidth and lfHeight.
  virtual void SetWidth(int width) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetHeight(int height) = 0;
  virtual int GetHeight() const = 0;
  // 0 default, 1 anti-aliased, 2 ClearType, 3 not anti-aliased.
  virtual void SetQuality(int quality) = 0;
  virtual int GetQuality() const = 0;
  virtual void SetWeight(int weight) = 0;
  virtual int GetWeight() const = 0;
  virtual void SetItalic(bool italic) = 0;
  virtual bool GetItalic() const = 0;
  virtual void SetUnderline(bool underline) = 0;
  virtual bool GetUnderline() const = 0;
  virtual void SetStrikeOut(bool strikeOut) = 0;
  virtual bool GetStrikeOut() const = 0;
  // Degrees, counter-clockwise.
  virtual void SetAngle(float angle) = 0;
  virtual float GetAngle() const = 0;
  virtual ~IFontDescription() = default;
};

}  // namespace Graphics
}  // namespace Orchid
