/*
 * Enters a reference vehicle into a document the way a user would, and reads the files that
 * describe it and its expected results. Menu choices are looked up in the vehicle choice table,
 * values are typed as text and committed as edits, and a custom power curve goes in through the
 * host's power-curve dialog hook. Enter turns auto-run off first, then enters the body, the engine
 * (jet or piston, with drivetrain, tyres and driving for a piston), then the weather. Every
 * command and commit runs inside Answering, which answers each box with OK and keeps it in boxes_.
 */
#include "quillet/document/tests/ReferenceVehicle.h"

#include <gtest/gtest.h>

#include "common/tests/ScratchFile.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/VehicleChoiceTable.h"

namespace quillet {

namespace {

// The menu command of choice `index` in the range first..last.
UINT ChoiceCommand(UINT first, UINT last, int index) {
    // Scans the whole table and returns the first row whose command id lies in first..last and
    // whose choice index matches.
    for (const VehicleChoiceRow& row : kVehicleChoiceTable) {
        const UINT id = static_cast<UINT>(row.commandId);
        if (id >= first && id <= last && row.choiceIndex == index) return id;
    }
    // When nothing matches, the test is marked failed but entry goes on with the range's first
    // command, so the later steps still run and report their own failures.
    ADD_FAILURE() << "no choice " << index << " in " << first << ".." << last;
    return first;
}

}  // namespace

std::string CaseFile(const std::string& name, const char* extension) {
    return SourceTreePath("quillet/document/tests/data/reference/" + name + extension);
}

// Each line splits at its first blank: the text before it is the key and the rest is parsed as
// numbers, so "et 12.3" gives values["et"] = {12.3}. Lines without a blank are skipped, and a
// repeated key keeps its last line.
std::map<std::string, std::vector<float>> ReadExpected(const std::string& path) {
    std::map<std::string, std::vector<float>> values;
    for (const std::string& line : ReadReferenceLines(path)) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        values[line.substr(0, blank)] = ParseNumbers(line.substr(blank + 1));
    }
    return values;
}

float ReferenceElapsedTime(const std::string& name) {
    // A missing "et" key yields an empty vector from operator[], so the expectation fails and 0 is
    // returned.
    const std::vector<float> et = ReadExpected(CaseFile(name, ".expected"))["et"];
    EXPECT_EQ(1u, et.size()) << name;
    return et.empty() ? 0.0f : et[0];
}

void EnterReferenceVehicle(CQuilletDoc& doc, TestDocHost& host, const std::string& name) {
    const ReferenceCase vehicle(CaseFile(name, ".txt"));
    VehicleEntry(doc, host, vehicle).Enter();
}

void VehicleEntry::Enter() {
    doc_.SetAutoRun(false);
    doc_.SetRaceLength(static_cast<int>(vehicle_.Number("race_length")));
    const bool jet = vehicle_.Text("engine") == "jet";
    // Class commands follow one another from the first: offset 0 for an automobile, 1 for a
    // motorcycle.
    Choose(kCmdVehicleClassFirst + (vehicle_.Text("class") == "motorcycle" ? 1 : 0));
    // Type falls back to typing the key itself when the case has no such key, so this gives the
    // vehicle the name "Reference".
    Type(doc_.vehicleType, "Reference");
    Type(doc_.weight, "weight");
    Type(doc_.wheelbase, "wheelbase");
    Choose(kCmdDriveWheelsFirst + (vehicle_.Text("drive") == "front" ? 1 : 0));
    Type(doc_.drivingWeight, "driving_weight_pct");
    Type(doc_.frontalArea, "frontal_area");
    Type(doc_.dragCoefficient, "drag_coefficient");
    if (jet) {
        Choose(ChoiceCommand(kCmdJetEngineFirst, kCmdJetEngineLast,
                             static_cast<int>(vehicle_.Number("engine_type"))));
        Type(doc_.rocketThrust, "thrust");
        Type(doc_.rocketWeight, "rocket_weight");
    } else {
        EnterPistonEngine();
        EnterDrivetrain();
        EnterTyres();
        EnterDriving();
    }
    // Without a rollout in the case, the document keeps the value the earlier choices left.
    if (vehicle_.Has("rollout")) Type(doc_.rollout, "rollout");
    Choose(kCmdWeatherFirst);
    Type(doc_.elevation, "elevation");
    // The barometer is computed from the elevation just typed, before humidity and temperature go
    // in.
    doc_.UpdateBarometerFromElevation();
    Type(doc_.humidity, "humidity");
    Type(doc_.temperature, "temperature");
    Type(doc_.wind, "wind");
}

