/*
 * Builds the command tables both walked programs share: the document menu's items, the
 * accelerators and the toolbar's layout. Each entry gives, in order, its name, keys, box policy
 * and weight, then the withoutDocument and exits flags, which default to false.
 */
#include "WalkedProgram.h"

namespace testing_harness {

std::vector<WalkCommand> SharedMenuCommands() {
    // Commands that open a dialog may ask there; only the commands that
    // show, arrange or page through what is there are quiet.
    const BoxPolicy quiet = BoxPolicy::Quiet, mayAsk = BoxPolicy::MayAsk;
    // Weights are relative within the list a program builds from these entries, so Simulation >
    // Run! at 6 is picked six times as often as an item of weight 1. In this list only File > Exit
    // ends the program.
    return {
        {"File > New", "fn", quiet, 2, true},
        {"File > Open", "fo", mayAsk, 3, true},
        {"File > Close", "fc", mayAsk, 2},
        {"File > Save", "fs", mayAsk, 2},
        {"File > Save As", "fa", mayAsk, 2},
        {"File > Print", "fp", mayAsk, 2},
        {"File > Print Preview", "fv", quiet, 4},
        {"File > Print Setup", "fr", quiet, 1, true},
        {"File > recent file 1", "f1", mayAsk, 1, true},
        {"File > recent file 2", "f2", mayAsk, 1, true},
        {"File > recent file 3", "f3", mayAsk, 1, true},
        {"File > Exit", "fx", mayAsk, 1, true, true},
        {"Edit > Clear Components", "ec", mayAsk, 2},
        {"View > Status Bar", "vs", quiet, 1, true},
        {"View > Workbook", "vw", quiet, 2, true},
        {"View > Windows Standard Colors", "vc", quiet, 2, true},
        {"Simulation > Run!", "sr", mayAsk, 6},
        {"Simulation > Auto Run", "sa", mayAsk, 2},
        {"Units > Domestic/English", "ud", quiet, 2},
        {"Units > Foreign/Metric Units", "uf", quiet, 2},
        {"Window > New Window", "wn", quiet, 3},
        {"Window > Cascade", "wc", quiet, 2},
        {"Window > Tile", "wt", quiet, 2},
        {"Window > Arrange Icons", "wa", quiet, 1},
        {"Window > window 1", "w1", quiet, 2},
        {"Window > window 2", "w2", quiet, 2},
        {"Window > window 3", "w3", quiet, 1},
        {"the document window's menu > Close", "-c", mayAsk, 2},
        {"Help > User Manual", "hu", mayAsk, 1},
        {"Help > About", "ha", quiet, 2, true},
    };
}

std::vector<WalkCommand> SharedAccelerators() {
    const BoxPolicy quiet = BoxPolicy::Quiet, mayAsk = BoxPolicy::MayAsk;
    // Alt+F4 is marked as exiting but, unlike File > Exit, not as available without a document.
    return {
        {"New", "^N", quiet, 2},          {"Open", "^O", mayAsk, 2},
        {"Save", "^S", mayAsk, 2},        {"Print", "^P", mayAsk, 2},
        {"Next Pane", "F6", quiet, 1},    {"Previous Pane", "+F6", quiet, 1},
        {"Next Window", "^F6", quiet, 2}, {"Close Window", "^F4", mayAsk, 2},
        {"Exit", "%F4", mayAsk, 1, false, true},
    };
}

std::vector<WalkCommand> ToolbarWith(const std::vector<WalkCommand>& tools) {
    const BoxPolicy quiet = BoxPolicy::Quiet, mayAsk = BoxPolicy::MayAsk;
    // Toolbar entries carry no keys, because they are clicked at positions that ToolbarButtonsOf
    // computes from this order; the order must therefore match the bar from its left end.
    std::vector<WalkCommand> buttons = {{"New", "", quiet, 1}, {"Open", "", mayAsk, 1}, {"Save", "", mayAsk, 1}};
    // A separator is an entry with an empty name and weight 0, which ToolbarButtonsOf only steps
    // past.
    buttons.push_back({"", "", quiet, 0});
    buttons.insert(buttons.end(), tools.begin(), tools.end());
    buttons.push_back({"", "", quiet, 0});
    buttons.push_back({"Print", "", mayAsk, 1});
    buttons.push_back({"About", "", quiet, 1});
    return buttons;
}

}  // namespace testing_harness
