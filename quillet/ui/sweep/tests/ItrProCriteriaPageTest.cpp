// The drag-race sweep dialog's "Optimize For" page in a stand-in dialog
// over a run street car, driven through its controls: the criteria on both
// sweeps, the lists' enabling, the refused distance window and the preview.
#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <string>

#include "ModalDriver.h"
#include "WindowHelpers.h"
#include "common/charts/ChartInDialog.h"
#include "common/sweepui/tests/SweepDialogTestSupport.h"
#include "common/ui/EmbeddedPropSheet.h"
#include "quillet/document/Iterator.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "quillet/res/SweepCriteriaResources.h"
#include "quillet/services/tests/QuilletTestProfile.h"
#include "quillet/document/QuilletChartCatalogue.h"
#include "quillet/ui/sweep/ItrProCriteriaPropPage.h"
#include "quillet/ui/sweep/tests/SweepCriteriaTestHost.h"

using testing_harness::ModalDriver;
using testing_harness::TextOf;
using namespace quillet;
using sweep_dialog_test::ChooseAnsweringRefusal;
using sweep_dialog_test::WindowCase;

namespace {

// The page in an embedded sheet of a dialog that keeps both working sweeps
// and counts what the page asks of it.
class TestCriteriaOwner : public sweep_dialog_test::PagesHostDialog<CItrProPageOwner> {
public:
    // Both working sweeps are attached to the caller's run car before the page joins the sheet.
    explicit TestCriteriaOwner(CQuilletDoc& car)
        : PagesHostDialog(IDD_SWEEP_CRITERIA_HOST, IDC_SWEEP_CRITERIA_PLACE), car_(car) {
        coarse.AttachDocument(&car);
        fine.AttachDocument(&car);
        page.SetOwner(this);
        sheet.AddPage(&page);
    }
    CIterator* GetCoarseIterator() override { return &coarse; }
    CIterator* GetFineIterator() override { return &fine; }
    CQuilletDoc* GetDocument() override { return &car_; }
    // These callbacks only record what is asked. The tests use them to check that each criterion
    // change asks for one reset and names the page as the asker.
    void ResetRunResults() override { ++resets; }
    void UpdateAllPages(CPropertyPage* asker) override { lastAsker = asker; }
    bool IsFinePhaseEnabled() override { return false; }
    void EnableControls(bool enable) override { page.EnableControls(enable); }
    // Registers a handler for the window titled "Sweep Criteria", runs drive on it and then
    // cancels. ran shows that the handler fired before DoModal returned.
    void Show(const std::function<void(HWND dialog, HWND page)>& drive) {
        bool ran = false;
        ModalDriver::Instance().Handle("Sweep Criteria", [&](HWND window) {
            ran = true;
            ::ShowWindow(window, SW_SHOW);
            testing_harness::PumpPending();
            drive(window, page.GetSafeHwnd());
            ModalDriver::PressButton(window, IDCANCEL);
        });
        DoModal();
        ASSERT_TRUE(ran);
    }

