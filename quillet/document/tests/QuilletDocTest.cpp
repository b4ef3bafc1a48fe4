// The vehicle document: construction, presets of the choice commands,
// confirmations, units, driving styles, validation and typed values.
#include <gtest/gtest.h>

#include <string>

#include "quillet/document/VehicleChoiceTable.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "testing/ModalDriver.h"

namespace quillet {

using testing_harness::ModalDriver;

namespace {

// Renders a field through its own FormatValue, so the text follows the document's current units:
// the same wheelbase reads "117.800" in English units and "2992.12" in metric.
std::string Text(const CSimSpec& field) {
    CString out;
    field.FormatValue(out);
    return std::string(out);
}

// Validate reports a failure only through its out-parameter, so 0 stands for a passing vehicle and
// any other result is the code of the check that failed, e.g. 41 for an unset vehicle type.
short ValidationCode(const CQuilletDoc& doc) {
    unsigned short code = 0;
    return doc.Validate(code) ? 0 : code;
}

// The questions asked since the test began.
std::vector<std::string> QuestionTexts() {
    // Keeps the order in which the boxes were shown, so a test can count the questions and read
    // one by its position.
    std::vector<std::string> texts;
    for (const auto& box : ModalDriver::Instance().Boxes()) texts.push_back(box.text);
    return texts;
}

// host_ is declared before doc_, so the scripted host is installed before the document is built
// and is removed only after the document has been destroyed.
class VehicleDocTest : public ::testing::Test {
protected:
    TestDocHost host_;
    std::unique_ptr<CQuilletDoc> doc_ = NewDoc();
};

// --- Construction ---------------------------------------------------------------

TEST_F(VehicleDocTest, ANewVehicleHoldsOnlyItsDefaults) {
    CQuilletDoc& doc = *doc_;
    // A new document fails first at code 41, the code the validation cases below give for an unset
    // vehicle type.
    EXPECT_EQ(ValidationCode(doc), 41);
    EXPECT_EQ(Text(doc.vehicleClass), "Automobile");
    EXPECT_EQ(doc.vehicleClass.GetValue(), kClassAutomobile);
    EXPECT_EQ(Text(doc.engineClass), "IC Engine");
    EXPECT_EQ(Text(doc.driveType), "Rear");
    EXPECT_FALSE(doc.vehicleType.IsSet());
    EXPECT_FALSE(doc.weight.IsSet());
    EXPECT_FALSE(doc.transmissionType.IsSet());
    EXPECT_FALSE(doc.notes.IsSet());
    EXPECT_EQ(doc.GetUnits(), 0);
    EXPECT_TRUE(doc.IsAutoRun());
    EXPECT_EQ(doc.GetRaceLength(), 1320);
    EXPECT_EQ(doc.powerCurve.GetNumPoints(), 10);
    EXPECT_EQ(doc.GetNumCurvePoints(), 0);
    EXPECT_EQ(doc.GetResults().elapsedTime, 0.0f);
    EXPECT_EQ(doc.GetCoarseIterator(), nullptr);
}

TEST_F(VehicleDocTest, SerialNumbersFollowEachOther) {
    std::unique_ptr<CQuilletDoc> second = NewDoc();
    // Each NewDoc takes the next serial, so the second document's serial is the first one's plus
    // one.
    EXPECT_NE(doc_->GetSerial(), 0);
    EXPECT_EQ(second->GetSerial(), doc_->GetSerial() + 1);
}

TEST(VehicleChoiceTable, RowsAndRangesHoldTogether) {
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33520).choiceIndex, 1);
    EXPECT_STREQ(CQuilletDoc::FindChoiceRow(33520).name, "'69 Dodge Charger");
    // Automatic transmissions: choices 66 and 67 stand at 33652 and 33654.
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33651).choiceIndex, 49);
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33652).choiceIndex, 66);
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33653).choiceIndex, 50);
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33654).choiceIndex, 67);
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33669).choiceIndex, 65);
    // The custom engine's command id maps to the kEngineTypeCustom choice rather than to a
    // numbered preset.
    EXPECT_EQ(CQuilletDoc::FindChoiceRow(33471).choiceIndex, kEngineTypeCustom);
    // Every preset transmission has its gears in descending order.
    for (const VehicleChoiceRow& row : kVehicleChoiceTable) {
        // Ids 33600 to 33669 are the transmission presets: values[6] holds the gear count and
        // values[0] onward hold the ratios, each at least 0.01 below the one before it.
        if (row.commandId < 33600 || row.commandId > 33669) continue;
        const int gears = static_cast<int>(row.values[6]);
        ASSERT_GE(gears, 1);
        for (int k = 1; k < gears; ++k) EXPECT_GE(row.values[k - 1] - row.values[k], 0.01f) << row.name;
    }
}

