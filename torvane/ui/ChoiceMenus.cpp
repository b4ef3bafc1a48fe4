/*
 * Builds the popup menus of component choices. In kSources, each menu id maps to a range of
 * command ids, a function that turns each id's component row into menu text, a grouping rule and
 * up to two extra commands. MakeChoiceMenu finds the source and appends one item per command id,
 * into submenus where grouping applies, then a separator and the extras. The pressure-drop menu is
 * built by hand, and an unknown id gives null.
 */
#include "torvane/ui/ChoiceMenus.h"

#include <cstdio>
#include <string>

#include "torvane/components/CylHeadFlow.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/TorvaneCommandIds.h"
#include "torvane/res/TorvaneResources.h"

namespace torvane {

namespace {

// None lists rows flat; FirstWord groups by the text up to the first space; KindPrefix groups by
// the text before "- ".
enum class Grouping { None, FirstWord, KindPrefix };

// How a value-only row reads in the menu.
using RowText = std::string (*)(const ComponentRow& row);

std::string Format(const char* format, double value) {
    // snprintf cuts any text longer than 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string PartName(const ComponentRow& row) { return row.name != nullptr ? row.name : ""; }
std::string Inches(const ComponentRow& row) { return Format("%.3f in", row.values[0]); }
std::string Ratio(const ComponentRow& row) { return Format("%.1f:1", row.values[0]); }
std::string Percent(const ComponentRow& row) { return Format("%.0f%%", row.values[0]); }
std::string RampRate(const ComponentRow& row) { return Format("%.2f", row.values[0]); }
std::string Degrees(const ComponentRow& row) {
    // Zero reads "0 Deg"; any other value shows its sign, so 4 gives "+4 Deg" and -2 gives "-2
    // Deg".
    return row.values[0] == 0.0f ? "0 Deg" : Format("%+.0f Deg", row.values[0]);
}
std::string Induction(const ComponentRow& row) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f cfm @ %.1f inHg", row.values[kInductionFlow],
                  row.values[kInductionPressureDrop]);
    return text;
}
std::string HeadName(const ComponentRow& row) {
    // The custom head's row reads as its dialog command instead of a preset name; a missing preset
    // name gives empty text.
    if (row.commandId == kCmdCustomHead) return "Custom Port Airflow...";
    const char* name = CylHeadFlow::GetPresetName(row.typeIndex);
    return name != nullptr ? name : "";
}

// A command after the rows (and a separator): an automatic-calculation
// switch or a file command.
struct MenuExtra {
    UINT command;  // 0: none
    const char* text;
};

struct MenuSource {
    UINT menuId;
    ComponentRange range;
    RowText text;
    Grouping grouping;
    MenuExtra extras[2];
};

// Extras fill in order, so a source with one extra leaves the second zeroed and a source with none
// leaves both zeroed.
const MenuSource kSources[] = {
    {kMenuShortBlocks, ComponentRange::ShortBlock, PartName, Grouping::FirstWord, {}},
    {kMenuCylinderHeads, ComponentRange::CylinderHead, HeadName, Grouping::None,
     {{kCmdAirflowFileOpen, "Open Airflow File..."}, {kCmdAirflowFileSave, "Save Airflow File..."}}},
    {kMenuFuels, ComponentRange::Fuel, PartName, Grouping::None, {}},
    {kMenuManifolds, ComponentRange::Manifold, PartName, Grouping::None, {}},
    {kMenuInductionAirflow, ComponentRange::Induction, Induction, Grouping::None, {}},
    {kMenuExhaust, ComponentRange::Exhaust, PartName, Grouping::None, {}},
    {kMenuCompressionRatio, ComponentRange::CompressionRatio, Ratio, Grouping::None, {}},
    {kMenuCamTypes, ComponentRange::CamType, PartName, Grouping::None,
     {{kCmdCamFileOpen, "Open Cam File..."}, {kCmdCamFileSave, "Save Cam File..."}}},
    {kMenuLifterTypes, ComponentRange::LifterType, PartName, Grouping::None, {}},
    {kMenuCamTiming, ComponentRange::TimingMethod, PartName, Grouping::None, {}},
    {kMenuForcedInduction, ComponentRange::ForcedInduction, PartName, Grouping::KindPrefix, {}},
    {kMenuIntercooler, ComponentRange::Intercooler, Percent, Grouping::None, {}},
    {kMenuIntakeValveDiameters, ComponentRange::IntakeValveDiameter, Inches, Grouping::None,
     {{kCmdAutoValveSizes, "Auto Calculate Valve Sizes"}}},
    {kMenuExhaustValveDiameters, ComponentRange::ExhaustValveDiameter, Inches, Grouping::None,
     {{kCmdAutoValveSizes, "Auto Calculate Valve Sizes"}}},
    {kMenuIntakeValveLift, ComponentRange::IntakeValveLift, Inches, Grouping::None,
     {{kCmdAutoValveLift, "Auto Calculate Valve Lift"}}},
    {kMenuExhaustValveLift, ComponentRange::ExhaustValveLift, Inches, Grouping::None,
     {{kCmdAutoValveLift, "Auto Calculate Valve Lift"}}},
    {kMenuLifterRampRate, ComponentRange::RampRate, RampRate, Grouping::None,
     {{kCmdAutoCamAccurate, "Auto Calculate (More Accurate)"}}},
    {kMenuCamAdvance, ComponentRange::CamAdvance, Degrees, Grouping::None, {}},
};

// The group a row's name starts: its make (first word), or its kind (the
// text before "- "); empty when the row joins the group before it.
std::string GroupOf(const std::string& name, Grouping grouping) {
    // FirstWord always yields a group; with no space the whole name is the make, so "Stock 350"
    // gives "Stock".
    if (grouping == Grouping::FirstWord) return name.substr(0, name.find(' '));
    // KindPrefix yields empty when there is no "- "; "Turbo - 8 psi" gives "Turbo " with the space
    // before the dash kept.
    const size_t dash = name.find("- ");
    return dash == std::string::npos ? std::string() : name.substr(0, dash);
}

void AppendRows(HMENU menu, const MenuSource& source) {
    // Every id from firstId to lastId inclusive gets one item, in id order.
    const ComponentCommandRange ids = GetComponentCommandRange(source.range);
    HMENU group = nullptr;
    std::string groupName;
    for (UINT id = ids.firstId; id <= ids.lastId; ++id) {
        const ComponentRow& row = GetComponentRow(TorvaneDocFindComponentRow(id));
        const std::string text = source.text(row);
        if (source.grouping == Grouping::None) {
            ::AppendMenuA(menu, MF_STRING, id, text.c_str());
            continue;
        }
        const std::string name = GroupOf(text, source.grouping);
        // Until the first group starts, rows with no group name go straight into the menu.
        if (group == nullptr && name.empty()) {  // a row before any group ("None")
            ::AppendMenuA(menu, MF_STRING, id, text.c_str());
            continue;
        }
        // A submenu starts only when the name differs from the last group's, and an empty name
        // joins the current group. A name that returns after another group starts a second submenu
        // of that name.
        if (!name.empty() && name != groupName) {
            group = ::CreatePopupMenu();
            groupName = name;
            ::AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(group), name.c_str());
        }
        ::AppendMenuA(group, MF_STRING, id, text.c_str());
    }
}

}  // namespace

HMENU MakeChoiceMenu(UINT menuId) {
    for (const MenuSource& source : kSources) {
        if (source.menuId != menuId) continue;
        HMENU menu = ::CreatePopupMenu();
        AppendRows(menu, source);
        // The separator appears only when the first extra is set, which holds for every source in
        // the table that has extras.
        if (source.extras[0].command != 0) ::AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
        for (const MenuExtra& extra : source.extras)
            if (extra.command != 0) ::AppendMenuA(menu, MF_STRING, extra.command, extra.text);
        return menu;
    }
    // The pressure-drop menu has no component range, so its two fixed choices are built here.
    if (menuId == kMenuPressureDrop) {
        HMENU menu = ::CreatePopupMenu();
        ::AppendMenuA(menu, MF_STRING, kCmdPressureDrop15, "1.5 inHg");
        ::AppendMenuA(menu, MF_STRING, kCmdPressureDrop30, "3.0 inHg");
        return menu;
    }
    // Null for any id without a choice menu.
    return nullptr;
}

}  // namespace torvane
