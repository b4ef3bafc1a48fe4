/*
 * Holds the engine program's unit table and profile as file-local constants, handing them out by
 * reference or installing them into the shared field classes.
 */
#include "torvane/services/TorvaneProfile.h"

#include "torvane/services/ErrCode.h"

namespace torvane {

namespace {

// Rows follow TorvaneUnit order, so a unit id indexes its own row: kUnitPsi, 14, gives "psi" with
// "%.1f".
const UnitRow kUnits[] = {
    {kUnitNone, " ", "%.2f"},
    {kUnitRatio, " ", "%.2f"},
    {kUnitPercent, "%", "%.1f"},
    {kUnitInch, "in", "%.3f"},
    {kUnitCm, "cm", "%.1f"},
    {kUnitMm, "mm", "%.2f"},
    {kUnitCubicInch, "ci", "%.1f"},
    {kUnitCc, "cc", "%.2f"},
    {kUnitDegree, "Deg", "%.1f"},
    {kUnitRpm, "rpm", "%.0f"},
    {kUnitInHg, "inHg", "%.2f"},
    {kUnitInH2O, "inH2O", "%.1f"},
    {kUnitCmHg, "cmHg", "%.3f"},
    {kUnitCmH2O, "cmH2O", "%.2f"},
    {kUnitPsi, "psi", "%.1f"},
    {kUnitCfm, "cfm", "%.1f"},
    {kUnitLitrePerMin, "l/min", "%.3f"},
    {kUnitLbsPerMin, "lbs/min", "%.1f"},
    {kUnitKgPerMin, "kg/min", "%.3f"},
};

// The row count is taken from the array's size, giving 19.
const ProgramProfile kProfile = {
    "Torvane",
    kUnits,
    static_cast<int>(sizeof kUnits / sizeof kUnits[0]),
    {kErrFileWrite, kErrFileRead, kErrFileValue},
};

}  // namespace

const ProgramProfile& TorvaneProgramProfile() {
    return kProfile;
}

void TorvaneInstallProgramProfile() { InstallProgramProfile(kProfile); }

}  // namespace torvane
