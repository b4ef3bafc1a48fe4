// The compression-ratio calculator: its formula as a table of cases, and the
// dialog opened by its command and driven through its edit fields with the
// field-entry conventions (prompt, rewrite, refusal and refocus, Apply).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogLayout.h"
#include "ModalDriver.h"
#include "NumericKeyFilter.h"
#include "WindowHelpers.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/res/CalculatorResources.h"
#include "torvane/ui/CompRatioDlg.h"
#include "torvane/ui/tests/DialogTestSupport.h"

using testing_harness::ModalDriver;
using testing_harness::PumpPending;
using namespace torvane;

namespace {

bool Shown(HWND dialog, int id) {
    // Its own style: the dialog may not be on screen yet while the harness drives it.
    return (::GetWindowLongA(testing_harness::FindControl(dialog, id), GWL_STYLE) & WS_VISIBLE) != 0;
}

// Pixels of the measuring liquid in the piston picture the dialog shows (-1
// when it shows none): only the domed piston's picture has them.
int LiquidPixelsShown(HWND dialog) {
    // The static control hands back the bitmap it currently displays; a null handle means it shows
    // none, which the caller gets as -1.
    auto picture = reinterpret_cast<HBITMAP>(
        ::SendMessageA(testing_harness::FindControl(dialog, IDC_CR_PISTON_PICTURE), STM_GETIMAGE, IMAGE_BITMAP, 0));
    if (picture == nullptr) return -1;
    // GetObject fills in the bitmap's width and height, which are needed to read all of its
    // pixels.
    BITMAP size = {};
    ::GetObjectA(picture, sizeof size, &size);
    HDC dc = ::CreateCompatibleDC(nullptr);
    // The bitmap has to be selected into a DC to be read; the previous object is selected back
    // before the DC is deleted.
    HGDIOBJ old = ::SelectObject(dc, picture);
    const testing_harness::Pixels pixels = testing_harness::Pixels::FromDC(dc, size.bmWidth, size.bmHeight);
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    // Counts pixels of exactly this colour, so the flat-top picture gives 0 and the domed one more
    // than a thousand in the dialog test.
    return pixels.Count(testing_harness::Rgb(RGB(96, 160, 255)));
}

// A click on a piston type's button: the focus moves to it first, which
// commits a typed entry, then the button is checked and tells the dialog.
// (The button's own click depends on where the system's pointer is.)
void ChoosePiston(HWND dialog, int id) {
    HWND button = testing_harness::FindControl(dialog, id);
    ::SetFocus(button);
    // Pumping here lets the edit's loss of focus be handled, committing its text, before the
    // piston type changes.
    PumpPending();
    ::CheckRadioButton(dialog, IDC_CR_FLAT_TOP, IDC_CR_DOMED, id);
    ::SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
    PumpPending();
}

// Each test starts from a document built by BuildChevy350; the formula table builds its own per
// row instead, so a units change made for one row cannot carry over to the next.
class CompRatioTest : public TorvaneDocTest {
protected:
    void SetUp() override { BuildChevy350(doc_); }
    CTorvaneDoc doc_;
};

// One row of the formula table: inputs in inches (scaled to millimetres for metric rows), then the
// expected gasket, deck and total volumes, whether the ratio is infinite, and the code Validate
// reports.
struct FormulaCase {
    const char* what;
    bool metric;
    int piston;
    float chamber, gasketBore, thickness, distance, measured;  // measured < 0: not set
    float gasketVolume, deckVolume, total;
    bool infinite;
    unsigned short code;  // of Validate, 0 when it passes
};

// Chevy 350: 4.000 in bore; lengths given in inches (converted for metric).
const FormulaCase kFormulaCases[] = {
    {"flat top 0.020 below the deck", false, kPistonFlatTop, 64.0f, 4.1f, 0.041f, 0.020f, -1, 8.87f,
     4.12f, 76.99f, false, 0},
    {"the same in metric units", true, kPistonFlatTop, 64.0f, 4.1f, 0.041f, 0.020f, -1, 8.87f, 4.12f,
     76.99f, false, 0},
    {"flat top above the deck", false, kPistonFlatTop, 64.0f, 4.1f, 0.041f, -0.010f, -1, 8.87f,
     -2.06f, 70.81f, false, 0},
    {"domed piston, measured volume larger", false, kPistonDomed, 64.0f, 4.1f, 0.041f, 0.100f,
     25.0f, 8.87f, 4.41f, 77.28f, false, 0},
    {"domed piston smaller than the cylinder above it", false, kPistonDomed, 40.0f, 4.1f, 0.041f,
     0.100f, 2.0f, 8.87f, -18.59f, 30.28f, false, 89},
    {"chambers summing to nothing", false, kPistonFlatTop, 0.1f, 4.0f, 0.0f, -0.00048562f, -1, 0.0f,
     -0.1f, 0.0f, true, 96},
    {"ratio beyond the engine's limits", false, kPistonFlatTop, 200.0f, 4.1f, 0.041f, 0.020f, -1,
     8.87f, 4.12f, 212.99f, false, 89},
};

TEST_F(CompRatioTest, FormulaTable) {
    for (const FormulaCase& c : kFormulaCases) {
        SCOPED_TRACE(c.what);
        // A fresh document per row, so the metric row's units mode cannot leak into the rows after
        // it.
        CTorvaneDoc doc;
        BuildChevy350(doc);
        // Mode 1 is metric here; the lengths are then entered times 25.4 and the row still expects
        // the inch results, so the conversion happens inside the calculation.
        if (c.metric) doc.SetUnitsMode(1);
        CCompressionCalculation calc(doc);
        calc.SetPistonType(c.piston);
        const float lengthFactor = c.metric ? 25.4f : 1.0f;
        calc.chamberVolume.SetValue(c.chamber);
        calc.gasketBore.SetValue(c.gasketBore * lengthFactor);
        calc.gasketThickness.SetValue(c.thickness * lengthFactor);
        calc.pistonDistance.SetValue(c.distance * lengthFactor);
        // For domed rows the measured volume replaces the flat deck volume: 0.100 in down a 4.000
        // in bore holds about 20.59 cc, so measured 25 gives deck 4.41 and total 77.28, while
        // measured 2 gives -18.59 and total 30.28.
        if (c.measured >= 0) calc.measuredVolume.SetValue(c.measured);
        // First row traced: gasket volume is π/4·4.1²·0.041 ≈ 0.541 in³ ≈ 8.87 cc, deck volume
        // π/4·4.000²·0.020 ≈ 0.251 in³ ≈ 4.12 cc, total 64 + 8.87 + 4.12 = 76.99; a distance of
        // -0.010 (above the deck) makes the deck volume -2.06.
        calc.Compute(doc.cylinderVolume);
        EXPECT_NEAR(c.gasketVolume, calc.gasketVolume.GetValue(), 0.001f);
        EXPECT_NEAR(c.deckVolume, calc.deckVolume.GetValue(), 0.001f);
        EXPECT_NEAR(c.total, calc.totalCombustionVolume.GetValue(), 0.001f);
        // The zero-sum row has thickness 0 and a distance worth -0.1 cc against a 0.1 cc chamber,
        // so the total is 0; the ratio is then reported infinite and left unset rather than
        // divided by it.
        EXPECT_EQ(c.infinite, calc.IsRatioInfinite());
        if (!c.infinite) {
            const float swept = doc.cylinderVolume.GetValue();
            // The ratio is checked against (swept + total) / total, using the document's own swept
            // volume, to within just over 0.005.
            EXPECT_NEAR((swept + c.total) / c.total, calc.compressionRatio.GetValue(), 0.0051f);
        } else {
            EXPECT_FALSE(calc.compressionRatio.IsSet());
        }
        unsigned short code = 0;
        // Validate returns true exactly when it leaves code 0; the domed-smaller row and the
        // over-limit row both give 89, and the zero-sum row gives 96.
        EXPECT_EQ(c.code == 0, calc.Validate(code, doc.compressionRatio));
        EXPECT_EQ(c.code, code);
    }
}

// Each pass computes and validates before filling one more field, so the code seen is that of the
// first field still missing: 90 chamber, 91 gasket bore, 92 thickness, 94 distance, 95 measured
// volume.
TEST_F(CompRatioTest, MissingInputsAreReportedInOrder) {
    CCompressionCalculation calc(doc_);
    unsigned short code = 0;
    struct Step {
        CFloatPtSpec* field;
        float value;
        unsigned short codeBefore;
    };
    // Domed first, so the measured volume is among the required fields and a missing distance
    // gives the domed code 94.
    calc.SetPistonType(kPistonDomed);
    const Step steps[] = {{&calc.chamberVolume, 60.0f, 90}, {&calc.gasketBore, 4.1f, 91},
                          {&calc.gasketThickness, 0.04f, 92}, {&calc.pistonDistance, 0.1f, 94},
                          {&calc.measuredVolume, 30.0f, 95}};
    for (const Step& step : steps) {
        calc.Compute(doc_.cylinderVolume);
        EXPECT_FALSE(calc.Validate(code, doc_.compressionRatio));
        EXPECT_EQ(step.codeBefore, code);
        step.field->SetValue(step.value);
    }
    calc.Compute(doc_.cylinderVolume);
    EXPECT_TRUE(calc.Validate(code, doc_.compressionRatio));
    // Flat top: the piston distance has its own message, and its own limits.
    calc.SetPistonType(kPistonFlatTop);
    // With the flat top the same missing distance gives 93 instead, and its range admits -0.5
    // (piston above the deck), while the domed range refuses 0.
    calc.pistonDistance.Clear();
    EXPECT_FALSE(calc.Validate(code, doc_.compressionRatio));
    EXPECT_EQ(93, code);
    EXPECT_TRUE(calc.pistonDistance.IsInRange(-0.5f));
    calc.SetPistonType(kPistonDomed);
    EXPECT_FALSE(calc.pistonDistance.IsInRange(0.0f));
}

// The handler registered for the dialog's caption runs when OpenCompressionCalculator shows it
// modally; the document is checked only after that call returns.
TEST_F(CompRatioTest, DialogComputesRefusesAndApplies) {
    const float ratioBefore = doc_.compressionRatio.GetValue();
    bool ran = false;
    ModalDriver::Instance().Handle("Compression Ratio Calculator", [&](HWND dialog) {
        ran = true;
        // Flat top by default: its picture, and the measured-volume row with
        // its picture hidden.
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_CR_FLAT_TOP));
        EXPECT_EQ(0, LiquidPixelsShown(dialog));
        EXPECT_FALSE(Shown(dialog, IDC_CR_MEASURED));
        EXPECT_FALSE(Shown(dialog, IDC_CR_MEASURED_PICTURE));
        EXPECT_EQ("Piston Down Bore @ TDC:", TextOf(dialog, IDC_CR_DISTANCE_LABEL));
        // The five numbers take a decimal comma as a point and refuse letters.
        testing_harness::ExpectNumericKeyFilter(dialog, {IDC_CR_CHAMBER, IDC_CR_GASKET_BORE, IDC_CR_GASKET_THICKNESS,
                                                         IDC_CR_DISTANCE, IDC_CR_MEASURED});

        // Focus selects the whole text and shows the field's prompt.
        FocusOn(dialog, IDC_CR_CHAMBER);
        // Focusing the chamber field fills the help line with that field's prompt.
        EXPECT_FALSE(TextOf(dialog, IDC_CR_HELP).empty());
        // Each TypeInto moves the focus to its own field, so typing the gasket bore is what
        // commits the padded chamber entry and has it rewritten.
        TypeInto(dialog, IDC_CR_CHAMBER, "  64 ");
        TypeInto(dialog, IDC_CR_GASKET_BORE, "4.1");
        EXPECT_EQ("64.00", TextOf(dialog, IDC_CR_CHAMBER));  // trimmed, parsed, rewritten
        EXPECT_TRUE(TextOf(dialog, IDC_CR_HELP).find("Bore") != std::string::npos)
            << TextOf(dialog, IDC_CR_HELP);
        TypeInto(dialog, IDC_CR_GASKET_THICKNESS, "0.041");
        TypeInto(dialog, IDC_CR_DISTANCE, "0.020");
        // Moving the focus away commits the distance, so all four inputs have been taken and the
        // computed volumes are current.
        FocusOn(dialog, IDC_CR_CHAMBER);
        EXPECT_EQ("4.1", TextOf(dialog, IDC_CR_GASKET_BORE));  // lengths stay as typed
        EXPECT_EQ("8.87", TextOf(dialog, IDC_CR_GASKET_VOLUME));
        EXPECT_EQ("4.12", TextOf(dialog, IDC_CR_DECK_VOLUME));
        // The total text only has to begin with 76.99; whatever follows it is not checked.
        EXPECT_EQ(0u, TextOf(dialog, IDC_CR_TOTAL_COMBUSTION).find("76.99"));

        // An unparsable entry (pasted: no letter gets through the keys):
        // Apply beeps, returns the focus, shows no box.
        testing_harness::PasteInto(dialog, IDC_CR_DISTANCE, "abc");
        ModalDriver::PressButton(dialog, IDOK);
        PumpPending();
        EXPECT_TRUE(::IsWindow(dialog));
        EXPECT_EQ(testing_harness::FindControl(dialog, IDC_CR_DISTANCE), ::GetFocus());
        // Boxes() records the dialog as its first entry, so a size of 1 means Apply raised no
        // message box.
        EXPECT_EQ(0u, ModalDriver::Instance().Boxes().size() - 1);  // only the dialog itself

        // Domed piston: the measured row appears and is required (message 95).
        ModalDriver::Instance().Answer("Incomplete Compression Ratio Data", IDOK);
        TypeInto(dialog, IDC_CR_DISTANCE, "0.1");
        // Switching to domed retitles the distance label and shows the measured row; the distance
        // 0.1 typed just before fits the domed range, which refuses 0.
        ChoosePiston(dialog, IDC_CR_DOMED);
        // The domed piston's picture, and the row with its picture shown.
        EXPECT_GT(LiquidPixelsShown(dialog), 1000);
        EXPECT_TRUE(Shown(dialog, IDC_CR_MEASURED));
        EXPECT_TRUE(Shown(dialog, IDC_CR_MEASURED_PICTURE));
        EXPECT_EQ("Piston Down From TDC:", TextOf(dialog, IDC_CR_DISTANCE_LABEL));
        ModalDriver::PressButton(dialog, IDOK);
        PumpPending();
        ASSERT_TRUE(::IsWindow(dialog));
        // The entry after the dialog is the incomplete-data box, and its text names the measured
        // volume.
        ASSERT_EQ(2u, ModalDriver::Instance().Boxes().size());
        EXPECT_NE(std::string::npos,
                  ModalDriver::Instance().Boxes()[1].text.find("measured volume above"));

        TypeInto(dialog, IDC_CR_MEASURED, "25");
        FocusOn(dialog, IDC_CR_CHAMBER);
        // Measured 25 less the 20.59 cc above the piston at 0.1 in gives the deck volume 4.41.
        EXPECT_EQ("4.41", TextOf(dialog, IDC_CR_DECK_VOLUME));
        SaveScreenshot(dialog, "compression_ratio_calculator.png");
        ModalDriver::PressButton(dialog, IDOK);
    });
    OpenCompressionCalculator(&doc_, nullptr);
    ASSERT_TRUE(ran);
    EXPECT_TRUE(doc_.IsCompressionCalculatorUsed());
    EXPECT_EQ(kPistonDomed, doc_.GetPistonMethod());
    // Apply stores the domed total 64 + 8.87 + 4.41 = 77.28 as the combustion space and the
    // measured 25 as the piston deck volume.
    EXPECT_FLOAT_EQ(77.28f, doc_.combustionSpace.GetValue());
    const float expected = (doc_.cylinderVolume.GetValue() + 77.28f) / 77.28f;
    EXPECT_NEAR(expected, doc_.compressionRatio.GetValue(), 0.0051f);
    EXPECT_NE(ratioBefore, doc_.compressionRatio.GetValue());
    EXPECT_FLOAT_EQ(64.0f, doc_.chamberVolume.GetValue());
    EXPECT_FLOAT_EQ(25.0f, doc_.pistonDeckVolume.GetValue());
    // Apply copies values: the document's fields keep their own names.
    EXPECT_STREQ("Piston to Block Deck Volume", doc_.pistonDeckVolume.GetName());
}

