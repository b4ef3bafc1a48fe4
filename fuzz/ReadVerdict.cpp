/*
 * Turns one read's outcome into ReadFault bits: an accepted read may tell only allowed notices,
 * and a refused one is checked for a change, silence, extra texts and unnamed causes.
 */
#include "fuzz/ReadVerdict.h"

const char* ReadFaultName(unsigned index) {
    static const char* const kNames[kReadFaultKinds] = {"changed", "silent", "extra", "unnamed"};
    return index < kReadFaultKinds ? kNames[index] : "?";
}

unsigned JudgeRead(const FuzzReader& reader, const ReadOutcome& outcome) {
    unsigned faults = 0;
    if (outcome.accepted) {
        for (const std::string& told : outcome.told)
            if (!reader.MayTellWhenAccepted(told)) faults |= kFaultExtra;
        return faults;
    }
    if (outcome.changed) faults |= kFaultChanged;
    if (!reader.TellsRefusals()) {
        if (!outcome.told.empty()) faults |= kFaultExtra;
        return faults;
    }
    if (outcome.told.empty()) faults |= kFaultSilent;
    // For example, a refusal telling two texts, one unknown, gives kFaultExtra|kFaultUnnamed = 12.
    if (outcome.told.size() > 1) faults |= kFaultExtra;
    for (const std::string& told : outcome.told)
        if (!reader.NamesCause(told)) faults |= kFaultUnnamed;
    return faults;
}