TEST(VehicleChoiceTableDeathTest, AnUnknownCommandIsAProgrammingError) {
    // EXPECT_EXIT runs the block in a child process. An id outside the table raises the assertion
    // box, and answering it OK ends that process with code 9999.
    EXPECT_EXIT(
        {
            ModalDriver::Instance().Answer("ASSERTION FAILURE", IDOK);
            CQuilletDoc::FindChoiceRow(33700);
        },
        ::testing::ExitedWithCode(9999), "");
}

// --- Choices --------------------------------------------------------------------

TEST_F(VehicleDocTest, AVehicleTypeFillsTheBodyAndSwitchesUnits) {
    Command(*doc_, 33520);
    CQuilletDoc& doc = *doc_;
    EXPECT_EQ(Text(doc.vehicleType), "'69 Dodge Charger");
    // The Charger preset fills the whole body at once: weight, wheelbase, drive type, driving
    // weight, frontal area and drag.
    EXPECT_FLOAT_EQ(doc.weight.GetValue(), 3727.0f);
    EXPECT_FLOAT_EQ(doc.wheelbase.GetValue(), 117.8f);
    EXPECT_EQ(Text(doc.driveType), "Rear");
    EXPECT_FLOAT_EQ(doc.drivingWeight.GetValue(), 45.0f);
    EXPECT_FLOAT_EQ(doc.frontalArea.GetValue(), 22.0f);
    EXPECT_FLOAT_EQ(doc.dragCoefficient.GetValue(), 0.40f);
    Command(doc, kCmdUnitsMetric);
    // 117.8 in × 25.4 = 2992.12 mm. Switching back to English units restores 117.800, so the
    // stored value survives the round trip.
    EXPECT_EQ(Text(doc.wheelbase), "2992.12");
    Command(doc, kCmdUnitsEnglish);
    EXPECT_EQ(Text(doc.wheelbase), "117.800");
    // A front-drive preset while metric units are shown.
    Command(doc, kCmdUnitsMetric);
    Command(doc, 33522);
    EXPECT_EQ(Text(doc.driveType), "Front");
    EXPECT_EQ(Text(doc.wheelbase), "2697.48");  // 106.2 in
}

TEST_F(VehicleDocTest, AJetEngineTakesPlaceholdersThatAPistonEngineClears) {
    // Choosing a jet asks question 206. Its answer is queued before the command that asks it.
    ModalDriver::Instance().Answer("Warning!", IDOK);  // 206
    Command(*doc_, 33490);
    CQuilletDoc& doc = *doc_;
    EXPECT_TRUE(doc.IsJet());
    EXPECT_EQ(Text(doc.engineType), "GE GE-4");
    EXPECT_FLOAT_EQ(doc.rocketThrust.GetValue(), 68000.0f);
    EXPECT_FLOAT_EQ(doc.rocketWeight.GetValue(), 11300.0f);
    // A jet fills each part it does not use with a placeholder index, and every placeholder
    // displays as "***".
    const struct {
        const CPartTypeSpec& field;
        int placeholder;
    } parts[] = {{doc.transmissionType, 68}, {doc.shiftType, 3},
                 {doc.couplingType, 9}, {doc.tireType, 9}};
    for (const auto& part : parts) {
        EXPECT_TRUE(part.field.IsSet());
        EXPECT_EQ(part.field.GetValue(), part.placeholder);
        EXPECT_EQ(Text(part.field), "***");
    }
    Command(doc, 33380);  // a clutch is chosen while the engine is a jet
    Command(doc, 33452);  // a piston engine
    // The piston engine clears the jet's placeholders and rocket fields. The clutch that was
    // chosen while the engine was a jet stays chosen.
    EXPECT_FALSE(doc.IsJet());
    EXPECT_FALSE(doc.transmissionType.IsSet());
    EXPECT_FALSE(doc.shiftType.IsSet());
    EXPECT_FALSE(doc.tireType.IsSet());
    EXPECT_EQ(Text(doc.couplingType), "Clutch");
    EXPECT_FALSE(doc.rocketThrust.IsSet());
    EXPECT_FALSE(doc.rocketWeight.IsSet());
}

