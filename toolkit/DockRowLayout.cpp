/*
 * Splits a dock-bar row's length among its bars and moves the splitters between them, as pure
 * functions over vectors of shares and pixel lengths. Shares are fractions of the row's room (its
 * length less 6 pixels per splitter). NormaliseShares keeps them summing to 1. ShareLengths turns
 * them into pixels, MoveSplitter moves pixels between neighbours, and SharesOf turns pixels back
 * into shares. The span functions bound a drag, and ClampSplitterMove applies that bound to a
 * requested move.
 */
#include "DockRowLayout.h"

#include <algorithm>
#include <numeric>

namespace dock_rows {

float MinimumProportion(int length) {
    if (length <= 0) return 0.05f;
    // A 360-pixel row gives 18 / 360 = 0.05; a row shorter than 18 pixels gives 1.
    return std::min(1.0f, static_cast<float>(minimumBarLength) / static_cast<float>(length));
}

void NormaliseShares(std::vector<float>& shares, int changed, float minimum) {
    const size_t n = shares.size();
    if (n == 0) return;
    // An index out of range, or a share already above 0.95, is treated as no change, so all shares
    // are simply rescaled.
    if (changed >= 0 && (static_cast<size_t>(changed) >= n || shares[static_cast<size_t>(changed)] > maximumShare))
        changed = -1;
    if (changed >= 0 && n > 1) {
        float& mine = shares[static_cast<size_t>(changed)];
        mine = std::clamp(mine, std::min(minimum, maximumShare), maximumShare);
        float others = 0;
        for (size_t i = 0; i < n; ++i)
            if (static_cast<int>(i) != changed) others += std::max(shares[i], 0.0f);
        const float rest = 1.0f - mine;
        for (size_t i = 0; i < n; ++i) {
            if (static_cast<int>(i) == changed) continue;
            // Example: {0.5, 0.3, 0.2} with bar 0 set to 0.6 leaves rest 0.4 and others 0.5, so
            // bars 1 and 2 become 0.24 and 0.16.
            shares[i] = others > 0 ? std::max(shares[i], 0.0f) * rest / others : rest / static_cast<float>(n - 1);
        }
    } else {
        float total = 0;
        for (float& s : shares) total += std::max(s, 0.0f);
        for (float& s : shares) s = total > 0 ? std::max(s, 0.0f) / total : 1.0f / static_cast<float>(n);
    }
    // Raising small shares to the minimum comes after the scaling, so the sum can end up above 1.
    for (float& s : shares) s = std::max(s, minimum);
}

std::vector<int> ShareLengths(const std::vector<float>& shares, int available) {
    const size_t n = shares.size();
    std::vector<int> lengths(n);
    if (n == 0) return lengths;
    const int room = available - splitterSize * static_cast<int>(n - 1);
    int used = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        // The cast truncates: two bars of 0.5 in a 306-pixel row get room 300 and 150 pixels each,
        // and the last bar takes the remainder.
        lengths[i] = std::max(minimumBarLength, static_cast<int>(shares[i] * static_cast<float>(room)));
        used += lengths[i];
    }
    lengths[n - 1] = std::max(minimumBarLength, room - used);
    return lengths;
}

int MoveSplitter(std::vector<int>& lengths, int index, int delta) {
    const int n = static_cast<int>(lengths.size());
    if (index < 0 || index + 1 >= n || delta == 0) return 0;
    // The side that shrinks gives what it can, nearest bar first.
    const int step = delta > 0 ? 1 : -1;
    int wanted = delta > 0 ? delta : -delta;
    int given = 0;
    // Example: {100, 30, 50}, index 0, delta 40: bar 1 gives 12 (down to 18), bar 2 gives 28, and
    // bar 0 grows to 140.
    for (int i = delta > 0 ? index + 1 : index; i >= 0 && i < n && given < wanted; i += step) {
        const int take = std::min(wanted - given, std::max(0, lengths[static_cast<size_t>(i)] - minimumBarLength));
        lengths[static_cast<size_t>(i)] -= take;
        given += take;
    }
    // The bar next to the splitter on the growing side takes it all.
    lengths[static_cast<size_t>(delta > 0 ? index : index + 1)] += given;
    // This can be less than the delta asked for when the shrinking side reaches 18 pixels per bar.
    return delta > 0 ? given : -given;
}

std::vector<float> SharesOf(const std::vector<int>& lengths, int available) {
    const int room = available - splitterSize * static_cast<int>(lengths.size() > 0 ? lengths.size() - 1 : 0);
    std::vector<float> shares;
    for (int l : lengths) shares.push_back(room > 0 ? static_cast<float>(l) / static_cast<float>(room) : 0.0f);
    return shares;
}

SplitterSpan BarSplitterSpan(int rowStart, int rowEnd, int barsBefore, int barsAfter) {
    return {rowStart + splitterBarRoom * barsBefore, rowEnd - splitterBarRoom * barsAfter};
}

SplitterSpan RowSplitterSpan(int nearEdge, int farEdge, int rowThickness, int clientNear, int clientFar,
                             bool rowBefore, int rowsBetween) {
    if (rowBefore)
        return {nearEdge - rowThickness + clientAreaRoom, std::max(clientFar - clientAreaRoom - rowsBetween, farEdge)};
    return {std::min(clientNear + clientAreaRoom + rowsBetween, nearEdge), farEdge + rowThickness - clientAreaRoom};
}

int ClampSplitterMove(int delta, int nearEdge, int farEdge, SplitterSpan span) {
    // A splitter already past the low bound gets least 0, so it can't be moved further out.
    // Example: low 50 and near edge 60 allow up to 10 pixels back.
    const int least = std::min(0, span.low - nearEdge);
    const int most = std::max(0, span.high - farEdge);
    return std::clamp(delta, least, most);
}

}  // namespace dock_rows
