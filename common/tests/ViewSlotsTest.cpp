// The view slots of a document: which view holds which slot as the views of
// several windows enter and leave.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ViewSlots.h"

namespace {

// Views and windows by letter and number; window 0 is no window.
struct View {};
View g_views[8];
int g_windows[4];

View* ViewOf(char letter) {
    return &g_views[letter - 'A'];
}
const void* WindowOf(int window) {
    return window == 0 ? nullptr : &g_windows[window];
}

// One step: a view enters (shown in `window`) and holds `slot` (-1: none),
// or leaves and `taker` takes its slot (' ': none).
struct Step {
    char view;
    int window;  // -1: the view leaves
    int slot;
    char taker;
};
Step Enter(char view, int window, int slot) {
    return {view, window, slot, ' '};
}
Step Leave(char view, char taker) {
    return {view, -1, -1, taker};
}

struct SlotCase {
    const char* name;
    int slotCount;
    std::vector<Step> steps;
    std::string held;  // the view in each slot at the end ('-' for none)
};

std::string HeldViews(const ViewSlots<View>& slots) {
    std::string held;
    for (int slot = 0; slot < slots.SlotCount(); ++slot) {
        const View* view = slots.At(slot);
        held += view == nullptr ? '-' : static_cast<char>('A' + (view - g_views));
    }
    return held;
}

class ViewSlotsTest : public ::testing::TestWithParam<SlotCase> {};

TEST_P(ViewSlotsTest, SlotsAreTakenFreedAndRetaken) {
    const SlotCase& test = GetParam();
    ViewSlots<View> slots(test.slotCount);
    for (const Step& step : test.steps) {
        SCOPED_TRACE(std::string(1, step.view) + (step.window < 0 ? " leaves" : " enters"));
        if (step.window >= 0) {
            EXPECT_EQ(step.slot, slots.Enter(ViewOf(step.view), WindowOf(step.window)));
            EXPECT_EQ(step.slot, slots.SlotOf(ViewOf(step.view)));
        } else {
            View* taker = slots.Leave(ViewOf(step.view));
            EXPECT_EQ(step.taker == ' ' ? nullptr : ViewOf(step.taker), taker);
            EXPECT_EQ(-1, slots.SlotOf(ViewOf(step.view)));
        }
    }
    EXPECT_EQ(test.held, HeldViews(slots));
}

const SlotCase kSlotCases[] = {
    // Each view takes the first free slot; a view beyond the slots takes
    // none and changes nothing.
    {"FirstFreeSlotThenNone",
     2,
     {Enter('A', 1, 0), Enter('B', 1, 1), Enter('C', 2, -1), Enter('D', 2, -1)},
     "AB"},
    {"AViewEnteringTwiceKeepsItsSlot",
     2,
     {Enter('A', 1, 0), Enter('A', 1, 0), Enter('B', 1, 1)},
     "AB"},
    {"AFreedSlotIsTheFirstFree",
     2,
     {Enter('A', 1, 0), Enter('B', 1, 1), Leave('A', ' '), Enter('C', 1, 0)},
     "CB"},
    // The first window closes: the second's views take the slots at their
    // own places, in whatever order the first's leave.
    {"FirstWindowClosesInOrder",
     2,
     {Enter('A', 1, 0), Enter('B', 1, 1), Enter('C', 2, -1), Enter('D', 2, -1), Leave('A', 'C'),
      Leave('B', 'D')},
     "CD"},
    {"FirstWindowClosesInAnotherOrder",
     3,
     {Enter('A', 1, 0), Enter('B', 1, 1), Enter('C', 1, 2), Enter('D', 2, -1), Enter('E', 2, -1),
      Enter('F', 2, -1), Leave('A', 'D'), Leave('C', 'F'), Leave('B', 'E')},
     "DEF"},
    // The second window closes: the first keeps its slots.
    {"SecondWindowCloses",
     2,
     {Enter('A', 1, 0), Enter('B', 1, 1), Enter('C', 2, -1), Enter('D', 2, -1), Leave('D', ' '),
      Leave('C', ' ')},
     "AB"},
    // One slot and two views of the kind in each window (the tables of
    // both panes): a view of the closing window never takes the slot.
    {"AViewOfTheSameWindowDoesNotTake",
     1,
     {Enter('A', 1, 0), Enter('B', 1, -1), Enter('C', 2, -1), Enter('D', 2, -1), Leave('A', 'C'),
      Leave('B', ' ')},
     "C"},
    // Three windows: the slot passes on from window to window.
    {"TheSlotPassesToTheNextWindow",
     1,
     {Enter('A', 1, 0), Enter('B', 2, -1), Enter('C', 3, -1), Leave('A', 'B'), Leave('B', 'C')},
     "C"},
    // A window with fewer views: the first waiting view takes a slot with
    // no view at its place.
    {"NoViewAtThePlaceTakesTheFirst",
     2,
     {Enter('A', 1, 0), Enter('B', 1, 1), Enter('C', 2, -1), Leave('B', 'C'), Leave('A', ' ')},
     "-C"},
    // Views shown in no window are each a window of their own.
    {"ViewsWithoutWindows", 1, {Enter('A', 0, 0), Enter('B', 0, -1), Leave('A', 'B')}, "B"},
    // No other window: the slot stays free for the next view that enters.
    {"NoOtherWindowLeavesTheSlotFree",
     1,
     {Enter('A', 1, 0), Leave('A', ' '), Enter('B', 2, 0)},
     "B"},
    {"AViewThatNeverEnteredChangesNothing", 1, {Enter('A', 1, 0), Leave('B', ' ')}, "A"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ViewSlotsTest, ::testing::ValuesIn(kSlotCases),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             return std::string(info.param.name);
                         });

// A view of a window that holds no slot stands for the view that holds one
// at its place in another window, whichever window that is now.
TEST(ViewSlotsHolders, AViewWithoutASlotFindsTheHolderAtItsPlace) {
    ViewSlots<View> slots(2);
    slots.Enter(ViewOf('A'), WindowOf(1));
    slots.Enter(ViewOf('B'), WindowOf(1));
    slots.Enter(ViewOf('C'), WindowOf(2));
    slots.Enter(ViewOf('D'), WindowOf(2));
    EXPECT_EQ(ViewOf('A'), slots.HolderAtSamePlace(ViewOf('C')));
    EXPECT_EQ(ViewOf('B'), slots.HolderAtSamePlace(ViewOf('D')));
    EXPECT_EQ(nullptr, slots.HolderAtSamePlace(ViewOf('A')));  // holders stand for themselves
    EXPECT_EQ(nullptr, slots.HolderAtSamePlace(ViewOf('G')));  // never entered

    // The first window closes; a third window's views stand for the second's.
    slots.Leave(ViewOf('A'));
    slots.Leave(ViewOf('B'));
    slots.Enter(ViewOf('E'), WindowOf(3));
    slots.Enter(ViewOf('F'), WindowOf(3));
    EXPECT_EQ(ViewOf('C'), slots.HolderAtSamePlace(ViewOf('E')));
    EXPECT_EQ(ViewOf('D'), slots.HolderAtSamePlace(ViewOf('F')));
}

// A print command given in a window goes to that window's form view (its
// preview shows there), whether or not the view holds the document's slot;
// given elsewhere, to the document's.
TEST(DocumentViewSlots, ThePrintCommandsOfAWindowReachItsFormView) {
    DocumentViewSlots<View, View, 1> document;
    document.RegisterFormView(ViewOf('A'), WindowOf(1));
    document.RegisterFormView(ViewOf('B'), WindowOf(2));
    EXPECT_EQ(ViewOf('A'), document.GetFormViewIn(WindowOf(1)));
    EXPECT_EQ(ViewOf('B'), document.GetFormViewIn(WindowOf(2)));
    EXPECT_EQ(ViewOf('A'), document.GetFormViewIn(WindowOf(3)));  // a window without a form
    EXPECT_EQ(ViewOf('A'), document.GetFormViewIn(nullptr));

    // The first window closes: the second's form holds the slot.
    document.UnregisterFormView(ViewOf('A'));
    EXPECT_EQ(ViewOf('B'), document.GetFormViewIn(WindowOf(1)));
    EXPECT_EQ(ViewOf('B'), document.GetFormViewIn(WindowOf(2)));
}

}  // namespace
