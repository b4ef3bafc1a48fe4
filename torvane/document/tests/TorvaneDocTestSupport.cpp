/*
 * Sets up engine documents for tests. A global test environment installs the program profile and
 * chart catalogue once, before any test runs. SendCommand drives a document through its command
 * handler; the Build functions send fixed component-command sequences through it. TestDocHost
 * registers itself as the document host for its lifetime, and each dialog hook returns false when
 * no function is scripted.
 */
#include "torvane/document/tests/TorvaneDocTestSupport.h"

#include "torvane/document/TorvaneChartCatalogue.h"

namespace torvane {

namespace {

// Installs the program's profile and its graphs' catalogue once for the
// whole test program, as the program's start-up does.
class TorvaneModelEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        TorvaneInstallProgramProfile();
        TorvaneInstallChartCatalogue();
    }
};

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new TorvaneModelEnvironment);

}  // namespace

void SendCommand(CTorvaneDoc& doc, UINT commandId) {
    // EXPECT rather than ASSERT, so a build goes on after an unhandled command and the failure
    // names the command id.
    EXPECT_TRUE(doc.OnCmdMsg(commandId, CN_COMMAND, nullptr, nullptr)) << "command " << commandId;
}

TestDocHost::TestDocHost() { TorvaneSetDocHost(this); }

// Clears the registration so no document reaches a destroyed host.
TestDocHost::~TestDocHost() { TorvaneSetDocHost(nullptr); }

bool TestDocHost::EditAirflow(CylHeadFlow& flow, CFileSpec& airflowFile) {
    return airflowDialog && airflowDialog(flow, airflowFile);
}

bool TestDocHost::ChooseCamTypeName(const char* currentName, CString& enteredName) {
    return camTypeDialog && camTypeDialog(currentName, enteredName);
}

bool TestDocHost::ManageCam(CTorvaneDoc& doc) { return camManager && camManager(doc); }

bool TestDocHost::CalculateCamEvents(CTorvaneDoc& doc) { return camCalculator && camCalculator(doc); }

void BuildChevy350(CTorvaneDoc& doc) {
    for (UINT id : {33135u, 32798u, 33052u, 33065u, 33467u, 32851u, 33508u, 32862u, 32891u})
        SendCommand(doc, id);
}

void BuildPaxtonChevy350(CTorvaneDoc& doc) {
    BuildChevy350(doc);
    SendCommand(doc, 33516);
    SendCommand(doc, 32999);
}

}  // namespace torvane
