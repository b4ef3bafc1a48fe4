// For tests that drive a program's sweep dialogs through their controls:
// control texts and states, clicks as the user makes them, the lamps,
// screenshots, opening the Quick Iterator and what its "Save" hands back.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/charts/ChartInDialog.h"
#include "common/ui/EmbeddedPropSheet.h"
#include "zelplot3d/zelplot3d.h"
#include "testing/ControlTextLog.h"
#include "testing/InkGroups.h"
#include "testing/ScreenText.h"
#include "testing/ModalDriver.h"
#include "testing/WindowHelpers.h"

namespace sweep_dialog_test {

inline std::string Text(HWND dialog, int id) {
    return testing_harness::ControlText(::GetDlgItem(dialog, id));
}

inline bool Enabled(HWND dialog, int id) {
    return ::IsWindowEnabled(::GetDlgItem(dialog, id)) != FALSE;
}

// A click as the user makes it; a preset runs its whole sweep inside it.
inline void Click(HWND dialog, int id) {
    ::SendMessageA(::GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

inline HANDLE LampImage(HWND dialog, int id) {
    return reinterpret_cast<HANDLE>(::SendDlgItemMessageA(dialog, id, STM_GETIMAGE, IMAGE_BITMAP, 0));
}

inline COLORREF LampCentre(HWND dialog, int id) {
    // A modal dialog is driven before its loop has shown it.
    ::ShowWindow(dialog, SW_SHOW);
    ::UpdateWindow(dialog);
    return testing_harness::Pixels::FromWindow(::GetDlgItem(dialog, id)).At(6, 8);
}

// Kept beside the test program, for a person to look at.
inline void SaveScreenshot(HWND window, const std::string& name) {
    ::ShowWindow(window, SW_SHOW);
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    testing_harness::PumpPending();
    EXPECT_TRUE(testing_harness::Pixels::FromWindow(window).SavePng(testing_harness::TestOutputPath(name)));
}

// The axis titles of the 3D chart on `page` whose letters stand lower in
// the chart's window than the same words written in the page's font, each
// described. A
// title's letters are measured across its line (the lines run slanted
// along the box's edges): each title taken away in turn, the view's scale
// held, leaves the title's ink; every copy of it counts.
inline std::vector<std::string> SurfaceTitlesLowerThanThePagesText(HWND page, Zel3dChart* chart) {
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(page, WM_GETFONT, 0, 0));
    HWND window = Zel3dGetWindow(chart);
    const auto picture = [window] {
        ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testing_harness::PumpPending();
        return testing_harness::Pixels::FromWindow(window);
    };
    picture();
    zel3d::SetValues(chart, zel3d::VIEW_NORMALIZED(0));
    std::vector<std::string> faults;
    for (const auto title : {zel3d::XAXIS_TITLE, zel3d::YAXIS_TITLE, zel3d::ZAXIS_TITLE}) {
        const char* shown = zel3d::GetValue(chart, title);
        const std::string text = shown != nullptr ? shown : "";
        const double wanted = testing_harness::InkHeight(testing_harness::TextInk(text, font));
        const testing_harness::Pixels with = picture();
        zel3d::SetValues(chart, title(nullptr));
        const testing_harness::Pixels without = picture();
        zel3d::SetValues(chart, title(text.c_str()));
        // A title's words stand closer than 10 pixels, its copies further apart.
        for (const std::vector<POINT>& copy : testing_harness::ChangedInkGroups(with, without, 10)) {
            const double height = testing_harness::ThicknessAcross(copy);
            if (height < wanted)
                faults.push_back("\"" + text + "\" near (" + std::to_string(copy[0].x) + ", " +
                                 std::to_string(copy[0].y) + ") stands " + std::to_string(height) +
                                 " pixels tall, the page's text " + std::to_string(wanted));
        }
    }
    zel3d::SetValues(chart, zel3d::VIEW_NORMALIZED(1));
    picture();
    return faults;
}

// A Quick Iterator before its first preset: nothing to run or save, and
// no gain.
inline void ExpectNothingToRunBeforeAPreset(HWND dialog, int runId, int increaseId) {
    EXPECT_FALSE(Enabled(dialog, runId));
    EXPECT_EQ("Resume", Text(dialog, runId));
    EXPECT_FALSE(Enabled(dialog, IDOK));
    EXPECT_EQ("0", Text(dialog, increaseId));
}

// A Quick Iterator whose preset ran its whole sweep.
template <typename Dialog>
void ExpectFinishedInTheFinePhase(Dialog& dialog) {
    EXPECT_EQ(Dialog::kFinished, dialog.GetRunState());
    EXPECT_EQ(&dialog.GetWorkingFine(), &dialog.GetCurrentIterator());
}

template <typename Dialog>
void ExpectStoppedInTheCoarsePhase(Dialog& dialog) {
    EXPECT_EQ(Dialog::kStopped, dialog.GetRunState());
    EXPECT_EQ(&dialog.GetWorkingCoarse(), &dialog.GetCurrentIterator());
}

// Stops a Quick Iterator's sweep at a chosen run: "Run/Stop" is clicked as
// soon as "Completed" shows the count.
class RunStopper {
public:
    RunStopper(HWND dialog, int runId, int completedId)
        : dialog_(dialog), run_(::GetDlgItem(dialog, runId)), completed_(::GetDlgItem(dialog, completedId)) {}

    // Clicks `id` (a preset or "Run/Stop"); the sweep it starts or resumes
    // stops once `runs` runs are done.
    void ClickStoppingAt(int id, int runs) {
        completed_.ClickWhenAtLeast(runs, run_);
        Click(dialog_, id);
    }
    // Every count "Completed" has shown.
    testing_harness::ControlTextLog& Completed() { return completed_; }

private:
    HWND dialog_;
    HWND run_;
    testing_harness::ControlTextLog completed_;
};

// A dialog standing in for the sweep dialog round a sheet of its pages:
// `Owner` is the pages' owner interface, whose readouts it leaves alone.
// The sheet is made in the placeholder control `placeId`.
template <typename Owner>
class PagesHostDialog : public CDialog, public Owner {
public:
    PagesHostDialog(UINT dialogId, int placeId) : CDialog(dialogId), placeId_(placeId) {}

    void UpdateStatus(bool) override {}
    void UpdateValues(bool) override {}
    void UpdateOkButtonText() override {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        return sheet.CreateEmbedded(this, TakePlaceholderRect(this, placeId_)) ? TRUE : FALSE;
    }

    CEmbeddedPropSheet sheet;

private:
    int placeId_;
};

// A choice in one of the lists of a criteria page's scoring window, whether
// the page refuses it, and the window after it.
struct WindowCase {
    int list;
    const char* choice;
    bool refused;
    float from, to;
};

// A choice on a sweep page through `choose`: when `refused`, one "Iterator
// Testing Error" box, answered, whose text goes to `refusal`; else none,
// and `refusal` empty.
inline void ChooseAnsweringRefusal(const std::function<void()>& choose, bool refused, std::string* refusal) {
    refusal->clear();
    testing_harness::ModalDriver& driver = testing_harness::ModalDriver::Instance();
    const size_t before = driver.Boxes().size();
    if (refused) driver.Answer("Iterator Testing Error", IDOK);
    choose();
    const auto& boxes = driver.Boxes();
    ASSERT_EQ(boxes.size(), before + (refused ? 1u : 0u));
    if (!refused) return;
    EXPECT_EQ(boxes.back().caption, "Iterator Testing Error");
    *refusal = boxes.back().text;
}

template <typename Iterator>
int MarkedCount(const Iterator& sweep) {
    int marked = 0;
    for (int i = 0; i < sweep.GetResultCount(); ++i) marked += sweep.IsResultMarked(i);
    return marked;
}

// The Quick Iterator `Dialog` opened on the document's sweeps; `steps`
// drive it and must close it. Returns how it was closed.
template <typename Dialog, typename Iterator>
INT_PTR OpenQuickIterator(Iterator* coarse, Iterator* fine, const std::function<void(Dialog&, HWND)>& steps) {
    Dialog dialog(coarse, fine, nullptr);
    testing_harness::ModalDriver::Instance().Handle("Quick Iterator", [&](HWND box) { steps(dialog, box); });
    return dialog.DoModal();
}

// What "Save" hands back: the fine sweep's best result, and only that,
// marked.
template <typename Iterator>
void ExpectOnlyTheFineBestMarked(const Iterator& coarse, const Iterator& fine) {
    ASSERT_GT(fine.GetResultCount(), 0);
    EXPECT_EQ(1, MarkedCount(fine));
    EXPECT_EQ(0, MarkedCount(coarse));
    for (int i = 0; i < fine.GetResultCount(); ++i) {
        if (fine.IsResultMarked(i)) {
            EXPECT_EQ(fine.GetBestScore(), fine.GetResultScore(i)) << i;
        }
    }
}

}  // namespace sweep_dialog_test