TEST_F(VehicleDocTest, CancelledQuestionsLeaveTheVehicleAsItWas) {
    CQuilletDoc& doc = *doc_;
    ModalDriver::Instance().Answer("Warning!", IDCANCEL);  // 206
    Command(doc, 33490);
    // With question 206 cancelled, nothing of the jet is applied and the engine stays unset.
    EXPECT_FALSE(doc.IsJet());
    EXPECT_FALSE(doc.engineType.IsSet());

    Command(doc, 33383);  // a converter
    ModalDriver::Instance().Answer("Warning!", IDCANCEL);  // 207
    Command(doc, 33380);
    // The converter preset gives coupling value 4 with a 2400 rpm stall. Cancelling question 207
    // keeps both.
    EXPECT_EQ(doc.couplingType.GetValue(), 4);
    EXPECT_FLOAT_EQ(doc.converterStall.GetValue(), 2400.0f);
    ModalDriver::Instance().Answer("Warning!", IDOK);
    Command(doc, 33380);
    EXPECT_EQ(doc.couplingType.GetValue(), kCouplingClutch);
    // Accepting the switch to a clutch clears every converter field.
    EXPECT_FALSE(doc.converterStall.IsSet());
    EXPECT_FALSE(doc.converterMultiplier.IsSet());

    ModalDriver::Instance().Answer("Warning!", IDCANCEL);  // 205
    Command(doc, 33331);
    EXPECT_EQ(doc.vehicleClass.GetValue(), kClassAutomobile);
    ModalDriver::Instance().Answer("Warning!", IDOK);
    Command(doc, 33331);
    EXPECT_TRUE(doc.IsMotorcycle());
    Command(doc, 33403);  // primary ratio 1.90
    EXPECT_FLOAT_EQ(doc.primaryRatio.GetValue(), 1.90f);
    // Back to an automobile: the primary ratio is cleared, as 204 says.
    ModalDriver::Instance().Answer("Warning!", IDOK);
    Command(doc, 33520);
    EXPECT_FALSE(doc.IsMotorcycle());
    EXPECT_FALSE(doc.primaryRatio.IsSet());
    // Six boxes were shown: 206 and 207 cancelled, 207 accepted, 205 cancelled, 205 accepted, and
    // lastly the automobile question.
    const std::vector<std::string> questions = QuestionTexts();
    ASSERT_EQ(questions.size(), 6u);
    EXPECT_EQ(questions[5].substr(0, 62),
              "You have selected a vehicle type categorized as\nan AUTOMOBILE.");
}

TEST_F(VehicleDocTest, TransmissionsTiresAndWeatherComeFromTheirRows) {
    CQuilletDoc& doc = *doc_;
    Command(doc, 33613);  // the 6-speed
    EXPECT_EQ(Text(doc.shiftType), "Syncromesh");
    EXPECT_EQ(doc.gearCount.GetValue(), 6);
    // The 6-speed's top ratio is 0.50, in gearRatio[5].
    EXPECT_FLOAT_EQ(doc.gearRatio[5].GetValue(), 0.50f);
    Command(doc, 33640);  // the 2-speed automatic
    EXPECT_EQ(Text(doc.transmissionType), "GM Powerglide 1.82-Low 2-Speed");
    EXPECT_EQ(Text(doc.shiftType), "Planetary");
    EXPECT_EQ(doc.gearCount.GetValue(), 2);
    EXPECT_FLOAT_EQ(doc.gearRatio[0].GetValue(), 1.82f);
    // The 2-speed replaces the 6-speed entirely, so the ratios from the third gear on are cleared.
    EXPECT_FALSE(doc.gearRatio[2].IsSet());
    Command(doc, 33425);
    EXPECT_EQ(Text(doc.tireType), "Dragster");
    EXPECT_FLOAT_EQ(doc.tireDiameter.GetValue(), 32.0f);
    EXPECT_FLOAT_EQ(doc.wheelWidth.GetValue(), 15.5f);
    EXPECT_FLOAT_EQ(doc.tireGrowth.GetValue(), 25.0f);
    EXPECT_FLOAT_EQ(doc.tractionCoefficient.GetValue(), 3.5f);
    Command(doc, kCmdUnitsMetric);
    Command(doc, 33433);  // weather while metric units are shown
    EXPECT_EQ(Text(doc.weather), "High Altitude Mountain ");
    // A preset applied in metric units is shown converted: 8000 ft × 0.3048 = 2438.40 m, and (50 −
    // 32) × 5/9 = 10.0 °C.
    EXPECT_EQ(Text(doc.elevation), "2438.40");  // 8000 ft
    EXPECT_EQ(Text(doc.temperature), "10.0");    // 50 F
    EXPECT_EQ(Text(doc.barometer), "22.35");
}

