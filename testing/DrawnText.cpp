#include "DrawnText.h"

#include <algorithm>
#include <cmath>

namespace testing_harness {

namespace {

struct Playback {
    Drawing* drawing;
    TextWidth width;
    // Whether the last record drew a line that a next LineTo goes on from.
    bool lineGoesOn = false;
};

RECT Normalized(POINT a, POINT b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A logical rectangle of the playback DC in device pixels.
RECT ToDevice(HDC dc, const RECT& logical) {
    POINT corners[2] = {{logical.left, logical.top}, {logical.right, logical.bottom}};
    ::LPtoDP(dc, corners, 2);
    return Normalized(corners[0], corners[1]);
}

POINT ToDevice(HDC dc, POINT logical) {
    ::LPtoDP(dc, &logical, 1);
    return logical;
}

// The text of a text-output record and the box GDI gives it in the
// playback DC, whose state (font, alignment, mapping) is the painter's at
// that record.
DrawnText Measure(HDC dc, const ENHMETARECORD* record, TextWidth width) {
    const auto* output = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
    const EMRTEXT& emrText = output->emrtext;
    const char* chars = reinterpret_cast<const char*>(record) + emrText.offString;
    std::wstring wide;
    DrawnText drawn;
    for (DWORD i = 0; i < emrText.nChars; ++i) {
        const WCHAR c = record->iType == EMR_EXTTEXTOUTA ? WCHAR(static_cast<unsigned char>(chars[i]))
                                                          : reinterpret_cast<const WCHAR*>(chars)[i];
        wide += c;
        drawn.text += char(c);
    }
    drawn.at = {emrText.ptlReference.x, emrText.ptlReference.y};
    drawn.atPixel = ToDevice(dc, drawn.at);

    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    if (width == TextWidth::Advances && emrText.offDx != 0 && emrText.nChars > 0) {
        const auto* advances = reinterpret_cast<const INT*>(reinterpret_cast<const char*>(record) + emrText.offDx);
        const DWORD step = (emrText.fOptions & ETO_PDY) ? 2 : 1;
        LONG sum = 0;
        for (DWORD i = 0; i < emrText.nChars; ++i) sum += advances[i * step];
        if (sum > 0) extent.cx = sum;
    }
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    const UINT align = ::GetTextAlign(dc);
    // The cell relative to the reference point, along the text's baseline
    // (along) and across it, downwards for level text (across).
    double along = 0, across = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        along = -extent.cx / 2.0;
    else if (align & TA_RIGHT)
        along = -extent.cx;
    if ((align & TA_BASELINE) == TA_BASELINE)
        across = -metrics.tmAscent;
    else if (align & TA_BOTTOM)
        across = -metrics.tmHeight;
    // Turned by the font's escapement; a font GDI cannot turn (a raster
    // font) draws level whatever it asks for.
    LOGFONTW font = {};
    ::GetObjectW(::GetCurrentObject(dc, OBJ_FONT), sizeof font, &font);
    const bool turns = (metrics.tmPitchAndFamily & (TMPF_TRUETYPE | TMPF_VECTOR)) != 0;
    const double angle = turns ? font.lfEscapement * 3.14159265358979 / 1800.0 : 0.0;
    const double c = std::cos(angle), s = std::sin(angle);
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const double u : {along, along + extent.cx})
        for (const double v : {across, across + extent.cy}) {
            const double x = drawn.at.x + u * c + v * s, y = drawn.at.y - u * s + v * c;
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
        }
    drawn.box = ToDevice(dc, {LONG(std::lround(left)), LONG(std::lround(top)), LONG(std::lround(right)),
                              LONG(std::lround(bottom))});
    drawn.clipped = (emrText.fOptions & ETO_CLIPPED) != 0;
    const RECTL& clip = emrText.rcl;
    if (drawn.clipped) drawn.clip = ToDevice(dc, {clip.left, clip.top, clip.right, clip.bottom});
    drawn.opaque = ::GetBkMode(dc) == OPAQUE || (emrText.fOptions & ETO_OPAQUE) != 0;
    return drawn;
}

// The colour of the pen selected in `dc`, or false for a pen that draws
// nothing.
bool PenColor(HDC dc, COLORREF& color) {
    HGDIOBJ pen = ::GetCurrentObject(dc, OBJ_PEN);
    EXTLOGPEN extended = {};
    LOGPEN plain = {};
    UINT style = PS_SOLID;
    if (::GetObjectType(pen) == OBJ_EXTPEN && ::GetObjectA(pen, sizeof extended, &extended) > 0) {
        style = extended.elpPenStyle & PS_STYLE_MASK;
        color = extended.elpColor;
    } else if (::GetObjectA(pen, sizeof plain, &plain) > 0) {
        style = plain.lopnStyle & PS_STYLE_MASK;
        color = plain.lopnColor;
    }
    return style != PS_NULL;
}

// The runs of points of a polyline record (16- or 32-bit points, one run or
// several), in logical units.
template <class Point>
std::vector<std::vector<POINT>> Runs(const Point* points, const DWORD* counts, DWORD runCount) {
    std::vector<std::vector<POINT>> runs;
    for (DWORD r = 0; r < runCount; ++r) {
        std::vector<POINT> run;
        for (DWORD i = 0; i < counts[r]; ++i, ++points) run.push_back({points->x, points->y});
        runs.push_back(run);
    }
    return runs;
}

// The lines a line-drawing record draws from the current position `at`, in
// logical units; nothing for other records.
std::vector<std::vector<POINT>> LinesOf(const ENHMETARECORD* record, POINT at) {
    switch (record->iType) {
    case EMR_LINETO: {
        const POINTL& to = reinterpret_cast<const EMRLINETO*>(record)->ptl;
        return {{at, {to.x, to.y}}};
    }
    case EMR_POLYLINE: {
        const auto* line = reinterpret_cast<const EMRPOLYLINE*>(record);
        return Runs(line->aptl, &line->cptl, 1);
    }
    case EMR_POLYLINE16: {
        const auto* line = reinterpret_cast<const EMRPOLYLINE16*>(record);
        return Runs(line->apts, &line->cpts, 1);
    }
    case EMR_POLYLINETO: {
        const auto* line = reinterpret_cast<const EMRPOLYLINETO*>(record);
        std::vector<std::vector<POINT>> runs = Runs(line->aptl, &line->cptl, 1);
        runs[0].insert(runs[0].begin(), at);
        return runs;
    }
    case EMR_POLYLINETO16: {
        const auto* line = reinterpret_cast<const EMRPOLYLINETO16*>(record);
        std::vector<std::vector<POINT>> runs = Runs(line->apts, &line->cpts, 1);
        runs[0].insert(runs[0].begin(), at);
        return runs;
    }
    case EMR_POLYPOLYLINE: {
        const auto* lines = reinterpret_cast<const EMRPOLYPOLYLINE*>(record);
        const auto* points = reinterpret_cast<const POINTL*>(lines->aPolyCounts + lines->nPolys);
        return Runs(points, lines->aPolyCounts, lines->nPolys);
    }
    case EMR_POLYPOLYLINE16: {
        const auto* lines = reinterpret_cast<const EMRPOLYPOLYLINE16*>(record);
        const auto* points = reinterpret_cast<const POINTS*>(lines->aPolyCounts + lines->nPolys);
        return Runs(points, lines->aPolyCounts, lines->nPolys);
    }
    default: return {};
    }
}

// Adds the lines of a line-drawing record, drawn with the DC's pen; a
// LineTo right after another line goes on with it.
void CollectLines(HDC dc, const ENHMETARECORD* record, Playback& state, size_t order) {
    POINT at = {};
    ::GetCurrentPositionEx(dc, &at);
    const std::vector<std::vector<POINT>> runs = LinesOf(record, at);
    COLORREF color = 0;
    const bool drawn = !runs.empty() && PenColor(dc, color);
    const bool goesOn = drawn && record->iType == EMR_LINETO && state.lineGoesOn &&
                        state.drawing->lines.back().color == color;
    state.lineGoesOn = drawn && (record->iType == EMR_LINETO || record->iType == EMR_POLYLINETO ||
                                 record->iType == EMR_POLYLINETO16);
    if (!drawn) return;
    if (goesOn) {
        state.drawing->lines.back().points.push_back(ToDevice(dc, runs[0].back()));
        return;
    }
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
    RECT clip = {};
    const bool clipped = ::GetClipRgn(dc, region) == 1 && ::GetRgnBox(region, &clip) != ERROR;
    ::DeleteObject(region);
    for (const std::vector<POINT>& run : runs) {
        DrawnLine line;
        for (const POINT& p : run) line.points.push_back(ToDevice(dc, p));
        line.color = color;
        line.order = order;
        line.clipped = clipped;
        line.clip = clip;
        state.drawing->lines.push_back(line);
    }
}

int CALLBACK PlayAndCollect(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data) {
    Playback& state = *reinterpret_cast<Playback*>(data);
    const size_t order = state.drawing->texts.size() + state.drawing->lines.size();
    if (record->iType == EMR_EXTTEXTOUTA || record->iType == EMR_EXTTEXTOUTW) {
        state.drawing->texts.push_back(Measure(dc, record, state.width));
        state.drawing->texts.back().order = order;
        state.lineGoesOn = false;
        return 1;  // measured, not drawn
    }
    CollectLines(dc, record, state, order);
    ::PlayEnhMetaFileRecord(dc, handles, record, static_cast<UINT>(count));
    return 1;
}

std::string Described(const DrawnText& t) {
    return "\"" + t.text + "\" at (" + std::to_string(t.box.left) + ", " + std::to_string(t.box.top) + ")-(" +
           std::to_string(t.box.right) + ", " + std::to_string(t.box.bottom) + ")";
}

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// Whether `inner` lies in `outer`, give or take the pixel that rounding
// between logical and device units may move an edge.
bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left - 1 && inner.top >= outer.top - 1 && inner.right <= outer.right + 1 &&
           inner.bottom <= outer.bottom + 1;
}

std::string Described(POINT p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Pixel rectangles with both edges inside: [left, right] by [top, bottom].
struct PixelRect {
    double left, top, right, bottom;
};

bool Contains(const PixelRect& r, POINT p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

// Whether the segment from a to b, b left out when `open`, meets `r`
// (Liang and Barsky's clipping).
bool Meets(const PixelRect& r, POINT a, POINT b, bool open) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double steps = std::max(std::abs(dx), std::abs(dy));
    if (open && steps > 0) t1 = (steps - 1) / steps;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - r.left, r.right - a.x, a.y - r.top, r.bottom - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// Whether the line shows in `r`: in the part of it that its clipping
// region leaves.
bool Meets(PixelRect r, const DrawnLine& line) {
    if (line.clipped) {
        r = {std::max<double>(r.left, line.clip.left), std::max<double>(r.top, line.clip.top),
             std::min<double>(r.right, line.clip.right - 1), std::min<double>(r.bottom, line.clip.bottom - 1)};
        if (r.left > r.right || r.top > r.bottom) return false;
    }
    for (size_t i = 1; i < line.points.size(); ++i)
        if (Meets(r, line.points[i - 1], line.points[i], i + 1 == line.points.size())) return true;
    return false;
}

}  // namespace

std::vector<DrawnText> TextsDrawnBy(const std::function<void(HDC)>& paint, HDC reference, HDC playback,
                                    TextWidth width) {
    return DrawingBy(paint, reference, playback, width).texts;
}

Drawing DrawingBy(const std::function<void(HDC)>& paint, HDC reference, HDC playback, TextWidth width) {
    HDC screen = reference == nullptr ? ::GetDC(nullptr) : nullptr;
    HDC device = reference != nullptr ? reference : screen;
    // The frame is the whole device, so that playing it back onto the
    // device's full size draws every record where it was recorded.
    const RECT frame = {0, 0, ::GetDeviceCaps(device, HORZSIZE) * 100, ::GetDeviceCaps(device, VERTSIZE) * 100};
    const RECT pixels = {0, 0, ::GetDeviceCaps(device, HORZRES), ::GetDeviceCaps(device, VERTRES)};
    HDC metafile = ::CreateEnhMetaFileA(device, nullptr, &frame, nullptr);
    HDC memory = playback == nullptr ? ::CreateCompatibleDC(device) : nullptr;
    if (screen != nullptr) ::ReleaseDC(nullptr, screen);
    paint(metafile);
    HENHMETAFILE picture = ::CloseEnhMetaFile(metafile);
    Drawing drawing;
    Playback state = {&drawing, width};
    const int saved = ::SaveDC(playback != nullptr ? playback : memory);
    ::EnumEnhMetaFile(playback != nullptr ? playback : memory, picture, PlayAndCollect, &state, &pixels);
    ::RestoreDC(playback != nullptr ? playback : memory, saved);
    ::DeleteEnhMetaFile(picture);
    if (memory != nullptr) ::DeleteDC(memory);
    return drawing;
}

std::vector<std::string> DrawnTextFaults(const std::vector<DrawnText>& texts, const RECT& area) {
    std::vector<std::string> faults;
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        if (Blank(t.text)) continue;
        if (t.clipped && !Inside(t.box, t.clip))
            faults.push_back(Described(t) + " is cut by its cell (" + std::to_string(t.clip.left) + ", " +
                             std::to_string(t.clip.top) + ")-(" + std::to_string(t.clip.right) + ", " +
                             std::to_string(t.clip.bottom) + ")");
        if (!Inside(t.box, area)) faults.push_back(Described(t) + " reaches outside the area it is drawn for");
        for (size_t j = i + 1; j < texts.size(); ++j) {
            RECT common;
            if (!Blank(texts[j].text) && ::IntersectRect(&common, &t.box, &texts[j].box) &&
                common.right - common.left > 1 && common.bottom - common.top > 1)
                faults.push_back(Described(t) + " covers " + Described(texts[j]));
        }
    }
    return faults;
}

std::vector<std::string> LineCrossingFaults(const Drawing& drawing) {
    std::vector<std::string> faults;
    for (const DrawnText& text : drawing.texts) {
        if (Blank(text.text)) continue;
        // The text's pixels less its outermost ones, which a line may touch.
        const PixelRect inside = {text.box.left + 1.0, text.box.top + 1.0, text.box.right - 2.0,
                                  text.box.bottom - 2.0};
        if (inside.left > inside.right || inside.top > inside.bottom) continue;
        for (const DrawnLine& line : drawing.lines) {
            if (line.points.size() < 2 || !Meets(inside, line)) continue;
            const bool hidden = text.opaque && line.order < text.order && !Contains(inside, line.points.front()) &&
                                !Contains(inside, line.points.back());
            if (!hidden)
                faults.push_back(Described(text) + " is crossed by a line from " + Described(line.points.front()) +
                                 " to " + Described(line.points.back()));
        }
    }
    return faults;
}

namespace {

struct Rule {
    LONG left, right, y;
};

// The level pieces of the lines, each from its left to its right end.
std::vector<Rule> RulesOf(const std::vector<DrawnLine>& lines) {
    std::vector<Rule> rules;
    for (const DrawnLine& line : lines)
        for (size_t i = 1; i < line.points.size(); ++i) {
            const POINT a = line.points[i - 1], b = line.points[i];
            if (a.y == b.y && a.x != b.x) rules.push_back({std::min(a.x, b.x), std::max(a.x, b.x), a.y});
        }
    return rules;
}

// The faults of a text standing between two rules of one length.
void AddRuledFaults(const DrawnText& text, const std::vector<Rule>& rules, std::vector<std::string>& faults) {
    const LONG middle = (text.box.top + text.box.bottom) / 2, start = text.box.left + 1;
    const Rule* above = nullptr;
    const Rule* below = nullptr;
    for (const Rule& rule : rules) {
        if (start < rule.left || start > rule.right) continue;
        if (rule.y < middle && (above == nullptr || rule.y > above->y)) above = &rule;
        if (rule.y > middle && (below == nullptr || rule.y < below->y)) below = &rule;
    }
    if (above == nullptr || below == nullptr || std::abs(above->left - below->left) > 1 ||
        std::abs(above->right - below->right) > 1)
        return;
    // Both ends alike: a line leaves out its last point, as a box its
    // right edge.
    const LONG right = std::min(above->right, below->right);
    if (text.box.right > right)
        faults.push_back(Described(text) + " reaches past the rules around it, which end at " +
                         std::to_string(right));
}

// What `window` paints when its WM_PAINT is given a DC, as a printout
// gives it.
Drawing PaintedBy(HWND window) {
    return DrawingBy([window](HDC dc) { ::SendMessageA(window, WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); });
}

}  // namespace

std::vector<std::string> TableTextFaults(const Drawing& drawing) {
    std::vector<std::string> faults;
    const std::vector<Rule> rules = RulesOf(drawing.lines);
    const std::vector<DrawnText>& texts = drawing.texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& t = texts[i];
        if (Blank(t.text)) continue;
        AddRuledFaults(t, rules, faults);
        for (size_t j = 0; j < texts.size(); ++j) {
            const DrawnText& next = texts[j];
            if (j == i || Blank(next.text) || next.box.left < t.box.right - 1) continue;
            // On one line: sharing more than half the lower one's height.
            const LONG shared = std::min(t.box.bottom, next.box.bottom) - std::max(t.box.top, next.box.top);
            const LONG height = std::min(t.box.bottom - t.box.top, next.box.bottom - next.box.top);
            if (2 * shared <= height) continue;
            // A space is about a quarter of a text's height.
            if (next.box.left - t.box.right < height / 4)
                faults.push_back(Described(t) + " runs into " + Described(next));
        }
    }
    return faults;
}

std::vector<std::string> PaintedTextFaults(HWND window) {
    RECT client = {};
    ::GetClientRect(window, &client);
    return DrawnTextFaults(PaintedBy(window).texts, client);
}

std::vector<std::string> PaintedLineFaults(HWND window) { return LineCrossingFaults(PaintedBy(window)); }

}  // namespace testing_harness
