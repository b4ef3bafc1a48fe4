// The import of an engine from an engine file, read by line position from
// files of version "3.08" and "4.05" written to the engine file's layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "common/tests/ScratchFile.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "testing/ModalDriver.h"

namespace quillet {

using testing_harness::ModalDriver;

namespace {

// Reads a text file into its lines without line endings; a file that cannot be opened gives an
// empty vector, which the size checks in the tests then reject.
std::vector<std::string> ReadLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Line indexes (0-based) of the 4.05 test engine.
const size_t kBoreLine = 6;
// The count of cylinders sits two lines after the bore line.
const size_t kCylindersLine = 8;
const size_t kFlowPointsLine = 76;
const size_t kSecondTableFlagLine = 110;
const size_t kRowCountLine = 111;
// The table starts on the line after its row count, so cutting the file at kRowCountLine leaves
// everything up to the count for a test to append its own table.
const size_t kFirstRowLine = 112;
// The 4.05 test engine's table has 19 rows, as the check on kRowCountLine in SetUp confirms.
const int kTableRows = 19;

class EngineImportTest : public ::testing::Test {
protected:
    // Auto-run is off so that an import only changes the engine and does not start a race.
    void SetUp() override {
        doc_->SetAutoRun(false);
        engine405_ = ReadLines(DataFile("engine-405.tvn"));
        // The line indexes above are only valid for this exact file, so a changed data file fails
        // here instead of in every test.
        ASSERT_EQ(engine405_.size(), 153u);
        ASSERT_EQ(engine405_[kRowCountLine], "19");
    }

    // Imports `lines` through a scratch file; returns the error box's text
    // (empty when the import succeeded).
    std::string Import(const std::vector<std::string>& lines, CQuilletDoc& doc) {
        // Rewrites the whole scratch file, so each call imports only the lines passed to it.
        file_.WriteLines(lines);
        return ImportFile(file_.Path(), doc);
    }
    // Resets the modal driver and gives it an OK answer, so the box an import shows is answered.
    // Only the first box's text is returned. The EXPECT_EQ ties the import's result to the box:
    // success must show no box, and failure must show one. The second Reset keeps this import's
    // boxes from reaching the next test.
    std::string ImportFile(const std::string& path, CQuilletDoc& doc) {
        ModalDriver& driver = ModalDriver::Instance();
        driver.Reset();
        driver.Answer("", IDOK);
        const bool imported = doc.ImportEngineFile(path.c_str());
        const std::string text = driver.Boxes().empty() ? "" : driver.Boxes()[0].text;
        EXPECT_EQ(imported, text.empty());
        driver.Reset();
        return text;
    }

