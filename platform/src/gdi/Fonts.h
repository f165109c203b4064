// Logical font objects of the GDI stand-in and the hooks through which the object calls
// (GetObjectA, GetStockObject) reach them.
#pragma once

#include "GdiObjects.h"
#include "win32/GdiText.h"

#include <memory>

namespace platform {
namespace gdi {

struct FontFace;  // the FreeType face and metrics, made on first use

class Font : public Object
{
public:
  explicit Font(const LOGFONTA& log);
  ~Font() override;

  LOGFONTA log;
  // Made on first use, under the text lock; null until then.
  std::unique_ptr<FontFace> face;
};

// GetObjectA of a font: a LOGFONTA, or with a null buffer the size needed.
int GetFontObject(Object* font, int size, LPVOID buffer);
// DEFAULT_GUI_FONT and SYSTEM_FONT; null for other indices.
Object* StockFont(int index);

}  // namespace gdi
}  // namespace platform
