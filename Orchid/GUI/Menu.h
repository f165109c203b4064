// A menu bar menu with a caption.
#pragma once

#include "Orchid/GUI/MenuBase.h"

namespace Orchid {
namespace GUI {

class CMenu : public CMenuBase
{
public:
  explicit CMenu(char const* caption) : CMenuBase(CreateMenu(), caption) {}
};

}  // namespace GUI
}  // namespace Orchid
