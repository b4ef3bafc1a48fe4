// The vehicle file: lines in their order, English values, the versions it
// reads, its error codes, and saving that never loses the previous file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/FieldTestSupport.h"
#include "common/tests/ScratchFile.h"
#include "quillet/document/QuilletDocFields.h"
#include "quillet/document/tests/QuilletDocTestSupport.h"
#include "testing/ModalDriver.h"

namespace quillet {

using testing_harness::ModalDriver;

namespace {

// Every field of `b` shows as in `a`, and is set as in `a`.
void ExpectSameFields(const CQuilletDoc& a, CQuilletDoc& b) {
    // Pairs each field of a with its counterpart in b and compares what Shown gives for each, plus
    // the set flag. A failure is labelled with the field's name.
    VisitFieldPairs(a, b, [](const CSimSpec& from, const CSimSpec& to) {
        EXPECT_EQ(Shown(to), Shown(from)) << from.GetName();
        EXPECT_EQ(to.IsSet(), from.IsSet()) << from.GetName();
    });
}

// Only an exact, whole-line match counts, and the first match wins. lines.size() is returned when
// there is none, and callers treat that as "absent".
size_t FindLine(const std::vector<std::string>& lines, const std::string& text) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == text) return i;
    }
    return lines.size();
}

class VehicleFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc_->SetAutoRun(false);
        ChooseStreetCar(*doc_);
        doc_->notes.ParseAndSet("Track day\nsecond line", false);
    }

    // A new document with chart views that reads the file; the code shown, 0
    // when it read.
    unsigned short Read(std::unique_ptr<CQuilletDoc>& into, const char* caption = "") {
        // Uses a fresh document with auto-run off and chart views registered, so the view blocks
        // at the file's end have readers.
        into = NewDoc();
        into->SetAutoRun(false);
        RegisteredChartViews views(*into);
        ModalDriver& driver = ModalDriver::Instance();
        // The driver is reset so that Boxes counts only what this read shows.
        driver.Reset();
        // Passing a caption means a refusal is expected: its box is answered OK, and the read must
        // then fail. With no caption, the read must succeed.
        if (*caption != '\0') driver.Answer(caption, IDOK);
        const bool read = into->ReadVehicleFile(file_.Path());
        EXPECT_EQ(read, *caption == '\0');
        // On failure the number of boxes shown is returned, so one refusal box gives 1.
        return read ? 0 : static_cast<unsigned short>(driver.Boxes().size());
    }
    bool Write() { return doc_->WriteVehicleFile(file_.Path()); }

    TestDocHost host_;
    std::unique_ptr<CQuilletDoc> doc_ = NewDoc();
    RegisteredChartViews views_{*doc_};
    // In a folder of its own, where a save leaves its temporary file.
    ScratchFolder folder_;
    // folder_ is declared before file_, so the folder exists when the file's path is built and
    // outlives the file.
    ScratchFile file_{folder_.Path("quillet_vehicle.qlt").c_str()};
};

TEST_F(VehicleFileTest, TheLinesStandInTheirOrder) {
    // Metric display shows that values are still written in English units: the wheelbase appears
    // as 117.800003 inches.
    Command(*doc_, kCmdUnitsMetric);
    ASSERT_TRUE(Write());
    const std::vector<std::string> lines = file_.Lines();
    ASSERT_GE(lines.size(), 80u);
    EXPECT_EQ(lines[0], "4.05");
    EXPECT_EQ(lines[1], "1");  // shown in metric units
    EXPECT_EQ(lines[2], "0");  // auto-run
    EXPECT_EQ(lines[3], "'69 Dodge Charger");
    EXPECT_EQ(lines[4], "1");
    EXPECT_EQ(lines[5], "Automobile");
    EXPECT_EQ(lines[6], "1");
    EXPECT_EQ(lines[7], "1 3727.000000");
    EXPECT_EQ(lines[8], "1 117.800003");  // English, whatever the display
    // The power table: mode, four peaks, count, "%.0f %f %f" rows.
    const size_t table = FindLine(lines, "1 271.000000") - 1;
    ASSERT_LT(table, lines.size());
    EXPECT_EQ(lines[table], "1");
    EXPECT_EQ(lines[table + 5], "12");
    EXPECT_EQ(lines[table + 6].substr(0, 16), "2000 149.000000 ");
    EXPECT_EQ(lines[table + 18], "1320");
    EXPECT_EQ(lines[table + 19], "1 21");
    EXPECT_EQ(lines[lines.size() - 3], "chart view 4");
    EXPECT_EQ(lines.back(), "chart view 6");
    // The barometer is not stored.
    EXPECT_EQ(FindLine(lines, "1 29.050000"), lines.size());
    EXPECT_EQ(doc_->GetUnits(), 1);
}

