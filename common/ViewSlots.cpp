/*
 * Keeps one entry per entered view, in entry order. Each entry holds the view's window, its place
 * among the earlier views of that window, and its slot or -1. Enter hands out the lowest free
 * slot. Leave passes a freed slot to a slotless view of another window. The lookups scan the
 * entries linearly. A slot is only ever set to a free one or to the slot that is leaving, so no
 * two entries hold the same slot.
 */
#include "common/ViewSlots.h"

#include <algorithm>

#include "common/Assertion.h"

static const char kAssertModule[] = "ViewSlots.cpp";

ViewSlotTable::ViewSlotTable(int slotCount) : slotCount_(slotCount) {
    APP_ASSERT(slotCount > 0);
}

int ViewSlotTable::Enter(void* view, const void* window) {
    APP_ASSERT(view != nullptr);
    // Entering again returns the slot already held and adds no second entry.
    if (const auto entered = Find(view); entered != entries_.end()) return entered->slot;
    int slot = 0;
    while (slot < slotCount_ && At(slot) != nullptr) ++slot;
    // Counts the earlier entries of the same window. A null window matches none, so a view without
    // a window always has place 0.
    const int place = static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(),
                      [window](const Entry& entry) { return SameWindow(entry, window); }));
    entries_.push_back({view, window, place, slot < slotCount_ ? slot : -1});
    return entries_.back().slot;
}

void* ViewSlotTable::Leave(const void* view) {
    const auto leaving = Find(view);
    if (leaving == entries_.end()) return nullptr;
    // Copied out because erase invalidates the iterator.
    const Entry left = *leaving;
    entries_.erase(leaving);
    if (left.slot < 0) return nullptr;

    Entry* taker = nullptr;
    for (Entry& waiting : entries_) {
        // Only slotless views of another window can take the slot. The first one found is kept as
        // a fallback, and a view at the same place wins. For example, a slot freed by place 1 goes
        // to the second view of the other window rather than its first.
        if (waiting.slot >= 0 || SameWindow(waiting, left.window)) continue;
        if (taker == nullptr) taker = &waiting;
        if (waiting.placeInWindow == left.placeInWindow) {
            taker = &waiting;
            break;
        }
    }
    if (taker == nullptr) return nullptr;
    taker->slot = left.slot;
    return taker->view;
}

std::vector<ViewSlotTable::Entry>::const_iterator ViewSlotTable::Find(const void* view) const {
    return std::find_if(entries_.begin(), entries_.end(),
                        [view](const Entry& entry) { return entry.view == view; });
}

int ViewSlotTable::SlotOf(const void* view) const {
    const auto entered = Find(view);
    return entered != entries_.end() ? entered->slot : -1;
}

void* ViewSlotTable::HolderAtSamePlace(const void* view) const {
    const auto entered = Find(view);
    if (entered == entries_.end()) return nullptr;
    for (const Entry& holder : entries_) {
        // Only slot holders of other windows are matched, and only by their place.
        if (holder.slot >= 0 && !SameWindow(holder, entered->window) && holder.placeInWindow == entered->placeInWindow)
            return holder.view;
    }
    return nullptr;
}

void* ViewSlotTable::At(int slot) const {
    APP_ASSERT(slot >= 0 && slot < slotCount_);
    for (const Entry& entry : entries_)
        if (entry.slot == slot) return entry.view;
    return nullptr;
}

void* ViewSlotTable::FirstIn(const void* window) const {
    const auto first = std::find_if(entries_.begin(), entries_.end(),
                                    [window](const Entry& entry) { return SameWindow(entry, window); });
    return first != entries_.end() ? first->view : nullptr;
}
