// The engine program's side of the shared sweep dialog: what the dialog
// needs of its sweeps and documents, and the page classes the sheet's pages
// derive from.
#pragma once

#include "common/sweepui/SweepPage.h"
#include "torvane/document/Iterator.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

struct EngineSweep {
    using Iterator = CIterator;
    using Document = CTorvaneDoc;
    static bool IsFinished(const CIterator& sweep) { return sweep.IsFinished(); }
    static bool Validate(const CIterator& sweep, unsigned short& code) { return sweep.Validate(code); }
    static CTorvaneDoc* DocumentOf(const CIterator& sweep) { return sweep.GetAttachedDocument(); }
    static bool IsValidDocument(const CTorvaneDoc& document) {
        unsigned short code = 0;
        return document.Validate(code);
    }
    static void ShowError(unsigned short code) { ErrCodeShowError(code); }
    static constexpr int kCriterionCount = kCriterionPowerArea + 1;
    // Every criterion scores a peak or an area: the highest wins.
    static bool LowerIsBetter(int /*criterion*/) { return false; }
    static const char* IncreaseFormat(int /*criterion*/) { return "%.1f"; }
    static const char* IncreaseUnit(int criterion) { return criterion == kCriterionPeakTorque ? "lb-ft" : "hp"; }
    // The scoring window: engine speeds.
    static void GetWindow(const CIterator& sweep, float* from, float* to) { sweep.GetRpmRange(from, to); }
    static void SetWindow(CIterator& sweep, float from, float to) { sweep.SetRpmRange(from, to); }
};

using CItrProPageOwner = CSweepOwnerOf<EngineSweep>;
using CItrProPage = CSweepPageOf<EngineSweep>;

}  // namespace torvane
