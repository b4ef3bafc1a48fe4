/*
 * Drives the induction page of the engine sweep: ten check boxes map, through the kSweepManifolds
 * table, to manifold types in the coarse sweep's manifold-list variable, and two radio pairs
 * switch that list on or off and choose whether the individual-runner flow is scaled. Each click
 * handler edits coarse_ and then calls SettingChanged. UpdatePage reads coarse_ back into every
 * control, so a box shows what the sweep holds rather than what was last clicked. The test count
 * shown is the list variable's step count.
 */
#include "torvane/ui/sweep/ItrProInducPropPage.h"

#include "common/Assertion.h"
#include "torvane/document/ComponentMenuTable.h"
#include "torvane/document/Iterator.h"
#include "torvane/res/SweepPagesResources.h"
#include "torvane/ui/sweep/ItrProPageControls.h"

namespace torvane {

static const char kAssertModule[] = "ItrProInducPropPage.cpp";

// Rows are found by boxId with a linear search, so their order only sets the order in which
// UpdatePage visits the boxes; the individual-runner row is the one UpdatePage watches to enable
// the flow group.
const SweepManifold kSweepManifolds[kSweepManifoldCount] = {
    {IDC_ITI_SINGLE_PLANE_STD, 33506, 1},   {IDC_ITI_SINGLE_PLANE_HIGH, 33507, 8},
    {IDC_ITI_DUAL_PLANE_STD, 33508, 2},     {IDC_ITI_DUAL_PLANE_HIGH, 33509, 9},
    {IDC_ITI_DUAL_PLANE_TORQUE, 33510, 10}, {IDC_ITI_TUNNEL_RAM_STD, 33511, 3},
    {IDC_ITI_TUNNEL_RAM_CUSTOM, 33512, 11}, {IDC_ITI_TUNED_PORT, 33514, 5},
    {IDC_ITI_SEQUENTIAL, 33515, 6},         {IDC_ITI_INDIVIDUAL_RUNNER, 33513, kManifoldIndividualRunner},
};

CPartTypeSpec MakeSweepManifoldPart(const SweepManifold& manifold) {
    // Checks that the component menu row for this command carries the same type index as the
    // table, so the part's name and its type describe the same manifold.
    APP_ASSERT(GetComponentRow(TorvaneDocFindComponentRow(manifold.command)).typeIndex == manifold.type);
    // The part spans types 1 to 11, which covers every type in the table.
    CPartTypeSpec part("Manifold Type", 1, 11);
    part.SetType(manifold.type, TorvaneDocGetComponentName(manifold.command));
    return part;
}

IMPLEMENT_DYNCREATE(CItrProInducPropPage, CSweepPage)

BEGIN_MESSAGE_MAP(CItrProInducPropPage, CItrProPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ITI_SINGLE_PLANE_STD, IDC_ITI_INDIVIDUAL_RUNNER, OnManifoldClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ITI_EXCLUDE, IDC_ITI_INCLUDE, OnPhaseClicked)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ITI_FLOW_EXISTING, IDC_ITI_FLOW_INCREASE, OnFlowClicked)
END_MESSAGE_MAP()

CItrProInducPropPage::CItrProInducPropPage() : CItrProPage(IDD_ITRPRO_INDUCTION) {}

BOOL CItrProInducPropPage::OnInitDialog() {
    CItrProPage::OnInitDialog();
    UpdatePage();
    return TRUE;
}

int CItrProInducPropPage::GetTestCount() const {
    return coarse_->GetVariable(kSlotManifoldList).GetStepCount();
}

