/*
 * Picks an axis's curve row and scale preset from the installed catalogue and copies the row's id,
 * name and unit. The choice is stored as one line of two integers.
 */
#include "common/charts/ChartAxisSetting.h"

#include "common/Assertion.h"
#include "common/ProgramProfile.h"
#include "common/UtilTextFile.h"
#include "common/charts/ChartCatalogue.h"

static const char kAssertModule[] = "ChartAxisSetting.cpp";

void ChartAxisSetting::Select(int curve, int preset) {
    APP_ASSERT(curve >= 0 && curve < ResultCurveRowCount());
    APP_ASSERT(preset >= 0 && preset < kScalePresetCount);
    curveIndex = curve;
    resultCurve = ResultCurveResultId(curve);
    name = ResultCurveName(curve);
    unit = ResultCurveUnit(curve);
    scalePreset = static_cast<short>(preset);
    // Preset 0 is the automatic range, so the preset bounds keep what they held.
    if (preset != 0) ResultCurvePresetRange(curve, preset, presetMin, presetMax);
}

void ChartAxisSetting::Write(FILE* file) const {
    UtilWriteFormat(file, "%d %d\n", curveIndex, static_cast<int>(scalePreset));
}

void ChartAxisSetting::Read(FILE* file) {
    int curve = 0;
    int preset = 0;
    if (sscanf(UtilReadLine(file), "%d %d", &curve, &preset) != 2) ThrowFileReadError();
    // The values are range-checked here so that a bad file throws a value error instead of
    // tripping Select's assertions.
    if (curve < 0 || curve >= ResultCurveRowCount() || preset < 0 || preset >= kScalePresetCount)
        ThrowFileValueError();
    Select(curve, preset);
}

