// halyard-skinart: draws the images of the factory skins at build time (film-strip knobs, a
// toggle film strip, icon buttons and the controls' small menu buttons, the pre-gain slider's
// bar and thumb, the graph's handles, the nine pieces of the panel and screen frames,
// backgrounds) and writes them as PNG files.
//
//   halyard-skinart OUTDIR [--background NAME WIDTHxHEIGHT [--panel|--screen|--grid X,Y,W,H]...]...
//
// A background may carry the frames of the skin's sections (raised panels, the sunken screen of
// the response graph) and the graph's grid.
//
// Every shape is rendered by 4 x 4 supersampling into a straight-alpha RGBA canvas; the output is
// the same on every run.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Color
{
  double r, g, b, a;
};

Color Hex(unsigned rgb, double alpha = 1.0)
{
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Color Mix(Color x, Color y, double t)
{
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

// The palette of the factory skins.
const Color kBackgroundTop = Hex(0x252C34);
const Color kBackgroundBottom = Hex(0x15191E);
const Color kPanelFill = Hex(0x262D35);
const Color kPanelBorder = Hex(0x3B4550);
const Color kPanelHighlight = Hex(0x4B5763);
const Color kScreenFill = Hex(0x0C1014);
const Color kScreenBorder = Hex(0x05070A);
const Color kScreenLip = Hex(0x323B45);
const Color kAccent = Hex(0x36C2B4);
const Color kTrack = Hex(0x12161B);
const Color kKnobLight = Hex(0x56626F);
const Color kKnobDark = Hex(0x262C33);
const Color kPointer = Hex(0xEEF3F6);
const Color kIcon = Hex(0xC3CDD6);
const Color kIconHover = Hex(0xFFFFFF);
const Color kLedOn = Hex(0xFFB23E);
const Color kLedOff = Hex(0x4A3B26);

class Canvas
{
public:
  Canvas(int width, int height) : m_width(width), m_height(height), m_pixels(std::size_t(width) * height, {0, 0, 0, 0})
  {
  }

  int Width() const { return m_width; }
  int Height() const { return m_height; }

  // Source-over with the coverage of `inside` (sampled 4 x 4 per pixel) and the colour at
  // each sample, within the rectangle [x0, x1) x [y0, y1).
  void Fill(std::function<bool(double, double)> const& inside, std::function<Color(double, double)> const& color,
            int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
  {
    if (x1 < 0)
      x1 = m_width;
    if (y1 < 0)
      y1 = m_height;
    for (int y = std::max(0, y0); y < std::min(m_height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(m_width, x1); ++x) {
        double coverage = 0;
        Color sum{0, 0, 0, 0};
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const double px = x + (sx + 0.5) / 4.0;
            const double py = y + (sy + 0.5) / 4.0;
            if (!inside(px, py))
              continue;
            const Color c = color(px, py);
            coverage += 1.0 / 16.0;
            sum.r += c.r / 16.0;
            sum.g += c.g / 16.0;
            sum.b += c.b / 16.0;
            sum.a += c.a / 16.0;
          }
        if (coverage <= 0)
          continue;
        Blend(x, y, {sum.r / coverage, sum.g / coverage, sum.b / coverage, sum.a});
      }
  }

  void Blend(int x, int y, Color c)
  {
    Color& d = m_pixels[std::size_t(y) * m_width + x];
    const double a = c.a + d.a * (1 - c.a);
    if (a <= 0) {
      d = {0, 0, 0, 0};
      return;
    }
    d = {(c.r * c.a + d.r * d.a * (1 - c.a)) / a, (c.g * c.a + d.g * d.a * (1 - c.a)) / a,
         (c.b * c.a + d.b * d.a * (1 - c.a)) / a, a};
  }

  // Copies a region of another canvas to (x, y).
  void Paste(Canvas const& source, int sx, int sy, int w, int h, int x, int y)
  {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i)
        if (x + i >= 0 && x + i < m_width && y + j >= 0 && y + j < m_height)
          m_pixels[std::size_t(y + j) * m_width + x + i] =
              source.m_pixels[std::size_t(sy + j) * source.m_width + sx + i];
  }

  bool WritePNG(std::string const& path) const
  {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out)
      return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(std::size_t(m_width) * 4);
    if (setjmp(png_jmpbuf(png))) {
      png_destroy_write_struct(&png, &info);
      std::fclose(out);
      return false;
    }
    png_init_io(png, out);
    png_set_IHDR(png, info, m_width, m_height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < m_height; ++y) {
      for (int x = 0; x < m_width; ++x) {
        Color const& c = m_pixels[std::size_t(y) * m_width + x];
        png_byte* p = &row[std::size_t(x) * 4];
        p[0] = Byte(c.r);
        p[1] = Byte(c.g);
        p[2] = Byte(c.b);
        p[3] = Byte(c.a);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
  }

private:
  static png_byte Byte(double v) { return static_cast<png_byte>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }

  int m_width;
  int m_height;
  std::vector<Color> m_pixels;
};

std::function<Color(double, double)> Solid(Color c)
{
  return [c](double, double) { return c; };
}

std::function<bool(double, double)> Disc(double cx, double cy, double r)
{
  return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

std::function<bool(double, double)> RoundRect(double x0, double y0, double x1, double y1, double radius)
{
  return [=](double x, double y) {
    if (x < x0 || x > x1 || y < y0 || y > y1)
      return false;
    const double cx = std::clamp(x, x0 + radius, x1 - radius);
    const double cy = std::clamp(y, y0 + radius, y1 - radius);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
  };
}

// The ring between r0 and r1 from angle a0 to a1 (radians, clockwise from the top).
std::function<bool(double, double)> Arc(double cx, double cy, double r0, double r1, double a0, double a1)
{
  return [=](double x, double y) {
    const double dx = x - cx, dy = y - cy;
    const double d2 = dx * dx + dy * dy;
    if (d2 < r0 * r0 || d2 > r1 * r1)
      return false;
    const double angle = std::atan2(dx, -dy);
    return angle >= std::min(a0, a1) && angle <= std::max(a0, a1);
  };
}

// A thick segment with round ends.
std::function<bool(double, double)> Line(double x0, double y0, double x1, double y1, double width)
{
  return [=](double x, double y) {
    const double vx = x1 - x0, vy = y1 - y0;
    const double t = std::clamp(((x - x0) * vx + (y - y0) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
    const double px = x0 + t * vx - x, py = y0 + t * vy - y;
    return px * px + py * py <= width * width / 4;
  };
}

std::function<bool(double, double)> Triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
  return [=](double x, double y) {
    const double d1 = (x - bx) * (ay - by) - (ax - bx) * (y - by);
    const double d2 = (x - cx) * (by - cy) - (bx - cx) * (y - cy);
    const double d3 = (x - ax) * (cy - ay) - (cx - ax) * (y - ay);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
  };
}

std::function<bool(double, double)> Everywhere()
{
  return [](double, double) { return true; };
}

// A deterministic hash noise in [0, 1).
double Noise(int x, int y)
{
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0;
}

// ---- the images ----

constexpr int kKnobFrames = 64;
// The pointer sweeps 270 degrees, from -135 (position 0) to +135 (position 1).
constexpr double kSweep = 1.5 * kPi;

// A bipolar knob (gains) draws its value arc from the top, where the neutral value lies; a
// unipolar one from the start of the sweep.
void DrawKnobFrame(Canvas& c, int size, int top, double position, bool hover, bool bipolar)
{
  const double cx = size / 2.0, cy = top + size / 2.0;
  const double outer = size / 2.0 - 1.0;
  const double ring = std::max(3.0, size * 0.09);
  const double a0 = -kSweep / 2, a = a0 + kSweep * position;
  const int y0 = top, y1 = top + size;
  c.Fill(Arc(cx, cy, outer - ring, outer, a0, -a0), Solid(kTrack), 0, y0, size, y1);
  c.Fill(Arc(cx, cy, outer - ring + 0.5, outer - 0.5, bipolar ? 0.0 : a0, a),
         Solid(hover ? Mix(kAccent, kIconHover, 0.25) : kAccent), 0, y0, size, y1);
  // The body: a disc lit from the top left, with a darker rim.
  const double body = outer - ring - 2.0;
  c.Fill(Disc(cx, cy + 1.0, body), Solid(Hex(0x000000, 0.45)), 0, y0, size, y1);
  c.Fill(Disc(cx, cy, body), Solid(kKnobDark), 0, y0, size, y1);
  c.Fill(
      Disc(cx, cy, body - 1.5),
      [&](double x, double y) {
        const double t = std::clamp(((x - cx) + (y - cy)) / (2.0 * body) + 0.5, 0.0, 1.0);
        return Mix(hover ? Mix(kKnobLight, kIconHover, 0.12) : kKnobLight, kKnobDark, t);
      },
      0, y0, size, y1);
  // The pointer.
  const double sx = std::sin(a), sy = -std::cos(a);
  c.Fill(Line(cx + sx * body * 0.25, cy + sy * body * 0.25, cx + sx * (body - 3.0), cy + sy * (body - 3.0),
              std::max(2.0, size * 0.06)),
         Solid(kPointer), 0, y0, size, y1);
}

Canvas KnobStrip(int size, bool hover, bool bipolar)
{
  Canvas c(size, size * kKnobFrames);
  for (int f = 0; f < kKnobFrames; ++f)
    DrawKnobFrame(c, size, f * size, f / double(kKnobFrames - 1), hover, bipolar);
  return c;
}

// The bypass switch: frame 0 off, frame 1 on; an LED and a plate.
Canvas ToggleStrip(int w, int h, bool hover)
{
  Canvas c(w, h * 2);
  for (int f = 0; f < 2; ++f) {
    const int top = f * h;
    c.Fill(RoundRect(0.5, top + 0.5, w - 0.5, top + h - 0.5, 4), Solid(hover ? kPanelHighlight : kPanelBorder), 0, top,
           w, top + h);
    c.Fill(RoundRect(1.5, top + 1.5, w - 1.5, top + h - 1.5, 3), Solid(Hex(0x1C2228)), 0, top, w, top + h);
    const double r = h * 0.22;
    const Color led = f == 1 ? kLedOn : kLedOff;
    if (f == 1)
      c.Fill(Disc(h / 2.0, top + h / 2.0, r * 2.0), Solid(Hex(0xFFB23E, 0.25)), 0, top, w, top + h);
    c.Fill(Disc(h / 2.0, top + h / 2.0, r), Solid(led), 0, top, w, top + h);
  }
  return c;
}

enum class Icon
{
  Previous,
  Next,
  Menu,
  Presets,
  Undo,
  Redo,
  Close
};

void DrawIcon(Canvas& c, Icon icon, Color ink)
{
  const double w = c.Width(), h = c.Height(), cx = w / 2, cy = h / 2;
  switch (icon) {
  case Icon::Previous: c.Fill(Triangle(cx + 4, cy - 5, cx + 4, cy + 5, cx - 4, cy), Solid(ink)); break;
  case Icon::Next: c.Fill(Triangle(cx - 4, cy - 5, cx - 4, cy + 5, cx + 4, cy), Solid(ink)); break;
  case Icon::Menu:
    for (int i = -1; i <= 1; ++i)
      c.Fill(Line(cx - 6, cy + i * 4.5, cx + 6, cy + i * 4.5, 2.0), Solid(ink));
    break;
  case Icon::Presets: c.Fill(Triangle(cx - 5, cy - 2.5, cx + 5, cy - 2.5, cx, cy + 3.5), Solid(ink)); break;
  case Icon::Close:
    c.Fill(Line(cx - 4.5, cy - 4.5, cx + 4.5, cy + 4.5, 2.0), Solid(ink));
    c.Fill(Line(cx - 4.5, cy + 4.5, cx + 4.5, cy - 4.5, 2.0), Solid(ink));
    break;
  case Icon::Undo:
  case Icon::Redo:
  {
    const double dir = icon == Icon::Undo ? 1.0 : -1.0;
    // A hook: half a ring and an arrow head at its upper end.
    c.Fill(
        [=](double x, double y) {
          const double X = cx + (x - cx) * dir;
          return Arc(cx + 1, cy + 1, 3.5, 5.5, 0.0, kPi)(X, y) || Line(cx - 3, cy - 4.5, cx + 1, cy - 4.5, 2.0)(X, y);
        },
        Solid(ink));
    c.Fill(
        [=](double x, double y) {
          const double X = cx + (x - cx) * dir;
          return Triangle(cx - 7, cy - 4.5, cx - 2.5, cy - 8.5, cx - 2.5, cy - 0.5)(X, y);
        },
        Solid(ink));
    break;
  }
  }
}

// An icon button in one look: 0 normal, 1 hover, 2 pushed, 3 disabled.
Canvas IconButton(int w, int h, Icon icon, int look)
{
  Canvas c(w, h);
  const Color plate = look == 2 ? Hex(0x1A3A38) : look == 1 ? Hex(0x333C46) : Hex(0x2A3139);
  c.Fill(RoundRect(0.5, 0.5, w - 0.5, h - 0.5, 4), Solid(look == 1 ? kPanelHighlight : kPanelBorder));
  c.Fill(RoundRect(1.5, 1.5, w - 1.5, h - 1.5, 3), Solid(plate));
  const Color ink = look == 3 ? Hex(0x5D6772) : look == 2 ? kAccent : look == 1 ? kIconHover : kIcon;
  DrawIcon(c, icon, ink);
  return c;
}

// The small button beside a control's name that opens its own menu: a chevron on a plate that
// shows only under the pointer; looks as for IconButton.
Canvas ControlMenuButton(int w, int h, int look)
{
  Canvas c(w, h);
  if (look == 1 || look == 2)
    c.Fill(RoundRect(0.5, 0.5, w - 0.5, h - 0.5, 3), Solid(look == 2 ? Hex(0x1A3A38) : Hex(0x333C46)));
  const Color ink = look == 3 ? Hex(0x3F4852) : look == 2 ? kAccent : look == 1 ? kIconHover : Hex(0x7D8994);
  const double cx = w / 2.0, cy = h / 2.0;
  c.Fill(Triangle(cx - 3.5, cy - 1.5, cx + 3.5, cy - 1.5, cx, cy + 2.5), Solid(ink));
  return c;
}

// A mouse mask that takes the mouse everywhere: white.
Canvas MouseMask(int w, int h)
{
  Canvas c(w, h);
  c.Fill([](double, double) { return true; }, Solid(Hex(0xFFFFFF)));
  return c;
}

// Nine pieces of a frame cut from one drawing of (3 x piece) square: corners, edges, centre.
void FramePieces(std::string const& dir, std::string const& name, int piece, Color fill, Color border, Color lip,
                 bool inset, std::vector<std::string>& written)
{
  const int s = piece * 3;
  Canvas c(s, s);
  const double radius = piece - 2.0;
  c.Fill(RoundRect(0, 0, s, s, radius), Solid(inset ? lip : border));
  c.Fill(RoundRect(inset ? 0 : 0, inset ? 0 : 1, s, s - (inset ? 1 : 0), radius), Solid(inset ? border : lip));
  c.Fill(RoundRect(1, 1, s - 1, s - 1, radius - 1), Solid(fill));
  struct Piece
  {
    char const* suffix;
    int col, row;
  } const pieces[] = {
      {"_top_left", 0, 0}, {"_top_right", 2, 0}, {"_bottom_left", 0, 2}, {"_bottom_right", 2, 2}, {"_top", 1, 0},
      {"_left", 0, 1},     {"_right", 2, 1},     {"_bottom", 1, 2},      {"_center", 1, 1},       {"", 1, 1}};
  for (Piece const& p : pieces) {
    Canvas out(piece, piece);
    out.Paste(c, p.col * piece, p.row * piece, piece, piece, 0, 0);
    const std::string file = dir + "/" + name + p.suffix + ".png";
    if (out.WritePNG(file))
      written.push_back(file);
  }
}

Canvas Background(int w, int h)
{
  Canvas c(w, h);
  c.Fill(Everywhere(), [&](double x, double y) {
    const double t = y / h;
    Color base = Mix(kBackgroundTop, kBackgroundBottom, t);
    // A faint brushed grain, horizontal.
    const double grain = (Noise(int(x / 3), int(y)) - 0.5) * 0.018;
    base.r += grain;
    base.g += grain;
    base.b += grain;
    return base;
  });
  return c;
}

// A frame of any size, drawn as the nine pieces of FramePieces would tile it.
void DrawFrame(Canvas& c, double x, double y, double w, double h, bool screen)
{
  const double radius = 8.0;
  const Color fill = screen ? kScreenFill : kPanelFill;
  const Color outer = screen ? kScreenLip : kPanelBorder;
  const Color inner = screen ? kScreenBorder : kPanelHighlight;
  c.Fill(RoundRect(x, y, x + w, y + h, radius), Solid(outer));
  c.Fill(RoundRect(x, y + (screen ? 0 : 1), x + w, y + h - (screen ? 1 : 0), radius), Solid(inner));
  c.Fill(RoundRect(x + 1, y + 1, x + w - 1, y + h - 1, radius - 1), Solid(fill));
}

// The response graph's grid inside a rectangle: decades and their 2 and 5 from 20 Hz to 20 kHz
// on a log axis, and every 6 dB over +-24 dB (0 dB brighter).
void DrawResponseGrid(Canvas& c, double x, double y, double w, double h)
{
  const Color minor = Hex(0x1C232B);
  const Color major = Hex(0x2A343F);
  const double lo = std::log10(20.0), hi = std::log10(20000.0);
  for (double decade = 10.0; decade <= 10000.0; decade *= 10.0)
    for (double step : {1.0, 2.0, 5.0}) {
      const double f = decade * step;
      if (f < 20.0 || f > 20000.0)
        continue;
      const double px = x + (std::log10(f) - lo) / (hi - lo) * w;
      c.Fill(Line(px, y, px, y + h, 1.0), Solid(step == 1.0 ? major : minor));
    }
  for (int db = -24; db <= 24; db += 6) {
    const double py = y + h / 2.0 - db / 48.0 * h;
    c.Fill(Line(x, py, x + w, py, 1.0), Solid(db == 0 ? Hex(0x3A4754) : db % 12 == 0 ? major : minor));
  }
}

struct Slider
{
  int width, height;
};

Canvas SliderBar(Slider s, bool selected)
{
  Canvas c(s.width, s.height);
  const double x0 = s.width / 2.0 - 3, x1 = s.width / 2.0 + 3;
  c.Fill(RoundRect(x0, 1, x1, s.height - 1, 3), Solid(selected ? kAccent : kTrack));
  if (!selected)
    c.Fill(RoundRect(x0 + 1, 2, x1 - 1, s.height - 2, 2), Solid(Hex(0x0A0D10)));
  return c;
}

Canvas SliderThumb(int w, int h, bool hover)
{
  Canvas c(w, h);
  c.Fill(RoundRect(0.5, 1.5, w - 0.5, h - 0.5, 3), Solid(Hex(0x000000, 0.5)));
  c.Fill(RoundRect(0.5, 0.5, w - 0.5, h - 1.5, 3), Solid(hover ? Hex(0x8794A1) : Hex(0x6C7884)));
  c.Fill(RoundRect(1.5, 1.5, w - 1.5, h - 2.5, 2),
         [&](double, double y) { return Mix(Hex(0x7D8A97), kKnobDark, y / h); });
  c.Fill(Line(4, h / 2.0 - 0.5, w - 4, h / 2.0 - 0.5, 2.0), Solid(kAccent));
  return c;
}

// A graph handle: a disc in its band's colour with a dark rim, its centre on the middle pixel of
// an odd size; hovered, a light ring around it.
Canvas Handle(int size, Color band, bool hover)
{
  Canvas c(size, size);
  const double centre = size / 2.0, outer = size / 2.0 - 0.5;
  auto disc = [centre](double r) {
    return
        [centre, r](double x, double y) { return (x - centre) * (x - centre) + (y - centre) * (y - centre) <= r * r; };
  };
  if (hover)
    c.Fill(disc(outer), Solid(Hex(0xEEF3F6, 0.9)));
  c.Fill(disc(outer - (hover ? 1.0 : 1.5)), Solid(kScreenBorder));
  c.Fill(disc(outer - (hover ? 2.0 : 2.5)), Solid(band));
  c.Fill(disc(1.2), Solid(Hex(0x0C1014, 0.6)));
  return c;
}

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) {
    std::fprintf(stderr, "usage: halyard-skinart OUTDIR [--background NAME WIDTHxHEIGHT"
                         " [--panel|--screen|--grid X,Y,W,H]...]...\n");
    return 2;
  }
  const std::string dir = argv[1];
  std::vector<std::string> written;
  bool ok = true;
  auto write = [&](Canvas const& canvas, std::string const& name) {
    const std::string file = dir + "/" + name + ".png";
    if (canvas.WritePNG(file)) {
      written.push_back(file);
    } else {
      std::fprintf(stderr, "halyard-skinart: cannot write %s\n", file.c_str());
      ok = false;
    }
  };

  write(KnobStrip(56, false, true), "knob_large");
  write(KnobStrip(56, true, true), "knob_large_hover");
  write(KnobStrip(40, false, false), "knob_small");
  write(KnobStrip(40, true, false), "knob_small_hover");
  write(ToggleStrip(22, 22, false), "toggle");
  write(ToggleStrip(22, 22, true), "toggle_hover");

  struct IconFile
  {
    char const* name;
    Icon icon;
  } const icons[] = {{"button_previous", Icon::Previous}, {"button_next", Icon::Next}, {"button_menu", Icon::Menu},
                     {"button_presets", Icon::Presets},   {"button_undo", Icon::Undo}, {"button_redo", Icon::Redo},
                     {"button_close", Icon::Close}};
  char const* const looks[] = {"", "_hover", "_pushed", "_disabled"};
  for (IconFile const& icon : icons)
    for (int look = 0; look < 4; ++look)
      write(IconButton(26, 22, icon.icon, look), std::string(icon.name) + looks[look]);
  for (int look = 0; look < 4; ++look)
    write(ControlMenuButton(13, 13, look), std::string("control_menu") + looks[look]);
  // Where the control menu button takes the mouse: all of it, not only its chevron.
  write(MouseMask(13, 13), "control_menu_mouse");

  const Slider bar{16, 150};
  write(SliderBar(bar, false), "slider");
  write(SliderBar(bar, true), "slider_selected");
  write(SliderThumb(30, 14, false), "slider_thumb");
  write(SliderThumb(30, 14, true), "slider_thumb_hover");

  // The graph's handles, one colour per band, brighter than the band's own curve.
  struct HandleFile
  {
    char const* name;
    unsigned rgb;
  } const handles[] = {{"handle_low", 0x5FA8D8}, {"handle_mid", 0xE0BE5A}, {"handle_high", 0xD862A4}};
  for (HandleFile const& handle : handles) {
    write(Handle(15, Hex(handle.rgb), false), handle.name);
    write(Handle(15, Hex(handle.rgb), true), std::string(handle.name) + "_hover");
  }

  FramePieces(dir, "panel", 10, kPanelFill, kPanelBorder, kPanelHighlight, false, written);
  FramePieces(dir, "screen", 10, kScreenFill, kScreenBorder, kScreenLip, true, written);

  // Backgrounds, each with the frames that follow it.
  std::unique_ptr<Canvas> background;
  std::string backgroundName;
  auto flush = [&] {
    if (background)
      write(*background, backgroundName);
    background.reset();
  };
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--background" && i + 2 < argc) {
      flush();
      int w = 0, h = 0;
      if (std::sscanf(argv[i + 2], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0 || w > 4096 || h > 4096) {
        std::fprintf(stderr, "halyard-skinart: bad size %s\n", argv[i + 2]);
        return 2;
      }
      backgroundName = argv[i + 1];
      background = std::make_unique<Canvas>(Background(w, h));
      i += 2;
    } else if ((option == "--panel" || option == "--screen" || option == "--grid") && i + 1 < argc && background) {
      int x = 0, y = 0, w = 0, h = 0;
      if (std::sscanf(argv[i + 1], "%d,%d,%d,%d", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "halyard-skinart: bad frame %s\n", argv[i + 1]);
        return 2;
      }
      if (option == "--grid")
        DrawResponseGrid(*background, x, y, w, h);
      else
        DrawFrame(*background, x, y, w, h, option == "--screen");
      ++i;
    } else {
      std::fprintf(stderr, "halyard-skinart: unexpected %s\n", argv[i]);
      return 2;
    }
  }
  flush();
  if (written.size() < 10)
    ok = false;
  return ok ? 0 : 1;
}
