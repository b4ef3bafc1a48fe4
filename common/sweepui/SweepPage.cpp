/*
 * Lets a page keep its sweep dialog and report a changed setting to it.
 */
#include "common/sweepui/SweepPage.h"

#include "common/Assertion.h"

static const char kAssertModule[] = "SweepPage.cpp";

IMPLEMENT_DYNAMIC(CSweepPage, CPropertyPage)

CSweepPage::CSweepPage(UINT templateId) : CPropertyPage(templateId) {}

void CSweepPage::SetOwner(CSweepPageOwner* owner) {
    APP_ASSERT(owner != nullptr);
    owner_ = owner;
}

void CSweepPage::RequireOwnerParts(bool given) { APP_ASSERT(given); }

void CSweepPage::SettingChanged() {
    APP_ASSERT(owner_ != nullptr);
    // The results go first so the refreshes show them cleared; this page updates itself, then the
    // others.
    owner_->ResetRunResults();
    UpdatePage();
    owner_->UpdateAllPages(this);
}
