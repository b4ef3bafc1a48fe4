/*
 * Searches a folder tree for .cam files by name words, by a phrase in the file text and by up to
 * the criteria's ranges on valve events. CamRangeCriterion maps a type (0 none, 1 to 4
 * seat-to-seat, 5 to 8 0.050-inch) to its field limits, its timing method and one event. Run walks
 * the tree depth-first through SearchFolder, counts files and matches and calls onMatch and
 * onEntry. Setting stop_ ends the walk. Each file goes through the filters cheapest first:
 * extension, name words, phrase, then ranges.
 */
#include "torvane/ui/CamSearch.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/Assertion.h"
#include "common/FileReadIntoCopy.h"
#include "framework/FileFind.h"
#include "torvane/services/ErrCode.h"
#include "torvane/services/TorvaneProfile.h"

namespace torvane {

namespace {

const char kAssertModule[] = "CamSearch";

// The list entry, the two field names and the limits shared by both fields of one criterion type.
struct CriterionKind {
    const char* listText;
    const char* minimumName;
    const char* maximumName;
    float low, high;  // degrees
};

// Indexed by type; TimingMethod and EventOf depend on this order: types 1 to 4 are seat-to-seat, 5
// to 8 are 0.050-inch, each in the order IVO, IVC, EVO, EVC.
const CriterionKind kKinds[CamRangeCriterion::kTypeCount] = {
    {"(None)", "Min Value", "Max Value", 0.0f, 10.0f},
    {"IVO (SeatToSeat)", "Minimum Intake Valve Opening (Seat-to-Seat)",
     "Maximum Intake Valve Opening (Seat-to-Seat)", 0.0f, 80.0f},
    {"IVC (SeatToSeat)", "Minimum Intake Valve Closing (Seat-to-Seat)",
     "Maximum Intake Valve Closing (Seat-to-Seat)", 0.0f, 120.0f},
    {"EVO (SeatToSeat)", "Minimum Exhaust Valve Opening (Seat-to-Seat)",
     "Maximum Exhaust Valve Opening (Seat-to-Seat)", 0.0f, 125.0f},
    {"EVC (SeatToSeat)", "Minimum Exhaust Valve Closing (Seat-to-Seat)",
     "Maximum Exhaust Valve Closing (Seat-to-Seat)", 0.0f, 80.0f},
    {"IVO (050 Timing)", "Minimum Intake Valve Opening (0.050-inch)",
     "Maximum Intake Valve Opening (0.050-inch)", -25.0f, 50.0f},
    {"IVC (050 Timing)", "Minimum Intake Valve Closing (0.050-inch)",
     "Maximum Intake Valve Closing (0.050-inch)", -10.0f, 95.0f},
    {"EVO (050 Timing)", "Minimum Exhaust Valve Opening (0.050-inch)",
     "Maximum Exhaust Valve Opening (0.050-inch)", -10.0f, 105.0f},
    {"EVC (050 Timing)", "Minimum Exhaust Valve Closing (0.050-inch)",
     "Maximum Exhaust Valve Closing (0.050-inch)", -25.0f, 50.0f},
};

const CriterionKind& KindOf(int type) {
    APP_ASSERT(type >= 0 && type < CamRangeCriterion::kTypeCount);
    return kKinds[type];
}

std::string Lower(const char* text) {
    std::string out(text);
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

const char kCamExtension[] = ".cam";

}  // namespace

// Unitless 0 to 10 fields until SetType gives them a kind.
CamRangeCriterion::CamRangeCriterion()
    : minimum("Min Value", kUnitNone, 0.0f, 10.0f, kUnitNone, 1.0f),
      maximum("Max Value", kUnitNone, 0.0f, 10.0f, kUnitNone, 1.0f) {}

void CamRangeCriterion::SetType(int type, const CFloatPtSpec* event) {
    const CriterionKind& kind = KindOf(type);
    type_ = type;
    const int unit = type == 0 ? kUnitNone : kUnitDegree;
    minimum.Redefine(kind.minimumName, unit, kind.low, kind.high, unit, 1.0f);
    maximum.Redefine(kind.maximumName, unit, kind.low, kind.high, unit, 1.0f);
    // No type, or no event to start from, leaves both fields blank.
    if (type == 0 || event == nullptr || !event->IsSet()) {
        minimum.Clear();
        maximum.Clear();
        return;
    }
    // Two degrees either side, kept within what the fields accept.
    const float value = event->GetValue();
    // For example, a seat-to-seat IVO of 79 with limits 0 to 80 gives 77 and min(80, 81) = 80; an
    // IVO of 1 gives max(0, -1) = 0 and 3.
    minimum.SetValue(std::max(kind.low, std::min(kind.high, value - 2.0f)));
    maximum.SetValue(std::max(kind.low, std::min(kind.high, value + 2.0f)));
}

bool CamRangeCriterion::Validate(unsigned short& code) const {
    // A criterion of type 0 always passes; equal limits are accepted.
    if (type_ == 0) return true;
    if (!minimum.IsSet() || !maximum.IsSet()) {
        code = kErrCamSearchRangeIncomplete;
        return false;
    }
    if (maximum.GetValue() < minimum.GetValue()) {
        code = kErrCamSearchRangeReversed;
        return false;
    }
    return true;
}

bool CamRangeCriterion::Matches(const Cam& cam) const {
    APP_ASSERT(type_ != 0 && minimum.IsSet() && maximum.IsSet());
    const int method = TimingMethod(type_);
    const CamTimingSet* set = nullptr;
    // The cam's primary set is used when its method matches, else the alternate; a cam without
    // that timing fails the criterion.
    if (cam.primary.method.IsSet() && cam.primary.method.GetValue() == method)
        set = &cam.primary;
    else if (cam.alternate.method.IsSet() && cam.alternate.method.GetValue() == method)
        set = &cam.alternate;
    if (set == nullptr) return false;
    const CFloatPtSpec& event = EventOf(*set, type_);
    // Both limits are inclusive.
    return event.IsSet() && minimum.GetValue() <= event.GetValue() &&
           event.GetValue() <= maximum.GetValue();
}

const char* CamRangeCriterion::ListText(int type) { return KindOf(type).listText; }

int CamRangeCriterion::TimingMethod(int type) {
    // Called only for its range assertion.
    KindOf(type);
    if (type == 0) return 0;
    return type <= 4 ? kSeatToSeat : kFiftyThou;
}

const CFloatPtSpec& CamRangeCriterion::EventOf(const CamTimingSet& set, int type) {
    APP_ASSERT(type >= 1 && type < kTypeCount);
    const CFloatPtSpec* events[] = {&set.ivo, &set.ivc, &set.evo, &set.evc};
    // For example, type 6 gives (6 - 1) % 4 = 1, which is IVC in the 0.050-inch set.
    return *events[(type - 1) % 4];
}

CCamSearch::CCamSearch() { Reset(); }

void CCamSearch::Reset() {
    namePattern.Empty();
    phrase.Empty();
    specsOn = false;
    for (CamRangeCriterion& criterion : criteria) criterion.SetType(0, nullptr);
    stop_ = false;
    filesSearched_ = 0;
    matchesFound_ = 0;
}

bool CCamSearch::Validate(const char* folder, unsigned short& code) const {
    code = 0;
    if (folder == nullptr || *folder == '\0') {
        code = kErrCamSearchNoFolder;
        return false;
    }
    // Criteria are checked only when specsOn is set, and the first failing one's code is returned.
    if (!specsOn) return true;
    for (const CamRangeCriterion& criterion : criteria)
        if (!criterion.Validate(code)) return false;
    return true;
}

void CCamSearch::Run(const char* folder) {
    // Not reentrant; visited_ is emptied both before and after so no folder identity carries over
    // between runs.
    APP_ASSERT(!running_);
    running_ = true;
    stop_ = false;
    filesSearched_ = 0;
    matchesFound_ = 0;
    visited_.clear();
    SearchFolder(folder);
    visited_.clear();
    running_ = false;
}

bool CCamSearch::FirstVisit(const CString& folder) {
    // FILE_FLAG_BACKUP_SEMANTICS is needed to open a directory handle, and access 0 is enough to
    // read its identity.
    HANDLE handle = ::CreateFileA(folder, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return true;  // the finder reports what is wrong
    BY_HANDLE_FILE_INFORMATION info = {};
    const BOOL known = ::GetFileInformationByHandle(handle, &info);
    ::CloseHandle(handle);
    if (!known) return true;
    const ULONGLONG index = (static_cast<ULONGLONG>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    // Volume serial plus file index identifies the folder whatever path reached it, so a folder
    // reached twice through links is searched once and a link loop cannot recurse forever.
    return visited_.insert({info.dwVolumeSerialNumber, index}).second;
}

void CCamSearch::SearchFolder(const CString& folder) {
    if (!FirstVisit(folder)) return;
    CFileFind finder;
    if (!finder.FindFile(folder + "\\*.*")) {
        // The folder is named: a default folder that does not exist is the usual cause.
        ErrCodeShowSystemError(::GetLastError(), folder);
        return;
    }
    BOOL more = TRUE;
    while (more && !stop_) {
        // CFileFind returns FALSE on the last entry yet still holds it, so the loop body runs once
        // more for it before ending.
        more = finder.FindNextFile();
        if (finder.IsDots()) continue;
        const CString name = finder.GetFileName();
        if (finder.IsDirectory()) {
            // Depth-first: a subfolder is searched in full before its parent's next entry, and
            // stop_ is checked at every level.
            SearchFolder(folder + "\\" + name);
        } else {
            ++filesSearched_;
            if (FileMatches(folder, name)) {
                ++matchesFound_;
                if (onMatch) onMatch(name, folder);
            }
        }
        // Called after every entry except the dot entries, files and folders alike, and for a
        // folder only after its whole search.
        if (onEntry) onEntry();
    }
}

bool CCamSearch::FileMatches(const char* folder, const char* file) {
    const std::string name = Lower(file);
    const size_t extension = std::strlen(kCamExtension);
    // The name is lowered first, so ".CAM" matches as well.
    if (name.size() < extension || name.compare(name.size() - extension, extension, kCamExtension) != 0)
        return false;
    CString pattern = namePattern;
    pattern.Trim();
    // The words are checked against the lowered file name, extension included.
    if (!pattern.IsEmpty() && !WordMatch(pattern, name.c_str())) return false;
    CString path;
    path.Format("%s\\%s", folder, file);
    if (!phrase.IsEmpty() && !PhraseMatches(path)) return false;
    if (HasActiveRanges() && !RangesMatch(path)) return false;
    return true;
}

bool CCamSearch::WordMatch(const char* pattern, const char* text) {
    char buffer[256];
    // Patterns longer than 255 characters are cut.
    std::strncpy(buffer, pattern, sizeof buffer - 1);
    buffer[sizeof buffer - 1] = '\0';
    const std::string lowerText = Lower(text);
    const std::string words = Lower(buffer);
    bool anyWord = false;
    size_t at = 0;
    // Every space-separated word must occur somewhere in the text, in any order and in any case;
    // for example "big 350" matches "Big350.cam". A pattern of only spaces matches nothing.
    while (at < words.size()) {
        const size_t start = words.find_first_not_of(' ', at);
        if (start == std::string::npos) break;
        // find gives npos for the last word, which min turns into the end of the string.
        const size_t end = std::min(words.find(' ', start), words.size());
        if (lowerText.find(words.substr(start, end - start)) == std::string::npos) return false;
        anyWord = true;
        at = end;
    }
    return anyWord;
}

bool CCamSearch::PhraseMatches(const CString& path) const {
    std::string content;
    const auto readWhole = [&content](FILE* file) {
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
            content.push_back(static_cast<char>(c));
    };
    // A file that cannot be opened or closed does not match.
    if (ReadFileIntoCopySilently(path, kFileReadErrors, readWhole) != 0) return false;
    CString words = phrase;
    words.Trim();
    return WordMatch(words, content.c_str());
}

bool CCamSearch::HasActiveRanges() const {
    if (!specsOn) return false;
    for (const CamRangeCriterion& criterion : criteria)
        if (criterion.GetType() != 0) return true;
    return false;
}

bool CCamSearch::RangesMatch(const CString& path) {
    scratch_.Clear();
    if (ReadFileIntoCopySilently(path, kFileReadErrors,
                                 [this](FILE* file) { scratch_.ReadBlock(file); }) != 0) {
        if (ErrCodeShowError(kErrCamSearchFile, true, path) == IDCANCEL) stop_ = true;
        return false;
    }
    for (const CamRangeCriterion& criterion : criteria)
        if (criterion.GetType() != 0 && !criterion.Matches(scratch_)) return false;
    return true;
}

}  // namespace torvane