// The lengths are put in the document first, so the dialog opens showing them.
TEST_F(CompRatioTest, ALengthChangedAndTypedBackAsShownIsTakenAndApplied) {
    // Measurements from an earlier use of the calculator, shown when it opens.
    doc_.chamberVolume.SetValue(64.0f);
    doc_.gasketBore.SetValue(4.1f);
    doc_.gasketThickness.SetValue(0.041f);
    doc_.pistonDistance.SetValue(0.020f);
    struct Retype {
        int field;
        const char* other;
        int result;
    };
    // Each length is paired with the computed text it moves: the bore and the thickness change the
    // gasket volume, the distance changes the deck volume.
    const Retype retypes[] = {{IDC_CR_GASKET_BORE, "4.2", IDC_CR_GASKET_VOLUME},
                              {IDC_CR_GASKET_THICKNESS, "0.05", IDC_CR_GASKET_VOLUME},
                              {IDC_CR_DISTANCE, "0.03", IDC_CR_DECK_VOLUME}};
    bool ran = false;
    ModalDriver::Instance().Handle("Compression Ratio Calculator", [&](HWND dialog) {
        ran = true;
        EXPECT_EQ("8.87", TextOf(dialog, IDC_CR_GASKET_VOLUME));
        for (const Retype& r : retypes)
            ExpectRetypedValueTaken(dialog, r.field, r.other, IDC_CR_CHAMBER,
                                    [&] { return TextOf(dialog, r.result); });
        ModalDriver::PressButton(dialog, IDOK);
    });
    OpenCompressionCalculator(&doc_, nullptr);
    ASSERT_TRUE(ran);
    // Each length was typed back as shown, so the stored lengths and the total 76.99 match what
    // they were before the dialog opened.
    EXPECT_FLOAT_EQ(4.1f, doc_.gasketBore.GetValue());
    EXPECT_FLOAT_EQ(0.041f, doc_.gasketThickness.GetValue());
    EXPECT_FLOAT_EQ(0.020f, doc_.pistonDistance.GetValue());
    EXPECT_FLOAT_EQ(76.99f, doc_.combustionSpace.GetValue());
}

