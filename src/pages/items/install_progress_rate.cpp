#include "pages/items/install_progress_rate.h"

#include <algorithm>

namespace setup::install_page {
namespace {

constexpr int kMinimumAlpha = 20;

int StartAlpha(int steps) {
    if (steps <= 2) return 1998;
    if (steps == 3) return 1332;
    return 666;
}

// The rate learnt from how far the bar got (d) against the share it had (p). The fractions
// truncate like the integer arithmetic they stand for.
int LearntAlpha(int alpha, int d, int p) {
    if (d < p / 10) alpha *= 4;  // and the next rule too: twelve times in all
    if (d < p / 4) return alpha * 3;
    if (d < p / 2) return alpha * 2;
    if (d < p * 7 / 10) return alpha * 3 / 2;
    if (d < p) return alpha;
    if (d < p * 5 / 4) return alpha / 2;
    if (d > p * 5 / 4 && d < p * 3 / 2) return alpha * 3 / 10;
    if (d == p * 3 / 2) return alpha / 5;
    return alpha;
}

}  // namespace

InstallProgressRate::InstallProgressRate(int steps)
    : alpha_(StartAlpha(std::max(steps, 1))),
      period_(kRange / std::max(steps, 1)),
      end_(period_),
      remaining_(std::max(steps, 1)) {}

void InstallProgressRate::ItemEnded(int position) {
    position = std::clamp(position, 0, kRange);
    if (remaining_ > 1) --remaining_;  // the last share (the system update) is never given away
    alpha_ = std::max(LearntAlpha(alpha_, position - start_, period_), kMinimumAlpha);
    start_ = position;
    period_ = (kRange - position) / remaining_;
    end_ = position + period_;
}

int InstallProgressRate::Tick(int position) const {
    if (position >= kCreepLimit) return position;
    const int d = position - start_;
    int increment = 0;
    if (d < period_ / 2)
        increment = alpha_;
    else if (d < period_ * 7 / 10)
        increment = alpha_ / 2;
    else if (d < period_)
        increment = alpha_ * 3 / 10;
    else if (d < period_ * 3 / 2)
        increment = alpha_ / 5;
    return std::min(position + increment, kRange);
}

}  // namespace setup::install_page
