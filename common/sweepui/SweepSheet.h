// The sheet of a sweep dialog's pages, embedded in the dialog: what to
// sweep, how to score, and last the run with its results.
#pragma once

#include <initializer_list>
#include <tuple>
#include <vector>

#include "common/sweepui/SweepPage.h"
#include "common/ui/EmbeddedPropSheet.h"

class CSweepSheet : public CEmbeddedPropSheet {
    DECLARE_DYNAMIC(CSweepSheet)

public:
    // Hands the dialog to every page.
    void SetOwner(CSweepPageOwner* owner);
    // Refreshes every page but `asker`.
    void UpdatePages(CPropertyPage* asker);
    void EnablePages(bool enable);

protected:
    void AddPages(std::initializer_list<CSweepPage*> pages);

private:
    std::vector<CSweepPage*> pages_;
};

// A sheet that owns its pages, given in tab order: the pages that choose
// what to sweep, then the criteria page, then the run page.
template <class... Pages>
class CSweepSheetOf : public CSweepSheet {
    static constexpr size_t kCount = sizeof...(Pages);
    static_assert(kCount >= 2, "a sweep sheet ends with its criteria and run pages");

public:
    CSweepSheetOf() {
        std::apply([this](Pages&... page) { AddPages({&page...}); }, pages_);
    }

    template <class Page>
    Page& GetPage() {
        return std::get<Page>(pages_);
    }
    auto& GetCriteriaPage() { return std::get<kCount - 2>(pages_); }
    auto& GetRunPage() { return std::get<kCount - 1>(pages_); }

private:
    std::tuple<Pages...> pages_;
};
