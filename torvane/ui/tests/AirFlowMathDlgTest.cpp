// The airflow calculator: flow correction between test pressures as a table
// of cases, and the dialog opened by its command and driven through its
// controls (standards, unit buttons, refusals, Apply through the document's
// change confirmation).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DialogLayout.h"
#include "ModalDriver.h"
#include "NumericKeyFilter.h"
#include "WindowHelpers.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/AirflowResources.h"
#include "torvane/ui/AirFlowMathDlg.h"
#include "torvane/ui/tests/DialogTestSupport.h"

using testing_harness::ModalDriver;
using namespace torvane;

namespace {

// Tests the airflow calculator in two layers: the CAirFlowCalculation model on its own, fed a
// table of measured flows and drops and checked for its rated flow, its Validate code and what
// GetInductionFlow hands on, then the modal dialog that OpenAirflowCalculator shows. Each dialog
// is worked by a ModalDriver script that must be registered before the call that opens it, and any
// message box it raises must have an Answer queued beforehand. The driver's Boxes list records
// each handled dialog as well as each message box, so after one dialog with one box the count is
// two. The document's induction flow and pressure drop, read before and after, show whether Apply
// wrote anything.
class AirFlowMathTest : public TorvaneDocTest {};

// One row of the correction table: the units mode (1 is the metric rows), the standard to rate to,
// the measured flow and drop, the unit each drop is shown in, the rated flow expected and the
// Validate code expected.
struct CorrectionCase {
    const char* what;
    int unitsMode;
    int standard;
    float knownFlow, knownDrop;
    bool knownInWater, calculatedInWater;
    float expectedFlow;
    unsigned short code;  // of Validate, 0 when it passes
};

// The rated flow scales with the square root of the drop ratio, e.g. 500 cfm at 1.5 inHg rated at
// 3.0 inHg is 500 x sqrt(2) = 707.1. 20.325 inH2O is the same 1.5 inHg, so the water rows give the
// same result. Results from 100 up to 4000.0 cfm pass; 2828.5 x 1.4142 = 4000.1 and 120 x
// sqrt(0.5) = 84.9 fall outside and give code 99.
const CorrectionCase kCorrectionCases[] = {
    {"4-barrel rating to 2-barrel", 0, kTwoBarrelRating, 500.0f, 1.5f, false, false, 707.1f, 0},
    {"the same, both drops shown in water", 0, kTwoBarrelRating, 500.0f, 20.325f, true, true, 707.1f,
     0},
    {"known in water, calculated in mercury", 0, kTwoBarrelRating, 500.0f, 20.325f, true, false,
     707.1f, 0},
    {"2-barrel rating to 4-barrel", 0, kFourBarrelRating, 707.1f, 3.0f, false, false, 500.0f, 0},
    {"metric, cmHg", 1, kTwoBarrelRating, 500.0f, 3.81f, false, false, 707.1f, 0},
    {"metric, cmH2O against cmHg", 1, kFourBarrelRating, 500.0f, 103.251f, true, false, 353.6f, 0},
    {"result at the upper limit", 0, kTwoBarrelRating, 2828.4f, 1.5f, false, false, 4000.0f, 0},
    {"result just above the upper limit", 0, kTwoBarrelRating, 2828.5f, 1.5f, false, false, 4000.1f,
     99},
    {"result below 100 cfm", 0, kFourBarrelRating, 120.0f, 3.0f, false, false, 84.9f, 99},
};

// The units are chosen before the values are set, so each typed drop is taken in the unit its case
// names.
TEST_F(AirFlowMathTest, FlowCorrectionTable) {
    for (const CorrectionCase& c : kCorrectionCases) {
        SCOPED_TRACE(c.what);
        CAirFlowCalculation calc(c.unitsMode);
        CAirFlowCalculation::ShowInWater(calc.knownDrop, c.knownInWater);
        CAirFlowCalculation::ShowInWater(calc.calculatedDrop, c.calculatedInWater);
        calc.SetStandard(c.standard);
        calc.knownFlow.SetValue(c.knownFlow);
        calc.knownDrop.SetValue(c.knownDrop);
        calc.Compute();
        ASSERT_TRUE(calc.calculatedFlow.IsSet());
        // A tenth is the expected values' precision: the exact result for the first row is
        // 707.107, not 707.1.
        EXPECT_NEAR(c.expectedFlow, calc.calculatedFlow.GetValue(), 0.06f);
        unsigned short code = 0;
        // Validate passes exactly when it leaves the code at 0, and reports the code whenever it
        // fails.
        EXPECT_EQ(c.code == 0, calc.Validate(code));
        EXPECT_EQ(c.code, code);
        if (c.code == 0) {
            float flow = 0.0f, drop = 0.0f;
            // Only a passing result is handed on. The drop always comes back in inHg whatever the
            // units mode: the metric row, rated at 7.62 cmHg, still yields 3.0.
            calc.GetInductionFlow(&flow, &drop);
            EXPECT_FLOAT_EQ(calc.calculatedFlow.GetValue(), flow);
            EXPECT_FLOAT_EQ(c.standard == kTwoBarrelRating ? 3.0f : 1.5f, drop);
        }
    }
}

TEST_F(AirFlowMathTest, StandardsSetTheCalculatedDropInItsUnitAndMissingInputsAreReported) {
    struct StandardCase {
        int unitsMode, standard;
        bool water;
        float drop;
    };
    // The drop each standard fixes, in each of the four units: 3.0 inHg is 40.65 inH2O, and the
    // metric values are the inch ones times 2.54, e.g. 3.0 x 2.54 = 7.62 cmHg.
    const StandardCase cases[] = {
        {0, kTwoBarrelRating, true, 40.65f},  {0, kFourBarrelRating, true, 20.325f},
        {0, kTwoBarrelRating, false, 3.0f},   {0, kFourBarrelRating, false, 1.5f},
        {1, kTwoBarrelRating, true, 103.251f}, {1, kFourBarrelRating, true, 51.6255f},
        {1, kTwoBarrelRating, false, 7.62f},  {1, kFourBarrelRating, false, 3.81f},
    };
    for (const StandardCase& c : cases) {
        CAirFlowCalculation calc(c.unitsMode);
        CAirFlowCalculation::ShowInWater(calc.calculatedDrop, c.water);
        calc.SetStandard(c.standard);
        EXPECT_NEAR(c.drop, calc.calculatedDrop.GetValue(), 0.0005f) << c.unitsMode << c.standard;
    }
    // A new calculator shows the known drop in water, the calculated one in
    // mercury, and asks for the drop first, then the flow.
    CAirFlowCalculation calc(0);
    EXPECT_TRUE(calc.knownDrop.IsBaseUnit());
    EXPECT_FALSE(calc.calculatedDrop.IsBaseUnit());
    EXPECT_EQ(kFourBarrelRating, calc.GetStandard());
    unsigned short code = 0;
    // Code 98 with nothing entered; code 97 once only the flow is missing.
    EXPECT_FALSE(calc.Validate(code));
    EXPECT_EQ(98, code);
    calc.knownDrop.SetValue(20.0f);
    EXPECT_FALSE(calc.Validate(code));
    EXPECT_EQ(97, code);
}

TEST_F(AirFlowMathTest, DialogRatesAFlowAndAppliesItToTheEngine) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    bool ran = false;
    ModalDriver::Instance().Handle("Airflow Math Calculator", [&](HWND dialog) {
        ran = true;
        // On opening, the four-barrel standard fixes the calculated drop at 1.50, so that box is
        // disabled and the OK button reads Apply.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_AM_FOUR_BARREL));
        EXPECT_EQ("2-Barrel Rating at 3.0 inHg Pressure Drop", TextOf(dialog, IDC_AM_TWO_BARREL));
        EXPECT_EQ("4-Barrel Rating at 1.5 inHg Pressure Drop", TextOf(dialog, IDC_AM_FOUR_BARREL));
        EXPECT_EQ("Apply", TextOf(dialog, IDOK));
        EXPECT_FALSE(::IsWindowEnabled(testing_harness::FindControl(dialog, IDC_AM_CALC_DROP)));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_AM_KNOWN_WATER));
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_AM_CALC_MERCURY));
        EXPECT_EQ("1.50", TextOf(dialog, IDC_AM_CALC_DROP));

        // Nothing typed: Apply asks for the pressure drop first.
        ModalDriver::Instance().Answer("", IDOK);
        ModalDriver::PressButton(dialog, IDOK);
        testing_harness::PumpPending();
        ASSERT_EQ(2u, ModalDriver::Instance().Boxes().size());
        EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[1].text.find("Pressure Drop"))
            << ModalDriver::Instance().Boxes()[1].text;

        // The three numbers take a decimal comma as a point and refuse letters.
        testing_harness::ExpectNumericKeyFilter(dialog, {IDC_AM_KNOWN_DROP, IDC_AM_KNOWN_FLOW, IDC_AM_CALC_DROP});

        // 500 cfm measured at 1.5 inHg (typed with a decimal comma), rated at
        // the 2-barrel standard.
        ClickRadio(dialog, IDC_AM_KNOWN_MERCURY);
        EXPECT_EQ("inHg", TextOf(dialog, IDC_AM_KNOWN_DROP_UNIT));
        // The decimal comma is accepted by the key filter and read back as a point once the focus
        // moves on.
        TypeInto(dialog, IDC_AM_KNOWN_DROP, "1,5");
        TypeInto(dialog, IDC_AM_KNOWN_FLOW, "500");
        // Moving the focus commits both known entries; the rated flow then follows each standard
        // chosen.
        FocusOn(dialog, IDC_AM_KNOWN_DROP);
        EXPECT_EQ("1.5", TextOf(dialog, IDC_AM_KNOWN_DROP));  // kept as typed
        // 500 x sqrt(3.00 / 1.5) = 707.1, with the calculated drop set to the two-barrel 3.00.
        ClickRadio(dialog, IDC_AM_TWO_BARREL);
        EXPECT_EQ("707.1", TextOf(dialog, IDC_AM_CALC_FLOW));
        EXPECT_EQ("3.00", TextOf(dialog, IDC_AM_CALC_DROP));
        // Showing a drop in the other unit changes the display only.
        ClickRadio(dialog, IDC_AM_CALC_WATER);
        EXPECT_EQ("inH2O", TextOf(dialog, IDC_AM_CALC_DROP_UNIT));
        EXPECT_EQ("707.1", TextOf(dialog, IDC_AM_CALC_FLOW));
        ClickRadio(dialog, IDC_AM_KNOWN_WATER);
        EXPECT_EQ("707.1", TextOf(dialog, IDC_AM_CALC_FLOW));

        // A refused entry (pasted: no letter gets through the keys): Apply
        // beeps and refocuses, no box, no change.
        testing_harness::PasteInto(dialog, IDC_AM_KNOWN_FLOW, "abc");
        ModalDriver::PressButton(dialog, IDOK);
        testing_harness::PumpPending();
        EXPECT_TRUE(::IsWindow(dialog));
        EXPECT_EQ(testing_harness::FindControl(dialog, IDC_AM_KNOWN_FLOW), ::GetFocus());
        // Still two boxes: the refusal added none.
        EXPECT_EQ(2u, ModalDriver::Instance().Boxes().size());
        // A valid flow again, so the final Apply passes without a box and closes the dialog.
        TypeInto(dialog, IDC_AM_KNOWN_FLOW, "500");
        SaveScreenshot(dialog, "airflow_calculator.png");
        EXPECT_EQ(std::vector<std::string>(), testing_harness::LayoutFaults(dialog));
        ModalDriver::PressButton(dialog, IDOK);
    });
    // The handler registered above runs inside this call, and the document is checked once it
    // returns.
    OpenAirflowCalculator(&doc, nullptr);
    ASSERT_TRUE(ran);
    EXPECT_EQ("707.1 cfm", FormattedWithUnits(doc.inductionFlow));
    EXPECT_EQ("3.00 inHg", FormattedWithUnits(doc.pressureDrop));
    EXPECT_STREQ("Induction Flow", doc.inductionFlow.GetName());
    // Writing the rated flow and drop marks the document modified.
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(AirFlowMathTest, FreeCalculationAndRefusedConfirmationLeaveTheEngineAlone) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    const std::string flowBefore = FormattedWithUnits(doc.inductionFlow);
    // "No Ratings Standard": the second drop can be typed and OK only closes.
    ModalDriver::Instance().Handle("Airflow Math Calculator", [&](HWND dialog) {
        // With no standard the calculated drop is typed freely, Cancel is hidden and OK writes
        // nothing to the engine.
        ClickRadio(dialog, IDC_AM_NO_STANDARD);
        EXPECT_EQ("OK", TextOf(dialog, IDOK));
        EXPECT_FALSE(::GetWindowLongA(testing_harness::FindControl(dialog, IDCANCEL), GWL_STYLE) &
                     WS_VISIBLE);
        EXPECT_TRUE(::IsWindowEnabled(testing_harness::FindControl(dialog, IDC_AM_CALC_DROP)));
        TypeInto(dialog, IDC_AM_KNOWN_DROP, "20");
        TypeInto(dialog, IDC_AM_KNOWN_FLOW, "400");
        ClickRadio(dialog, IDC_AM_CALC_WATER);
        TypeInto(dialog, IDC_AM_CALC_DROP, "5");
        FocusOn(dialog, IDC_AM_KNOWN_DROP);
        EXPECT_EQ("200.0", TextOf(dialog, IDC_AM_CALC_FLOW));  // 400 x sqrt(5 / 20)
        ModalDriver::PressButton(dialog, IDOK);
    });
    OpenAirflowCalculator(&doc, nullptr);
    EXPECT_EQ(flowBefore, FormattedWithUnits(doc.inductionFlow));
    // No queued answer is left over, so the free calculation raised no box.
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());

    // With sweep results kept, Apply asks to give them up; refusing changes nothing.
    doc.CreateIterators();
    doc.GetCoarseIterator()->SetHasResults(true);
    doc.SetSweepResultsInvalidated(false);
    ModalDriver::Instance().Handle("Airflow Math Calculator", [&](HWND dialog) {
        // 20.325 inH2O is 1.5 inHg, the four-barrel drop, so the rated flow stays 800 and Apply
        // proceeds to the question.
        TypeInto(dialog, IDC_AM_KNOWN_DROP, "20.325");
        TypeInto(dialog, IDC_AM_KNOWN_FLOW, "800");
        FocusOn(dialog, IDC_AM_KNOWN_DROP);
        ModalDriver::PressButton(dialog, IDOK);
    });
    // This question comes from the document after the dialog has closed, so it is queued behind
    // the dialog's handler.
    ModalDriver::Instance().Answer("Warning!", IDCANCEL);
    OpenAirflowCalculator(&doc, nullptr);
    EXPECT_EQ(flowBefore, FormattedWithUnits(doc.inductionFlow));
    // Refusing keeps the sweep results valid as well as the engine's flow.
    EXPECT_FALSE(doc.AreSweepResultsInvalidated());
    ASSERT_EQ(3u, ModalDriver::Instance().Boxes().size());  // both dialogs and the question
    EXPECT_EQ("Warning!", ModalDriver::Instance().Boxes()[2].caption);
}

