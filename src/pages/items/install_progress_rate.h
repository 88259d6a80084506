#pragma once
// The INSTALL1. page's creeping progress bar (range 0 .. 100000): every item owns an equal
// share of what is left, the bar creeps forward within the share by timer, slower as it nears
// and passes the share's end, and the speed for the next item is learnt from how far the bar
// got during the last one. Integer arithmetic; platform-free.
namespace setup::install_page {

class InstallProgressRate {
public:
    static constexpr int kRange = 100000;
    static constexpr int kCreepLimit = 98000;

    // steps: selected items + 1 (the system update); less than 1 counts as 1.
    explicit InstallProgressRate(int steps);

    // An item ended with the bar at `position`: learns the rate and opens the next share.
    void ItemEnded(int position);
    // The position one timer tick later.
    int Tick(int position) const;

    int Alpha() const { return alpha_; }
    int StartPoint() const { return start_; }
    int PeriodSize() const { return period_; }
    int EndPoint() const { return end_; }
    int Remaining() const { return remaining_; }

private:
    int alpha_;
    int start_ = 0;
    int period_;
    int end_;
    int remaining_;
};

}  // namespace setup::install_page
