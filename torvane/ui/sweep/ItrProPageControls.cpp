/*
 * Holds Win32 helpers shared by the range pages. They map the coarse and fine enable flags to a
 * three-way phase and check its radio buttons. They enable a group box together with the controls
 * inside it, multiply step counts into a test count, and format control text.
 */
#include "torvane/ui/sweep/ItrProPageControls.h"

#include <cstdarg>
#include <cstdio>

#include "common/Assertion.h"
#include "torvane/document/Iterator.h"

namespace torvane {

static const char kAssertModule[] = "ItrProPageControls.cpp";

SweepPhase PhaseOf(bool coarseEnabled, bool fineEnabled) {
    // A fine phase without a coarse one is refused. For example, (false, false) gives kExclude,
    // (true, false) gives kSingle and (true, true) gives kDual.
    APP_ASSERT(coarseEnabled || !fineEnabled);
    if (!coarseEnabled) return SweepPhase::kExclude;
    return fineEnabled ? SweepPhase::kDual : SweepPhase::kSingle;
}

void CheckPhaseRadios(CWnd* page, int excludeId, int singleId, int dualId, SweepPhase phase) {
    page->CheckDlgButton(excludeId, phase == SweepPhase::kExclude ? BST_CHECKED : BST_UNCHECKED);
    page->CheckDlgButton(singleId, phase == SweepPhase::kSingle ? BST_CHECKED : BST_UNCHECKED);
    page->CheckDlgButton(dualId, phase == SweepPhase::kDual ? BST_CHECKED : BST_UNCHECKED);
}

void EnableGroup(CWnd* page, int groupId, bool enable) {
    HWND group = ::GetDlgItem(page->m_hWnd, groupId);
    APP_ASSERT(group != nullptr);
    RECT frame;
    ::GetWindowRect(group, &frame);
    ::EnableWindow(group, enable);
    // A control counts as a member by whether its screen rectangle lies wholly inside the frame's
    // rectangle, not by parentage, so a sibling that crosses the frame's edge is left as it is.
    for (HWND child = ::GetWindow(page->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (child == group) continue;
        RECT rect;
        ::GetWindowRect(child, &rect);
        if (rect.left >= frame.left && rect.right <= frame.right && rect.top >= frame.top &&
            rect.bottom <= frame.bottom)
            ::EnableWindow(child, enable);
    }
}

int PhaseTestCount(CIterator& sweep, int firstSlot, int lastSlot) {
    int count = 0;
    for (int slot = firstSlot; slot <= lastSlot; ++slot) {
        const int steps = sweep.GetVariable(slot).GetStepCount();
        // Variables with no steps are skipped instead of zeroing the product. For example, step
        // counts 5, 0 and 9 give 45, and all zero give 0.
        if (steps >= 1) count = count == 0 ? steps : count * steps;
    }
    return count;
}

void SetItemTextF(CWnd* page, int id, const char* format, ...) {
    char text[64];
    va_list args;
    va_start(args, format);
    // Text longer than 63 characters is cut short by vsnprintf, which still ends it with a null.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    page->SetDlgItemText(id, text);
}

}  // namespace torvane
