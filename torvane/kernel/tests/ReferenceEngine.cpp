/*
 * Finds the reference engines' data files and reads a results file into its numeric rows and its
 * four peak figures. It then checks every point of each of the 16 curves of a run against those
 * rows, within a tolerance scaled to that column's largest magnitude.
 */
#include "torvane/kernel/tests/ReferenceEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/tests/ReferenceCase.h"
#include "common/tests/ScratchFile.h"

namespace torvane {

std::string ReferenceEngineFile(const std::string& name, const char* extension) {
    return SourceTreePath("torvane/kernel/tests/data/reference/" + name + extension);
}

ExpectedRun ReadExpectedRun(const std::string& path) {
    ExpectedRun run;
    for (const std::string& line : ReadReferenceLines(path)) {
        // rfind at position 0 tests for the prefix; the peaks line must yield all four numbers, or
        // a failure is recorded.
        if (line.rfind("# peak power", 0) == 0) {
            EXPECT_EQ(
                sscanf(line.c_str(), "# peak power %f hp at %f rpm; peak torque %f lb-ft at %f rpm",
                       &run.peakPower, &run.peakPowerRpm, &run.peakTorque, &run.peakTorqueRpm),
                4);
        } else if (!line.empty() && line[0] != '#' && line.find(':') == std::string::npos) {
            // Other '#' lines and any line containing a colon are skipped, and each remaining line
            // becomes one row.
            run.rows.push_back(ParseNumbers(line));
        }
    }
    return run;
}

void ExpectCurvesAsTheReference(const ExpectedRun& expected,
                                const std::function<float(int type, int point)>& curve) {
    const int columns = 16;
    for (int type = 1; type <= columns; ++type) {
        // Column 1 is the speed and curve `type` is column `type - 1`; if the largest magnitude is
        // 400, for example, each point may differ by 400 × 1e-2 = 4.
        float largest = 0;
        for (const std::vector<float>& row : expected.rows)
            largest = std::max(largest, std::fabs(row.at(type - 1)));
        for (size_t point = 0; point < expected.rows.size(); ++point) {
            EXPECT_NEAR(curve(type, static_cast<int>(point)), expected.rows[point].at(type - 1),
                        kReferenceColumnTolerance * largest)
                << "curve " << type << " at " << expected.rows[point][0] << " rpm";
        }
    }
}

}  // namespace torvane