TEST_F(VehicleFileTest, AVehicleReadsBackEqualInBothUnitSystems) {
    // Written and read back once showing English units and once metric; the units setting itself
    // must round-trip.
    for (int metric : {0, 1}) {
        doc_->SetUnits(metric);
        ASSERT_TRUE(Write());
        std::unique_ptr<CQuilletDoc> read;
        ASSERT_EQ(Read(read), 0);
        EXPECT_EQ(read->GetUnits(), metric);
        EXPECT_FALSE(read->IsAutoRun());
        EXPECT_EQ(read->GetRaceLength(), 1320);
        EXPECT_EQ(read->powerCurve.GetNumPoints(), 12);
        EXPECT_EQ(read->powerCurve.GetEntryMode(), kEntryPower);
        // The barometer is left out of the comparison because it is not stored and is only
        // recomputed on open.
        doc_->barometer.Clear();  // not stored: recomputed on open
        read->barometer.Clear();
        ExpectSameFields(*doc_, *read);
    }
}

TEST_F(VehicleFileTest, LongTypedNamesReadBackWhole) {
    // A 200-character name, far longer than a short buffer, must come back whole, along with the
    // fields after it.
    const std::string name(200, 'n');
    ASSERT_TRUE(doc_->vehicleType.ParseAndSet(name.c_str(), false));
    ASSERT_TRUE(doc_->tireType.ParseAndSet((name + " tyre").c_str(), false));
    ASSERT_TRUE(Write());
    std::unique_ptr<CQuilletDoc> read;
    ASSERT_EQ(Read(read), 0);
    EXPECT_EQ(std::string(read->vehicleType.GetTypeName()), name);
    EXPECT_EQ(read->vehicleType.GetValue(), 41);
    EXPECT_EQ(std::string(read->tireType.GetTypeName()), name + " tyre");
    EXPECT_FLOAT_EQ(read->weight.GetValue(), 3727.0f);
}

// A jet writes placeholders for the piston-only choices, and the vehicle read back must still
// validate.
TEST_F(VehicleFileTest, AJetKeepsItsPlaceholders) {
    std::unique_ptr<CQuilletDoc> jet = NewDoc();
    RegisteredChartViews views(*jet);
    ChooseJetDragster(*jet);
    ASSERT_TRUE(jet->WriteVehicleFile(file_.Path()));
    std::unique_ptr<CQuilletDoc> read;
    ASSERT_EQ(Read(read), 0);
    EXPECT_TRUE(read->IsJet());
    EXPECT_EQ(read->transmissionType.GetValue(), kTransmissionPlaceholder);
    EXPECT_TRUE(read->couplingType.IsSet());
    unsigned short code = 0;
    EXPECT_TRUE(read->Validate(code)) << code;
}