TEST_F(VehicleDocTest, DrivingStylesFollowThePowerPeak) {
    CQuilletDoc& doc = *doc_;
    Command(doc, 33380);  // clutch
    Command(doc, 33601);  // four speeds
    CPowerCurve& curve = doc.powerCurve;
    curve.SetEntryMode(kEntryPower);
    curve.SetNumPoints(11);
    // The rpm runs 2000 + 500·i, up to 7000 at i = 10. Power is 200 at every point except i = 8,
    // which is 6000 rpm at 400, so the peak falls there.
    for (int i = 0; i < 11; ++i) {
        curve.RpmAt(i).SetValue(2000.0f + 500.0f * i);  // up to 7000 rpm
        curve.PowerAt(i).SetValue(i == 8 ? 400.0f : 200.0f);
        curve.ComputeTorqueFromPower(i);
    }
    curve.UpdatePeaksFromTable();
    ASSERT_FLOAT_EQ(curve.PeakPowerRpm().GetValue(), 6000.0f);

    Command(doc, 33442);  // Professional
    // Professional scales from the 6000 rpm peak: the redline is 6900 (×1.15), each shift is 6600
    // (×1.10) and the launch is at the peak itself.
    EXPECT_FLOAT_EQ(doc.redline.GetValue(), 6900.0f);
    EXPECT_FLOAT_EQ(doc.launchRpm.GetValue(), 6000.0f);
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(doc.shiftRpm[k].GetValue(), 6600.0f) << k;
    // Four speeds set four shift rpms, so the fifth stays unset.
    EXPECT_FALSE(doc.shiftRpm[4].IsSet());
    EXPECT_FLOAT_EQ(doc.shiftTime.GetValue(), 0.01f);
    EXPECT_FLOAT_EQ(doc.rollout.GetValue(), 8.0f);

    // Ten points end at 2000 + 500·9 = 6500. The redline and the shifts are cut to that table end,
    // and the launch at 6000 lies below it and is kept.
    curve.SetNumPoints(10);  // the table now ends at 6500 rpm
    Command(doc, 33442);
    EXPECT_FLOAT_EQ(doc.redline.GetValue(), 6500.0f);
    EXPECT_FLOAT_EQ(doc.shiftRpm[0].GetValue(), 6500.0f);
    EXPECT_FLOAT_EQ(doc.launchRpm.GetValue(), 6000.0f);

    // A preset engine: "Aggressive" on the street 350.
    Command(doc, 33452);
    Command(doc, 33441);
    EXPECT_FLOAT_EQ(doc.redline.GetValue(), 4400.0f);
    EXPECT_FLOAT_EQ(doc.launchRpm.GetValue(), 2800.0f);
    EXPECT_FLOAT_EQ(doc.shiftRpm[0].GetValue(), 4200.0f);
    EXPECT_FLOAT_EQ(doc.shiftTime.GetValue(), 0.10f);
    EXPECT_FLOAT_EQ(doc.rollout.GetValue(), 6.0f);
    // A converter launches at its stall speed.
    Command(doc, 33384);
    // With a converter the launch is the stall speed of the chosen converter, 3000 rpm for 33384,
    // instead of the style's figure.
    EXPECT_FLOAT_EQ(doc.launchRpm.GetValue(), 3000.0f);
}

TEST_F(VehicleDocTest, AStyleRpmBeyondTheFieldLimitIsLeftUnset) {
    CQuilletDoc& doc = *doc_;
    Command(doc, 33380);
    Command(doc, 33601);
    // Peaks only: no table to limit the style's rpms.
    doc.powerCurve.PeakPowerRpm().SetValue(13000.0f);
    Command(doc, 33442);
    // The redline of 13000 × 1.15 = 14950 is over the field limit and is left unset. The shift of
    // 13000 × 1.10 = 14300 is stored, so the limit lies between these two values.
    EXPECT_FALSE(doc.redline.IsSet());  // 14950 rpm
    EXPECT_FLOAT_EQ(doc.shiftRpm[0].GetValue(), 14300.0f);
    EXPECT_FLOAT_EQ(doc.launchRpm.GetValue(), 13000.0f);
}

TEST_F(VehicleDocTest, AnEngineWhoseTableEndsBelowTheDrivingRpmsResetsThem) {
    ChooseStreetCarWithoutEngine(*doc_);
    CQuilletDoc& doc = *doc_;
    // The third style command is chosen while there is no engine, and so no peak to scale from.
    // The custom style then takes the hand-set rpms.
    Command(doc, kCmdDrivingStyleFirst + 3 - 1);  // Professional needs the peak
    doc.drivingStyle.SetType(kDrivingStyleCustom, "Custom");
    doc.redline.SetValue(9000.0f);
    doc.launchRpm.SetValue(5000.0f);
    ModalDriver::Instance().Answer("Important!", IDOK);  // 64
    Command(doc, 33450);  // the street 2.2-litre four: up to 7500 rpm
    // After notice 64, both hand-set rpms are cleared, not just the redline that lies above the
    // new table's 7500 rpm end.
    EXPECT_FALSE(doc.redline.IsSet());
    EXPECT_FALSE(doc.launchRpm.IsSet());
    ASSERT_EQ(QuestionTexts().size(), 1u);
}

