/*
 * Exports the engine document as a binary record for the older game programs.
 * SimInterfaceExportGameFile runs CheckExportable first and shows any nonzero code it returns.
 * Only a code of 0 leads to the save dialog, through ExportChooseTarget with kGameRecordFile.
 * SimInterfaceWriteGameRecord then copies the document's fields and curves into
 * GameEngineRecordInputs, builds the record and writes it through WriteFileSafely. A short write
 * throws ErrCodeException inside the callback and comes back as a nonzero code, which is shown.
 */
#include "torvane/document/SimInterfaceExport.h"

#include "common/ErrCodeException.h"
#include "common/SafeFileSave.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/exports/ExportFile.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

static const char kAssertModule[] = "SimInterfaceExport.cpp";

namespace {

// The save dialog's description of the record file. The strings give its kind, its ".tvn"
// extension, a "|"-separated filter list and a dialog title.
const ExportFileKind kGameRecordFile = {
    "tvn",
    ".tvn",
    "Older Game Engine Files (*.tvn)|*.tvn|All Files (*.*)|*.*||",
    "Export Engine to the Older Game Programs",
};

// This is the only pressure drop the older programs accept. It is compared exactly with the field,
// whose limits run from 1.5 to 3.0 inHg, so 3.0 is refused.
const float kRequiredPressureDrop = 1.5f;
// Head types 14 through 16 inclusive need two intake and two exhaust valves. Every other head
// except the custom one needs one of each.
const int kFirstFourValveHead = 14;
const int kLastFourValveHead = 16;

// Both counts must equal perCylinder. For example, 2 intake and 1 exhaust fails for both 1 and 2.
bool HasValves(const CTorvaneDoc& doc, int perCylinder) {
    return doc.intakeValvesPerCylinder.GetValue() == perCylinder &&
           doc.exhaustValvesPerCylinder.GetValue() == perCylinder;
}

// 0 when the engine fits what the older programs model; else the error.
unsigned short CheckExportable(const CTorvaneDoc& doc) {
    // The checks run in a fixed order and the first failure is the code returned. For example, a
    // metric document with no results reports kErrExportMetricUnits, not kErrExportNoResults.
    unsigned short code = 0;
    // Validate fills `code` with the first missing value's error, which is returned unchanged.
    if (!doc.Validate(code)) return code;
    if (doc.GetUnitsMode() != 0) return kErrExportMetricUnits;
    if (!doc.HasResults()) return kErrExportNoResults;
    if (doc.IsAutoValveSizes() || doc.IsAutoValveLift()) return kErrExportAutoCalculation;
    if (doc.pressureDrop.GetValue() != kRequiredPressureDrop) return kErrExportPressureDrop;
    const int head = doc.cylinderHeadType.GetValue();
    if (head == kHeadTypeCustom) return kErrExportCustomAirflow;
    // Worked cases: head 15 with 2/2 valves passes, and head 15 with 1/1 returns
    // kErrExportFourValveHead. Head 5 with 2/2 returns kErrExportTwoValveHead.
    if (head >= kFirstFourValveHead && head <= kLastFourValveHead) {
        if (!HasValves(doc, 2)) return kErrExportFourValveHead;
    } else if (!HasValves(doc, 1)) {
        return kErrExportTwoValveHead;
    }
    if (doc.manifoldType.GetValue() == kManifoldForcedInduction) return kErrExportForcedInduction;
    return 0;
}

}  // namespace

