/*
 * Defines the engine program's graph tables and installs them. kRows lists the selectable result
 * curves and combinations with three axis ranges each. kZonePresets lists data-zone presets and
 * the rows each one fits. kPlaces and kNewView give the starting curves of the two graph views and
 * of a view without a place. MakeChartCatalogue combines these with the two zone error codes into
 * kCatalogue once, and TorvaneInstallChartCatalogue hands that catalogue over.
 */
#include "torvane/document/TorvaneChartCatalogue.h"

#include "torvane/services/ErrCode.h"

namespace torvane {

namespace {

// The third column is the ResultCurve type, and the row order differs from the type order. For
// example, row 14 "BMEP (psi)" shows type 7 and row 15 "IMEP (psi)" shows type 6. Combination rows
// and "(None)" carry type 0, with 2 or 4 in the second column instead of 1. For the speed row the
// three ranges end at 5000, 8000 and 11000 RPM.
const ResultCurveRow kRows[kResultCurveRowCount] = {
    {0, 1, 0, "(None)", " ", {{0, 0}, {0, 0}, {0, 0}}},
    {1, 1, 1, "Engine Speed (RPM)", "RPM", {{0, 5000}, {0, 8000}, {0, 11000}}},
    {2, 1, 2, "Power (HP)", "HP", {{0, 500}, {0, 1000}, {0, 2000}}},
    {3, 1, 3, "Torque (lb-ft)", "lb-ft", {{0, 500}, {0, 1000}, {0, 2000}}},
    {4, 1, 4, "Manifold Pressure (psi)", "psi", {{0, 10}, {0, 15}, {0, 20}}},
    {5, 1, 5, "Volumetric Eff.(%)", "%", {{0, 50}, {0, 75}, {0, 100}}},
    {6, 2, 0, "Power,Torque combo", "HP,lb-ft", {{0, 500}, {0, 1000}, {0, 2000}}},
    {7, 1, 9, "Indicated Power (HP)", "HP", {{0, 500}, {0, 1000}, {0, 2000}}},
    {8, 1, 10, "Frictional Power (HP)", "HP", {{0, 500}, {0, 1000}, {0, 2000}}},
    {9, 1, 11, "Pumping Power (HP)", "HP", {{0, 500}, {0, 1000}, {0, 2000}}},
    {10, 1, 12, "Mechanical Eff.(%)", "%", {{0, 50}, {0, 75}, {0, 100}}},
    {11, 1, 13, "Induction Airflow (CFM)", "CFM", {{0, 1000}, {0, 2000}, {0, 4000}}},
    {12, 1, 14, "Piston Gas Force (lbs)", "lbs", {{0, 1000}, {0, 2000}, {0, 4000}}},
    {13, 1, 15, "Piston Speed (fpm)", "fpm", {{0, 1000}, {0, 2000}, {0, 4000}}},
    {14, 1, 7, "BMEP (psi)", "psi", {{0, 50}, {0, 100}, {0, 500}}},
    {15, 1, 6, "IMEP (psi)", "psi", {{0, 50}, {0, 100}, {0, 500}}},
    {16, 1, 8, "FMEP (psi)", "psi", {{0, 50}, {0, 100}, {0, 500}}},
    {17, 1, 16, "PMEP (psi)", "psi", {{0, 50}, {0, 100}, {0, 500}}},
    {18, 4, 0, "Power combo", "HP", {{0, 500}, {0, 1000}, {0, 2000}}},
    {19, 4, 0, "Pressures combo", "psi", {{0, 50}, {0, 100}, {0, 500}}},
};

// The last list holds kRows indices the preset fits. For example, the power preset lists row 2,
// power alone, and row 6, the power-torque combination. The pressure presets list rows 4, 14, 15,
// 16 and 19. The piston-speed preset has six contiguous zones covering 0 to 10000 fpm and fits
// only the engine-speed row.
const ZonePresetRow kZonePresets[kZonePresetCount] = {
    {0, "(None)", " ", 0, {}, true, {}},
    {1, "Engine Speed (RPM)", "RPM", 1, {{0, 1000}}, false, {1}},
    {2, "Power (HP)", "HP", 1, {{0, 100}}, false, {2, 6}},
    {3, "Torque (lb-ft)", "lb-ft", 1, {{0, 100}}, false, {3, 6}},
    {4, "Manifold Pressure (psi)", "psi", 1, {{0, 10}}, false, {4, 15, 14, 16, 19}},
    {5, "Volumetric Eff.(%)", "%", 1, {{0, 50}}, false, {5}},
    {6, "IMEP (psi)", "psi", 1, {{0, 50}}, false, {4, 15, 14, 16, 19}},
    {7, "BMEP (psi)", "psi", 1, {{0, 50}}, false, {4, 15, 14, 16, 19}},
    {8, "FMEP (psi)", "psi", 1, {{0, 50}}, false, {4, 15, 14, 16, 19}},
    {kPistonSpeedZonePreset,
     "Piston Speed (fpm)",
     "fpm",
     6,
     {{0, 1000}, {1000, 2000}, {2000, 3000}, {3000, 4000}, {4000, 5000}, {5000, 10000}},
     true,
     {1}},
};

// Both views compare documents over engine speed at the high range: the
// first manifold pressure and volumetric efficiency, the second power and
// torque. A view without a place starts with power and torque at the
// middle range.
const ChartPlaceDefaults kPlaces[2] = {
    {kChartCompare, {1, 3}, {4, 0}, {5, 0}},
    {kChartCompare, {1, 3}, {2, 2}, {3, 2}},
};
// These are the same defaults as the second place: speed at range 3, power and torque at range 2.
const ChartPlaceDefaults kNewView = {kChartCompare, {1, 3}, {2, 2}, {3, 2}};

const ChartCatalogue kCatalogue =
    MakeChartCatalogue(kRows, kZonePresets, kPlaces, kNewView, kErrZoneEmpty, kErrZoneOverlap);

}  // namespace

// The catalogue is a namespace-scope constant built at load time; this call only passes it on.
void TorvaneInstallChartCatalogue() { InstallChartCatalogue(kCatalogue); }

}  // namespace torvane
