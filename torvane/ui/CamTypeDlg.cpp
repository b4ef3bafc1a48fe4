/*
 * Asks for the custom camshaft's description. The field starts with the given name and selects all
 * its text on focus. OK keeps the trimmed entry, or shows an error and stays open when the entry
 * cannot be read.
 */
#include "torvane/ui/CamTypeDlg.h"

#include "common/ui/UtilDialogControls.h"
#include "torvane/res/CamResources.h"
#include "torvane/services/ErrCode.h"

namespace torvane {

BEGIN_MESSAGE_MAP(CCamTypeDlg, CDialog)
ON_EN_SETFOCUS(IDC_CT_DESCRIPTION, OnDescriptionSetFocus)
END_MESSAGE_MAP()

CCamTypeDlg::CCamTypeDlg(const char* name, CWnd* parent)
    : CDialog(IDD_CAM_TYPE, parent), name_(name != nullptr ? name : "") {}

BOOL CCamTypeDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (!name_.IsEmpty()) UtilSetItemTextString(this, IDC_CT_DESCRIPTION, name_);
    return TRUE;
}

void CCamTypeDlg::OnDescriptionSetFocus() { UtilSelectAllText(this, IDC_CT_DESCRIPTION); }

void CCamTypeDlg::OnOK() {
    CString entered;
    if (!UtilGetItemTextTrimmed(this, IDC_CT_DESCRIPTION, entered)) {
        ErrCodeShowError(kErrCamDescription);
        return;
    }
    name_ = entered;
    EndDialog(IDOK);
}

// A null or empty starting name that OK never replaced reads back as null.
const char* CCamTypeDlg::GetCamTypeName() const { return name_.IsEmpty() ? nullptr : name_.GetString(); }

}  // namespace torvane
