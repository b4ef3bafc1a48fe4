// One swept value of a sweep, the one class of both programs' sweeps: the
// kind of document value it writes (the program numbers its kinds from 1; 0
// is unused), whether it is enabled, and its values: a range from centre -
// tolerance to centre + tolerance by step, or a list of part types walked
// with the range's step counter.
//
// Ranges are held in the base unit of their fields, whatever unit the
// document shows.
#pragma once

#include <vector>

#include "common/sweep/SweepRange.h"

enum IterMode : int { kIterRange = 0, kIterList = 1 };

// What a variable holds at one step of the odometer: its kind and value, or
// its list item.
struct CSweepSetting {
    int kind = 0;
    float value = 0.0f;
    const CPartTypeSpec* item = nullptr;  // list variables: into the variable's list
};

class CIterVariable : protected CSweepRange {
public:
    CIterVariable();

    // A range of `kind` (above 0) from centre - tolerance to centre +
    // tolerance within the centre field's limits, by step. False, with the
    // variable left unused, when one of the three fields is not valid (the
    // document has no such value).
    bool InitRange(int kind, const CFloatPtSpec& centre, const CFloatPtSpec& tolerance,
                   const CFloatPtSpec& step);
    // An empty list of `kind` (above 0) with room for `capacity` (> 0) items.
    void InitList(int kind, int capacity);
    // Appends a valid item; the list must have room.
    void AddListItem(const CPartTypeSpec& item);
    // Removes the item of the same type index, which must be in the list.
    void RemoveListItem(const CPartTypeSpec& item);
    bool HasListType(int type) const;
    // The item of the list's current step (list mode, not empty).
    const CPartTypeSpec& GetCurrentListItem() const;
    int GetListCount() const { return listCount_; }
    int GetListCapacity() const { return static_cast<int>(list_.size()); }
    const CPartTypeSpec& GetListItem(int i) const;

    // Range mode: a new centre with this tolerance, the same tolerance, or a
    // new step; each recounts the steps and rewinds. The centre is a valid
    // field (an unused variable takes its unit and limits), or a value in
    // the range's unit and limits. A tolerance or step outside its field's
    // limits is not taken.
    void SetCentre(const CFloatPtSpec& centre, float tolerance);
    void SetCentre(float centre, float tolerance);
    void Recentre(const CFloatPtSpec& centre);
    void Recentre(float centre);
    void SetStep(float step);

    // Back to unused: kind 0, nothing set, enabled, range mode, no list.
    void FreeList();
    void Rewind();
    void ComputeStepCount();

    int GetKind() const { return kind_; }
    int GetMode() const { return mode_; }
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // In use and enabled: the sweep varies it when it has two values or more.
    bool IsOn() const { return kind_ != 0 && enabled_; }
    bool IsActive() const { return IsOn() && GetStepCount() > 1; }
    // Its kind with the value, or the list item, of the current step.
    CSweepSetting GetCurrentSetting() const;
    using CSweepRange::GetCurrentValue;
    using CSweepRange::GetMax;
    using CSweepRange::GetMin;
    using CSweepRange::GetStep;
    using CSweepRange::GetStepCount;
    using CSweepRange::GetStepIndex;
    using CSweepRange::GetTolerance;
    using CSweepRange::IsAtEnd;

    // The odometer's moves (CSweepOdometer): the next value (min,
    // min + step, ..., max; or the list's items in order), the start that
    // skips the first value, and the restart after a carry.
    void ProduceNext();
    using CSweepRange::RestartAfterCarry;
    using CSweepRange::StartAfterCarry;

private:
    void Recount();

    int kind_ = 0;
    bool enabled_ = true;
    int mode_ = kIterRange;
    std::vector<CPartTypeSpec> list_;  // its size is the capacity
    int currentItem_ = 0;
    int listCount_ = 0;
};