// Values are read as the fields currently report them. On the export path this runs only after
// CheckExportable has required units mode 0 and existing results.
GameEngineRecordInputs SimInterfaceGameRecordInputs(const CTorvaneDoc& doc) {
    const Cam& cam = doc.cam;
    GameEngineRecordInputs in;
    in.camshaftName = cam.camshaftType.GetTypeName();
    in.shortBlockName = doc.shortBlockType.GetTypeName();
    in.manifoldType = doc.manifoldType.GetValue();
    in.cylinderHeadType = doc.cylinderHeadType.GetValue();
    in.exhaustSystem = doc.exhaustSystem.GetValue();
    // This is true only for the kFiftyThou timing method; any other method gives false.
    in.timing050Inch = cam.primary.method.GetValue() == kFiftyThou;
    in.lifterType = cam.lifterType.GetValue();
    in.bore = doc.bore.GetValue();
    in.stroke = doc.stroke.GetValue();
    in.cylinders = doc.cylinders.GetValue();
    in.intakeValveDiameter = doc.intakeValveDiameter.GetValue();
    in.exhaustValveDiameter = doc.exhaustValveDiameter.GetValue();
    in.compressionRatio = doc.compressionRatio.GetValue();
    in.inductionFlow = doc.inductionFlow.GetValue();
    in.pressureDrop = doc.pressureDrop.GetValue();
    in.exhaustOpening = cam.primary.evo.GetValue();
    in.exhaustClosing = cam.primary.evc.GetValue();
    in.intakeOpening = cam.primary.ivo.GetValue();
    in.intakeClosing = cam.primary.ivc.GetValue();
    in.intakeLift = cam.intakeLift.GetValue();
    in.exhaustLift = cam.exhaustLift.GetValue();
    in.camAdvance = cam.advance.GetValue();
    // Curve types are taken consecutively from kCurvePower in enum order (power, torque, manifold
    // pressure, and so on). Each type is read through GetCurve, which holds 19 points per curve.
    for (int curve = 0; curve < kGameRecordCurveCount; ++curve) {
        const float* values = doc.GetCurve(kCurvePower + curve);
        for (int point = 0; point < kGameRecordPointCount; ++point)
            in.curves[curve][point] = values[point];
    }
    in.compressionCalculatorUsed = doc.IsCompressionCalculatorUsed();
    in.pistonMethod = doc.GetPistonMethod();
    in.fuelType = doc.fuelType.GetValue();
    in.chamberVolume = doc.chamberVolume.GetValue();
    in.pistonDeckVolume = doc.pistonDeckVolume.GetValue();
    in.deckVolume = doc.deckVolume.GetValue();
    in.gasketBore = doc.gasketBore.GetValue();
    in.pistonDistance = doc.pistonDistance.GetValue();
    in.gasketVolume = doc.gasketVolume.GetValue();
    in.gasketThickness = doc.gasketThickness.GetValue();
    in.nitrousFlowRate = doc.nitrousFlowRate.GetValue();
    return in;
}

bool SimInterfaceWriteGameRecord(const char* path, CTorvaneDoc* doc) {
    APP_ASSERT(path != nullptr && doc != nullptr);
    // The whole record is built in memory before the file is opened, so the write callback only
    // copies bytes.
    const GameEngineRecord record = GameEngineRecordBuild(SimInterfaceGameRecordInputs(*doc));
    // The callback throws kErrFileWrite when fewer bytes than the record size are written. A
    // nonzero return is the error code, shown below before returning false.
    const unsigned short failure = WriteFileSafely(path, "wb", kFileWriteCodes, [&record](FILE* file) {
        if (fwrite(record.data(), 1, record.size(), file) != record.size())
            throw ErrCodeException(kErrFileWrite);
    });
    if (failure != 0) {
        ErrCodeShowError(failure);
        return false;
    }
    return true;
}

void SimInterfaceExportGameFile(CTorvaneDoc* doc) {
    APP_ASSERT(doc != nullptr);
    // Nothing is asked of the user unless the engine passes every check.
    const unsigned short code = CheckExportable(*doc);
    if (code != 0) {
        ErrCodeShowError(code);
        return;
    }
    CString target;
    // Cancelling the dialog writes nothing. The write's result is not needed here because any
    // failure has already been shown.
    if (ExportChooseTarget(kGameRecordFile, *doc, target))
        SimInterfaceWriteGameRecord(target, doc);
}

}  // namespace torvane
