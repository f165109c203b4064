/*
 * Reads a JSON automation file into tracks of envelope segments, checking it while it is parsed,
 * so no document tree is built. The parser calls the reader for each token: a key at the top opens
 * a track, a key in a segment picks a field, values fill the fields, and the segment's closing
 * brace checks them and appends the result to the newest track. A handler that finds a mistake
 * stores a message and returns false, which stops the parser. The depth counter tells the handlers
 * where they are, so each opening must be matched by its closing.
 */
#include "AutomationFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

namespace HalyardHost {

namespace {

// The match is exact, case included. An unknown name leaves the output untouched.
bool CurveFromName(std::string const& name, MP_CURVE_TYPE* curve)
{
  static const struct
  {
    char const* name;
    MP_CURVE_TYPE curve;
  } kCurves[] = {
      {"jump", MP_CURVE_JUMP},     {"linear", MP_CURVE_LINEAR},
      {"square", MP_CURVE_SQUARE}, {"inverse-square", MP_CURVE_INVSQUARE},
      {"sine", MP_CURVE_SINE},
  };
  for (auto const& entry : kCurves)
    if (name == entry.name) {
      *curve = entry.curve;
      return true;
    }
  return false;
}

// What one field of a segment held.
struct CField
{
  // A field that never appeared is kept apart from one with an unusable value, because the
  // messages differ and only the curve may be missing.
  enum EKind
  {
    kMissing,
    kNumber,
    kText,
    kOther  // true, false, null, a list or an object
  } kind = kMissing;
  double number = 0;
  std::string text;
  // Holds string literals only, so copying the pointer is enough.
  char const* what = "";  // "a list", "true" ...
};

// The position in this list is the field's index in m_fields, so the order must match the enum
// below.
char const* const kFieldNames[] = {"start", "end", "from", "to", "curve"};
constexpr int kFields = 5;
enum
{
  kStart,
  kEnd,
  kFrom,
  kTo,
  kCurve
};

// Builds the tracks as the parser walks the text. Depth 1 is the top object, 2 a list of
// segments, 3 a segment, 4 and more anything nested inside a segment's field.
class CAutomationReader : public nlohmann::json_sax<nlohmann::json>
{
public:
  // Keeps references, so the path, rows and tracks must outlive the reader.
  CAutomationReader(std::string const& path, std::vector<CParamRow> const& rows, std::vector<CAutomationTrack>& tracks)
      : m_path(path), m_rows(rows), m_tracks(tracks)
  {
  }

  std::string const& Error() const { return m_error; }
  bool Failed() const { return !m_error.empty(); }

