// The drag-race program's readers under fuzzing: the vehicle file (.qlt),
// opened as the program opens it (the document's OnOpenDocument), and the
// import of an engine from an engine file (.tvn) through the import command.
// Both read into a vehicle made through the program's own commands; a
// refused read must show one error box naming its cause and leave the
// vehicle as it was and not modified, which is checked by saving it before
// and after.
#include <memory>
#include <string>
#include <vector>

#include "common/ErrCodeException.h"
#include "common/UtilTextFile.h"
#include "framework/Framework.h"
#include "fuzz/BoxAnswerer.h"
#include "fuzz/FuzzReader.h"
#include "quillet/document/QuilletCommands.h"
#include "quillet/document/QuilletDoc.h"
#include "quillet/services/ErrCode.h"
#include "quillet/services/QuilletProfile.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/services/TorvaneProfile.h"

namespace quillet {
namespace {

// Presets of the popup menus.
const UINT kCharger = 33520;
const UINT kDragsterBody = 33521;
const UINT kStreet350 = 33452;
const UINT kWideFourSpeed = 33601;
const UINT kTwoSpeedAutomatic = 33640;
const UINT kClutch = 33380;
const UINT kConverter2400 = 33383;
const UINT kAxle354 = 33392;
const UINT kStockStreetTyre = 33420;
const UINT kAggressive = 33441;
const UINT kProfessional = 33442;
const UINT kTypicalTrack = 33430;
const UINT kJet = 33490;

void Send(CQuilletDoc& doc, std::initializer_list<UINT> commands) {
    for (UINT id : commands) doc.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
}

// A chart view whose settings block is one line naming its place.
class FuzzChartView : public CQuilletChartViewLink {
public:
    explicit FuzzChartView(int place) : place_(place) {}
    void WriteChartSettings(FILE* file) override {
        UtilWriteFormat(file, "chart view %d\n", place_);
    }
    std::function<void()> ReadChartSettings(FILE* file) override {
        int place = 0;
        if (sscanf(UtilReadLine(file), "chart view %d", &place) != 1)
            throw ErrCodeException(kErrFileRead);
        if (place != place_) throw ErrCodeException(kErrFileValue);
        return [] {};
    }

private:
    int place_;
};

// A vehicle document with its three chart views.
struct Vehicle {
    Vehicle() {
        doc->SetAutoRun(false);
        for (FuzzChartView& view : views) doc->RegisterChartView(&view);
    }
    ~Vehicle() {
        for (FuzzChartView& view : views) doc->UnregisterChartView(&view);
    }
    std::string Saved(const std::string& path) {
        DeleteFileA(path.c_str());
        doc->WriteVehicleFile(path.c_str());
        return ReadFileBytes(path);
    }

    std::unique_ptr<CQuilletDoc> doc{new CQuilletDoc};
    FuzzChartView views[3] = {FuzzChartView(4), FuzzChartView(5), FuzzChartView(6)};
};

void ChooseStreetCar(CQuilletDoc& doc) {
    Send(doc, {kCharger, kWideFourSpeed, kClutch, kAxle354, kStockStreetTyre, kAggressive,
               kTypicalTrack, kStreet350});
}

// The vehicle the reads go into: the street car with an automatic, metric,
// as it is once saved (not modified).
std::unique_ptr<Vehicle> MakeTarget() {
    std::unique_ptr<Vehicle> vehicle(new Vehicle);
    ChooseStreetCar(*vehicle->doc);
    Send(*vehicle->doc, {kTwoSpeedAutomatic, kConverter2400, kCmdUnitsMetric});
    vehicle->doc->notes.ParseAndSet("Track day\nsecond line", false);
    vehicle->doc->SetModifiedFlag(FALSE);
    return vehicle;
}

// Whether a refused read changed `vehicle`, saved before as `before`.
bool Changed(Vehicle& vehicle, const std::string& before, const std::string& folder) {
    return vehicle.doc->IsModified() || vehicle.Saved(folder + "\\document.qlt") != before;
}

class VehicleFileReader : public ProgramFileReader {
public:
    const char* Extension() const override { return ".qlt"; }

