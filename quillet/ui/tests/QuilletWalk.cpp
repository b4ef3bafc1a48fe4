// The random walk over Quillet.exe: its own menu commands and toolbar
// besides those both programs share, the vehicle it opens first and an
// engine to import.
#include "RandomWalk.h"

namespace {

using testing_harness::BoxPolicy;

const BoxPolicy kQuiet = BoxPolicy::Quiet;
const BoxPolicy kMayAsk = BoxPolicy::MayAsk;

testing_harness::WalkedProgram Quillet() {
    testing_harness::WalkedProgram program;
    program.name = "Quillet";
    program.extension = ".qlt";
    program.dataFiles = {"data/powerglide-eighth.qlt", "data/chevy350.tvn"};
    program.menuCommands = testing_harness::SharedMenuCommands();
    program.menuCommands.insert(program.menuCommands.end(), {
        {"File > Export > Older DOS Program Vehicle File", "feo", kMayAsk, 1},
        {"View > Toolbar", "vt", kQuiet, 1, true},
        {"View > Quillet Colors", "vq", kQuiet, 2, true},
        // The race lengths and most tools have no underlined letter.
        {"Simulation > 1/8 Mile", "s#2", kMayAsk, 2},
        {"Simulation > 1/4 Mile", "s#3", kMayAsk, 2},
        {"Tools > Quick Iterator Testing", "tq", kMayAsk, 3},
        {"Tools > Zuv Oradizov Testing", "tz", kMayAsk, 3},
        {"Tools > Time Slip", "tt", kQuiet, 3},
        {"Tools > Traction Calculator", "t#3", kMayAsk, 2},
        {"Tools > Custom Engine Power Curve", "t#4", kMayAsk, 2},
        {"Tools > Import Torvane Engine File", "t#5", kMayAsk, 2},
    });
    program.accelerators = testing_harness::SharedAccelerators();
    program.toolbarButtons = testing_harness::ToolbarWith({
        {"Quick Iterator", "", kMayAsk, 1},
        {"Zuv Oradizov", "", kMayAsk, 1},
        {"Time Slip", "", kQuiet, 1},
        {"Traction Calculator", "", kMayAsk, 1},
        {"Custom Engine Power Curve", "", kMayAsk, 1},
        {"Import Torvane Engine File", "", kMayAsk, 1},
    });
    // Mended on their way: counted apart until then.
    program.knownFaults = {
        {"Window > New Window", "QuilletDoc.cpp", 584},
        {"the time slip while print preview shows", "TimeSlipWnd", 25},
        {"Reset All on graph places 1 and 2", "RaceResults.cpp", 45},
        // The same Reset All's compare mode with a combined curve, met by
        // the axis page's lists.
        {"Reset All on graph places 1 and 2, then another page", "ChartPropertySheet.cpp", 41},
    };
    return program;
}

}  // namespace

int main(int argc, char** argv) { return testing_harness::RunWalkProgram(argc, argv, Quillet()); }