void VehicleEntry::EnterPistonEngine() {
    if (vehicle_.Has("engine_preset")) {
        Choose(ChoiceCommand(kCmdEngineFirst, kCmdEngineLast,
                             static_cast<int>(vehicle_.Number("engine_preset"))));
    } else {
        // The power-curve editor: power entered at each speed, torque computed.
        const std::vector<std::string> points = vehicle_.All("point");
        // The lambda holds points by reference, so the hook is cleared right after the command
        // that uses it. Each row gets rpm and power, torque is computed from them, and then the
        // peaks are taken from the finished table.
        host_.powerCurveDialog = [&points](CPowerCurve& curve, CString&) {
            curve.Reset();
            curve.SetEntryMode(kEntryPower);
            curve.SetNumPoints(static_cast<int>(points.size()));
            for (size_t i = 0; i < points.size(); ++i) {
                const std::vector<float> point = ParseNumbers(points[i]);
                const int row = static_cast<int>(i);
                curve.RpmAt(row).SetValue(point.at(0));
                curve.PowerAt(row).SetValue(point.at(1));
                EXPECT_TRUE(curve.ComputeTorqueFromPower(row)) << points[i];
            }
            curve.UpdatePeaksFromTable();
            return true;
        };
        Choose(kCmdCustomEngine);
        host_.powerCurveDialog = nullptr;
    }
    Type(doc_.displacement, "displacement");
}

void VehicleEntry::EnterDrivetrain() {
    // A transmission of the menu, then the vehicle's own gears.
    Choose(kCmdManualTransFirst);
    Choose(kCmdShiftTypeFirst + (vehicle_.Text("shift_type") == "planetary" ? 1 : 0));
    const std::string& coupling = vehicle_.Text("coupling");
    // "clutch" maps to 1 and "converter" to 2. Any other text is read as the choice index itself,
    // and std::stoi throws if it is not a number.
    const int couplingIndex = coupling == "clutch"      ? 1
                              : coupling == "converter" ? 2
                                                        : std::stoi(coupling);
    Choose(ChoiceCommand(kCmdCouplingFirst, kCmdCouplingLast, couplingIndex));
    // Every coupling except the clutch is given the converter's stall, multiplier and slippage.
    if (couplingIndex != 1) {
        Type(doc_.converterStall, "stall");
        Type(doc_.converterMultiplier, "converter_multiplier");
        Type(doc_.converterSlippage, "converter_slippage");
    }
    Type(doc_.gearCount, "gears");
    // A ratio that would break the order of the menu's ratios still left
    // is refused: type again once the others are in.
    const int gears = static_cast<int>(vehicle_.Number("gears"));
    // Ratios are typed without mustStore, so a refused ratio is not yet a failure. Each pass
    // retries the ratios still unstored, so one refused while an out-of-order menu ratio remained
    // can be stored once that ratio is replaced. With n gears, n passes are made.
    std::vector<bool> stored(gears, false);
    for (int pass = 0; pass < gears; ++pass) {
        for (int k = 0; k < gears; ++k) {
            const std::string key = "ratio" + std::to_string(k + 1);
            if (!stored[k]) stored[k] = Type(doc_.gearRatio[k], key.c_str(), false);
        }
    }
    // Only after every pass must each ratio have been stored.
    for (int k = 0; k < gears; ++k) EXPECT_TRUE(stored[k]) << "ratio" << k + 1;
    Type(doc_.rearAxleRatio, "rear_axle");
    if (vehicle_.Has("primary_ratio")) Type(doc_.primaryRatio, "primary_ratio");
}

void VehicleEntry::EnterTyres() {
    Choose(kCmdTireFirst);
    Type(doc_.tireDiameter, "tire_diameter");
    Type(doc_.wheelWidth, "wheel_width");
    Type(doc_.tireGrowth, "tire_growth");
    Type(doc_.tractionCoefficient, "traction");
}

void VehicleEntry::EnterDriving() {
    Type(doc_.redline, "redline");
    // A vehicle with n gears has n - 1 shifts: a 4-speed types shift1 through shift3.
    const int shifts = static_cast<int>(vehicle_.Number("gears")) - 1;
    for (int k = 0; k < shifts; ++k) {
        const std::string key = "shift" + std::to_string(k + 1);
        Type(doc_.shiftRpm[k], key.c_str());
    }
    Type(doc_.launchRpm, "launch_rpm");
    if (vehicle_.Has("shift_time")) Type(doc_.shiftTime, "shift_time");
}

void VehicleEntry::Choose(UINT id) {
    Answering([&] { Command(doc_, id); });
}

bool VehicleEntry::Type(CSimSpec& field, const char* key, bool mustStore) {
    const std::string text = vehicle_.Has(key) ? vehicle_.Text(key) : std::string(key);
    int result = -1;
    // A commit returns 0 when the field stored the text. Any other result is a refusal, which
    // fails the test only when mustStore is set.
    Answering([&] { result = doc_.CommitEditedText(field, text.c_str()); });
    if (mustStore) {
        EXPECT_EQ(result, 0) << key << " = " << text;
    }
    return result == 0;
}

}  // namespace quillet
