// The reference vehicles of the drag-race model: their case files, the
// results an independent implementation computed for them, and their entry
// through the document as a user enters them (menu choices, typed values,
// the power-curve editor).
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/tests/ReferenceCase.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"

namespace quillet {

// The case file (".txt") or results file (".expected") of reference vehicle
// `name`; test programs of any folder find it.
std::string CaseFile(const std::string& name, const char* extension);

// The results file: each line's name and its numbers.
std::map<std::string, std::vector<float>> ReadExpected(const std::string& path);

// How close a race keeps to the reference's elapsed time and splits (s).
constexpr float kReferenceTimeTolerance = 0.002f;

// The elapsed time (s) of reference vehicle `name`'s time slip.
float ReferenceElapsedTime(const std::string& name);

// Enters reference vehicle `name` into `doc` as a user does; the boxes shown
// on the way are answered OK.
void EnterReferenceVehicle(CQuilletDoc& doc, TestDocHost& host, const std::string& name);

// Enters one vehicle; every box the document shows on the way is answered
// OK and kept for the failure message.
class VehicleEntry {
public:
    VehicleEntry(CQuilletDoc& doc, TestDocHost& host, const ReferenceCase& vehicle)
        : doc_(doc), host_(host), vehicle_(vehicle) {}

    void Enter();

    const std::vector<std::string>& Boxes() const { return boxes_; }

private:
    void EnterPistonEngine();
    void EnterDrivetrain();
    void EnterTyres();
    // Typed driving values make the driving style a custom one.
    void EnterDriving();
    void Choose(UINT id);

    // Types the case's value of `key` into `field`; true when it was stored.
    bool Type(CSimSpec& field, const char* key, bool mustStore = true);

    void Answering(const std::function<void()>& action) { AnsweringOk(action, boxes_); }

    CQuilletDoc& doc_;
    TestDocHost& host_;
    const ReferenceCase& vehicle_;
    std::vector<std::string> boxes_;
};

}  // namespace quillet