TEST_F(VehicleDocTest, TheCustomEngineComesFromThePowerCurveEditor) {
    CQuilletDoc& doc = *doc_;
    std::string offered;
    // The dialog records the description it was offered, loads preset engine 10 and hands back a
    // padded name.
    host_.powerCurveDialog = [&offered](CPowerCurve& curve, CString& description) {
        offered = description;
        curve.LoadPresetEngine(10);
        description = "  My Engine  ";
        return true;
    };
    Command(doc, kCmdCustomEngine);
    EXPECT_EQ(offered, "Custom");
    // The padding is trimmed from the returned name, and the engine becomes the custom choice.
    EXPECT_EQ(Text(doc.engineType), "My Engine");
    EXPECT_EQ(doc.engineType.GetValue(), kEngineTypeCustom);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FLOAT_EQ(doc.powerCurve.GetPeakPower(), 400.0f);

    // The second round is offered the stored name. Returning an empty name restores "Custom".
    host_.powerCurveDialog = [&offered](CPowerCurve&, CString& description) {
        offered = description;
        description = "";
        return true;
    };
    Command(doc, kCmdCustomEngine);
    EXPECT_EQ(offered, "My Engine");
    EXPECT_EQ(Text(doc.engineType), "Custom");
}

TEST_F(VehicleDocTest, ChoicesAskAnOpenEditorToCommit) {
    host_.editorOpen = true;
    Command(*doc_, 33520);
    Command(*doc_, 33452);
    // While an editor is open, each choice posts a commit request instead of a repaint. Two
    // choices therefore give two commits and no posted message.
    EXPECT_EQ(host_.commitsPosted, 2);
    EXPECT_TRUE(host_.posted.empty());  // the views refresh after the commit
    host_.editorOpen = false;
    Command(*doc_, 33452);
    ASSERT_EQ(host_.posted.size(), 1u);
    // With the editor closed, the same choice posts one time-slip repaint.
    EXPECT_EQ(host_.posted[0].first, kMsgRepaintTimeSlip);
}

TEST_F(VehicleDocTest, UpdateHandlersCheckTheCurrentSettings) {
    struct RecordingCmdUI : CCmdUI {
        // Records what the update handler sets. A checked value of -1 means SetCheck was never
        // called.
        void SetCheck(int check) override { checked = check; }
        void Enable(BOOL on) override { enabled = on != FALSE; }
        int checked = -1;
        bool enabled = true;
    };
    const auto state = [this](UINT id) {
        RecordingCmdUI ui;
        ui.m_nID = id;
        // DoUpdate routes to the document's update handler for m_nID. FALSE keeps an id without a
        // handler from being disabled.
        ui.DoUpdate(doc_.get(), FALSE);
        return ui;
    };
    EXPECT_EQ(state(kCmdQuarterMile).checked, 1);
    EXPECT_EQ(state(kCmdEighthMile).checked, 0);
    EXPECT_EQ(state(kCmdUnitsEnglish).checked, 1);
    EXPECT_EQ(state(kCmdAutoRun).checked, 1);
    Command(*doc_, kCmdAutoRun);
    // The auto-run command toggles the setting, so its check goes from 1 to 0.
    EXPECT_EQ(state(kCmdAutoRun).checked, 0);
    EXPECT_TRUE(state(kCmdTractionCalculator).enabled);
}

TEST_F(VehicleDocTest, ACopyCarriesEverythingButIteratorsViewsAndSerial) {
    ChooseStreetCar(*doc_);
    doc_->SetTitle("Street.qlt");
    doc_->notes.ParseAndSet("two\nlines", false);
    Command(*doc_, kCmdUnitsMetric);
    ASSERT_GT(doc_->GetNumCurvePoints(), 0);
    std::unique_ptr<CQuilletDoc> copy = NewDoc();
    doc_->CopyVehicleTo(copy.get());
    EXPECT_EQ(std::string(copy->GetTitle()), "Street.qlt");
    EXPECT_EQ(copy->GetUnits(), 1);
    EXPECT_EQ(Text(copy->wheelbase), Text(doc_->wheelbase));
    EXPECT_EQ(Text(copy->engineType), "350ci V8--Street");
    EXPECT_EQ(Text(copy->notes), "two\nlines");
    // The copy holds the source's 12-point power table and its results, while its serial stays its
    // own.
    EXPECT_EQ(copy->powerCurve.GetNumPoints(), 12);
    EXPECT_EQ(copy->GetNumCurvePoints(), doc_->GetNumCurvePoints());
    EXPECT_EQ(copy->GetResults().elapsedTime, doc_->GetResults().elapsedTime);
    EXPECT_NE(copy->GetSerial(), doc_->GetSerial());
}