    // host_ is declared before doc_, so it is built first and destroyed last. The document can
    // therefore reach its host both when it is created and when it is destroyed.
    TestDocHost host_;
    std::unique_ptr<CQuilletDoc> doc_ = NewDoc();
    std::vector<std::string> engine405_;
    ScratchFile file_{"quillet_engine.tvn"};
};

TEST_F(EngineImportTest, TheEngineOfAnEngineFile) {
    ASSERT_EQ(ImportFile(DataFile("engine-405.tvn"), *doc_), "");
    CQuilletDoc& doc = *doc_;
    EXPECT_EQ(std::string(doc.engineType.GetTypeName()), "Chevy 350");
    EXPECT_EQ(doc.engineType.GetValue(), kEngineTypeCustom);
    EXPECT_EQ(doc.engineClass.GetValue(), kEngineClassIC);
    EXPECT_NEAR(doc.displacement.GetValue(), 349.85f, 0.01f);
    const CPowerCurve& curve = doc.powerCurve;
    EXPECT_EQ(curve.GetEntryMode(), kEntryPeaks);
    // 19 rows less 2 without power leave 17 points, indexed 0 to 16.
    ASSERT_EQ(curve.GetNumPoints(), 17);  // the two rows without power are left out
    EXPECT_EQ(curve.GetRpm(16), 10000.0f);
    EXPECT_EQ(curve.GetPeakPower(), 305.0f);
    EXPECT_EQ(curve.PeakPowerRpm().GetValue(), 6000.0f);
    // A table row holds power, and torque is derived from it. The first row's 120 hp at 2000 rpm
    // gives 120 × 5252 / 2000 = 315.12 lb-ft.
    EXPECT_NEAR(curve.GetTorque(0), 120.0f * 5252.0f / 2000.0f, 1e-3f);
}

// Both file versions describe the same engine. The comparison runs over all 17 points in the
// displacement, name, rpm and torque.
TEST_F(EngineImportTest, Version308And405GiveTheSameEngine) {
    ASSERT_EQ(ImportFile(DataFile("engine-405.tvn"), *doc_), "");
    std::unique_ptr<CQuilletDoc> older = NewDoc();
    ASSERT_EQ(ImportFile(DataFile("engine-308.tvn"), *older), "");
    EXPECT_EQ(older->displacement.GetValue(), doc_->displacement.GetValue());
    EXPECT_EQ(std::string(older->engineType.GetTypeName()), "Chevy 350");
    ASSERT_EQ(older->powerCurve.GetNumPoints(), doc_->powerCurve.GetNumPoints());
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(older->powerCurve.GetRpm(i), doc_->powerCurve.GetRpm(i));
        EXPECT_EQ(older->powerCurve.GetTorque(i), doc_->powerCurve.GetTorque(i));
    }
}

// The vehicle has everything but an engine, so the import completes it. Because auto-run is now
// on, the import command also runs a race. The file dialog's answer comes from host_.importPath.
TEST_F(EngineImportTest, ADefaultVehicleRunsWithTheImportedEngine) {
    ChooseStreetCarWithoutEngine(*doc_);
    doc_->SetAutoRun(true);
    host_.importPath = DataFile("engine-405.tvn");
    Command(*doc_, kCmdImportEngineFile);
    EXPECT_TRUE(doc_->IsModified());
    // The aggressive style follows the imported peak of 6000 rpm.
    EXPECT_FLOAT_EQ(doc_->redline.GetValue(), 6600.0f);
    EXPECT_FLOAT_EQ(doc_->launchRpm.GetValue(), 4200.0f);

    // Auto-run ran it over 1/4 mile.
    const CRaceResults first = doc_->GetResults();
    // A run of more than 1000 samples with a plausible elapsed time and trap speed. After that,
    // every track row past the first, every curve at its middle sample, and the five step tables
    // at entry 22 must hold values.
    ASSERT_GT(first.sampleCount, 1000);
    EXPECT_GT(first.elapsedTime, 10.0f);
    EXPECT_LT(first.elapsedTime, 18.0f);
    EXPECT_GT(first.trapSpeed, 85.0f);
    for (int row = 1; row < kRaceTrackRowCount; ++row)
        EXPECT_GT(first.GetTrackRow(row).time, 0.0f) << row;
    for (int curve = kCurveTime; curve <= kCurveTyreDiameter; ++curve)
        EXPECT_NE(first.GetCurve(curve)[first.sampleCount / 2], 0.0f) << curve;
    for (int curve : {kCurveTime, kCurveDistance, kCurveSpeed, kCurveTorque, kCurvePower})
        EXPECT_GT(first.GetStepTable(curve)[22], 0.0f) << curve;

    // Running the same document again must give byte-identical results. The memcmp covers the
    // whole struct, so the run has to be fully repeatable.
    ASSERT_TRUE(doc_->RunSimulation(true, true));
    EXPECT_EQ(std::memcmp(&first, &doc_->GetResults(), sizeof first), 0);
}

// The flag is set and the second table is filled with a flat 400 hp from 2000 to 11000 rpm. Row 0,
// for example, is "2000 400.000000 1050.400000". All 19 rows have power, so all 19 are kept. Power
// 400 at both ends shows the second table, not the gasoline one, became the curve.
TEST_F(EngineImportTest, WithNitrousTheSecondTableIsTheEngine) {
    std::vector<std::string> lines = engine405_;
    lines[kSecondTableFlagLine] = "1";
    for (int i = 0; i < kTableRows; ++i) {
        const int rpm = 2000 + 500 * i;
        char row[64];
        snprintf(row, sizeof row, "%d %f %f", rpm, 400.0, 400.0 * 5252.0 / rpm);
        lines[kFirstRowLine + kTableRows + i] = row;
    }
    ASSERT_EQ(Import(lines, *doc_), "");
    ASSERT_EQ(doc_->powerCurve.GetNumPoints(), 19);
    EXPECT_EQ(doc_->powerCurve.GetPower(0), 400.0f);
    EXPECT_EQ(doc_->powerCurve.GetPower(18), 400.0f);
}

// Engine files written by the engine program itself (kept with its tests):
// the positional reader must find the block, bore, stroke, cylinders and the
// power table of the engine as described (the nitrous table when there is one).
TEST_F(EngineImportTest, FilesWrittenByTheEngineProgram) {
    // Each file is paired with the line where its engine's table starts. The nitrous file's table
    // comes after the 19 gasoline rows.
    struct Case {
        const char* file;
        size_t tableLine;  // 0-based line of the table's first row
    };
    const Case cases[] = {
        {"chevy350.tvn", 128},
        {"chevy350-nitrous-metric.tvn", 147},  // after the gasoline table's 19 rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The path is relative to the working directory and points into the engine program's own
        // test data.
        const std::string path = std::string("..\\..\\..\\torvane\\document\\tests\\data\\") + c.file;
        const std::vector<std::string> lines = ReadLines(path);
        // The file must hold every table row the loop below reads.
        ASSERT_GT(lines.size(), c.tableLine + kTableRows);
        std::unique_ptr<CQuilletDoc> doc = NewDoc();
        doc->SetAutoRun(false);
        ASSERT_EQ(ImportFile(path, *doc), "");
        EXPECT_EQ(std::string(doc->engineType.GetTypeName()), "Chevy 350");
        EXPECT_NEAR(doc->displacement.GetValue(), 349.85f, 0.01f);
        // Rows without power are left out of the curve.
        const CPowerCurve& curve = doc->powerCurve;
        int point = 0;
        for (int row = 0; row < kTableRows; ++row) {
            float rpm = 0, power = 0, torque = 0;
            // Each row is parsed on its own as rpm, power and torque. Rows with no power are
            // skipped, the same way the import skips them. Points are matched in order, and the
            // final count shows the curve holds nothing extra.
            ASSERT_EQ(sscanf(lines[c.tableLine + row].c_str(), "%f %f %f", &rpm, &power, &torque), 3);
            if (power <= 0) continue;
            ASSERT_LT(point, curve.GetNumPoints());
            EXPECT_EQ(curve.GetRpm(point), rpm);
            EXPECT_NEAR(curve.GetPower(point), power, 1e-3f);
            ++point;
        }
        EXPECT_EQ(point, curve.GetNumPoints());
    }
}

TEST_F(EngineImportTest, ALongBlockNameIsTakenWhole) {
    std::vector<std::string> lines = engine405_;
    lines[4] = std::string(1500, 'b');
    lines[kFirstRowLine - 13] = std::string(1500, 'f');  // a long airflow note, skipped
    ASSERT_EQ(Import(lines, *doc_), "");
    EXPECT_EQ(std::string(doc_->engineType.GetTypeName()), lines[4]);
    EXPECT_EQ(doc_->powerCurve.GetNumPoints(), 17);
}

// A line far longer than any line of an engine file, even one the import
// only skips, is refused at once.
TEST_F(EngineImportTest, AnOverlongLineIsRefused) {
    for (size_t line : {kFirstRowLine - 13, kFirstRowLine + 3}) {
        std::vector<std::string> lines = engine405_;
        lines[line] = std::string(300000, '7');
        EXPECT_EQ(Import(lines, *doc_), "Unable to Read from the Selected File") << line;
        EXPECT_FALSE(doc_->engineType.IsSet()) << line;
    }
}

// The file is cut before the row count, and a count of 30 is written with rows from 1000 to 12600
// rpm. Only 26 are kept, and the last of them is 1000 + 400 × 25 = 11000 rpm.
TEST_F(EngineImportTest, ALongTableKeepsItsFirst26Rows) {
    std::vector<std::string> lines(engine405_.begin(), engine405_.begin() + kRowCountLine);
    lines.push_back("30");
    for (int i = 0; i < 30; ++i) lines.push_back(std::to_string(1000 + 400 * i) + " 100.0 200.0");
    ASSERT_EQ(Import(lines, *doc_), "");
    EXPECT_EQ(doc_->powerCurve.GetNumPoints(), 26);
    EXPECT_EQ(doc_->powerCurve.GetRpm(25), 11000.0f);
}

// The imported engine turns the jet into a piston vehicle. Transmission and coupling are cleared,
// so Validate fails with code 14.
TEST_F(EngineImportTest, ImportingIntoAJetMakesAPistonVehicle) {
    ChooseJetDragster(*doc_);
    ASSERT_EQ(ImportFile(DataFile("engine-405.tvn"), *doc_), "");
    EXPECT_FALSE(doc_->IsJet());
    EXPECT_FALSE(doc_->transmissionType.IsSet());
    EXPECT_FALSE(doc_->couplingType.IsSet());
    unsigned short code = 0;
    EXPECT_FALSE(doc_->Validate(code));
    EXPECT_EQ(code, 14);  // a transmission, which a jet did not need
}

TEST_F(EngineImportTest, BadFilesAreRefusedAndTheEngineKept) {
    // The preset sets the engine that each bad file must leave untouched: name "350ci V8--Street"
    // and a 271 hp peak.
    Command(*doc_, 33452);  // the street 350 preset
    const struct {
        size_t line;
        const char* text;
        const char* message;
    } cases[] = {
        {0, "3.07", "The Torvane File you have selected is an early version"},
        {kCylindersLine, "0", "The File you have selected contains an invalid value."},
        {kCylindersLine, "eight", "Unable to Read from the Selected File"},
        {kFlowPointsLine, "0", "The File you have selected contains an invalid value."},
        {kRowCountLine, "-1", "The File you have selected contains an invalid value."},
        {kFirstRowLine, "2000 120", "Unable to Read from the Selected File"},
        {kBoreLine, "1 40.000000", "Engine Volume Displacement Required"},
        {4, "", "The File you have selected contains an invalid value."},  // no block name
    };
    // Each case replaces one line of the good file. Messages are compared by prefix only, since
    // the box text may go on after it.
    for (const auto& bad : cases) {
        std::vector<std::string> lines = engine405_;
        lines[bad.line] = bad.text;
        const std::string message = Import(lines, *doc_);
        EXPECT_EQ(message.substr(0, strlen(bad.message)), bad.message) << bad.text;
        EXPECT_EQ(std::string(doc_->engineType.GetTypeName()), "350ci V8--Street");
        EXPECT_EQ(doc_->powerCurve.GetPeakPower(), 271.0f);
    }
    // A table with a single usable row has no rpm column to run on.
    std::vector<std::string> lines(engine405_.begin(), engine405_.begin() + kRowCountLine);
    // With a row count of 2, and the second row having no power, only one usable row is left.
    lines.insert(lines.end(), {"2", "3000 100.0 175.0", "3500 0.0 0.0"});
    EXPECT_EQ(Import(lines, *doc_), "A valid set of Power Curve-RPM values is Required");
    // Cut inside the tables.
    lines.assign(engine405_.begin(), engine405_.begin() + kFirstRowLine + 5);
    EXPECT_EQ(Import(lines, *doc_), "Unable to Read from the Selected File");
    EXPECT_EQ(ImportFile("no-such-engine.tvn", *doc_), "Unable to Open the Selected File");
}

// The "3.07" version is refused, the modified flag stays clear and the redline is unchanged. An
// empty importPath then stands for a cancelled file dialog.
TEST_F(EngineImportTest, AFailedImportChangesNothingElse) {
    ChooseStreetCar(*doc_);
    doc_->SetModifiedFlag(FALSE);
    const float redline = doc_->redline.GetValue();
    file_.WriteLines({"3.07"});
    host_.importPath = file_.Path();
    ModalDriver::Instance().Answer("Invalid File Version", IDOK);
    Command(*doc_, kCmdImportEngineFile);
    EXPECT_FALSE(doc_->IsModified());
    EXPECT_EQ(doc_->redline.GetValue(), redline);
    // Cancelling the file dialog changes nothing either.
    host_.importPath.clear();
    Command(*doc_, kCmdImportEngineFile);
    EXPECT_FALSE(doc_->IsModified());
}

}  // namespace

}  // namespace quillet