    std::vector<std::string> MakeSeeds(const std::string& folder) override {
        const std::string path = folder + "\\seed.qlt";
        std::vector<std::string> seeds;
        Vehicle plain;
        seeds.push_back(plain.Saved(path));
        Vehicle street;
        ChooseStreetCar(*street.doc);
        seeds.push_back(street.Saved(path));
        seeds.push_back(MakeTarget()->Saved(path));
        Vehicle jet;
        AnswerBoxesWith(IDOK);  // leaving the piston engine asks first
        Send(*jet.doc, {kDragsterBody, kJet, kProfessional, kTypicalTrack});
        AnswerBoxesWith(0);
        seeds.push_back(jet.Saved(path));
        for (const char* version : {"3.10", "3.05"})
            seeds.push_back(version + seeds[1].substr(seeds[1].find('\n')));
        target_ = MakeTarget();
        before_ = target_->Saved(folder + "\\document.qlt");
        SetCauses(kFileReadErrors.show,
                  {kErrFileOpen, kErrFileRead, kErrFileClose, kErrFileValue, kErrFileVersion});
        return seeds;
    }

    ReadOutcome Read(const std::string& path, const std::string& folder) override {
        ReadOutcome outcome;
        outcome.accepted = target_->doc->OnOpenDocument(path.c_str()) != FALSE;
        if (outcome.accepted) {
            target_ = MakeTarget();
        } else {
            outcome.changed = Changed(*target_, before_, folder);
        }
        return outcome;
    }

private:
    std::unique_ptr<Vehicle> target_;
    std::string before_;
};

// Answers the import command's file dialog with the input.
class ImportFileHost : public CQuilletDocHost {
public:
    bool AskImportFileName(CString& path) override {
        path = path_.c_str();
        return true;
    }
    void SetPath(const std::string& path) { path_ = path; }

private:
    std::string path_;
};

class EngineImportReader : public ProgramFileReader {
public:
    ~EngineImportReader() override { QuilletSetDocHost(nullptr); }

public:
    const char* Extension() const override { return ".tvn"; }

    // Engine files written by the engine program's own writer.
    std::vector<std::string> MakeSeeds(const std::string& folder) override {
        const std::string path = folder + "\\seed.tvn";
        std::vector<std::string> seeds;
        torvane::TorvaneInstallProgramProfile();
        torvane::TorvaneInstallChartCatalogue();
        {
            auto save = [&](torvane::CTorvaneDoc& engine) {
                DeleteFileA(path.c_str());
                engine.WriteEngineFile(path.c_str());
                seeds.push_back(ReadFileBytes(path));
            };
            torvane::CTorvaneDoc chevy;
            for (UINT id : {33135, 32798, 33052, 33065, 33467, 32851, 33508, 32862, 32891})
                chevy.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
            chevy.SetAutoRun(false);
            chevy.RunSimulation(false, false);
            save(chevy);
            chevy.nitrousFlowRate.SetValue(5.0f);
            chevy.SetUnitsMode(1);
            save(chevy);
            for (UINT id : {33516u, 32999u}) chevy.OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
            chevy.RunSimulation(false, false);
            save(chevy);
        }
        QuilletInstallProgramProfile();
        target_ = MakeTarget();
        before_ = target_->Saved(folder + "\\document.qlt");
        QuilletSetDocHost(&host_);
        // An engine file is refused for a file error or for an engine the
        // vehicle cannot take; an engine taken may end below the driving
        // speeds, which are then cleared with a notice.
        SetCauses(kFileReadErrors.show,
                  {kErrFileOpen, kErrFileRead, kErrFileClose, kErrFileValue, kErrEngineFileTooOld,
                   kErrDisplacement, kErrPeakPower, kErrPeakPowerRpm, kErrPeakTorque, kErrPeakTorqueRpm,
                   kErrCurveRpm, kErrCurvePower, kErrCurveTorque, kErrCurveRpmSpacing});
        SetAcceptedNotices(kFileReadErrors.show, {kErrCurveBelowDrivingRpms});
        return seeds;
    }

    // The import command, as the user gives it: an imported engine marks
    // the vehicle modified, a refused one leaves it as it was.
    ReadOutcome Read(const std::string& path, const std::string& folder) override {
        host_.SetPath(path);
        Send(*target_->doc, {kCmdImportEngineFile});
        ReadOutcome outcome;
        outcome.accepted = target_->doc->IsModified() != FALSE;
        if (outcome.accepted) {
            target_ = MakeTarget();
        } else {
            outcome.changed = Changed(*target_, before_, folder);
        }
        return outcome;
    }

private:
    ImportFileHost host_;
    std::unique_ptr<Vehicle> target_;
    std::string before_;
};

}  // namespace
}  // namespace quillet

int main(int argc, char** argv) {
    quillet::QuilletInstallProgramProfile();
    const std::vector<ReaderEntry> readers = {
        {"vehicle", [] { return std::make_unique<quillet::VehicleFileReader>(); }},
        {"engine-import", [] { return std::make_unique<quillet::EngineImportReader>(); }},
    };
    return FuzzMain(argc, argv, readers);
}
