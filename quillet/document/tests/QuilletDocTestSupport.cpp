/*
 * Builds the fixtures of the document tests. A global environment installs the program profile
 * once, Command sends an id through the document's message map, and TestDocHost answers each
 * program dialog from its scripted members for as long as it exists. Stub chart views write and
 * read a one-line settings block, and the preset vehicles are built by chaining the document's own
 * choice commands in order.
 */
#include "quillet/document/tests/QuilletDocTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "common/ErrCodeException.h"
#include "common/UtilTextFile.h"
#include "common/tests/ScratchFile.h"
#include "quillet/services/ErrCode.h"
#include "quillet/services/QuilletProfile.h"
#include "testing/ModalDriver.h"

namespace quillet {

namespace {

// Installs the program's profile once for the whole test program, as the
// program's start-up does.
class QuilletModelEnvironment : public ::testing::Environment {
public:
    void SetUp() override { QuilletInstallProgramProfile(); }
};

::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new QuilletModelEnvironment);

// Command ids of the presets the sample vehicles use.
const UINT kCharger = 33520;        // '69 Dodge Charger
const UINT kDragsterBody = 33521;   // Typical Dragster
const UINT kStreet350 = 33452;      // 350ci V8--Street
const UINT kWideFourSpeed = 33601;  // 2.52 1.88 1.46 1.00
const UINT kTwoSpeedAutomatic = 33640;  // 1.82 1.00
const UINT kClutch = 33380;
const UINT kConverter2400 = 33383;
const UINT kAxle354 = 33392;
const UINT kStockStreetTyre = 33420;
const UINT kAggressive = 33441;
const UINT kProfessional = 33442;
const UINT kTypicalTrack = 33430;
const UINT kJet = 33490;  // GE GE-4

}  // namespace

void Command(CQuilletDoc& doc, UINT id) {
    // The ASSERT ends only this helper, and the calling test goes on. A false return means no
    // handler took the id.
    ASSERT_TRUE(doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr)) << "command " << id;
}

std::unique_ptr<CQuilletDoc> NewDoc() { return std::unique_ptr<CQuilletDoc>(new CQuilletDoc); }

TestDocHost::TestDocHost() { QuilletSetDocHost(this); }

TestDocHost::~TestDocHost() { QuilletSetDocHost(nullptr); }

bool TestDocHost::EditPowerCurve(CPowerCurve& curve, CString& description) {
    return powerCurveDialog && powerCurveDialog(curve, description);
}

bool TestDocHost::RunTractionCalculator(CQuilletDoc& doc) {
    return tractionDialog && tractionDialog(doc);
}

bool TestDocHost::AskImportFileName(CString& path) {
    // The path is assigned even when the answer is Cancel. The caller may rely only on the return
    // value.
    path = importPath.c_str();
    return !importPath.empty();
}

bool TestDocHost::AskExportFileName(const CString& defaultName, CString& path) {
    // Records the offered default name so a test can check it.
    exportDefaultName = defaultName;
    path = exportPath.c_str();
    return !exportPath.empty();
}

void TestDocHost::PostToMainFrame(UINT message, WPARAM wParam) {
    posted.emplace_back(message, wParam);
}

void StubChartView::WriteChartSettings(FILE* file) {
    // Throws before anything is written, so the block never reaches the file.
    if (failWrite) throw ErrCodeException(kErrFileWrite);
    if (breakStream) {
        // Written with the runtime's own output, which does not check: the
        // refusal shows only when the stream is flushed.
        RefuseFurtherWrites(file);
        fprintf(file, "chart view %d\n", id_);
        return;
    }
    UtilWriteFormat(file, "chart view %d\n", id_);
}

std::function<void()> StubChartView::ReadChartSettings(FILE* file) {
    int id = 0;
    // The line must carry this view's own id. An unreadable line throws the read code, and another
    // view's id throws the value code.
    if (sscanf(UtilReadLine(file), "chart view %d", &id) != 1) throw ErrCodeException(kErrFileRead);
    if (id != id_) throw ErrCodeException(kErrFileValue);
    // The read takes effect only when the returned function runs, which is what timesRead counts.
    return [this] { ++timesRead; };
}

std::function<void()> GraphSettingsView::ReadChartSettings(FILE* file) {
    // Reads into a copy of the settings. settings_ changes only when the returned function runs,
    // so a read that stops early leaves the view as it was.
    ChartSettings read = settings_;
    read.Read(file);
    return [this, read] { settings_ = read; };
}

RegisteredChartViews::RegisteredChartViews(CQuilletDoc& doc) : doc_(doc) {
    // Registration here and unregistration in the destructor tie the three views to this object's
    // lifetime.
    for (StubChartView& view : views_) doc_.RegisterChartView(&view);
}

RegisteredChartViews::~RegisteredChartViews() {
    for (StubChartView& view : views_) doc_.UnregisterChartView(&view);
}

void ChooseStreetCarWithoutEngine(CQuilletDoc& doc) {
    for (UINT id : {kCharger, kWideFourSpeed, kClutch, kAxle354, kStockStreetTyre, kAggressive,
                    kTypicalTrack})
        Command(doc, id);
}

void ChooseStreetCar(CQuilletDoc& doc) {
    ChooseStreetCarWithoutEngine(doc);
    Command(doc, kStreet350);
}

void ChooseStreetCarWithConverter(CQuilletDoc& doc) {
    ChooseStreetCar(doc);
    Command(doc, kTwoSpeedAutomatic);
    Command(doc, kConverter2400);
}

void ChooseJetDragster(CQuilletDoc& doc) {
    // Leaving the piston engine asks question 206.
    testing_harness::ModalDriver::Instance().Answer("Warning!", IDOK);
    for (UINT id : {kDragsterBody, kJet, kProfessional, kTypicalTrack}) Command(doc, id);
}

// Joins the name with a backslash separator, relative to the working directory.
std::string DataFile(const char* name) { return std::string("data\\") + name; }

}  // namespace quillet