  bool null() override { return Value(CField::kOther, 0, "null"); }
  bool boolean(bool value) override { return Value(CField::kOther, 0, value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override
  {
    return Value(CField::kNumber, static_cast<double>(value), "a number");
  }
  bool number_unsigned(number_unsigned_t value) override
  {
    return Value(CField::kNumber, static_cast<double>(value), "a number");
  }
  bool number_float(number_float_t value, string_t const&) override
  {
    return Value(CField::kNumber, value, "a number");
  }
  bool string(string_t& value) override
  {
    // Stored before the call because Value takes no text argument and reads it from here.
    m_text = value;
    return Value(CField::kText, 0, "a text");
  }
  bool binary(binary_t&) override { return Value(CField::kOther, 0, "binary data"); }

  bool start_object(std::size_t) override
  {
    if (m_depth == 0) {
      m_depth = 1;
      return true;
    }
    if (m_depth == 2) {
      // Counted on opening, so a file with too many segments is stopped before the next one is
      // read.
      if (!CountSegment())
        return false;
      m_depth = 3;
      // Without this reset, a field missing here would silently keep the previous segment's value.
      for (CField& field : m_fields)
        field = CField();
      return true;
    }
    return Nested("an object");
  }
  bool end_object() override
  {
    if (m_depth == 3) {
      m_depth = 2;
      return EndSegment();
    }
    return Leave();
  }
  bool start_array(std::size_t) override
  {
    if (m_depth == 0)
      return Fail(m_path + ": automation is an object from parameter to segments");
    if (m_depth == 1) {
      m_depth = 2;
      // Numbers in messages restart with each list, while m_total runs on through the whole file.
      m_number = 0;
      return true;
    }
    if (m_depth == 2)
      return Fail(SegmentPrefix(m_number + 1) + "wrong type: a segment is an object, not a list");
    return Nested("a list");
  }
  bool end_array() override
  {
    if (m_depth == 2) {
      m_depth = 1;
      return true;
    }
    return Leave();
  }
  bool key(string_t& name) override
  {
    if (m_depth == 1)
      return StartTrack(name);
    if (m_depth == 3) {
      // An unknown name leaves -1, and its value is then skipped. Keys nested deeper do not come
      // here, so they cannot redirect the field being filled.
      m_field = -1;
      for (int f = 0; f < kFields; ++f)
        if (name == kFieldNames[f])
          m_field = f;
    }
    return true;
  }
  bool parse_error(std::size_t position, std::string const&, nlohmann::detail::exception const&) override
  {
    // A message already set by a handler says more than the parser's, so it stays.
    if (!Failed())
      m_error = m_path + " is not valid JSON (at byte " + std::to_string(position) + ")";
    return false;
  }

private:
  bool Fail(std::string message)
  {
    m_error = std::move(message);
    return false;
  }

  // Needs a track to name. One exists at each use, because a list opens only after its parameter's
  // key was accepted.
  std::string SegmentPrefix(std::size_t number) const
  {
    return m_path + ": segment " + std::to_string(number) + " of '" + m_tracks.back().name + "': ";
  }

  bool StartTrack(std::string const& name)
  {
    const long index = FindParam(m_rows, name);
    if (index < 0)
      return Fail(m_path + ": unknown parameter '" + name + "' (see 'halyard-host info')");
    // A parameter named twice in the file gets two tracks with the same index.
    m_tracks.push_back({index, name, {}});
    return true;
  }

  bool CountSegment()
  {
    ++m_number;
    // The limit itself is allowed; the segment after it fails.
    if (++m_total > kMaxAutomationSegments)
      return Fail(m_path + ": more than " + std::to_string(kMaxAutomationSegments) +
                  " segments; an automation file holds at most that many");
    return true;
  }

  // A plain value at the current place.
  bool Value(CField::EKind kind, double number, char const* what)
  {
    switch (m_depth) {
    case 0: return Fail(m_path + ": automation is an object from parameter to segments");
    case 1: return Fail(m_path + ": '" + m_tracks.back().name + "' wants a list of segments, not " + what);
    // Counts the bad item first, so a bare 5 after two proper segments is reported as segment 3.
    case 2: ++m_number; return Fail(SegmentPrefix(m_number) + "wrong type: a segment is an object, not " + what);
    case 3:
      if (m_field >= 0) {
        CField& field = m_fields[m_field];
        field.kind = kind;
        field.number = number;
        // Clears old text when a repeated key now holds something else; the last value wins.
        field.text = kind == CField::kText ? m_text : std::string();
        field.what = what;
      }
      return true;
    // Values this deep belong to a list or object that Nested has already recorded as the field's
    // content.
    default: return true;
    }
  }

  // An object or a list inside a segment's field.
  bool Nested(char const* what)
  {
    if (m_depth == 1)
      return Fail(m_path + ": '" + m_tracks.back().name + "' wants a list of segments, not " + what);
    if (m_depth == 3 && m_field >= 0) {
      // A full reset drops the number or text an earlier use of the same key left behind.
      m_fields[m_field] = CField();
      m_fields[m_field].kind = CField::kOther;
      m_fields[m_field].what = what;
    }
    // Grows for unknown fields too, so that Leave can balance it. For "end": [[1]] the depth goes
    // 3, 4, 5 and back to 3.
    ++m_depth;
    return true;
  }

  bool Leave()
  {
    if (m_depth > 3)
      --m_depth;
    else if (m_depth == 1)
      m_depth = 0;
    return true;
  }

  // Checks run from presence and kind to times, curve and range, so the later ones can rely on
  // finite numbers. Nothing is appended unless they all pass.
  bool EndSegment()
  {
    CAutomationTrack& track = m_tracks.back();
    CParamRow const& row = m_rows[static_cast<std::size_t>(track.index)];
    const std::string prefix = SegmentPrefix(m_number);
    // The loop stops at kTo because the curve is optional and is checked separately.
    for (int f = kStart; f <= kTo; ++f) {
      CField const& field = m_fields[f];
      if (field.kind == CField::kMissing)
        return Fail(prefix + "wrong type: \"" + kFieldNames[f] + "\" is missing");
      if (field.kind != CField::kNumber)
        return Fail(prefix + "wrong type: \"" + kFieldNames[f] + "\" wants a number, not " + field.what);
      if (!std::isfinite(field.number))
        return Fail(prefix + "wrong type: \"" + kFieldNames[f] + "\" wants a finite number");
    }
    const double start = m_fields[kStart].number, end = m_fields[kEnd].number;
    if (start < 0 || end < 0)
      return Fail(prefix + "negative time: " + (start < 0 ? "start " + NumberText(start) : "end " + NumberText(end)) +
                  " s (times count from 0)");
    // Equal times pass, so a segment may have zero length.
    if (end < start)
      return Fail(prefix + "end before start (" + NumberText(end) + " s is before " + NumberText(start) + " s)");
    if (end > kMaxAutomationSeconds)
      return Fail(prefix + "ends after " + NumberText(kMaxAutomationSeconds) + " s");
    // Stays in force when the segment names no curve.
    MP_CURVE_TYPE curve = MP_CURVE_LINEAR;
    CField const& named = m_fields[kCurve];
    if (named.kind == CField::kText && !CurveFromName(named.text, &curve))
      return Fail(prefix + "unknown curve '" + named.text + "' (jump, linear, square, inverse-square or sine)");
    if (named.kind != CField::kText && named.kind != CField::kMissing)
      return Fail(prefix + "wrong type: \"curve\" wants a name, not " + named.what);
    for (int f : {kFrom, kTo})
      if (!InRange(row, m_fields[f].number))
        return Fail(prefix + RangeMessage(row, m_fields[f].number));
    MP_ENVELOPE_SEGMENT segment{};
    // Seconds become 100 ns units, rounded to the nearest: 1.5 s gives 15000000.
    segment.rtStart = static_cast<REFERENCE_TIME>(std::llround(start * UNITS));
    segment.rtEnd = static_cast<REFERENCE_TIME>(std::llround(end * UNITS));
    segment.valStart = static_cast<float>(m_fields[kFrom].number);
    segment.valEnd = static_cast<float>(m_fields[kTo].number);
    segment.iCurve = curve;
    track.segments.push_back(segment);
    return true;
  }

  std::string const& m_path;
  std::vector<CParamRow> const& m_rows;
  std::vector<CAutomationTrack>& m_tracks;
  std::string m_error;
  int m_depth = 0;
  int m_field = -1;
  std::size_t m_number = 0;  // of the segment in its list, from 1
  std::size_t m_total = 0;
  std::string m_text;
  CField m_fields[kFields];
};

}  // namespace

// On failure the error is set, but the tracks may hold what was read before the mistake, so use
// them only after true.
bool ReadAutomationFile(std::string const& path, std::vector<CParamRow> const& rows,
                        std::vector<CAutomationTrack>* tracks, std::string* error)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  // Comes after the open check, so a file that cannot be opened leaves the caller's tracks as they
  // were.
  tracks->clear();
  CAutomationReader reader(path, rows, *tracks);
  // Text after the top object also makes this fail, since the parser is strict by default.
  const bool parsed = nlohmann::json::sax_parse(in, &reader);
  if (!parsed || reader.Failed()) {
    *error = reader.Failed() ? reader.Error() : path + " is not valid JSON";
    return false;
  }
  return true;
}

}  // namespace HalyardHost
