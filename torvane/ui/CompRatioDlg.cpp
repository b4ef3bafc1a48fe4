/*
 * Works out a new compression ratio in a modal dialog, using working copies of the document's
 * fields held in CCompressionCalculation. Each accepted field edit or piston-type change reruns
 * Compute and rewrites the result controls. A piston-type change also swaps the picture and the
 * distance label, and shows or hides the measured-volume row. OK runs the field entry's commit,
 * then Validate, then the document's change confirmation, and only then copies inputs and results
 * back and refreshes the document's views. OpenCompressionCalculator opens the dialog only when
 * the document's short block validates.
 */
#include "torvane/ui/CompRatioDlg.h"

#include <cfloat>

#include "common/Assertion.h"
#include "common/FieldValueCopy.h"
#include "common/ui/UtilDialogControls.h"
#include "torvane/components/EngineMath.h"
#include "torvane/document/TorvaneDoc.h"
#include "torvane/res/CalculatorResources.h"
#include "torvane/services/ErrCode.h"
#include "torvane/services/TorvaneProfile.h"

namespace torvane {

namespace {

const char kAssertModule[] = "CompRatioDlg";

// Piston-distance limits applied by SetPistonType. Only a flat-top piston may take a negative
// distance; both types share the 2.0 upper limit.
const float kFlatTopDistanceMin = -0.5f, kDomedDistanceMin = 0.1f, kDistanceMax = 2.0f;

// A length in inches whatever unit it is shown in.
float InInches(const CFloatPtSpec& field) {
    CFloatPtSpec copy(field);
    copy.SetUnitSystem(true);
    return copy.GetValue();
}

// Every computed result is stored through here, so all four are held to 2 decimals.
void StoreRounded(CFloatPtSpec& field, float value) { field.SetValueRounded(value, 2); }

const int kEditIds[] = {IDC_CR_CHAMBER, IDC_CR_GASKET_BORE, IDC_CR_GASKET_THICKNESS,
                        IDC_CR_DISTANCE, IDC_CR_MEASURED};

}  // namespace

// The four results get limits of -FLT_MAX to FLT_MAX, so any computed value can be stored,
// negative ones included. pistonDistance keeps the document's limits until SetPistonType is first
// called.
CCompressionCalculation::CCompressionCalculation(const CTorvaneDoc& doc)
    : bore(doc.bore),
      chamberVolume(doc.chamberVolume),
      gasketBore(doc.gasketBore),
      gasketThickness(doc.gasketThickness),
      pistonDistance(doc.pistonDistance),
      measuredVolume(doc.pistonDeckVolume),
      gasketVolume("Head Gasket Volume", kUnitCc, -FLT_MAX, FLT_MAX, kUnitCc, 1.0f),
      deckVolume("Deck Volume", kUnitCc, -FLT_MAX, FLT_MAX, kUnitCc, 1.0f),
      totalCombustionVolume("Total Combustion Volume", kUnitCc, -FLT_MAX, FLT_MAX, kUnitCc, 1.0f),
      compressionRatio("New Compression Ratio", kUnitRatio, -FLT_MAX, FLT_MAX, kUnitRatio, 1.0f),
      pistonType_(doc.GetPistonMethod()) {
    APP_ASSERT(pistonType_ == kPistonDomed || pistonType_ == kPistonFlatTop);
}

void CCompressionCalculation::SetPistonType(int type) {
    APP_ASSERT(type == kPistonDomed || type == kPistonFlatTop);
    pistonType_ = type;
    // The range changes at once with the type. For example, -0.2 fits the flat-top range but falls
    // outside the domed range, which starts at 0.1.
    pistonDistance.SetLimits(type == kPistonFlatTop ? kFlatTopDistanceMin : kDomedDistanceMin,
                             kDistanceMax);
}

void CCompressionCalculation::Compute(const CFloatPtSpec& cylinderVolume) {
    // Clearing first means a result whose inputs are now missing shows as unset instead of keeping
    // its old value.
    gasketVolume.Clear();
    deckVolume.Clear();
    totalCombustionVolume.Clear();
    compressionRatio.Clear();
    // The gasket volume is computed as a cylinder of the gasket's bore and thickness.
    if (gasketBore.IsSet() && gasketThickness.IsSet())
        StoreRounded(gasketVolume, EngineMathCylinderDisplacement(
                                       InInches(gasketBore), InInches(gasketThickness)));
    APP_ASSERT(bore.IsSet());
    if (pistonDistance.IsSet()) {
        const float above = EngineMathSweptVolume(InInches(bore), InInches(pistonDistance));
        // For a flat-top piston the deck volume is this swept volume. For a domed piston it is the
        // measured volume minus it, e.g. 20.00 measured with 4.12 above gives 15.88. A domed
        // piston with no measured volume leaves the deck volume unset.
        if (pistonType_ == kPistonFlatTop)
            StoreRounded(deckVolume, above);
        else if (measuredVolume.IsSet())
            StoreRounded(deckVolume, measuredVolume.GetValue() - above);
    }
    // The total needs all three parts set, e.g. 64.00 + 8.50 + 15.88 = 88.38.
    if (chamberVolume.IsSet() && gasketVolume.IsSet() && deckVolume.IsSet())
        StoreRounded(totalCombustionVolume,
                     chamberVolume.GetValue() + (gasketVolume.GetValue() + deckVolume.GetValue()));
    // A zero total leaves the ratio unset and is reported by IsRatioInfinite instead, so
    // EngineMathCompressionRatio never receives a zero total.
    if (totalCombustionVolume.IsSet() && totalCombustionVolume.GetValue() != 0.0f) {
        APP_ASSERT(cylinderVolume.IsSet());
        StoreRounded(compressionRatio, EngineMathCompressionRatio(
                                           cylinderVolume.GetValue(), totalCombustionVolume.GetValue()));
    }
}

bool CCompressionCalculation::IsRatioInfinite() const {
    return totalCombustionVolume.IsSet() && totalCombustionVolume.GetValue() == 0.0f;
}

// Checks run in form order and stop at the first failure, so code names only the earliest problem.
// A flat-top piston never needs measuredVolume. The method returns true with code 0 only when
// every needed input is set and the ratio lies within ratioLimits.
bool CCompressionCalculation::Validate(unsigned short& code, const CFloatPtSpec& ratioLimits) const {
    code = 0;
    if (!chamberVolume.IsSet())
        code = kErrChamberVolume;
    else if (!gasketBore.IsSet())
        code = kErrGasketBore;
    else if (!gasketThickness.IsSet())
        code = kErrGasketThickness;
    else if (!pistonDistance.IsSet())
        code = pistonType_ == kPistonFlatTop ? kErrPistonDistanceAtTdc : kErrPistonDistanceFromTdc;
    else if (pistonType_ == kPistonDomed && !measuredVolume.IsSet())
        code = kErrDomeVolume;
    else if (!compressionRatio.IsSet())
        code = kErrCompRatioNotComputed;
    else if (!ratioLimits.IsInRange(compressionRatio.GetValue()))
        code = kErrCompRatioOutOfRange;
    return code == 0;
}

BEGIN_MESSAGE_MAP(CCompRatioDlg, CDialog)
ON_BN_CLICKED(IDC_CR_FLAT_TOP, OnFlatTop)
ON_BN_CLICKED(IDC_CR_DOMED, OnDomed)
ON_CONTROL_RANGE(EN_SETFOCUS, IDC_CR_CHAMBER, IDC_CR_MEASURED, OnFieldSetFocus)
ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_CR_CHAMBER, IDC_CR_MEASURED, OnFieldKillFocus)
ON_MESSAGE(kMsgFieldRejected, OnFieldRejected)
END_MESSAGE_MAP()

