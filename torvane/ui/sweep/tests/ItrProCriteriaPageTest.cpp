// The sweep dialog's "Optimize For" page driven through its controls: the
// criterion on both sweeps, the refused rpm window, and the preview chart's
// axis, filled window and markers.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "WindowHelpers.h"
#include "common/sweepui/tests/SweepDialogTestSupport.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/SweepPagesResources.h"
#include "torvane/ui/sweep/tests/SweepPagesTestOwner.h"

using testing_harness::TextOf;
using namespace torvane;
using sweep_dialog_test::ChooseAnsweringRefusal;
using sweep_dialog_test::WindowCase;

namespace {

// The criteria page's index in the sheet, whose pages run cam 0, induction 1, bore/stroke 2,
// criteria 3 and run 4.
constexpr int kCriteriaPage = 3;

class SweepCriteriaPageTest : public TorvaneDocTest {
protected:
    // Builds the sample engine and runs its simulation once, with auto-run off, so that the curves
    // the preview chart draws exist before any page opens.
    SweepCriteriaPageTest() {
        BuildChevy350(engine_);
        engine_.SetAutoRun(false);
        EXPECT_TRUE(engine_.RunSimulation(true, true));
    }
    CTorvaneDoc engine_;
};

TEST_F(SweepCriteriaPageTest, CriterionGoesToBothSweepsWithItsLabelAndCurve) {
    TestSweepOwner owner(engine_);
    owner.Show(kCriteriaPage, [&](HWND, HWND page) {
        ZELCHART chart = owner.criteria.GetChart().chart;
        ASSERT_NE(chart, nullptr);
        // The page opens on the defaults: peak horsepower and the 2500 to 7000 rpm window.
        EXPECT_TRUE(IsChecked(page, IDC_ITO_PEAK_POWER));
        EXPECT_EQ(TextOf(page, IDC_ITO_RANGE_LABEL), "RPM Range for Peak Horsepower:");
        EXPECT_EQ(SelectedItem(page, IDC_ITO_FROM), "2500");
        EXPECT_EQ(SelectedItem(page, IDC_ITO_TO), "7000");
        EXPECT_STREQ(zel2d::GetValue(chart, zel2d::X_TITLE), "Engine Speed (RPM)");

        struct CriterionCase {
            int radio;
            int criterion;
            const char* label;
            const char* yTitle;
            bool filled;
        };
        // The criterion numbers are peak torque 0, torque area 1, peak power 2 and power area 3.
        // The cases end on peak power, so the page finishes on its default.
        const CriterionCase cases[] = {
            {IDC_ITO_PEAK_TORQUE, 0, "RPM Range for Peak Torque:", "Torque (lb-ft)", false},
            {IDC_ITO_TORQUE_AREA, 1, "RPM Range for Area under Torque Curve:", "Torque (lb-ft)", true},
            {IDC_ITO_POWER_AREA, 3, "RPM Range for Area under Horsepower Curve:", "Power (HP)", true},
            {IDC_ITO_PEAK_POWER, 2, "RPM Range for Peak Horsepower:", "Power (HP)", false},
        };
        for (const CriterionCase& c : cases) {
            SCOPED_TRACE(c.label);
            const int resets = owner.resets;
            ClickOn(page, c.radio);
            // Each criterion click must reset the owner exactly once.
            EXPECT_EQ(owner.resets, resets + 1);
            EXPECT_EQ(owner.coarse.GetCriterion(), c.criterion);
            EXPECT_EQ(owner.fine.GetCriterion(), c.criterion);
            EXPECT_EQ(TextOf(page, IDC_ITO_RANGE_LABEL), c.label);
            EXPECT_STREQ(zel2d::GetValue(chart, zel2d::Y_TITLE), c.yTitle);
            ZELDATA window = owner.criteria.GetChart().GetWindowData();
            // Only the area criteria fill the rpm window under the curve; the peak criteria hide
            // that fill.
            EXPECT_EQ(ZelDataGetDisplay(window, 0), c.filled ? ZEL2D_DISPLAY_SHOW : ZEL2D_DISPLAY_HIDE);
            ZELDATA curve = owner.criteria.GetChart().GetCurveData();
            // All three curve sets stay shown whatever the criterion.
            for (int set = 0; set < 3; ++set) EXPECT_EQ(ZelDataGetDisplay(curve, set), ZEL2D_DISPLAY_SHOW);
        }
    });
}

TEST_F(SweepCriteriaPageTest, RpmWindowIsRefusedUnlessFromIsBelowTo) {
    TestSweepOwner owner(engine_);
    owner.Show(kCriteriaPage, [&](HWND, HWND page) {
        // The cases run in order and each builds on the last. A choice is refused unless From
        // stays strictly below To, so From 7000 against To 7000, From 9000, and To 2500 against
        // From 2500 all leave 2500 to 7000. The next two choices are accepted.
        const WindowCase cases[] = {
            {IDC_ITO_FROM, "7000", true, 2500.0f, 7000.0f},
            {IDC_ITO_FROM, "9000", true, 2500.0f, 7000.0f},
            {IDC_ITO_TO, "2500", true, 2500.0f, 7000.0f},
            {IDC_ITO_FROM, "6500", false, 6500.0f, 7000.0f},
            {IDC_ITO_TO, "11000", false, 6500.0f, 11000.0f},
        };
        std::string refusal;
        for (const WindowCase& c : cases) {
            SCOPED_TRACE(c.choice);
            ASSERT_NO_FATAL_FAILURE(
                ChooseAnsweringRefusal([&] { ChooseItem(page, c.list, c.choice); }, c.refused, &refusal));
            if (c.refused) {
                EXPECT_EQ(refusal,
                          "The Maximum RPM value must be larger than \nMinimum RPM value when defining the RPM range.");
            }
            // Both sweeps must carry the same window, and after a refusal both lists must show the
            // window that was kept.
            float from = 0.0f, to = 0.0f;
            owner.fine.GetRpmRange(&from, &to);
            EXPECT_EQ(from, c.from);
            EXPECT_EQ(to, c.to);
            owner.coarse.GetRpmRange(&from, &to);
            EXPECT_EQ(from, c.from);
            EXPECT_EQ(to, c.to);
            EXPECT_EQ(SelectedItem(page, IDC_ITO_FROM), std::to_string(static_cast<int>(c.from)));
            EXPECT_EQ(SelectedItem(page, IDC_ITO_TO), std::to_string(static_cast<int>(c.to)));
        }
    });
}

TEST_F(SweepCriteriaPageTest, PreviewFillsTheWindowAndMarksItsEnds) {
    TestSweepOwner owner(engine_);
    // The criterion is set to torque area before the page opens so that the window is drawn
    // filled.
    owner.coarse.SetCriterion(kCriterionTorqueArea);
    owner.fine.SetCriterion(kCriterionTorqueArea);
    const float* torque = engine_.GetCurve(kCurveTorque);
    owner.Show(kCriteriaPage, [&](HWND dialog, HWND page) {
        CCriterionChart2D& chart = owner.criteria.GetChart();
        struct PreviewCase {
            const char* from;
            const char* to;
            int first, last;  // curve points inside the window
        };
        // The curve's points lie 500 rpm apart from 2000 to 11000.
        const PreviewCase cases[] = {{"2000", "11000", 0, 18}, {"3000", "5000", 2, 6}};
        for (const PreviewCase& c : cases) {
            SCOPED_TRACE(c.from);
            // Setting To first keeps From below To at every step: 2500–7000 goes to To 11000 and
            // then From 2000, and 2000–11000 goes to To 5000 and then From 3000, so no choice is
            // refused.
            ChooseItem(page, IDC_ITO_TO, c.to);
            ChooseItem(page, IDC_ITO_FROM, c.from);
            ZELDATA window = chart.GetWindowData();
            ZELDATA curve = chart.GetCurveData();
            // The window's data holds only the points inside it, counted from 0. For example, 3000
            // to 5000 holds 5 points, so its last index is 4.
            const int count = c.last - c.first + 1;
            EXPECT_EQ(ZelDataGetFirstPoint(window, 0), 0);
            EXPECT_EQ(ZelDataGetLastPoint(window, 0), count - 1);
            // The curve itself keeps all 19 points, whatever the window.
            EXPECT_EQ(ZelDataGetLastPoint(curve, 0), 18);
            // The markers rise from the axis to the curve at both ends.
            EXPECT_DOUBLE_EQ(chart.GetFromMarkerHeight(), torque[c.first]);
            EXPECT_DOUBLE_EQ(chart.GetToMarkerHeight(), torque[c.last]);
        }
        // Both y axes share the range the whole curve set.
        EXPECT_DOUBLE_EQ(zel2d::GetValue(chart.chart, zel2d::Y_MAX),
                         zel2d::GetValue(chart.chart, zel2d::Y2_MAX));
        // Saves the page as it stands after the last case, the 3000 to 5000 window.
        SavePageScreenshot(dialog, "sweep-criteria-page.png");
    });
}

}  // namespace
