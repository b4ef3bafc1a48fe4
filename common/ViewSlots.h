// The slots in which a document keeps the views of one kind that its
// commands reach: the specification form that prints it, the results tables
// and graphs that the printout and the file take. A document has a few
// slots of each kind, while every window on the document shows views of
// every kind.
//
// A view enters when it is made and takes the first free slot of its kind,
// or none when all are taken (the views of a second window); such a view
// stands for the view that holds a slot at the same place in its window,
// and starts as that one shows. When a view
// that holds a slot leaves (its window closes), a view of another window
// that holds none takes the freed slot: the one at the same place in its
// window when there is one, so that a window keeps the order of its views,
// else the first that entered. So the views of the window that remains are
// the ones the document prints and stores, whichever window closed.
#pragma once

#include <vector>

#include "common/Assertion.h"

class ViewSlotTable {
public:
    explicit ViewSlotTable(int slotCount);

    // `window` is the window the view shows in; null counts as a window of
    // its own. Returns the slot the view holds, -1 for none; a view that
    // has entered before keeps what it holds.
    int Enter(void* view, const void* window);
    // The view, when it holds a slot, gives it to a view of another window
    // that holds none; that view (null when none took the slot). A view
    // that never entered changes nothing.
    void* Leave(const void* view);

    // The slot the view holds, or -1.
    int SlotOf(const void* view) const;
    // The view that holds a slot and stands at the same place in its window
    // as `view` does in its own (a view of another window), or null.
    void* HolderAtSamePlace(const void* view) const;
    // The view in a slot (0 .. SlotCount() - 1), or null.
    void* At(int slot) const;
    // The first view that entered from `window`, or null (always for a null
    // window, which is no window shared by views).
    void* FirstIn(const void* window) const;
    int SlotCount() const { return slotCount_; }

private:
    struct Entry {
        void* view;
        const void* window;
        int placeInWindow;  // how many views of its window entered before it
        int slot;
    };
    std::vector<Entry>::const_iterator Find(const void* view) const;
    static bool SameWindow(const Entry& a, const void* window) {
        return a.window != nullptr && a.window == window;
    }

    int slotCount_;
    std::vector<Entry> entries_;  // in the order the views entered
};

// The slots of one kind of view, typed.
template <class View>
class ViewSlots {
public:
    explicit ViewSlots(int slotCount) : table_(slotCount) {}

    int Enter(View* view, const void* window) { return table_.Enter(view, window); }
    View* Leave(const View* view) { return static_cast<View*>(table_.Leave(view)); }
    int SlotOf(const View* view) const { return view != nullptr ? table_.SlotOf(view) : -1; }
    View* HolderAtSamePlace(const View* view) const { return static_cast<View*>(table_.HolderAtSamePlace(view)); }
    View* At(int slot) const { return static_cast<View*>(table_.At(slot)); }
    View* FirstIn(const void* window) const { return static_cast<View*>(table_.FirstIn(window)); }
    int SlotCount() const { return table_.SlotCount(); }

private:
    ViewSlotTable table_;
};

class CView;

// The two kinds of results table view; each kind has one slot.
enum ResultsTableKind { kResultsTable, kProResultsTable };

// The views a document of either program keeps in slots: its specification
// form (the document prints through it), one results table of each kind,
// and `ChartCount` graphs. `window` is the frame a view shows in.
template <class FormView, class ChartView, int ChartCount>
class DocumentViewSlots {
public:
    void RegisterFormView(FormView* view, const void* window = nullptr) {
        formView_.Enter(view, window);
        formViewRegistered_ = true;
    }
    void UnregisterFormView(FormView* view) { formView_.Leave(view); }
    FormView* GetFormView() const { return formView_.At(0); }
    // The form view shown in `window` (the window a command was given in),
    // else the document's: a print preview shows in the window asked.
    FormView* GetFormViewIn(const void* window) const {
        FormView* shown = formView_.FirstIn(window);
        return shown != nullptr ? shown : GetFormView();
    }
    // A form view was registered once: the main frame then hears when the
    // document goes.
    bool WasFormViewRegistered() const { return formViewRegistered_; }

    // A Pro table enters only after a results table has (asserted).
    void RegisterTableView(CView* view, ResultsTableKind kind, const void* window = nullptr) {
        if (kind == kProResultsTable && GetTableView(kResultsTable) == nullptr)
            AssertionFailure("ViewSlots.h", __LINE__);
        tableViews_[kind].Enter(view, window);
    }
    void UnregisterTableView(CView* view) {
        for (ViewSlots<CView>& slots : tableViews_) slots.Leave(view);
    }
    CView* GetTableView(ResultsTableKind kind) const { return tableViews_[kind].At(0); }

    // Unregistering returns the view of another window that took the slot,
    // or null.
    void RegisterChartView(ChartView* view, const void* window = nullptr) { chartViews_.Enter(view, window); }
    ChartView* UnregisterChartView(ChartView* view) { return chartViews_.Leave(view); }
    // The chart view in a place (0 .. ChartCount - 1), or null.
    ChartView* GetChartView(int place) const { return chartViews_.At(place); }
    // The place a chart view holds, -1 when it holds none.
    int GetChartViewPlace(const ChartView* view) const { return chartViews_.SlotOf(view); }
    // The chart view holding a place at the same place in its window as
    // `view` (a view of another window without one), or null.
    ChartView* GetChartViewAtSamePlace(const ChartView* view) const { return chartViews_.HolderAtSamePlace(view); }

private:
    ViewSlots<FormView> formView_{1};
    bool formViewRegistered_ = false;
    ViewSlots<CView> tableViews_[2] = {ViewSlots<CView>(1), ViewSlots<CView>(1)};  // by ResultsTableKind
    ViewSlots<ChartView> chartViews_{ChartCount};
};
