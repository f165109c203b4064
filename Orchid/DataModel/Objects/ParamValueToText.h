// Converters between a parameter value and its displayed text.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class IParamValueToText
{
public:
  // `text` receives a new array (array new) that the caller frees with array delete.
  virtual void ValueToText(double value, char*& text) const = 0;
  // False when the text holds no value; `value` is then meaningless.
  virtual bool TextToValue(char const* text, double& value) const = 0;
  virtual IParamValueToText* Clone() const = 0;
  virtual ~IParamValueToText() = default;
};

// Prints a number into a text template: "{value}" is replaced by the value printed with the
// number format, optionally rounded to significant digits and scaled with an SI prefix. A
// number written with a prefix and significant digits shows that many digits whatever the
// format's precision (5951 with 3 and "%.0f": "5.95k").
// A number format that is not one floating-point conversion (see NumberFormat.h) is never
// used: the default format of the fallback kind is printed instead.
class CParamValueToText : public virtual IParamValueToText
{
public:
  CParamValueToText(char const* numberFormat, char const* textTemplate);
  CParamValueToText(CParamValueToText const& other);
  CParamValueToText& operator=(CParamValueToText const&) = delete;

  void ValueToText(double value, char*& text) const override;
  // Takes back what ValueToText writes: the number, with a unit prefix or not, and the text the
  // template and the format put around it (ValueTextParser.h).
  bool TextToValue(char const* text, double& value) const override;
  IParamValueToText* Clone() const override;

  // Each setter does nothing for an equal value (null counts as ""), else stores and notifies.
  void SetTextTemplate(char const* textTemplate);
  void SetNumberFormat(char const* numberFormat);
  void SetSIPrefix(bool siPrefix);
  void SetSignificantDigits(int digits);
  // Which number settings were chosen (by a skin's value_format, value_suffix or
  // significant_digits) rather than left at their defaults: a combination of kChosen...; see
  // CParamDataToText.
  enum EChosenSetting
  {
    kChosenFormat = 1,
    kChosenPrefix = 2,
    kChosenDigits = 4
  };
  void SetChosenNumberSettings(int chosen);
  // The parameter kind whose default format replaces an invalid number format (Real at
  // first). Set while the converter is configured; it does not notify.
  void SetFallbackKind(int kind);

  char const* GetTextTemplate() const { return m_textTemplate.CStr(); }
  char const* GetNumberFormat() const { return m_numberFormat.CStr(); }
  bool GetSIPrefix() const { return m_siPrefix; }
  int GetSignificantDigits() const { return m_significantDigits; }
  int GetChosenNumberSettings() const { return m_chosenSettings; }

  Core::IEventProvider* GetChangedEvents() const;

  // The unit prefix that {value} writes after the digits of `value`; null for none.
  char const* PrefixFor(double value) const;

protected:
  // Appends the number by the converter's format, digits and prefix rules.
  void AppendNumber(Core::CCharString& out, double value) const;
  // Appends the replacement of one "{...}" token (`length` characters, braces included).
  virtual void AppendToken(Core::CCharString& out, char const* token, int length, double value) const;
  // Expands the text template for `value`.
  void ExpandTemplate(Core::CCharString& out, double value) const;
  void NotifyChanged() const;

private:
  // Rounds x to the significant digits and scales it for its prefix; the prefix or null.
  char const* ScaleForPrefix(double& x) const;

  Core::CCharString m_textTemplate;
  Core::CCharString m_numberFormat;
  bool m_siPrefix;
  mutable Core::CEventProvider m_changedEvents;
  int m_significantDigits;  // values below 1: no rounding
  int m_fallbackKind;
  int m_chosenSettings = 0;
};

// x rounded to n significant decimal digits (n > 0); 0, NaN and infinities are kept.
double RoundSignificant(int n, double x);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
