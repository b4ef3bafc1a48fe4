// What the harness finds wrong with one read that ended normally (crashes,
// hangs and memory are found by the supervisor).
#pragma once

#include "fuzz/FuzzReader.h"

enum ReadFault : unsigned {
    kFaultChanged = 1,  // a refused read changed the document
    kFaultSilent = 2,   // a refused read told nothing
    kFaultExtra = 4,    // two causes told, or anything told by a read that must say nothing
    kFaultUnnamed = 8,  // a text told names no cause
};
constexpr unsigned kReadFaultKinds = 4;

// The name of fault kind `index` (0 .. kReadFaultKinds-1; bit 1 << index),
// as the counts and the kept inputs are named.
const char* ReadFaultName(unsigned index);

// The faults (ReadFault bits) of `outcome`, read by `reader`.
unsigned JudgeRead(const FuzzReader& reader, const ReadOutcome& outcome);