TEST_F(AirFlowMathTest, AKnownValueChangedAndTypedBackAsShownIsTakenAndApplied) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    bool ran = false;
    ModalDriver::Instance().Handle("Airflow Math Calculator", [&](HWND dialog) {
        ran = true;
        ClickRadio(dialog, IDC_AM_KNOWN_MERCURY);
        TypeInto(dialog, IDC_AM_KNOWN_DROP, "1.5");
        TypeInto(dialog, IDC_AM_KNOWN_FLOW, "500");
        // The known drop's unit chosen again shows both known values anew.
        ClickRadio(dialog, IDC_AM_KNOWN_WATER);
        ClickRadio(dialog, IDC_AM_KNOWN_MERCURY);
        ClickRadio(dialog, IDC_AM_TWO_BARREL);
        EXPECT_EQ("707.1", TextOf(dialog, IDC_AM_CALC_FLOW));
        // Passed to the helper so the rated flow can be read back after each retyped value.
        const auto rated = [&] { return TextOf(dialog, IDC_AM_CALC_FLOW); };
        ExpectRetypedValueTaken(dialog, IDC_AM_KNOWN_DROP, "2", IDC_AM_KNOWN_FLOW, rated);
        ExpectRetypedValueTaken(dialog, IDC_AM_KNOWN_FLOW, "600", IDC_AM_KNOWN_DROP, rated);
        ModalDriver::PressButton(dialog, IDOK);
    });
    OpenAirflowCalculator(&doc, nullptr);
    ASSERT_TRUE(ran);
    // The same 707.1 cfm as before the retyping is applied.
    EXPECT_EQ("707.1 cfm", FormattedWithUnits(doc.inductionFlow));
}