    CIterator coarse, fine;
    CItrProCriteriaPropPage page;
    int resets = 0;
    CPropertyPage* lastAsker = nullptr;

private:
    CQuilletDoc& car_;
};

bool IsChecked(HWND page, int id) { return ::IsDlgButtonChecked(page, id) == BST_CHECKED; }
bool IsEnabled(HWND page, int id) { return ::IsWindowEnabled(::GetDlgItem(page, id)) != FALSE; }
// CB_GETCURSEL gives -1 when nothing is selected, and SelectedText turns that into "(none)".
int Selection(HWND page, int id) { return static_cast<int>(::SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0)); }
std::string SelectedText(HWND page, int id) {
    char text[32] = {};
    const int index = Selection(page, id);
    if (index < 0) return "(none)";
    ::SendDlgItemMessageA(page, id, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}
void Choose(HWND page, int id, const char* text) {
    testing_harness::ChooseComboText(page, id, text);
    testing_harness::PumpPending();
}

class SweepCriteriaPageTest : public WithQuilletProfile, public ::testing::Test {
protected:
    // The catalogue is installed and the car run before each test, because the page's chart plots
    // the run's curves. More than 10 points means there is a real curve to show.
    void SetUp() override {
        QuilletInstallChartCatalogue();
        car_->SetAutoRun(false);
        ChooseStreetCar(*car_);
        ASSERT_TRUE(car_->RunSimulation(true, true));
        ASSERT_GT(car_->GetNumCurvePoints(), 10);
    }
    std::unique_ptr<CQuilletDoc> car_ = NewDoc();
};

TEST_F(SweepCriteriaPageTest, CriteriaSetBothSweepsAndEnableTheListsForAreasOnly) {
    TestCriteriaOwner owner(*car_);
    // Both sweeps start at elapsed time, so every case below, the final return to elapsed time
    // included, is a change the page must report.
    owner.coarse.SetCriterion(kCriterionElapsedTime);
    owner.fine.SetCriterion(kCriterionElapsedTime);
    owner.Show([&](HWND, HWND page) {
        ZELCHART chart = owner.page.GetChart().chart;
        EXPECT_STREQ(zel2d::GetValue(chart, zel2d::X_TITLE), "Distance (ft)");
        struct CriterionCase {
            int control;
            const char* curve;  // chosen in the curve list, or null to click `control`
            int criterion;
            const char* yTitle;
        };
        // The cases run in order, each one changing the criterion set by the case before it.
        const CriterionCase cases[] = {
            {IDC_ITO_TOP_SPEED, nullptr, kCriterionTrapSpeed, "Speed (mph)"},
            {IDC_ITO_AREA, nullptr, kCriterionAccelerationArea, "Acceleration (g's)"},
            {IDC_ITO_CURVE, "Horsepower", kCriterionPowerArea, "Engine Power (HP)"},
            {IDC_ITO_CURVE, "Vehicle Speed", kCriterionSpeedArea, "Speed (mph)"},
            {IDC_ITO_CURVE, "Torque", kCriterionTorqueArea, "Engine Torque (lbft)"},
            {IDC_ITO_BEST_ET, nullptr, kCriterionElapsedTime, "Time (secs)"},
        };
        for (const CriterionCase& c : cases) {
            SCOPED_TRACE(c.criterion);
            const int resets = owner.resets;
            // Area curves are chosen by name from the curve list; the other criteria are set by
            // clicking their control.
            if (c.curve) {
                Choose(page, c.control, c.curve);
            } else {
                testing_harness::Click(::GetDlgItem(page, c.control));
                testing_harness::PumpPending();
            }
            // Each change must reset the run results exactly once and report the page to
            // UpdateAllPages.
            EXPECT_EQ(owner.resets, resets + 1);
            EXPECT_EQ(owner.lastAsker, &owner.page);
            EXPECT_EQ(owner.coarse.GetCriterion(), c.criterion);
            EXPECT_EQ(owner.fine.GetCriterion(), c.criterion);
            // Assumes every area criterion is numbered at or above kCriterionAccelerationArea and
            // the others below it.
            const bool area = c.criterion >= kCriterionAccelerationArea;
            EXPECT_EQ(IsChecked(page, IDC_ITO_AREA), area);
            EXPECT_EQ(IsChecked(page, IDC_ITO_BEST_ET), c.criterion == kCriterionElapsedTime);
            EXPECT_EQ(IsEnabled(page, IDC_ITO_CURVE), area);
            EXPECT_EQ(IsEnabled(page, IDC_ITO_FROM), area);
            EXPECT_EQ(IsEnabled(page, IDC_ITO_TO), area);
            // Without an area the lists show nothing.
            EXPECT_EQ(SelectedText(page, IDC_ITO_FROM), area ? "0" : "(none)");
            // With an area criterion the window defaults to 0 to 330 ft.
            EXPECT_EQ(SelectedText(page, IDC_ITO_TO), area ? "330" : "(none)");
            EXPECT_EQ(Selection(page, IDC_ITO_CURVE) >= 0, area);
            EXPECT_STREQ(zel2d::GetValue(chart, zel2d::Y_TITLE), c.yTitle);
            // The whole curve always; the window and its markers for areas.
            ZELDATA window = owner.page.GetChart().GetWindowData();
            ZELDATA curve = owner.page.GetChart().GetCurveData();
            EXPECT_EQ(ZelDataGetDisplay(curve, 0), ZEL2D_DISPLAY_SHOW);
            const int shown = area ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE;
            EXPECT_EQ(ZelDataGetDisplay(window, 0), shown);
            EXPECT_EQ(ZelDataGetDisplay(curve, 1), shown);
            EXPECT_EQ(ZelDataGetDisplay(curve, 2), shown);
            // The curve series spans the whole run and ends at the document's last curve point.
            EXPECT_EQ(ZelDataGetLastPoint(curve, 0), car_->GetNumCurvePoints() - 1);
        }
        // Disabling through the owner must reach the page's own controls, the range label
        // included.
        owner.EnableControls(false);
        for (int id : {IDC_ITO_BEST_ET, IDC_ITO_TOP_SPEED, IDC_ITO_AREA, IDC_ITO_RANGE_LABEL})
            EXPECT_FALSE(IsEnabled(page, id)) << id;
        // Turned back on before the dialog is cancelled.
        owner.EnableControls(true);
    });
}

TEST_F(SweepCriteriaPageTest, DistanceWindowIsRefusedUnlessFromIsBelowTo) {
    TestCriteriaOwner owner(*car_);
    // Starts from a speed area so that both distance lists are enabled.
    owner.coarse.SetCriterion(kCriterionSpeedArea);
    owner.fine.SetCriterion(kCriterionSpeedArea);
    owner.Show([&](HWND dialog, HWND page) {
        // Each case gives the list, the text chosen, whether a refusal is expected, and the from
        // and to both sweeps must then hold. Order matters. To 660 is accepted. From 660 equals To
        // and From 1000 exceeds it, so both are refused. To 0 lies below From and is refused. From
        // 60 is accepted, and To 60 then equals From and is refused.
        const WindowCase cases[] = {
            {IDC_ITO_TO, "660", false, 0.0f, 660.0f},    {IDC_ITO_FROM, "660", true, 0.0f, 660.0f},
            {IDC_ITO_FROM, "1000", true, 0.0f, 660.0f},  {IDC_ITO_TO, "0", true, 0.0f, 660.0f},
            {IDC_ITO_FROM, "60", false, 60.0f, 660.0f},  {IDC_ITO_TO, "60", true, 60.0f, 660.0f},
        };
        for (const WindowCase& c : cases) {
            SCOPED_TRACE(c.choice);
            std::string refusal;
            ASSERT_NO_FATAL_FAILURE(
                ChooseAnsweringRefusal([&] { Choose(page, c.list, c.choice); }, c.refused, &refusal));
            if (c.refused) {
                // A refusal names the Maximum Track Distance.
                EXPECT_NE(refusal.find("Maximum Track Distance"), std::string::npos);
            }
            // A refused choice leaves both sweeps' windows unchanged, and the lists show the
            // stored values again.
            for (CIterator* sweep : {&owner.coarse, &owner.fine}) {
                float from = 0.0f, to = 0.0f;
                sweep->GetDistanceRange(&from, &to);
                EXPECT_EQ(from, c.from);
                EXPECT_EQ(to, c.to);
            }
            EXPECT_EQ(SelectedText(page, IDC_ITO_FROM), std::to_string(static_cast<int>(c.from)));
            EXPECT_EQ(SelectedText(page, IDC_ITO_TO), std::to_string(static_cast<int>(c.to)));
        }
        // The markers rise to the speed at the window's ends.
        CCriterionChart2D& chart = owner.page.GetChart();
        // The To marker stands higher than the From marker because the car is faster at 660 ft
        // than at 60 ft.
        EXPECT_GT(chart.GetFromMarkerHeight(), 0.0);
        EXPECT_GT(chart.GetToMarkerHeight(), chart.GetFromMarkerHeight());
        ::UpdateWindow(dialog);
        testing_harness::PumpPending();
        // The screenshot is kept for inspection; only the success of the save is checked.
        EXPECT_TRUE(testing_harness::Pixels::FromWindow(dialog).SavePng(
            testing_harness::TestOutputPath("sweep-race-criteria-page.png")));
    });
}

}  // namespace
