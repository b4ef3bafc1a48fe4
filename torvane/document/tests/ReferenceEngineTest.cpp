// Engines entered through the document as a user enters them (component
// menu commands, typed values, the airflow and cam-type dialogs), run, and
// compared with the curves an independent implementation of the same model
// computed for them: peak power and torque at the same speed and within 1e-3
// relative, every value within 1e-2 of its column's largest magnitude (the
// model turns last-bit differences into up to about 1e-2 at some points).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/tests/ReferenceCase.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/tests/TorvaneDocTestSupport.h"
#include "torvane/kernel/tests/ReferenceEngine.h"

namespace torvane {

namespace {

// The menu command of part `typeIndex` in a component range.
UINT ComponentCommand(ComponentRange range, int typeIndex) {
    // Scans the whole component table and returns the first row whose command id lies inside the
    // range's first to last id and whose type index matches; the same type index can occur in
    // other ranges, so the id check is what picks the range.
    const ComponentCommandRange ids = GetComponentCommandRange(range);
    for (int i = 0; i < GetComponentRowCount(); ++i) {
        const ComponentRow& row = GetComponentRow(i);
        if (row.commandId >= ids.firstId && row.commandId <= ids.lastId &&
            row.typeIndex == typeIndex)
            return row.commandId;
    }
    // With no match the failure is recorded without stopping, and the range's first command is
    // returned so entry carries on and the rest of the run can still be reported.
    ADD_FAILURE() << "no part " << typeIndex << " in " << ids.firstId << ".." << ids.lastId;
    return ids.firstId;
}

// Enters one engine; every box the document shows on the way is answered OK
// and kept for the failure message.
class EngineEntry {
public:
    // Only references are held, so the document and the case must outlive the entry; the test
    // keeps all three in one scope.
    EngineEntry(CTorvaneDoc& doc, const ReferenceCase& engine) : doc_(doc), engine_(engine) {}

    void Enter() {
        // Auto run is switched off before any part is chosen; the test runs the engine once
        // itself, after validation.
        doc_.SetAutoRun(false);
        // Parts and values are entered in the order of the document's fields: block, head,
        // compression, induction, manifold, fuel, nitrous, forced induction, exhaust, cam.
        Choose(kCmdShortBlockFirst);
        Type(doc_.bore, "bore");
        Type(doc_.stroke, "stroke");
        Type(doc_.cylinders, "cylinders");
        EnterHead();
        Type(doc_.compressionRatio, "compression_ratio");
        Type(doc_.inductionFlow, "induction_flow");
        Type(doc_.pressureDrop, "induction_pressure_drop");
        Choose(Part(ComponentRange::Manifold, "manifold_type"));
        Choose(Part(ComponentRange::Fuel, "fuel_type"));
        // A case without a nitrous flow leaves that field as the earlier commands left it.
        if (engine_.Has("nitrous_flow")) Type(doc_.nitrousFlowRate, "nitrous_flow");
        EnterForcedInduction();
        Choose(Part(ComponentRange::Exhaust, "exhaust_system"));
        EnterCam();
    }

    const std::vector<std::string>& Boxes() const { return boxes_; }

private:
    void EnterHead() {
        // The head type is stored as a number in the case and cast to the part's type index.
        const int head = static_cast<int>(engine_.Number("cylinder_head_type"));
        if (head == kHeadTypeCustom) {
            // The airflow dialog, typed in.
            host_.airflowDialog = [this](CylHeadFlow& flow, CFileSpec&) {
                const std::vector<float> lifts = engine_.Numbers("intake_lifts");
                // The point count comes from the intake lifts alone; the exhaust side is filled
                // with as many points as its own keys hold.
                flow.SetNumPoints(static_cast<int>(lifts.size()));
                flow.SetDescription("Reference head");
                FillSide(flow.intake, "intake_");
                FillSide(flow.exhaust, "exhaust_");
                return true;
            };
        }
        Choose(ComponentCommand(ComponentRange::CylinderHead, head));
        for (const char* side : {"intake", "exhaust"}) {
            const std::string key = std::string(side) + "_valves_per_cylinder";
            if (!engine_.Has(key)) continue;
            // The first letter is enough to tell the two sides apart.
            const bool intake = side[0] == 'i';
            // Only a count of exactly 2 picks the two-valve command; any other number picks one
            // valve, e.g. intake 2 gives kCmdIntakeValvesTwo, exhaust 1 gives
            // kCmdExhaustValvesOne.
            const bool two = engine_.Number(key) == 2;
            Choose(intake ? (two ? kCmdIntakeValvesTwo : kCmdIntakeValvesOne)
                          : (two ? kCmdExhaustValvesTwo : kCmdExhaustValvesOne));
        }
        // The text "auto" means no diameters are typed: the switch is set and derived values
        // recomputed directly, without the document's confirmation step that Type goes through.
        if (engine_.Text("intake_valve_diameter") == "auto") {
            // "Auto Calculate Valve Sizes".
            doc_.SetAutoValveSizes(true);
            doc_.RecomputeDerived();
        } else {
            Type(doc_.intakeValveDiameter, "intake_valve_diameter");
            Type(doc_.exhaustValveDiameter, "exhaust_valve_diameter");
        }
    }

