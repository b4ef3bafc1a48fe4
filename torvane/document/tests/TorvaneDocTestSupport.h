// Engine documents for tests: the program's profile and graphs' catalogue
// installed for the whole test program, a fixture that installs the profile,
// a scripted stand-in for the program around the document, and engines built
// the way a user builds them, through component commands.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/sweep/tests/SweepTestSupport.h"
#include "torvane/document/Iterator.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/document/TorvaneDocHost.h"
#include "torvane/services/tests/TorvaneTestProfile.h"

namespace torvane {

// Sends a menu command to the document through its message map.
void SendCommand(CTorvaneDoc& doc, UINT commandId);

// "Chevy 350" (33135), "Wedge/Stock Ports And Valves" heads (32798) with
// 2.02/1.60 valves, compression 9.5, 600 cfm at 1.5 inHg on a "Dual-Plane
// Std-Flow" manifold, "H.P. Manifolds And Mufflers", "Stock Street/Economy"
// cam, gasoline: the kernel tests' MakeChevy350Block.
void BuildChevy350(CTorvaneDoc& doc);
// The same on the "Forced Induction" manifold with the "Centrifugal- Paxton"
// blower: the kernel tests' MakeCentrifugalBlowerBlock.
void BuildPaxtonChevy350(CTorvaneDoc& doc);

// The program around the document as a test scripts it; installed while it
// lives.
class TestDocHost : public CTestSweepHostOf<CTorvaneDocHost, CIterator> {
public:
    TestDocHost();
    ~TestDocHost() override;

    bool EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile) override;
    bool ChooseCamTypeName(const char* currentName, CString& enteredName) override;
    bool ManageCam(CTorvaneDoc& doc) override;
    bool CalculateCamEvents(CTorvaneDoc& doc) override;
    bool HasQuickIterator() override { return static_cast<bool>(quickDialog); }

    // Each dialog: null answers Cancel.
    std::function<bool(CylHeadFlow&, CFileSpec&)> airflowDialog;
    std::function<bool(const char*, CString&)> camTypeDialog;
    std::function<bool(CTorvaneDoc&)> camManager;
    std::function<bool(CTorvaneDoc&)> camCalculator;
};

class TorvaneDocTest : public WithTorvaneProfile, public ::testing::Test {};

}  // namespace torvane