TEST_F(VehicleFileTest, OlderVersionsEndEarlier) {
    doc_->SetRaceLength(660);
    ASSERT_TRUE(Write());
    std::vector<std::string> lines = file_.Lines();
    const size_t raceLength = FindLine(lines, "660");
    ASSERT_LT(raceLength, lines.size());

    // 3.10: up to the race length.
    std::vector<std::string> old(lines.begin(), lines.begin() + raceLength + 1);
    old[0] = "3.10";
    file_.WriteLines(old);
    std::unique_ptr<CQuilletDoc> read;
    ASSERT_EQ(Read(read), 0);
    EXPECT_EQ(read->GetRaceLength(), 660);
    EXPECT_FALSE(read->notes.IsSet());
    EXPECT_EQ(read->powerCurve.GetNumPoints(), 12);

    // 3.05: up to the power table; the document keeps its race length.
    old.pop_back();
    old[0] = "3.05";
    file_.WriteLines(old);
    ASSERT_EQ(Read(read), 0);
    EXPECT_EQ(read->GetRaceLength(), 1320);

    // Blanks around the version are allowed.
    lines[0] = " 4.05   ";
    file_.WriteLines(lines);
    ASSERT_EQ(Read(read), 0);
    EXPECT_EQ(std::string(read->notes.GetText()), "Track day\nsecond line");
}

TEST_F(VehicleFileTest, DamagedFilesAreRefusedWithTheirCode) {
    ASSERT_TRUE(Write());
    const std::vector<std::string> good = file_.Lines();
    const size_t raceLength = FindLine(good, "1320");
    // Each case damages one line of a good file: a newer version, a units value of 2, an
    // unacceptable weight, a weight line missing its number, and a race length of 700. Each must
    // be refused with exactly one box whose text starts as given, and the new document must keep
    // units 0.
    const struct {
        size_t line;
        const char* text;
        const char* caption;
        const char* start;
    } cases[] = {
        {0, "4.06", "Invalid File Version", "The Quillet File"},
        {1, "2", "File Error", "The File you have selected contains an invalid value."},
        {7, "1 50.000000", "File Error", "The File you have selected contains an invalid value."},
        {7, "1", "File Error", "Unable to Read"},
        {raceLength, "700", "File Error", "The File you have selected contains an invalid value."},
    };
    for (const auto& damage : cases) {
        std::vector<std::string> lines = good;
        lines[damage.line] = damage.text;
        file_.WriteLines(lines);
        std::unique_ptr<CQuilletDoc> read;
        ASSERT_EQ(Read(read, damage.caption), 1u) << damage.text;
        const std::string& text = ModalDriver::Instance().Boxes()[0].text;
        EXPECT_EQ(text.substr(0, strlen(damage.start)), damage.start) << damage.text;
        EXPECT_EQ(read->GetUnits(), 0);
    }
    // A file cut after 30 lines is also refused with a "File Error" box.
    std::vector<std::string> truncated(good.begin(), good.begin() + 30);
    file_.WriteLines(truncated);
    std::unique_ptr<CQuilletDoc> read;
    EXPECT_EQ(Read(read, "File Error"), 1u);

    ScratchFile missing("quillet_missing.qlt");
    ModalDriver::Instance().Answer("File Error", IDOK);
    // A missing file is refused with its own message; the document from the last case is reused.
    EXPECT_FALSE(read->ReadVehicleFile(missing.Path()));
    EXPECT_EQ(ModalDriver::Instance().Boxes().back().text, "Unable to Open the Selected File");
}

