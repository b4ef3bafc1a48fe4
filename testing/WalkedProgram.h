// What the random walk knows of a shipped program (RandomWalk.h): its name,
// its sample files, the commands of its menus, accelerators and toolbar
// with what each may bring, and the faults known to be on their way out.
#pragma once

#include <string>
#include <vector>

namespace testing_harness {

// Whether an action may bring a question or one of the program's numbered
// messages. Quiet actions only show, arrange or page through what is there
// (views, windows, colours, tabs, preview pages), so any message box after
// one is a fault. MayAsk actions take, check, save, run or close what the
// user entered, so the program may ask or refuse with a message.
enum class BoxPolicy { Quiet, MayAsk };

// A command of the program's menus or an accelerator, as a person chooses it.
struct WalkCommand {
    const char* name;  // as a person reads it: "File > Print Preview"
    // Menus: the keys after Alt: letters and digits as typed, and "#n" for
    // the pop-up's item n (0 the first, separators not counted) chosen by
    // the arrow keys and Enter. Accelerators: "^" Ctrl, "+" Shift, "%" Alt
    // before a key name ("^S", "+F6", "^F4", "%F4", "%{BACK}", "+{DEL}").
    const char* keys;
    BoxPolicy boxes;
    int weight;  // how often it is chosen, relative to the others of its list
    // Whether the menu without a document (File, View, Help) has it too.
    bool withoutDocument = false;
    // Whether it ends the program (File > Exit, Alt+F4).
    bool exits = false;
};

// A fault whose mend is on its way from elsewhere: its assertion box (the
// module and line in its text) is counted apart from new faults.
struct KnownFault {
    const char* name;
    const char* module;
    int line;
};

struct WalkedProgram {
    std::string name;       // its executable, title and registry key: "Torvane"
    std::string extension;  // of its documents: ".tvn"
    // Data files (paths from the working folder) copied into the scratch
    // folder at each start, the first the sample opened through File Open;
    // the others are there to open or import.
    std::vector<std::string> dataFiles;
    std::vector<WalkCommand> menuCommands;  // of the document's menu bar
    std::vector<WalkCommand> accelerators;
    // The toolbar's buttons from the left, a separator as an empty name.
    std::vector<WalkCommand> toolbarButtons;
    std::vector<KnownFault> knownFaults;
};

// The commands both programs' document menus and accelerators share (File,
// Edit, View but its toolbar and colour items, Simulation > Run! and Auto
// Run, Units, Window, Help); each program adds its own.
std::vector<WalkCommand> SharedMenuCommands();
std::vector<WalkCommand> SharedAccelerators();
// Both programs' toolbars: New, Open, Save, the program's `tools` between
// two separators, Print, About.
std::vector<WalkCommand> ToolbarWith(const std::vector<WalkCommand>& tools);

}  // namespace testing_harness