TEST_F(CompRatioTest, EveryControlAndTextShowsWholeInBothUnitsForBothPistons) {
    struct Case {
        const char* units;
        int mode;
        const char* gasketBore;  // the lengths typed in the mode's unit
        const char* thickness;
        const char* distance;
    };
    // The metric lengths are the English ones times 25.4 (4.1 → 104.14, 0.041 → 1.04, 0.100 →
    // 2.54), so both units lay out comparable texts.
    const Case cases[] = {{"English", 0, "4.1", "0.041", "0.100"}, {"metric", 1, "104.14", "1.04", "2.54"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.units);
        doc_.SetUnitsMode(c.mode);
        bool ran = false;
        ModalDriver::Instance().Handle("Compression Ratio Calculator", [&](HWND dialog) {
            ran = true;
            TypeInto(dialog, IDC_CR_CHAMBER, "64");
            TypeInto(dialog, IDC_CR_GASKET_BORE, c.gasketBore);
            TypeInto(dialog, IDC_CR_GASKET_THICKNESS, c.thickness);
            TypeInto(dialog, IDC_CR_DISTANCE, c.distance);
            FocusOn(dialog, IDC_CR_CHAMBER);  // its prompt in the help line
            // LayoutFaults lists any control or text not shown whole; it runs once with the
            // flat-top rows and again after the domed row appears.
            EXPECT_EQ(std::vector<std::string>(), testing_harness::LayoutFaults(dialog)) << "flat top";
            ChoosePiston(dialog, IDC_CR_DOMED);
            TypeInto(dialog, IDC_CR_MEASURED, "25");
            FocusOn(dialog, IDC_CR_CHAMBER);
            EXPECT_FALSE(TextOf(dialog, IDC_CR_RATIO).empty());
            EXPECT_EQ(std::vector<std::string>(), testing_harness::LayoutFaults(dialog)) << "domed";
            ModalDriver::PressButton(dialog, IDCANCEL);
        });
        OpenCompressionCalculator(&doc_, nullptr);
        EXPECT_TRUE(ran);
        // The driver is reset after each units mode, so the second opening starts from a reset
        // driver.
        ModalDriver::Instance().Reset();
    }
}

