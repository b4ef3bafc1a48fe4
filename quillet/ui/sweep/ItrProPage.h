// The drag-race program's side of the shared sweep dialog: what the dialog
// needs of its sweeps and vehicle documents, and the page classes the
// sheet's pages derive from.
#pragma once

#include "common/sweepui/SweepPage.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/services/ErrCode.h"

namespace quillet {

struct RaceSweep {
    using Iterator = CIterator;
    using Document = CQuilletDoc;
    static bool IsFinished(const CIterator& sweep) { return sweep.IsFinished(); }
    static bool Validate(const CIterator& sweep, unsigned short& code) { return sweep.Validate(code); }
    static CQuilletDoc* DocumentOf(const CIterator& sweep) { return sweep.GetAttachedDocument(); }
    static bool IsValidDocument(const CQuilletDoc& document) {
        unsigned short code = 0;
        return document.Validate(code);
    }
    static void ShowError(unsigned short code) { ErrCodeShowError(code); }
    static constexpr int kCriterionCount = kCriterionPowerArea + 1;
    // Elapsed times: the shortest wins.
    static bool LowerIsBetter(int criterion) { return criterion == kCriterionElapsedTime; }
    static const char* IncreaseFormat(int criterion) { return criterion == kCriterionElapsedTime ? "%.3f" : "%.1f"; }
    static const char* IncreaseUnit(int criterion) { return criterion == kCriterionElapsedTime ? "secs" : "MPH"; }
    // The scoring window: distances along the track.
    static void GetWindow(const CIterator& sweep, float* from, float* to) { sweep.GetDistanceRange(from, to); }
    static void SetWindow(CIterator& sweep, float from, float to) { sweep.SetDistanceRange(from, to); }
};

using CItrProPageOwner = CSweepOwnerOf<RaceSweep>;
using CItrProPage = CSweepPageOf<RaceSweep>;

}  // namespace quillet
