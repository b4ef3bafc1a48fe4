// The customise user interface of a toolbar manager.
//
// SECToolBarsPage ("Toolbars", resource 20513), a page of a customise
// property sheet: the frame's customisable toolbars in a check list (the
// check shows or hides a bar; the menu bar stays shown), the selected user
// toolbar's name, Show Tooltips, Cool Look and Large Buttons (each applied
// at once), New..., and Reset (the application's bars and the menu bar) or
// Delete (user toolbars). While it is open the manager customises; it
// follows the bars' notifications to keep the list current. A change of
// Cool Look or Large Buttons is told to every other page of its sheet as
// "WM_TOOLBARSTYLECHANGING" (wParam 2 or 1); hearing it, the page shows
// the manager's look again.
//
// SECToolBarsDialog: the same list as a dialog of its own with a Close
// button, run modally by the manager; a new toolbar made with New...
// closes it as Close does.
//
// SECNewToolBarDialog ("New Toolbar"): the name of a new toolbar; OK is
// enabled only while the name is not empty, and names are cut to 128
// characters as they are typed.
#pragma once

#include <windows.h>

#include "CheckListBox.h"
#include "Dialog.h"
#include "PropertySheet.h"

class SECToolBarManager;
class SECCustomToolBar;

class SECNewToolBarDialog : public CDialog {
public:
    explicit SECNewToolBarDialog(CWnd* parent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    CString m_strName;

protected:
    afx_msg void OnNameChange();
    DECLARE_MESSAGE_MAP()
};

class SECToolBarsPage : public CPropertyPage {
    DECLARE_DYNAMIC(SECToolBarsPage)

public:
    static const UINT WM_TOOLBARSTYLECHANGING;
    // wParam of WM_TOOLBARSTYLECHANGING: what changed.
    enum : WPARAM { kLargeButtonsChanging = 1, kCoolLookChanging = 2 };

    explicit SECToolBarsPage(SECToolBarManager* manager);

    BOOL OnInitDialog() override;
    // OK or Apply of the sheet: the check boxes are applied.
    BOOL OnApply() override;

    // The list's bar ids, checks and texts, for inspection.
    CCheckListBox& GetBarList() { return m_barList; }

protected:
    afx_msg void OnCheckChange();
    afx_msg void OnSelectionChange();
    afx_msg void OnNameKillFocus();
    afx_msg void OnNew();
    afx_msg void OnResetOrDelete();
    afx_msg void OnToolTips();
    afx_msg void OnCoolLook();
    afx_msg void OnLargeButtons();
    afx_msg LRESULT OnBarNotify(WPARAM barId, LPARAM code);
    afx_msg LRESULT OnStyleChanging(WPARAM what, LPARAM);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // A new toolbar was made with New... (the dialog form closes then).
    virtual void OnNewToolBar() {}
    // Tooltips, cool look and large buttons from the check boxes.
    void ApplyCheckBoxes();
    // Customisation off; the manager forgets this window.
    void EndCustomise();
    SECToolBarManager* m_pManager;

private:
    void FillList();
    // The list entry of a bar id, or -1; and where an id would go.
    int FindEntry(UINT barId) const;
    int InsertEntry(SECCustomToolBar* bar);
    SECCustomToolBar* SelectedBar() const;
    void RefreshSelection();
    // The manager's look in the two check boxes.
    void ShowLook();
    // Tells the other property pages beside this one.
    void TellSiblingPages(WPARAM what);

    CCheckListBox m_barList;
    BOOL m_bCustomising = FALSE;
};

class SECToolBarsDialog : public SECToolBarsPage {
    DECLARE_DYNAMIC(SECToolBarsDialog)

public:
    SECToolBarsDialog(SECToolBarManager* manager, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    // A dialog of its own: its keys go through the dialog manager.
    BOOL PreTranslateMessage(MSG* msg) override { return CDialog::PreTranslateMessage(msg); }

protected:
    afx_msg void OnClose();
    void OnNewToolBar() override { Finish(IDOK); }
    DECLARE_MESSAGE_MAP()

private:
    // Ends the dialog: customisation off; unless cancelled the check boxes
    // are applied.
    void Finish(int result);
};