CCompRatioDlg::CCompRatioDlg(CTorvaneDoc* doc, CWnd* parent)
    : CDialog(IDD_COMPRESSION_RATIO, parent), doc_(doc), calc_(*doc), entry_(this, IDC_CR_HELP) {
    // The volumes are rounded and shown rounded; the lengths stay as typed.
    entry_.BindRounded(IDC_CR_CHAMBER, &calc_.chamberVolume, 2);
    entry_.Bind(IDC_CR_GASKET_BORE, &calc_.gasketBore, false);
    entry_.Bind(IDC_CR_GASKET_THICKNESS, &calc_.gasketThickness, false);
    entry_.Bind(IDC_CR_DISTANCE, &calc_.pistonDistance, false);
    entry_.BindRounded(IDC_CR_MEASURED, &calc_.measuredVolume, 2);
    // Both pictures are loaded once here; ShowValuesAndLayout only swaps which one the picture
    // control shows.
    APP_ASSERT(flatTopPicture_.LoadBitmap(IDB_PISTON_FLAT_TOP));
    APP_ASSERT(domedPicture_.LoadBitmap(IDB_PISTON_DOMED));
}

BOOL CCompRatioDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    for (int i = 0; i < 5; ++i) APP_ASSERT(edits_[i].SubclassDlgItem(static_cast<UINT>(kEditIds[i]), this));
    const int deckIds[] = {IDC_CR_DECK_LABEL, IDC_CR_DECK_VOLUME, IDC_CR_DECK_UNIT};
    const int measuredIds[] = {IDC_CR_MEASURED_LABEL, IDC_CR_MEASURED, IDC_CR_MEASURED_UNIT};
    // Saves both rows' template places in client coordinates. ShowValuesAndLayout always moves the
    // deck row starting from these saved places, so switching piston types back and forth never
    // drifts.
    for (int i = 0; i < 3; ++i) {
        GetDlgItem(deckIds[i])->GetWindowRect(&deckRow_[i]);
        ScreenToClient(&deckRow_[i]);
        GetDlgItem(measuredIds[i])->GetWindowRect(&measuredRow_[i]);
        ScreenToClient(&measuredRow_[i]);
    }
    // Clears both radio buttons; the one matching the piston type is checked only after the values
    // and results have been shown.
    CheckRadioButton(IDC_CR_FLAT_TOP, IDC_CR_DOMED, 0);
    UtilSetItemUnitText(this, IDC_CR_CHAMBER_UNIT, calc_.chamberVolume);
    UtilSetItemUnitText(this, IDC_CR_GASKET_BORE_UNIT, calc_.gasketBore);
    UtilSetItemUnitText(this, IDC_CR_GASKET_THICKNESS_UNIT, calc_.gasketThickness);
    UtilSetItemUnitText(this, IDC_CR_DISTANCE_UNIT, calc_.pistonDistance);
    UtilSetItemUnitText(this, IDC_CR_MEASURED_UNIT, calc_.measuredVolume);
    // Summary of the document's engine; nothing else in this dialog rewrites these controls.
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SUMMARY_BORE, doc_->bore);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SUMMARY_STROKE, doc_->stroke);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SUMMARY_CYLINDER_VOLUME, doc_->cylinderVolume);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SUMMARY_COMBUSTION_VOLUME, doc_->combustionSpace);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SUMMARY_TOTAL_VOLUME, doc_->totalBlockVolume);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SUMMARY_RATIO, doc_->compressionRatio);
    ShowValuesAndLayout();
    ComputeAndShow();
    UtilSetItemText(this, IDC_CR_HELP, "");
    const int button = calc_.GetPistonType() == kPistonFlatTop ? IDC_CR_FLAT_TOP : IDC_CR_DOMED;
    CheckRadioButton(IDC_CR_FLAT_TOP, IDC_CR_DOMED, button);
    GetDlgItem(button)->SetFocus();
    // FALSE because focus was set explicitly above; MFC then leaves focus where it is.
    return FALSE;
}