// A file refused at its last line, and a file that holds nothing, opened as
// the program opens a file, leave the document and its chart views as they
// were, units included, and the document not modified.
TEST_F(VehicleFileTest, ARefusedFileLeavesTheDocumentAsItWas) {
    // Switching to metric first shows that a refused open does not reset the units.
    Command(*doc_, kCmdUnitsMetric);
    ASSERT_TRUE(Write());
    const std::vector<std::string> before = file_.Lines();
    ScratchFile empty("quillet_empty.qlt");
    empty.WriteLines({});
    const struct {
        std::string path;
        const char* text;
    } refused[] = {
        {TestDataPath("qlt-last-line-bad.qlt"), "The File you have selected contains an invalid value."},
        {empty.Path(), "Unable to Read"},
    };
    for (const auto& file : refused) {
        ModalDriver::Instance().Reset();
        ModalDriver::Instance().Answer("File Error", IDOK);
        // The flag is cleared beforehand so that any change a refused open makes to it would show.
        doc_->SetModifiedFlag(FALSE);
        EXPECT_FALSE(doc_->OnOpenDocument(file.path.c_str())) << file.path;
        EXPECT_FALSE(doc_->IsModified()) << file.path;
        ASSERT_EQ(ModalDriver::Instance().Boxes().size(), 1u) << file.path;
        EXPECT_EQ(ModalDriver::Instance().Boxes()[0].text.rfind(file.text, 0), 0u) << file.path;
        EXPECT_EQ(doc_->GetUnits(), 1) << file.path;
        // None of the three chart views may have read a block.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(views_.View(i).timesRead, 0) << file.path;
        // Writing again must give the same lines as before, so no field was changed by the refused
        // open.
        ASSERT_TRUE(Write());
        EXPECT_EQ(file_.Lines(), before) << file.path;
    }
}

TEST_F(VehicleFileTest, AFailedSaveLeavesThePreviousFileAsItWas) {
    ASSERT_TRUE(Write());
    const std::vector<std::string> saved = file_.Lines();
    // The weight and units are changed after the first save, so a failed save that wrote anything
    // would differ from the saved lines.
    doc_->weight.SetValue(3000.0f);
    Command(*doc_, kCmdUnitsMetric);
    // A block that throws the write code, and a stream left in error by the
    // last block, which only the stream's error flag tells.
    for (bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "thrown" : "stream in error");
        // View 1 throws the write code, while view 2 only leaves the stream in error; each failure
        // needs its own detection.
        views_.View(1).failWrite = thrown;
        views_.View(2).breakStream = !thrown;
        ModalDriver::Instance().Reset();
        ModalDriver::Instance().Answer("File Error", IDOK);
        EXPECT_FALSE(Write());
        ASSERT_EQ(ModalDriver::Instance().Boxes().size(), 1u);
        EXPECT_EQ(ModalDriver::Instance().Boxes()[0].text, "Unable to Write to the Selected File");
        EXPECT_EQ(file_.Lines(), saved);
        EXPECT_EQ(doc_->GetUnits(), 1);
        EXPECT_TRUE(doc_->wheelbase.IsAltUnit());
        // Nothing is left beside it.
        EXPECT_EQ(folder_.Count("sav*.tmp"), 0);
    }
}

// Clearing the weight makes validation fail, so nothing may be written and the box names the
// missing value.
TEST_F(VehicleFileTest, AnInvalidVehicleIsNotSaved) {
    doc_->weight.Clear();
    ModalDriver::Instance().Answer("Incomplete Vehicle Data", IDOK);
    EXPECT_FALSE(doc_->OnSaveDocument(file_.Path()));
    EXPECT_EQ(ModalDriver::Instance().Boxes()[0].text, "Vehicle Weight value Required");
    EXPECT_TRUE(file_.Lines().empty());
}

// Saving with auto-run on and the modified flag set must clear the flag. Opening must then
// recompute the barometer, run (producing curve points), leave the document unmodified, and let
// the view read its block once.
TEST_F(VehicleFileTest, OpeningRecomputesTheBarometerAndRuns) {
    doc_->SetAutoRun(true);
    doc_->SetModifiedFlag();
    ASSERT_TRUE(doc_->OnSaveDocument(file_.Path()));
    EXPECT_FALSE(doc_->IsModified());
    std::unique_ptr<CQuilletDoc> opened = NewDoc();
    RegisteredChartViews views(*opened);
    ASSERT_TRUE(opened->OnOpenDocument(file_.Path()));
    EXPECT_FLOAT_EQ(opened->barometer.GetValue(), 29.05f);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_GT(opened->GetNumCurvePoints(), 0);
    EXPECT_EQ(views.View(0).timesRead, 1);
}

}  // namespace

}  // namespace quillet