TEST_F(CompRatioTest, CancelChangesNothingAndIncompleteBlockRefuses) {
    const float ratioBefore = doc_.compressionRatio.GetValue();
    ModalDriver::Instance().Handle("Compression Ratio Calculator", [&](HWND dialog) {
        TypeInto(dialog, IDC_CR_CHAMBER, "70");
        // Moving the focus commits the 70 into the dialog, so Cancel is shown to discard a value
        // that was taken, not just typed text.
        FocusOn(dialog, IDC_CR_GASKET_BORE);
        ModalDriver::PressButton(dialog, IDCANCEL);
    });
    OpenCompressionCalculator(&doc_, nullptr);
    EXPECT_FALSE(doc_.IsCompressionCalculatorUsed());
    EXPECT_FALSE(doc_.chamberVolume.IsSet());
    EXPECT_EQ(ratioBefore, doc_.compressionRatio.GetValue());

    // On a default-built document, opening the calculator raises the "Incomplete Short Block" box
    // instead; no script left pending shows that box came and was answered.
    CTorvaneDoc empty;
    ModalDriver::Instance().Answer("Incomplete Short Block", IDOK);
    OpenCompressionCalculator(&empty, nullptr);
    EXPECT_EQ(0u, ModalDriver::Instance().PendingScripts());
}

