/*
 * Keeps the sheet's pages in a list beside the property sheet's own, so the owner hand-off, the
 * refresh and the enabling reach every page in tab order.
 */
#include "common/sweepui/SweepSheet.h"

IMPLEMENT_DYNAMIC(CSweepSheet, CEmbeddedPropSheet)

void CSweepSheet::AddPages(std::initializer_list<CSweepPage*> pages) {
    for (CSweepPage* page : pages) {
        AddPage(page);
        pages_.push_back(page);
    }
}

void CSweepSheet::SetOwner(CSweepPageOwner* owner) {
    for (CSweepPage* page : pages_) page->SetOwner(owner);
}

void CSweepSheet::UpdatePages(CPropertyPage* asker) {
    // The asker has already refreshed itself.
    for (CSweepPage* page : pages_)
        if (page != asker) page->UpdatePage();
}

void CSweepSheet::EnablePages(bool enable) {
    for (CSweepPage* page : pages_) page->EnableControls(enable);
}