TEST_F(AirFlowMathTest, MetricCaptionsAndRangeRefusal) {
    CTorvaneDoc doc;
    BuildChevy350(doc);
    // Metric mode changes the radio captions to cm units, with the drops rounded to one decimal.
    doc.SetUnitsMode(1);
    ModalDriver::Instance().Handle("Airflow Math Calculator", [&](HWND dialog) {
        EXPECT_EQ("2-Barrel Rating at 7.6 cmHg Pressure Drop", TextOf(dialog, IDC_AM_TWO_BARREL));
        EXPECT_EQ("4-Barrel Rating at 3.8 cmHg Pressure Drop", TextOf(dialog, IDC_AM_FOUR_BARREL));
        EXPECT_EQ("cm Water (cmH2O)", TextOf(dialog, IDC_AM_KNOWN_WATER));
        EXPECT_EQ("cm Mercury (cmHg)", TextOf(dialog, IDC_AM_CALC_MERCURY));
        // 120 cfm measured at 7.62 cmHg rated at 3.81 cmHg: 84.9 cfm, refused (99).
        ClickRadio(dialog, IDC_AM_KNOWN_MERCURY);
        TypeInto(dialog, IDC_AM_KNOWN_DROP, "7.62");
        TypeInto(dialog, IDC_AM_KNOWN_FLOW, "120");
        FocusOn(dialog, IDC_AM_KNOWN_DROP);
        EXPECT_EQ("84.9", TextOf(dialog, IDC_AM_CALC_FLOW));
        // One box, the range refusal, is expected when Apply finds the 84.9 cfm result; the dialog
        // then stays open and Cancel closes it.
        ModalDriver::Instance().Answer("", IDOK);
        ModalDriver::PressButton(dialog, IDOK);
        testing_harness::PumpPending();
        EXPECT_TRUE(::IsWindow(dialog));
        ModalDriver::PressButton(dialog, IDCANCEL);
    });
    // Read before the call that shows the dialog, so it is the engine's value before any Apply.
    const std::string flowBefore = FormattedWithUnits(doc.inductionFlow);
    OpenAirflowCalculator(&doc, nullptr);
    EXPECT_EQ(flowBefore, FormattedWithUnits(doc.inductionFlow));
    ASSERT_EQ(2u, ModalDriver::Instance().Boxes().size());
    EXPECT_NE(std::string::npos, ModalDriver::Instance().Boxes()[1].text.find("range"))
        << ModalDriver::Instance().Boxes()[1].text;
}

}  // namespace
