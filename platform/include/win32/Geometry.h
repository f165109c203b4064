// Points, sizes and rectangles in integer device units.
#pragma once

#include "win32/Types.h"

struct POINT
{
  LONG x;
  LONG y;
};
typedef POINT* LPPOINT;

struct SIZE
{
  LONG cx;
  LONG cy;
};
typedef SIZE* LPSIZE;

struct RECT
{
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
