#include "DrawnText.h"

#include <algorithm>

namespace testing_harness {

namespace {

struct Playback {
    std::vector<DrawnText>* texts;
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

// The text of a text-output record and the box GDI gives it in the
// playback DC, whose state (font, alignment, mapping) is the painter's at
// that record.
DrawnText Measure(HDC dc, const ENHMETARECORD* record) {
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

    SIZE extent = {};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    const UINT align = ::GetTextAlign(dc);
    LONG left = drawn.at.x, top = drawn.at.y;
    if ((align & TA_CENTER) == TA_CENTER)
        left -= extent.cx / 2;
    else if (align & TA_RIGHT)
        left -= extent.cx;
    if ((align & TA_BASELINE) == TA_BASELINE)
        top -= metrics.tmAscent;
    else if (align & TA_BOTTOM)
        top -= metrics.tmHeight;
    drawn.box = ToDevice(dc, {left, top, left + extent.cx, top + extent.cy});
    drawn.clipped = (emrText.fOptions & ETO_CLIPPED) != 0;
    const RECTL& clip = emrText.rcl;
    if (drawn.clipped) drawn.clip = ToDevice(dc, {clip.left, clip.top, clip.right, clip.bottom});
    return drawn;
}

int CALLBACK PlayAndCollect(HDC dc, HANDLETABLE* handles, const ENHMETARECORD* record, int count, LPARAM data) {
    if (record->iType == EMR_EXTTEXTOUTA || record->iType == EMR_EXTTEXTOUTW) {
        reinterpret_cast<Playback*>(data)->texts->push_back(Measure(dc, record));
        return 1;  // measured, not drawn
    }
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

}  // namespace

std::vector<DrawnText> TextsDrawnBy(const std::function<void(HDC)>& paint, HDC reference, HDC playback) {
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
    std::vector<DrawnText> texts;
    Playback state = {&texts};
    const int saved = ::SaveDC(playback != nullptr ? playback : memory);
    ::EnumEnhMetaFile(playback != nullptr ? playback : memory, picture, PlayAndCollect, &state, &pixels);
    ::RestoreDC(playback != nullptr ? playback : memory, saved);
    ::DeleteEnhMetaFile(picture);
    if (memory != nullptr) ::DeleteDC(memory);
    return texts;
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

}  // namespace testing_harness