    // Values are stored with Set rather than Type, since inside the dialog there is no commit or
    // recompute per field.
    void FillSide(FlowBenchSide& side, const std::string& prefix) {
        Set(side.testDiameter, prefix + "test_diameter");
        Set(side.pressureDrop, prefix + "test_pressure_drop");
        Set(side.valvesPerPort, prefix + "valves_per_port");
        const std::vector<float> lifts = engine_.Numbers(prefix + "lifts");
        const std::vector<float> flows = engine_.Numbers(prefix + "flows");
        // A failed assertion here returns only from FillSide; the dialog hook still returns true.
        ASSERT_EQ(lifts.size(), flows.size());
        for (size_t i = 0; i < lifts.size(); ++i) {
            side.lift[i].SetValue(lifts[i]);
            side.airflow[i].SetValue(flows[i]);
        }
    }

    void EnterForcedInduction() {
        // A missing key counts as kind 0, no forced induction, and nothing is entered.
        const int kind = engine_.Has("forced_induction_kind")
                             ? static_cast<int>(engine_.Number("forced_induction_kind"))
                             : 0;
        if (kind == 0) return;
        // Kinds 1 to 3 index this array: 1 turbo, 2 centrifugal blower, 3 roots blower.
        const UINT custom[] = {kCmdCustomTurbo, kCmdCustomCentrifugalBlower, kCmdCustomRootsBlower};
        Choose(custom[kind - 1]);
        const std::pair<CFloatPtSpec*, const char*> fields[] = {
            {&doc_.blowerFlowRate, "blower_flow"},
            {&doc_.blowerPressureRatio, "blower_pressure_ratio"},
            {&doc_.blowerEfficiency, "blower_efficiency"},
            {&doc_.blowerRpm, "blower_rpm"},
            {&doc_.blowerSurgeFlowRate, "blower_surge_flow"},
            {&doc_.blowerInternalGearRatio, "blower_internal_gear_ratio"},
            {&doc_.blowerBeltGearRatio, "blower_belt_gear_ratio"},
            {&doc_.blowerBoostLimit, "blower_boost_limit"},
            {&doc_.intercoolerEfficiency, "intercooler_efficiency"},
        };
        // Only the keys the case holds are typed; the other fields keep what the custom command
        // left.
        for (const auto& field : fields)
            if (engine_.Has(field.second)) Type(*field.first, field.second);
    }

    void EnterCam() {
        const int camType = static_cast<int>(engine_.Number("camshaft_type"));
        if (camType == kCamTypeCustom) {
            // For a custom cam type the name dialog is answered with a fixed name before the
            // command opens it.
            host_.camTypeDialog = [](const char*, CString& name) {
                name = "Reference cam";
                return true;
            };
        }
        Choose(ComponentCommand(ComponentRange::CamType, camType));
        Choose(Part(ComponentRange::LifterType, "lifter_type"));
        const int method = static_cast<int>(engine_.Number("cam_timing_method"));
        // Any method other than seat-to-seat selects 0.050-inch timing.
        Choose(method == kSeatToSeat ? kCmdTimingSeatToSeat : kCmdTiming050Inch);
        Type(doc_.cam.primary.ivo, "ivo");
        Type(doc_.cam.primary.ivc, "ivc");
        Type(doc_.cam.primary.evo, "evo");
        Type(doc_.cam.primary.evc, "evc");
        Type(doc_.cam.intakeLift, "intake_lift");
        Type(doc_.cam.exhaustLift, "exhaust_lift");
        Type(doc_.cam.advance, "cam_advance");
        // A typed ramp rate ends cam entry; only "auto" goes on to derive it from both timing
        // sets.
        if (engine_.Text("lifter_ramp_rate") != "auto") {
            Type(doc_.cam.rampRate, "lifter_ramp_rate");
            return;
        }
        // The cam dialog's other timing set and "more accurate" ramp rate.
        Cam other;
        // The second timing set uses the opposite method and that method's limits, so the alt_
        // values are parsed against the ranges they were written for.
        if (method == kSeatToSeat) {
            other.SetTiming050Inch();
            other.Set050InchLimits();
        } else {
            other.SetTimingSeatToSeat();
            other.SetSeatToSeatLimits();
        }
        Set(other.primary.ivo, "alt_ivo");
        Set(other.primary.ivc, "alt_ivc");
        Set(other.primary.evo, "alt_evo");
        Set(other.primary.evc, "alt_evc");
        // The alternate events and method are handed to the document's cam, then the more accurate
        // ramp rate is switched on and derived values recomputed, which must leave a valid ramp
        // rate.
        doc_.cam.SetNominalEvents(other.primary.ivo, other.primary.ivc, other.primary.evo,
                                  other.primary.evc);
        doc_.cam.alternate.method = other.primary.method;
        doc_.cam.SetMoreAccurateRampRate(true);
        doc_.RecomputeDerived();
        EXPECT_TRUE(doc_.cam.rampRate.IsValid());
    }

