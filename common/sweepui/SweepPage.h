// The pages of a sweep dialog's sheet and what they need of the dialog that
// owns them. Every page edits the dialog's working copies of the document's
// two sweeps (the coarse one, and the fine one that restarts around the best
// coarse result); a change clears the run results and refreshes the other
// pages.
//
// The typed classes below take the program's sweep, its CIterator (a
// CSweepOf, common/sweep/SweepOf.h), and ask it what they need: its
// document, whether it is done and valid, which way its scores count, its
// window and its numbered errors.
#pragma once

#include "common/ui/ComboItems.h"
#include "framework/Framework.h"

// What a page asks of the sweep dialog.
class CSweepPageOwner {
public:
    // A setting changed: both working sweeps lose their results.
    virtual void ResetRunResults() = 0;
    // Shows the settings on every page but `asker` (null: on all of them),
    // then the dialog's status, values and OK caption.
    virtual void UpdateAllPages(CPropertyPage* asker) = 0;
    // The fine phase is on (a dual-phase sweep).
    virtual bool IsFinePhaseEnabled() = 0;
    // The dialog's own controls and every page's, for the length of a sweep.
    virtual void EnableControls(bool enable) = 0;
    // Progress lamps and counts, and the score readouts with the "Current
    // Test" chart; `runOnly` after a sweep step, false on a full refresh.
    virtual void UpdateStatus(bool runOnly) = 0;
    virtual void UpdateValues(bool runOnly) = 0;
    // "Save" when a kept result is marked, else "OK".
    virtual void UpdateOkButtonText() = 0;

protected:
    ~CSweepPageOwner() = default;
};

// The same, with the dialog's working sweeps and its document.
template <class Iterator>
class CSweepOwnerOf : public CSweepPageOwner {
public:
    virtual Iterator* GetCoarseIterator() = 0;
    virtual Iterator* GetFineIterator() = 0;
    virtual typename Iterator::Document* GetDocument() = 0;

protected:
    ~CSweepOwnerOf() = default;
};

// A page of the sheet.
class CSweepPage : public CPropertyPage {
    DECLARE_DYNAMIC(CSweepPage)
public:
    // Keeps `owner` and takes what the page needs of it (a typed page: the
    // working sweeps and the document, each of which must exist).
    virtual void SetOwner(CSweepPageOwner* owner);
    // Shows the settings (nothing before the page window exists).
    virtual void UpdatePage() = 0;
    // Every control of the page, off for the length of a sweep; the next
    // UpdatePage applies the page's own enabling again.
    virtual void EnableControls(bool enable) = 0;

protected:
    explicit CSweepPage(UINT templateId);

    // After the page changed a setting: the run results go, then this page
    // and the others show the settings.
    void SettingChanged();
    // A fatal assertion unless the owner gave everything the page needs.
    static void RequireOwnerParts(bool given);

    CSweepPageOwner* owner_ = nullptr;
};

// A page that works on the program's sweeps; `Base` is CSweepPage or a
// page class derived from it.
template <class Sweep, class Base = CSweepPage>
class CSweepPageOf : public Base {
public:
    using Iterator = Sweep;
    using Document = typename Sweep::Document;
    using Owner = CSweepOwnerOf<Sweep>;

    void SetOwner(CSweepPageOwner* owner) override {
        Base::SetOwner(owner);
        auto* typed = dynamic_cast<Owner*>(owner);
        Base::RequireOwnerParts(typed != nullptr);
        coarse_ = typed->GetCoarseIterator();
        fine_ = typed->GetFineIterator();
        document_ = typed->GetDocument();
        Base::RequireOwnerParts(coarse_ != nullptr && fine_ != nullptr && document_ != nullptr);
    }

protected:
    using Base::Base;

    // The criterion both sweeps score by (they must agree).
    int SweepCriterion() const {
        const int criterion = coarse_->GetCriterion();
        Base::RequireOwnerParts(fine_->GetCriterion() == criterion);
        return criterion;
    }

    // The scoring window's start (`isFrom`) or end chosen in list `listId`:
    // the new window goes to both sweeps, unless it would not end above its
    // start; then error `refusal` shows and the list goes back.
    void ChooseWindowEnd(int listId, bool isFrom, unsigned short refusal) {
        const int chosen = ComboSelectedValue(this->m_hWnd, listId);
        if (chosen < 0) return;
        float from = 0.0f, to = 0.0f;
        coarse_->GetWindow(&from, &to);
        float& end = isFrom ? from : to;
        const float old = end;
        end = static_cast<float>(chosen);
        if (from >= to) {
            coarse_->ShowError(refusal);
            ComboSelectValue(this->m_hWnd, listId, static_cast<int>(old));
            return;
        }
        coarse_->SetWindow(from, to);
        fine_->SetWindow(from, to);
        this->SettingChanged();
    }

    Iterator* coarse_ = nullptr;
    Iterator* fine_ = nullptr;
    Document* document_ = nullptr;
};
