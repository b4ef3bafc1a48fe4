/*
 * Builds the drag-race program's graph catalogue from constant tables and passes it to the shared
 * chart layer. The curve table gives each curve, including the two combination rows, three sets of
 * axis ranges. The zone table gives each curve its default zones and the curve rows it relates to.
 * The place defaults choose each graph place's starting curves. MakeChartCatalogue joins these
 * tables and the two zone error codes into one object, and QuilletInstallChartCatalogue passes
 * that object on.
 */
#include "quillet/document/QuilletChartCatalogue.h"

#include "quillet/services/ErrCode.h"

namespace quillet {

namespace {

// Each row's first column equals its position in the table, as it does for the combination rows at
// 13 and 14. The second column is 2 only on those two rows, and their third column is then 0. The
// three trailing pairs are alternative axis ranges, e.g. 0..200, 0..300 or 0..400 mph for speed.
const ResultCurveRow kRows[kResultCurveRowCount] = {
    {0, 1, 0, "(None)", " ", {{0, 0}, {0, 0}, {0, 0}}},
    {1, 1, 1, "Time (secs)", "Secs", {{0, 5}, {0, 10}, {0, 20}}},
    {2, 1, 2, "Distance (ft)", "Feet", {{0, 60}, {0, 660}, {0, 1320}}},
    {3, 1, 3, "Acceleration (g's)", "g's", {{0, 1}, {0, 3}, {0, 5}}},
    {4, 1, 4, "Speed (mph)", "MPH", {{0, 200}, {0, 300}, {0, 400}}},
    {5, 1, 5, "Drag (lbs)", "lbs", {{0, 1000}, {0, 3000}, {0, 5000}}},
    {6, 1, 6, "Drive Force (lbs)", "lbs", {{0, 1000}, {0, 3000}, {0, 5000}}},
    {7, 1, 7, "Engine Torque (lbft)", "lbft", {{0, 500}, {0, 1000}, {0, 5000}}},
    {8, 1, 8, "Engine Power (HP)", "HP", {{0, 500}, {0, 1000}, {0, 5000}}},
    {9, 1, 9, "Engine Speed (RPM)", "RPM", {{0, 5000}, {0, 8000}, {0, 11000}}},
    {10, 1, 10, "Clutch Speed (RPM)", "RPM", {{0, 5000}, {0, 8000}, {0, 11000}}},
    {11, 1, 11, "Tire Speed (mph)", "MPH", {{0, 200}, {0, 300}, {0, 400}}},
    {12, 1, 12, "Tire Diameter (inches)", "in", {{0, 30}, {0, 50}, {0, 100}}},
    {kSpeedsComboRow, 2, 0, "Vehicle/Tire MPH", "MPH", {{0, 200}, {0, 300}, {0, 400}}},
    {kRpmsComboRow, 2, 0, "Engine/Clutch RPM", "RPM", {{0, 5000}, {0, 8000}, {0, 11000}}},
};

// The fourth column counts the zone pairs that follow. Distance has five, splitting 0..1320 ft at
// 60, 330, 660 and 1000. The gear preset has six, for gears 1..7, and every other row has one. The
// last braces list curve rows; clutch speed, for example, lists 10, 9 and the rpm pair 14.
const ZonePresetRow kZonePresets[kZonePresetCount] = {
    {0, "(None)", " ", 0, {}, true, {}},
    {1, "Time (secs)", "Secs", 1, {{0, 1}}, false, {1}},
    {2, "Distance (ft)", "Feet", 5, {{0, 60}, {60, 330}, {330, 660}, {660, 1000}, {1000, 1320}}, false, {2}},
    {3, "Acceleration (g's)", "g's", 1, {{0, 1}}, false, {3}},
    {4, "Speed (mph)", "MPH", 1, {{0, 10}}, false, {4, 11, 13}},
    {5, "Drag (lbs)", "lbs", 1, {{0, 50}}, false, {5}},
    {6, "Drive Force (lbs)", "lbs", 1, {{0, 50}}, false, {6, 5}},
    {7, "Engine Torque (lbft)", "lbft", 1, {{0, 50}}, false, {7}},
    {8, "Engine Power (HP)", "HP", 1, {{0, 50}}, false, {8}},
    {9, "Engine Speed (RPM)", "RPM", 1, {{0, 1000}}, false, {9, 14}},
    {10, "Clutch Speed (RPM)", "RPM", 1, {{0, 1000}}, false, {10, 9, 14}},
    {11, "Tire Speed (mph)", "MPH", 1, {{0, 10}}, false, {11, 4, 13}},
    {12, "Tire Diameter (inches)", "in", 1, {{0, 10}}, false, {12}},
    {kGearZonePreset, "Gear", "Gear#", 6, {{1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}}, true, {2, 1}},
};

// The first place compares vehicles' speed and tyre speed over the first
// 60 feet; the other two show one vehicle over the whole track, the second
// with acceleration and the speed pair, the third with drag and the rpm
// pair. A view without a place starts with acceleration and speed.
const ChartPlaceDefaults kPlaces[3] = {
    {kChartCompare, {2, 1}, {4, 1}, {11, 1}},
    {kChartCombine, {2, 3}, {3, 0}, {kSpeedsComboRow, 0}},
    {kChartCombine, {2, 3}, {5, 0}, {kRpmsComboRow, 0}},
};
const ChartPlaceDefaults kNewView = {kChartCompare, {2, 3}, {3, 2}, {4, 2}};

// The catalogue is built once, with the file's other statics, and every install call passes this
// same object.
const ChartCatalogue kCatalogue =
    MakeChartCatalogue(kRows, kZonePresets, kPlaces, kNewView, kErrZoneEmpty, kErrZoneOverlap);

}  // namespace

void QuilletInstallChartCatalogue() { InstallChartCatalogue(kCatalogue); }

}  // namespace quillet
