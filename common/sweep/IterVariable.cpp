/*
 * Sweeps one variable either over a numeric range, handled by the CSweepRange base, or over a
 * fixed-capacity list of part types, stepped by the walk. FreeList returns it to kind 0 in range
 * mode, and InitRange or InitList choose the mode. Each change to the step or to the list calls
 * Recount, which recomputes the step count and rewinds. The list stays packed: the first
 * listCount_ slots are set, and the rest hold EmptyListItem entries. GetCurrentSetting reports the
 * kind and either the current item or the current value.
 */
#include "common/sweep/IterVariable.h"

#include "common/Assertion.h"
#include "common/FieldChecks.h"

static const char kAssertModule[] = "IterVariable.cpp";

namespace {

// The entries of a list with room to spare.
CPartTypeSpec EmptyListItem() { return CPartTypeSpec("Default", 1, 2); }

// Converts a copy, so the caller's field keeps its unit.
CFloatPtSpec InBaseUnit(const CFloatPtSpec& field) {
    CFloatPtSpec copy(field);
    copy.ToBaseUnit();
    return copy;
}

}  // namespace

CIterVariable::CIterVariable() { FreeList(); }

void CIterVariable::FreeList() {
    ClearRange();
    // Kind 0 marks a variable with no kind; SetCentre then takes its range field from the first
    // centre it gets.
    kind_ = 0;
    enabled_ = true;
    mode_ = kIterRange;
    list_.clear();
    currentItem_ = 0;
    listCount_ = 0;
}

bool CIterVariable::InitRange(int kind, const CFloatPtSpec& centre, const CFloatPtSpec& tolerance,
                               const CFloatPtSpec& step) {
    APP_ASSERT(kind > 0);
    // The reset comes first, so a field that fails validation leaves kind 0.
    FreeList();
    if (!centre.IsValid() || !tolerance.IsValid() || !step.IsValid()) return false;
    kind_ = kind;
    AssignRange(InBaseUnit(centre), InBaseUnit(tolerance), InBaseUnit(step));
    return true;
}

void CIterVariable::Recount() {
    ComputeStepCount();
    Rewind();
}

void CIterVariable::SetCentre(const CFloatPtSpec& centre, float tolerance) {
    APP_ASSERT(mode_ == kIterRange && centre.IsValid());
    const CFloatPtSpec base = InBaseUnit(centre);
    if (kind_ == 0) AdoptRangeField(base);
    SetCentre(base.GetValue(), tolerance);
}

void CIterVariable::SetCentre(float centre, float tolerance) {
    APP_ASSERT(mode_ == kIterRange && tolerance >= 0.0f && GetMin().IsInRange(centre));
    // The tolerance is stored before the range is clamped around the centre.
    StoreIfInRange(ToleranceField(), tolerance);
    ClampRangeAround(centre);
}

void CIterVariable::Recentre(const CFloatPtSpec& centre) { SetCentre(centre, GetTolerance().GetValue()); }

void CIterVariable::Recentre(float centre) { SetCentre(centre, GetTolerance().GetValue()); }

void CIterVariable::SetStep(float step) {
    APP_ASSERT(mode_ == kIterRange);
    StoreIfInRange(StepField(), step);
    Recount();
}

void CIterVariable::InitList(int kind, int capacity) {
    APP_ASSERT(kind > 0 && capacity > 0);
    FreeList();
    kind_ = kind;
    mode_ = kIterList;
    // Every slot starts as EmptyListItem, so Recount finds no valid items, which matches
    // listCount_ 0.
    list_.assign(static_cast<size_t>(capacity), EmptyListItem());
    Recount();
}

void CIterVariable::AddListItem(const CPartTypeSpec& item) {
    APP_ASSERT(mode_ == kIterList && item.IsValid());
    APP_ASSERT(listCount_ < GetListCapacity() && !list_[listCount_].IsSet());
    // Fills the first free slot, which keeps the items packed at the front.
    list_[listCount_++] = item;
    Recount();
}

void CIterVariable::RemoveListItem(const CPartTypeSpec& item) {
    APP_ASSERT(mode_ == kIterList);
    int found = 0;
    while (found < listCount_ && list_[found].GetValue() != item.GetValue()) ++found;
    APP_ASSERT(found < listCount_);
    // Later items shift down one place, then the freed last slot is blanked; e.g. removing index 1
    // of 3 moves item 2 to index 1 and resets slot 2.
    for (int i = found; i + 1 < listCount_; ++i) list_[i] = list_[i + 1];
    list_[--listCount_] = EmptyListItem();
    Recount();
}

bool CIterVariable::HasListType(int type) const {
    APP_ASSERT(type >= 1);
    for (int i = 0; i < listCount_; ++i)
        if (list_[i].GetValue() == type) return true;
    return false;
}

const CPartTypeSpec& CIterVariable::GetCurrentListItem() const {
    APP_ASSERT(mode_ == kIterList && listCount_ > 0);
    return list_[currentItem_];
}

const CPartTypeSpec& CIterVariable::GetListItem(int i) const {
    APP_ASSERT(mode_ == kIterList && i >= 0 && i < listCount_);
    return list_[i];
}

CSweepSetting CIterVariable::GetCurrentSetting() const {
    CSweepSetting setting;
    setting.kind = kind_;
    if (mode_ == kIterList)
        setting.item = &GetCurrentListItem();
    else
        setting.value = GetCurrentValue();
    return setting;
}

void CIterVariable::Rewind() {
    if (mode_ == kIterRange) {
        CSweepRange::Rewind();
        return;
    }
    RewindWalk();
    // List mode also sets the index back to the first item.
    currentItem_ = 0;
}

void CIterVariable::ComputeStepCount() {
    if (mode_ == kIterRange) {
        CSweepRange::ComputeStepCount();
        return;
    }
    int valid = 0;
    for (const CPartTypeSpec& item : list_)
        if (item.IsValid()) ++valid;
    // EmptyListItem slots must not be valid, so the step count equals listCount_.
    APP_ASSERT(valid == listCount_);
    SetStepCount(valid);
}

void CIterVariable::ProduceNext() {
    if (mode_ == kIterRange) {
        CSweepRange::ProduceNext();
        return;
    }
    // Turns the walk's step into a list index: the first item, the next one, or the last.
    switch (TakeStep()) {
        case WalkStep::kFirst:
            currentItem_ = 0;
            break;
        case WalkStep::kNext:
            ++currentItem_;
            break;
        case WalkStep::kLast:
            currentItem_ = listCount_ - 1;
            break;
    }
}
