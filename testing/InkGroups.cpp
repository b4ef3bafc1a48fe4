/*
 * Compares two pictures pixel by pixel over the size they share, and grows groups from the changed
 * pixels: two pixels join when both their x and y differ by at most the join distance.
 * ThicknessAcross finds the main axis of a set of points from their covariance and measures their
 * spread along its normal. InkHeight gathers a TextInk's non-paper pixels and measures them that
 * way.
 */
#include "InkGroups.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testing_harness {

std::vector<std::vector<POINT>> ChangedInkGroups(const Pixels& before, const Pixels& after, int joinDistance) {
    std::vector<POINT> changed;
    // Pictures of different sizes are compared only where they overlap.
    const int width = std::min(before.width(), after.width());
    const int height = std::min(before.height(), after.height());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (before.At(x, y) != after.At(x, y)) changed.push_back({x, y});
    std::vector<std::vector<POINT>> groups;
    std::vector<bool> taken(changed.size(), false);
    for (size_t first = 0; first < changed.size(); ++first) {
        if (taken[first]) continue;
        taken[first] = true;
        std::vector<POINT> group = {changed[first]};
        // Each member scans every unclaimed pixel, so the cost grows with the square of the
        // changed count. With joinDistance 1, diagonal neighbours join, but (0,0) and (2,0) stay
        // apart; with 2 they join. Groups come in the scan order of their first pixel.
        for (size_t next = 0; next < group.size(); ++next)
            for (size_t other = 0; other < changed.size(); ++other)
                if (!taken[other] && std::abs(changed[other].x - group[next].x) <= joinDistance &&
                    std::abs(changed[other].y - group[next].y) <= joinDistance) {
                    taken[other] = true;
                    group.push_back(changed[other]);
                }
        groups.push_back(group);
    }
    return groups;
}

double ThicknessAcross(const std::vector<POINT>& ink) {
    // No ink measures 0.
    if (ink.empty()) return 0.0;
    double mx = 0, my = 0;
    for (const POINT& p : ink) mx += p.x, my += p.y;
    mx /= ink.size();
    my /= ink.size();
    double xx = 0, xy = 0, yy = 0;
    for (const POINT& p : ink) {
        xx += (p.x - mx) * (p.x - mx);
        xy += (p.x - mx) * (p.y - my);
        yy += (p.y - my) * (p.y - my);
    }
    // The line's direction is the covariance's main axis; across it, its normal.
    const double angle = 0.5 * std::atan2(2 * xy, xx - yy);
    const double nx = -std::sin(angle), ny = std::cos(angle);
    double low = 1e300, high = -1e300;
    for (const POINT& p : ink) {
        const double across = p.x * nx + p.y * ny;
        low = std::min(low, across);
        high = std::max(high, across);
    }
    // The +1 counts both end pixels, so one row of pixels, or a single point, measures 1.
    return high - low + 1;
}

double InkHeight(const TextInk& ink) {
    std::vector<POINT> inked;
    for (int y = 0; y < ink.Height(); ++y)
        for (int x = 0; x < ink.Width(); ++x)
            if (!ink.Paper(x, y)) inked.push_back({x, y});
    return ThicknessAcross(inked);
}

}  // namespace testing_harness