void CCompRatioDlg::ShowValuesAndLayout() {
    entry_.ShowAll();
    const bool flatTop = calc_.GetPistonType() == kPistonFlatTop;
    const CBitmap& picture = flatTop ? flatTopPicture_ : domedPicture_;
    SendDlgItemMessage(IDC_CR_PISTON_PICTURE, STM_SETIMAGE, IMAGE_BITMAP,
                       reinterpret_cast<LPARAM>(static_cast<HBITMAP>(picture)));
    UtilSetItemText(this, IDC_CR_DISTANCE_LABEL,
                    flatTop ? "Piston Down Bore @ TDC:" : "Piston Down From TDC:");
    GetDlgItem(IDC_CR_MEASURED_PICTURE)->ShowWindow(flatTop ? SW_HIDE : SW_SHOW);
    const int deckIds[] = {IDC_CR_DECK_LABEL, IDC_CR_DECK_VOLUME, IDC_CR_DECK_UNIT};
    const int measuredIds[] = {IDC_CR_MEASURED_LABEL, IDC_CR_MEASURED, IDC_CR_MEASURED_UNIT};
    for (int i = 0; i < 3; ++i) {
        GetDlgItem(measuredIds[i])->ShowWindow(flatTop ? SW_HIDE : SW_SHOW);
        // The deck-volume row takes the hidden measured row's place.
        CRect place = deckRow_[i];
        // The shift is the difference between the two rows' first items. For example, a measured
        // row at 200 and a deck row at 230 move each deck item up 30 pixels; a domed layout puts
        // them back at their saved places.
        if (flatTop) place.OffsetRect(0, measuredRow_[0].top - deckRow_[0].top);
        GetDlgItem(deckIds[i])->MoveWindow(&place);
    }
}

