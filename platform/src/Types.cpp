#include "win32/Types.h"