TEST_F(CompRatioTest, ARefusedConfirmationKeepsTheDialogOpenAndTheEngineAsItWas) {
    // Sweep results kept: Apply first asks to give them up, like every change.
    const float ratioBefore = doc_.compressionRatio.GetValue();
    // Iterators holding results that are not yet invalidated make Apply ask before giving them up.
    doc_.CreateIterators();
    doc_.GetCoarseIterator()->SetHasResults(true);
    doc_.SetSweepResultsInvalidated(false);
    ModalDriver::Instance().Handle("Compression Ratio Calculator", [&](HWND dialog) {
        TypeInto(dialog, IDC_CR_CHAMBER, "64");
        TypeInto(dialog, IDC_CR_GASKET_BORE, "4.1");
        TypeInto(dialog, IDC_CR_GASKET_THICKNESS, "0.041");
        TypeInto(dialog, IDC_CR_DISTANCE, "0.020");
        FocusOn(dialog, IDC_CR_CHAMBER);
        // The warning is answered Cancel, so the OK press must leave the dialog open and change
        // nothing.
        ModalDriver::Instance().Answer("Warning!", IDCANCEL);
        ModalDriver::PressButton(dialog, IDOK);
        PumpPending();
        EXPECT_TRUE(::IsWindow(dialog));
        ModalDriver::PressButton(dialog, IDCANCEL);
    });
    OpenCompressionCalculator(&doc_, nullptr);
    ASSERT_EQ(2u, ModalDriver::Instance().Boxes().size());
    EXPECT_EQ("Warning!", ModalDriver::Instance().Boxes()[1].caption);
    EXPECT_EQ(ratioBefore, doc_.compressionRatio.GetValue());
    EXPECT_FALSE(doc_.IsCompressionCalculatorUsed());
    EXPECT_FALSE(doc_.chamberVolume.IsSet());
    // The refused confirmation also leaves the sweep results marked valid.
    EXPECT_FALSE(doc_.AreSweepResultsInvalidated());
}

}  // namespace