void CCompRatioDlg::ComputeAndShow() {
    // The document's cylinder volume serves as the swept volume for the ratio. A zero total shows
    // "Infinity" in place of a number.
    calc_.Compute(doc_->cylinderVolume);
    UtilSetItemSpecText(this, IDC_CR_GASKET_VOLUME, calc_.gasketVolume);
    UtilSetItemSpecText(this, IDC_CR_DECK_VOLUME, calc_.deckVolume);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_SWEPT, doc_->cylinderVolume);
    UtilSetItemSpecTextWithUnits(this, IDC_CR_TOTAL_COMBUSTION, calc_.totalCombustionVolume);
    if (calc_.IsRatioInfinite())
        UtilSetItemText(this, IDC_CR_RATIO, "Infinity");
    else
        UtilSetItemSpecText(this, IDC_CR_RATIO, calc_.compressionRatio);
}

void CCompRatioDlg::ChangePistonType(int type) {
    calc_.SetPistonType(type);
    ShowValuesAndLayout();
    ComputeAndShow();
}

void CCompRatioDlg::OnFlatTop() { ChangePistonType(kPistonFlatTop); }

void CCompRatioDlg::OnDomed() { ChangePistonType(kPistonDomed); }

void CCompRatioDlg::OnFieldSetFocus(UINT id) {
    if (entry_.IsBound(static_cast<int>(id))) entry_.OnSetFocus(static_cast<int>(id));
}

void CCompRatioDlg::OnFieldKillFocus(UINT id) {
    if (!entry_.IsBound(static_cast<int>(id))) return;
    // Only an accepted value triggers a recompute; a refused one leaves the results as they were.
    // The help text is cleared in either case.
    if (entry_.OnKillFocus(static_cast<int>(id)) == CFieldEntry::kAccepted) ComputeAndShow();
    UtilSetItemText(this, IDC_CR_HELP, "");
}

LRESULT CCompRatioDlg::OnFieldRejected(WPARAM id, LPARAM) {
    return CFieldEntry::OnFieldRejected(this, id);
}

void CCompRatioDlg::OnOK() {
    // A false BeginCommit leaves the dialog open with nothing checked or written.
    if (!entry_.BeginCommit(IDOK)) return;
    unsigned short code = 0;
    // The document's compression-ratio field supplies the range the new ratio must fall in.
    if (!calc_.Validate(code, doc_->compressionRatio)) {
        ErrCodeShowError(code);
        return;
    }
    // The same confirmation as every other change of the engine.
    if (!doc_->ConfirmSpecChange(doc_->combustionSpace)) return;
    ApplyToDocument();
    EndDialog(IDOK);
}

void CCompRatioDlg::ApplyToDocument() {
    CTorvaneDoc& doc = *doc_;
    // Bore is read but never written back; every other input and all four results replace the
    // document's values.
    doc.SetPistonMethod(calc_.GetPistonType());
    CopyFieldValue(doc.chamberVolume, calc_.chamberVolume);
    CopyFieldValue(doc.gasketBore, calc_.gasketBore);
    CopyFieldValue(doc.gasketThickness, calc_.gasketThickness);
    CopyFieldValue(doc.pistonDistance, calc_.pistonDistance);
    CopyFieldValue(doc.pistonDeckVolume, calc_.measuredVolume);
    CopyFieldValue(doc.gasketVolume, calc_.gasketVolume);
    CopyFieldValue(doc.deckVolume, calc_.deckVolume);
    CopyFieldValue(doc.combustionSpace, calc_.totalCombustionVolume);
    CopyFieldValue(doc.compressionRatio, calc_.compressionRatio);
    doc.SetCompressionCalculatorUsed(true);
    doc.SetModifiedFlag(TRUE);
    // Derived values are recomputed before the views are told, so they redraw with values that
    // match the new combustion space.
    doc.RecomputeDerived();
    doc.UpdateAllViews(nullptr, 0, nullptr);
}

void OpenCompressionCalculator(CTorvaneDoc* doc, CWnd* parent) {
    APP_ASSERT(doc != nullptr);
    unsigned short code = 0;
    // The code ValidateBlock returns is not shown. Any block failure reports the single
    // short-block message, and no dialog opens.
    if (!doc->ValidateBlock(code)) {
        ErrCodeShowError(kErrCompRatioShortBlock);
        return;
    }
    CCompRatioDlg dialog(doc, parent);
    dialog.DoModal();
}

}  // namespace torvane
