#include "crt/ClassicLocale.h"

#include <locale.h>

namespace Platform {

namespace {

locale_t ClassicLocale()
{
  // Built once, never freed: threads may still hold it while the process exits.
  static locale_t const classic = newlocale(LC_ALL_MASK, "C", locale_t(0));
  return classic;
}

}  // namespace

CClassicLocaleScope::CClassicLocaleScope() : m_previous(nullptr)
{
  if (locale_t classic = ClassicLocale())
    m_previous = uselocale(classic);
}

CClassicLocaleScope::~CClassicLocaleScope()
{
  if (m_previous)
    uselocale(static_cast<locale_t>(m_previous));
}

}  // namespace Platform