// --- Validation -----------------------------------------------------------------

class ValidationTest : public VehicleDocTest {
protected:
    void SetUp() override {
        ChooseStreetCar(*doc_);
        // Every validation test starts from the street car passing. A failure here stops the test
        // before its body runs.
        ASSERT_EQ(ValidationCode(*doc_), 0);
    }
};

TEST_F(ValidationTest, EachMissingValueNamesItsCode) {
    const struct {
        void (*spoil)(CQuilletDoc&);
        short code;
    } cases[] = {
        {[](CQuilletDoc& d) { d.vehicleType.Clear(); }, 41},
        {[](CQuilletDoc& d) { d.weight.Clear(); }, 43},
        {[](CQuilletDoc& d) { d.wheelbase.Clear(); }, 44},
        {[](CQuilletDoc& d) { d.dragCoefficient.Clear(); }, 48},
        {[](CQuilletDoc& d) { d.engineType.Clear(); }, 1},
        {[](CQuilletDoc& d) { d.displacement.Clear(); }, 3},
        {[](CQuilletDoc& d) { d.powerCurve.PeakTorque().Clear(); }, 6},
        {[](CQuilletDoc& d) { d.transmissionType.Clear(); }, 14},
        {[](CQuilletDoc& d) { d.gearCount.Clear(); }, 16},
        {[](CQuilletDoc& d) { d.gearRatio[2].Clear(); }, 23},
        {[](CQuilletDoc& d) { d.rearAxleRatio.Clear(); }, 27},
        {[](CQuilletDoc& d) { d.tireType.Clear(); }, 49},
        {[](CQuilletDoc& d) { d.tireDiameter.Clear(); }, 53},
        {[](CQuilletDoc& d) { d.drivingStyle.Clear(); }, 54},
        {[](CQuilletDoc& d) { d.redline.Clear(); }, 55},
        {[](CQuilletDoc& d) { d.shiftTime.Clear(); }, 56},
        {[](CQuilletDoc& d) { d.rollout.Clear(); }, 57},
        {[](CQuilletDoc& d) { d.launchRpm.Clear(); }, 58},
        {[](CQuilletDoc& d) { d.launchRpm.SetValue(4500.0f); }, 104},
        {[](CQuilletDoc& d) { d.shiftRpm[2].Clear(); }, 61},
        {[](CQuilletDoc& d) { d.shiftRpm[1].SetValue(4500.0f); }, 106},
        {[](CQuilletDoc& d) { d.redline.SetValue(8000.0f); }, 65},
        {[](CQuilletDoc& d) { d.weather.Clear(); }, 72},
        {[](CQuilletDoc& d) { d.elevation.Clear(); }, 75},
        {[](CQuilletDoc& d) { d.wind.Clear(); }, 76},
        {[](CQuilletDoc& d) { d.temperature.Clear(); }, 77},
    };
    for (const auto& spoiled : cases) {
        std::unique_ptr<CQuilletDoc> copy = NewDoc();
        doc_->CopyVehicleTo(copy.get());
        // Each case spoils a fresh copy of the passing car, so only one check can fail and the
        // code seen is that field's own.
        spoiled.spoil(*copy);
        EXPECT_EQ(ValidationCode(*copy), spoiled.code);
    }
    // The barometer follows from the elevation and is not checked.
    doc_->barometer.Clear();
    EXPECT_EQ(ValidationCode(*doc_), 0);
}

TEST_F(ValidationTest, GearRatiosMustDescendByAboutOneHundredth) {
    const float ratios[][4] = {{2.52f, 2.52f, 1.47f, 1.00f}, {2.52f, 1.88f, 1.47f, 1.00f},
                               {2.52f, 1.88f, 1.88f, 1.00f}, {1.00f, 1.88f, 1.47f, 1.00f}};
    // Set 0 repeats 2.52 and fails at the first pair with 29. Set 2 repeats 1.88 at the second
    // pair and gives 30. Set 3 rises from 1.00 and gives 29. Set 1 descends and passes.
    const short expected[] = {29, 0, 30, 29};
    for (int set = 0; set < 4; ++set) {
        for (int k = 0; k < 4; ++k) doc_->gearRatio[k].SetValue(ratios[set][k]);
        EXPECT_EQ(ValidationCode(*doc_), expected[set]) << "set " << set;
    }
    // A gear without a ratio is skipped by its neighbours' check.
    doc_->gearRatio[1].Clear();
    // The unset second gear is reported as 22, just as an unset third gear gives 23 in the cases
    // above.
    EXPECT_EQ(ValidationCode(*doc_), 22);
}

