// Sharing a dock-bar row: minimum proportions, normalised shares, lengths
// from shares and splitter moves, as tables of cases.
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "DockRowLayout.h"

using namespace dock_rows;

namespace {

// Checks the dock-row arithmetic as plain functions without windows: a bar's least share,
// normalising shares around a changed bar, turning shares into pixel lengths after 6-pixel
// splitters and back, moving a splitter, and clamping a dragged one. Each test runs a table of
// hand-worked cases through one function.
TEST(DockRows, MinimumProportionIs18PixelsOfTheLength) {
    struct Case {
        int length;
        float expected;
    } cases[] = {{600, 0.03f}, {18, 1.0f}, {10, 1.0f}, {0, 0.05f}, {-5, 0.05f}, {180, 0.1f}};
    // The share is 18 / length, capped at 1: 600 gives 0.03, 180 gives 0.1, and 10 stays at 1.0. A
    // length of zero or below gives 0.05 instead of dividing.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.expected, MinimumProportion(c.length)) << c.length;
}

TEST(DockRows, NormalisedSharesAddUpToOneAndKeepTheChangedShare) {
    struct Case {
        const char* what;
        std::vector<float> shares;
        int changed;
        std::vector<float> expected;
    } cases[] = {
        {"plain normalisation", {1.0f, 1.0f}, -1, {0.5f, 0.5f}},
        {"ratios kept", {0.2f, 0.6f}, -1, {0.25f, 0.75f}},
        {"the changed bar keeps its share, the others share the rest",
         {0.6f, 0.4f}, 0, {0.6f, 0.4f}},
        {"the rest in the old ratios", {0.5f, 0.3f, 0.1f}, 0, {0.5f, 0.375f, 0.125f}},
        {"a share above 0.95 counts as no change", {0.99f, 0.5f}, 0, {0.99f / 1.49f, 0.5f / 1.49f}},
        {"others without shares share the rest equally", {0.4f, 0.0f, 0.0f}, 0, {0.4f, 0.3f, 0.3f}},
        {"tiny shares are raised to the minimum", {1.0f, 0.0f}, -1, {1.0f, 0.05f}},
        {"a lone bar takes the row", {0.3f}, 0, {1.0f}},
    };
    for (const Case& c : cases) {
        std::vector<float> shares = c.shares;
        // Each case is copied so the table stays intact, and 0.05 is the minimum. In the three-bar
        // case the two others split the remaining 0.5 as 3:1, giving 0.375 and 0.125. A share
        // raised to the minimum is not normalised again, so {1.0, 0.05} sums to 1.05.
        NormaliseShares(shares, c.changed, 0.05f);
        ASSERT_EQ(c.expected.size(), shares.size()) << c.what;
        for (size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(c.expected[i], shares[i], 1e-5) << c.what << " #" << i;
    }
}

TEST(DockRows, AChangedShareNeverMakesABarLongerThanItsRow) {
    // Multiplying by S / (S - p) would give the changed bar 1.5 of the row here.
    std::vector<float> shares = {0.6f, 0.4f};
    shares[0] = 0.6f;
    // With a 0.03 minimum, each share must stay within 0.03 to 0.95, and the pair must still add
    // up to one.
    NormaliseShares(shares, 0, 0.03f);
    for (float s : shares) {
        EXPECT_GE(s, 0.03f);
        EXPECT_LE(s, 0.95f);
    }
    EXPECT_NEAR(1.0f, shares[0] + shares[1], 1e-5);
}

TEST(DockRows, LengthsFollowSharesAfterTheSplitters) {
    struct Case {
        std::vector<float> shares;
        int available;
        std::vector<int> expected;
    } cases[] = {
        {{1.0f}, 600, {600}},
        {{0.5f, 0.5f}, 606, {300, 300}},
        {{0.25f, 0.75f}, 406, {100, 300}},
        {{0.01f, 0.99f}, 606, {18, 582}},
        {{0.3333f, 0.3333f, 0.3334f}, 612, {199, 199, 202}},
    };
    for (const Case& c : cases) {
        // Each splitter takes 6 pixels first. For 612 over three bars, that leaves 600; a third of
        // it, 199.98, is cut to 199, and the last bar takes the 202 left over. In the 0.01 case, 6
        // pixels are raised to the 18-pixel minimum at the other bar's cost.
        std::vector<int> lengths = ShareLengths(c.shares, c.available);
        EXPECT_EQ(c.expected, lengths) << c.available;
    }
    // No shares give no lengths, whatever length is available.
    EXPECT_TRUE(ShareLengths({}, 500).empty());
}

TEST(DockRows, SplitterMovesPassLengthOnAndStopAtTheMinimum) {
    struct Case {
        const char* what;
        std::vector<int> lengths;
        int index, delta;
        std::vector<int> expected;
        int moved;
    } cases[] = {
        {"right: the left bar grows, the right one shrinks", {300, 300}, 0, 60, {360, 240}, 60},
        {"left", {300, 300}, 0, -100, {200, 400}, -100},
        {"held at 18 pixels", {300, 300}, 0, 400, {582, 18}, 282},
        {"passed on to the next bar", {100, 50, 200}, 0, 100, {200, 18, 132}, 100},
        {"left past the first bar", {100, 50, 200}, 1, -120, {18, 18, 314}, -114},
        {"no splitter after the last bar", {100, 100}, 1, 10, {100, 100}, 0},
        {"nothing moved", {100, 100}, 0, 0, {100, 100}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> lengths = c.lengths;
        const int total = std::accumulate(lengths.begin(), lengths.end(), 0);
        // Splitter i lies after bar i. Moving it right 100 in {100, 50, 200} takes 32 from the
        // second bar, down to 18, and 68 from the third. Moving it left, the bars before give 32
        // and 82, so only -114 of -120 is returned.
        EXPECT_EQ(c.moved, MoveSplitter(lengths, c.index, c.delta)) << c.what;
        EXPECT_EQ(c.expected, lengths) << c.what;
        EXPECT_EQ(total, std::accumulate(lengths.begin(), lengths.end(), 0)) << c.what;
    }
}

TEST(DockRows, DraggedSplittersStayClearOfTheirNeighboursAndTheClientArea) {
    // The last two arguments count the bars before and after the splitter; each such bar keeps 24
    // pixels.
    const SplitterSpan betweenTwo = BarSplitterSpan(0, 600, 1, 1);
    const SplitterSpan topRow = RowSplitterSpan(86, 92, 80, 92, 400, true, 0);
    const SplitterSpan bottomRow = RowSplitterSpan(300, 306, 80, 30, 298, false, 0);
    struct Case {
        const char* what;
        SplitterSpan span;
        int nearEdge, farEdge, delta, held;
    } cases[] = {
        {"between bars: 24 pixels left for the bar after it", betweenTwo, 297, 303, 400, 576 - 303},
        {"between bars: 24 pixels left for the bar before it", betweenTwo, 297, 303, -400, 24 - 297},
        {"two bars before it keep 48 pixels", BarSplitterSpan(0, 600, 2, 1), 297, 303, -400, 48 - 297},
        {"within the span it follows the mouse", betweenTwo, 297, 303, 50, 50},
        {"the top side's row keeps 19 pixels", topRow, 86, 92, -100, 86 - 80 + 19 - 86},
        {"and stops 19 pixels short of the client area's bottom", topRow, 86, 92, 500, 400 - 19 - 92},
        {"the bottom side's splitter stops 19 pixels below the client top", bottomRow, 300, 306, -400, 30 + 19 - 300},
        {"and its row keeps 19 pixels", bottomRow, 300, 306, 100, 306 + 80 - 19 - 306},
        {"with a 60-pixel row between it and the client area, the top side's splitter stops 79 short of it",
         RowSplitterSpan(86, 92, 80, 92, 400, true, 60), 86, 92, 500, 400 - 19 - 60 - 92},
        {"and the bottom side's 79 below the client top", RowSplitterSpan(300, 306, 80, 30, 298, false, 60), 300, 306,
         -400, 30 + 19 + 60 - 300},
        {"a client area already thinner than 19 pixels is not pushed", RowSplitterSpan(86, 92, 80, 92, 100, true, 0), 86,
         92, 50, 0},
    };
    // The return is the move allowed. Between bars, the far edge at 303 stops at 576, which is 24
    // short of 600. On the top row, the near edge stops at 25 and the far edge at 381, 19 short of
    // 400; an extra 60-pixel row lowers that to 321. A client edge at 100 leaves no room, so the
    // move is 0.
    for (const Case& c : cases) EXPECT_EQ(c.held, ClampSplitterMove(c.delta, c.nearEdge, c.farEdge, c.span)) << c.what;
}

TEST(DockRows, SharesOfLengthsRoundTrip) {
    std::vector<int> lengths = {150, 450};
    // The shares are taken of 600, which is 606 less one splitter, so converting back gives 150
    // and 450 again.
    std::vector<float> shares = SharesOf(lengths, 606);
    EXPECT_NEAR(0.25f, shares[0], 1e-5);
    EXPECT_NEAR(0.75f, shares[1], 1e-5);
    EXPECT_EQ(lengths, ShareLengths(shares, 606));
}

}  // namespace