    UINT Part(ComponentRange range, const char* key) {
        return ComponentCommand(range, static_cast<int>(engine_.Number(key)));
    }

    void Choose(UINT id) {
        // Every box the command shows is answered OK and its text appended to boxes_.
        AnsweringOk([&] { SendCommand(doc_, id); }, boxes_);
    }

    // A value the field's editor stores, as a user types it.
    void Set(CSimSpec& field, const std::string& key) {
        const std::string& text = engine_.Text(key);
        // A parse failure is reported with the key and its text, and the test goes on.
        EXPECT_TRUE(field.ParseAndSet(text.c_str(), false)) << key << " = " << text;
    }

    // The field editor's commit: the document's consent, the value, the
    // derived values again.
    void Type(CSimSpec& field, const char* key) {
        AnsweringOk(
            [&] {
                // If the document refuses the change, the assertion returns from the lambda, so
                // the value is neither set nor recomputed.
                ASSERT_TRUE(doc_.ConfirmSpecChange(field)) << key;
                Set(field, key);
                doc_.RecomputeDerived();
            },
            boxes_);
    }

    CTorvaneDoc& doc_;
    const ReferenceCase& engine_;
    std::vector<std::string> boxes_;
    TestDocHost host_;
};

class ReferenceEngineTest : public WithTorvaneProfile,
                            public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceEngineTest, RunsAsTheReference) {
    const std::string name = GetParam();
    // A case and its expected run share a name and differ only in extension.
    const ReferenceCase engine(ReferenceEngineFile(name, ".txt"));
    const ExpectedRun expected = ReadExpectedRun(ReferenceEngineFile(name, ".expected"));
    // The point count is checked first, since the curve comparison walks every expected row.
    ASSERT_EQ(expected.rows.size(), static_cast<size_t>(kResultPointCount));

    CTorvaneDoc doc;
    EngineEntry entry(doc, engine);
    entry.Enter();
    std::string boxes;
    for (const std::string& box : entry.Boxes()) boxes += box + "\n";
    // The trace covers only failures after this point, so entry failures are reported without the
    // box list.
    SCOPED_TRACE("boxes shown while entering:\n" + boxes);
    unsigned short code = 0;
    // Validate fills the code, which is printed when validation fails.
    ASSERT_TRUE(doc.Validate(code)) << "validation code " << code;
    ASSERT_TRUE(doc.RunSimulation(true, true));

    // Peak speeds must match exactly; peak values may differ relatively, e.g. with 1e-3 and an
    // expected 400, by up to 0.4.
    EXPECT_EQ(doc.GetPeakRpm(kCurvePower), expected.peakPowerRpm);
    EXPECT_EQ(doc.GetPeakRpm(kCurveTorque), expected.peakTorqueRpm);
    // The peak is searched only between 2000 and 11000.
    EXPECT_NEAR(doc.GetPeakValue(kCurvePower, 2000, 11000), expected.peakPower,
                kReferencePeakTolerance * expected.peakPower);
    EXPECT_NEAR(doc.GetPeakValue(kCurveTorque, 2000, 11000), expected.peakTorque,
                kReferencePeakTolerance * expected.peakTorque);
    // The curve comparison reads the document through this lambda, one point at a time by curve
    // type and point index.
    ExpectCurvesAsTheReference(expected,
                               [&](int type, int point) { return doc.GetCurvePoint(type, point); });
}

// Each name selects a case file and an expected file pair.
INSTANTIATE_TEST_SUITE_P(Engines, ReferenceEngineTest,
                         ::testing::Values("exhaust7", "fi1_ic70p0_lim10p0", "fi3_icNone_lim15p0",
                                           "flow10pts_vpp3", "manifold10", "rampauto_m1"));

}  // namespace

}  // namespace torvane