TEST_F(ValidationTest, TheFirstShiftMustNotLieFarBelowTheLaunch) {
    doc_->launchRpm.SetValue(3000.0f);
    doc_->shiftRpm[0].SetValue(2600.0f);
    // With a launch of 3000, a first shift of 2600 fails with 110. A shift of 2700, 300 rpm below
    // the launch, passes.
    EXPECT_EQ(ValidationCode(*doc_), 110);
    doc_->shiftRpm[0].SetValue(2700.0f);
    EXPECT_EQ(ValidationCode(*doc_), 0);
}

TEST_F(ValidationTest, ConverterStallAgainstRedlineAndLaunch) {
    ChooseStreetCarWithConverter(*doc_);
    ASSERT_EQ(ValidationCode(*doc_), 0);
    doc_->converterStall.SetValue(4395.0f);
    // A stall of 4395 against the converter car's 4400 redline gives 102. The typed-value test
    // shows such a stall raising the redline to 4415, which is the stall plus 20.
    EXPECT_EQ(ValidationCode(*doc_), 102);
    doc_->converterStall.SetValue(2000.0f);
    EXPECT_EQ(ValidationCode(*doc_), 103);
    doc_->converterSlippage.Clear();
    // Clearing the converter slippage is reported as 20, ahead of the stall checks.
    EXPECT_EQ(ValidationCode(*doc_), 20);
}

TEST_F(ValidationTest, AMotorcycleNeedsItsPrimaryAndFinalDrive) {
    ModalDriver::Instance().Answer("Warning!", IDOK);
    Command(*doc_, 33331);
    // A motorcycle fails with 28 until 33400 chooses its primary ratio. After that, clearing the
    // rear axle ratio gives 27 again.
    EXPECT_EQ(ValidationCode(*doc_), 28);
    Command(*doc_, 33400);
    EXPECT_EQ(ValidationCode(*doc_), 0);
    doc_->rearAxleRatio.Clear();
    EXPECT_EQ(ValidationCode(*doc_), 27);
}

TEST_F(ValidationTest, ATypedCouplingOrShiftTypeIsASelectionStillMissing) {
    // A typed part name takes the list's last index, which for these two is
    // the jets' placeholder.
    ASSERT_TRUE(doc_->couplingType.ParseAndSet("Home-made clutch", false));
    // ParseAndSet succeeds, yet the value reports "missing selection" code 17, and code 15 for the
    // shift type, because the stored index is the placeholder.
    EXPECT_EQ(ValidationCode(*doc_), 17);
    Command(*doc_, 33380);  // a clutch
    ASSERT_TRUE(doc_->shiftType.ParseAndSet("Sequential", false));
    EXPECT_EQ(ValidationCode(*doc_), 15);
}

TEST_F(VehicleDocTest, AJetNeedsNoDrivetrainTiresOrEngineSpeeds) {
    ChooseJetDragster(*doc_);
    EXPECT_EQ(ValidationCode(*doc_), 0);
    doc_->rollout.Clear();
    EXPECT_EQ(ValidationCode(*doc_), 57);
    // A rollout of 0 counts as set. Only clearing it fails, so the next code reached is the wind's
    // 76.
    doc_->rollout.SetValue(0.0f);
    doc_->wind.Clear();
    EXPECT_EQ(ValidationCode(*doc_), 76);
}

// --- Typed values -----------------------------------------------------------------

class TypedValueTest : public ValidationTest {
protected:
    // Returns 0 when the text is stored, 1 when it does not parse, and 2 when a question about it
    // is cancelled.
    int Commit(CSimSpec& field, const char* text) { return doc_->CommitEditedText(field, text); }
};

TEST_F(TypedValueTest, AValueWithoutConflictIsStoredAndMakesTheStyleCustom) {
    EXPECT_EQ(Commit(doc_->redline, "4500"), 0);
    EXPECT_FLOAT_EQ(doc_->redline.GetValue(), 4500.0f);
    EXPECT_EQ(Text(doc_->drivingStyle), "Custom");
    EXPECT_EQ(Commit(doc_->redline, "abc"), 1);
    EXPECT_EQ(Commit(doc_->weight, "3500"), 0);
    // A value that raises no conflict is stored without asking anything.
    EXPECT_TRUE(ModalDriver::Instance().Boxes().empty());
}