void CItrProInducPropPage::UpdatePage() {
    // Before the dialog window exists there are no controls to set, so an early call does nothing.
    if (GetSafeHwnd() == nullptr) return;
    CIterVariable& list = coarse_->GetVariable(kSlotManifoldList);
    const bool included = list.IsEnabled();
    CheckDlgButton(IDC_ITI_EXCLUDE, included ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_ITI_INCLUDE, included ? BST_CHECKED : BST_UNCHECKED);
    bool individualRunner = false;
    for (const SweepManifold& manifold : kSweepManifolds) {
        // Boxes are checked only while the variable is in list mode; in any other mode every box
        // is cleared.
        const bool listed = list.GetMode() == kIterList && list.HasListType(manifold.type);
        CheckDlgButton(manifold.boxId, listed ? BST_CHECKED : BST_UNCHECKED);
        // Remembers whether the individual-runner type is listed, which decides below whether the
        // flow group is enabled.
        if (manifold.type == kManifoldIndividualRunner) individualRunner = listed;
    }
    EnableGroup(this, IDC_ITI_MANIFOLD_GROUP, included);
    EnableGroup(this, IDC_ITI_TESTS_GROUP, included);
    const bool scaled = coarse_->IsScaleRunnerFlow();
    CheckDlgButton(IDC_ITI_FLOW_EXISTING, scaled ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(IDC_ITI_FLOW_INCREASE, scaled ? BST_CHECKED : BST_UNCHECKED);
    // The flow choice concerns the individual-runner manifold alone.
    EnableGroup(this, IDC_ITI_FLOW_GROUP, included && individualRunner);
    SetItemTextF(this, IDC_ITI_TESTS, "%d", GetTestCount());
}

void CItrProInducPropPage::EnableControls(bool enable) {
    if (GetSafeHwnd() == nullptr) return;
    for (int id : {IDC_ITI_PHASE_GROUP, IDC_ITI_MANIFOLD_GROUP, IDC_ITI_FLOW_GROUP, IDC_ITI_TESTS_GROUP})
        EnableGroup(this, id, enable);
}

void CItrProInducPropPage::OnManifoldClicked(UINT id) {
    const SweepManifold* manifold = nullptr;
    for (const SweepManifold& candidate : kSweepManifolds)
        if (candidate.boxId == static_cast<int>(id)) manifold = &candidate;
    // The message map routes every id from IDC_ITI_SINGLE_PLANE_STD to IDC_ITI_INDIVIDUAL_RUNNER
    // here, so an id in that range with no table row trips this assertion.
    APP_ASSERT(manifold != nullptr);
    CIterVariable& list = coarse_->GetVariable(kSlotManifoldList);
    APP_ASSERT(list.GetMode() == kIterList);
    // By the time BN_CLICKED arrives, the box has already toggled, so its state is the user's new
    // wish.
    const bool checked = IsDlgButtonChecked(static_cast<int>(id)) == BST_CHECKED;
    // A type is listed once; a full list (a forced-induction engine's own
    // manifold takes a place no box shows) takes no more.
    if (checked && !list.HasListType(manifold->type)) {
        // When the list is full, the box has been checked but the type was not added, so
        // UpdatePage clears it again to match the list.
        if (list.GetListCount() >= list.GetListCapacity()) {
            ::MessageBeep(MB_ICONEXCLAMATION);
            UpdatePage();
            return;
        }
        list.AddListItem(MakeSweepManifoldPart(*manifold));
    } else if (!checked && list.HasListType(manifold->type)) {
        // The part is rebuilt from the same table row, so it carries the same type and name as the
        // one added.
        list.RemoveListItem(MakeSweepManifoldPart(*manifold));
    }
    SettingChanged();
}

void CItrProInducPropPage::OnPhaseClicked(UINT id) {
    // Only the radio button that ends up checked acts, so the button being unchecked in the same
    // pair does nothing.
    if (IsDlgButtonChecked(static_cast<int>(id)) != BST_CHECKED) return;
    // Include switches the coarse sweep's part-type list on, and Exclude switches it off.
    coarse_->EnablePartTypeList(id == IDC_ITI_INCLUDE);
    SettingChanged();
}

void CItrProInducPropPage::OnFlowClicked(UINT id) {
    if (IsDlgButtonChecked(static_cast<int>(id)) != BST_CHECKED) return;
    // Increase scales the individual runner's flow; Existing clears the scaling.
    if (id == IDC_ITI_FLOW_INCREASE) {
        coarse_->SetScaleRunnerFlow();
    } else {
        coarse_->ClearScaleRunnerFlow();
    }
    SettingChanged();
}

}  // namespace torvane
