// The random walk over Torvane.exe: its own menu commands, accelerators and
// toolbar besides those both programs share, and the engine it opens first.
#include "RandomWalk.h"

namespace {

using testing_harness::BoxPolicy;

const BoxPolicy kQuiet = BoxPolicy::Quiet;
const BoxPolicy kMayAsk = BoxPolicy::MayAsk;

// Describes Torvane.exe for the random walk: its sample file and the commands, accelerators and
// toolbar buttons it may use.
testing_harness::WalkedProgram Torvane() {
    testing_harness::WalkedProgram program;
    program.name = "Torvane";
    program.extension = ".tvn";
    program.dataFiles = {"data/chevy350.tvn"};
    // The shared commands come first and Torvane's own are appended after them.
    program.menuCommands = testing_harness::SharedMenuCommands();
    program.menuCommands.insert(program.menuCommands.end(), {
        {"File > Export > Car Game Engine File", "feg", kMayAsk, 1},
        {"File > Export > Older Dyno Program Engine File", "feo", kMayAsk, 1},
        // "&Toolbar" and "&Torvane Colors" share their letter.
        {"View > Toolbar", "v#0", kQuiet, 1, true},
        {"View > Torvane Colors", "v#4", kQuiet, 2, true},
        {"Tools > Quick Iterator Testing", "tq", kMayAsk, 3},
        {"Tools > Zuv Oradizov Testing", "tz", kMayAsk, 3},
        {"Tools > Cam Math", "tc", kMayAsk, 2},
        {"Tools > Compression Ratio Math", "tr", kMayAsk, 2},
        {"Tools > Airflow Math", "ta", kMayAsk, 2},
        {"Tools > Cam Manager", "tm", kMayAsk, 2},
    });
    // Each edit command appears twice because both key chords are walked.
    program.accelerators = testing_harness::SharedAccelerators();
    program.accelerators.insert(program.accelerators.end(), {
        {"Undo", "^Z", kQuiet, 1},  {"Undo", "%{BACK}", kQuiet, 1}, {"Cut", "^X", kQuiet, 1},
        {"Cut", "+{DEL}", kQuiet, 1}, {"Copy", "^C", kQuiet, 1},     {"Copy", "^{INS}", kQuiet, 1},
        {"Paste", "^V", kQuiet, 1}, {"Paste", "+{INS}", kQuiet, 1},
    });
    // The toolbar buttons go through ToolbarWith, which receives only Torvane's own buttons.
    program.toolbarButtons = testing_harness::ToolbarWith({
        {"Quick Iterator", "", kMayAsk, 1},
        {"Zuv Oradizov", "", kMayAsk, 1},
        {"Cylinder Head Airflow", "", kMayAsk, 1},
        {"Cam Math", "", kMayAsk, 1},
        {"Compression Ratio Math", "", kMayAsk, 1},
        {"Airflow Math", "", kMayAsk, 1},
    });
    // Mended on their way: counted apart until then.
    program.knownFaults = {
        {"printing after the first of two windows closed", "SpecificationPrinting.cpp", 22},
        {"Reset All on a second window's graph", "ChartPropertySheet.cpp", 564},
    };
    return program;
}

}  // namespace

// The walk runs on this one description and returns RunWalkProgram's result as the exit code.
int main(int argc, char** argv) { return testing_harness::RunWalkProgram(argc, argv, Torvane()); }