TEST_F(TypedValueTest, AnAcceptedCorrectionStoresTheCorrectedValue) {
    // The street 350's table ends at 7500 rpm.
    ModalDriver::Instance().Answer("Warning!", IDOK);  // 215
    EXPECT_EQ(Commit(doc_->redline, "9000"), 0);
    // The table ends at 7500, so a redline of 9000 is corrected down to 7500 once question 215 is
    // accepted.
    EXPECT_FLOAT_EQ(doc_->redline.GetValue(), 7500.0f);

    ModalDriver::Instance().Answer("Warning!", IDOK);  // 209: below the shifts
    EXPECT_EQ(Commit(doc_->redline, "3000"), 0);
    // A redline of 3000 lies below the 4200 shifts and is raised to 4200.
    EXPECT_FLOAT_EQ(doc_->redline.GetValue(), 4200.0f);

    doc_->redline.SetValue(5000.0f);
    ModalDriver::Instance().Answer("Warning!", IDOK);  // 211: launch above first shift + 300
    EXPECT_EQ(Commit(doc_->launchRpm, "4600"), 0);
    // A launch of 4600 is above the first shift of 4200 plus 300, so it is cut to 4500.
    EXPECT_FLOAT_EQ(doc_->launchRpm.GetValue(), 4500.0f);

    ModalDriver::Instance().Answer("Warning!", IDOK);  // 214: first shift too low
    EXPECT_EQ(Commit(doc_->shiftRpm[0], "3000"), 0);
    EXPECT_FLOAT_EQ(doc_->shiftRpm[0].GetValue(), 4200.0f);
}

TEST_F(TypedValueTest, ACancelledQuestionRefusesTheValueAndKeepsTheStyle) {
    ModalDriver::Instance().Answer("Warning!", IDCANCEL);  // 215
    EXPECT_EQ(Commit(doc_->redline, "9000"), 2);
    // The refused redline keeps its Aggressive value of 4400, and the style is not turned custom.
    EXPECT_FLOAT_EQ(doc_->redline.GetValue(), 4400.0f);
    EXPECT_EQ(Text(doc_->drivingStyle), "Aggressive");
}

TEST_F(TypedValueTest, AValueThatOnlyRaisesANoticeIsStored) {
    ChooseStreetCarWithConverter(*doc_);  // stall 2400, shift 4200, redline 4400
    ModalDriver::Instance().Answer("Important!", IDOK);  // notice 104
    EXPECT_EQ(Commit(doc_->shiftRpm[0], "2400"), 0);
    EXPECT_FLOAT_EQ(doc_->shiftRpm[0].GetValue(), 2400.0f);
    ModalDriver::Instance().Answer("Important!", IDOK);  // notice 103: above the 2-3 shift
    EXPECT_EQ(Commit(doc_->converterStall, "4300"), 0);
    EXPECT_FLOAT_EQ(doc_->converterStall.GetValue(), 4300.0f);
    // Both boxes were notices, and each typed value was stored as entered.
    ASSERT_EQ(ModalDriver::Instance().Boxes().size(), 2u);
    EXPECT_EQ(ModalDriver::Instance().Boxes()[1].caption, "Important!");
}

TEST_F(TypedValueTest, StallAboveTheRedlineRaisesTheRedline) {
    ChooseStreetCarWithConverter(*doc_);
    ModalDriver::Instance().Answer("Warning!", IDOK);      // 210
    ModalDriver::Instance().Answer("Important!", IDOK);  // notice 103
    EXPECT_EQ(Commit(doc_->converterStall, "4395"), 0);
    EXPECT_FLOAT_EQ(doc_->converterStall.GetValue(), 4395.0f);
    // The redline is raised to 4415, the stall plus 20.
    EXPECT_FLOAT_EQ(doc_->redline.GetValue(), 4415.0f);
}

TEST_F(TypedValueTest, AGearRatioOutOfOrderIsRefusedWithItsError) {
    ModalDriver::Instance().Answer("Gear Ratio Error Constraint", IDOK);
    // A second gear of 2.60 is above the first gear's 2.52, so it is refused with 2 and 1.88 is
    // kept. A value of 2.00 lies between 2.52 and 1.47 and is accepted.
    EXPECT_EQ(Commit(doc_->gearRatio[1], "2.60"), 2);
    EXPECT_FLOAT_EQ(doc_->gearRatio[1].GetValue(), 1.88f);
    EXPECT_EQ(ModalDriver::Instance().Boxes()[0].text.substr(0, 47),
              "The Transmission Second Gear Ratio is too high.");
    EXPECT_EQ(Commit(doc_->gearRatio[1], "2.00"), 0);
}

}  // namespace

}  // namespace quillet
