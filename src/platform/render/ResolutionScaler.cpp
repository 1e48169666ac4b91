/*
 * Turns a stream of frame times into a step in kScales. A frame must pass the warm-up, the
 * validity checks and the settling time before it enters a ring of 30, and decisions start once
 * that ring is full. StepTo makes each change of size and empties the ring, so one median never
 * mixes two sizes.
 */
#include "platform/render/ResolutionScaler.h"

#include <algorithm>
#include <utility>

namespace Engine {

void ResolutionScaler::Feed(double frameSeconds, double budgetSeconds, double intervalSeconds) {
    const double elapsed =
        std::clamp(intervalSeconds, frameSeconds, std::max(frameSeconds, kLongestFrameSeconds));
    m_elapsed += elapsed;
    if (m_elapsed < kWarmUpSeconds) return;
    if (!(frameSeconds > 0) || frameSeconds > kLongestFrameSeconds || !(budgetSeconds > 0)) return;
    if (m_sinceUp >= 0) {
        m_sinceUp += elapsed;
        if (m_sinceUp > kFailedTrySeconds) m_sinceUp = -1; // the size held
    }
    if (m_floorLeft > 0 && (m_floorLeft -= elapsed) <= 0) m_floor = kScales.size() - 1;
    if (m_settleLeft > 0) {
        m_settleLeft -= elapsed;
        return;
    }
    m_frames[m_next] = static_cast<float>(frameSeconds);
    m_next = (m_next + 1) % kWindowFrames;
    m_recorded = std::min(kWindowFrames, m_recorded + 1);
    if (m_recorded < kWindowFrames) return;

    const double median = Median();
    if (TakeBackAStepThatDidNotPay(median)) return;
    const bool slow = median > budgetSeconds * kSlowMargin;
    m_slowFor = slow ? m_slowFor + elapsed : 0;
    m_steadyFor = slow ? 0 : m_steadyFor + elapsed;
    if (m_step < m_floor && m_slowFor >= kSlowSeconds) {
        StepDown(median);
        return;
    }
    // There is no larger step from here, and the lines below would use m_step - 1, which wraps
    // round for an unsigned zero.
    if (m_step == kSmoothStep) return;
    // From 0.85 to 1 the growth is about 1.38, so with a budget of 16 ms the median must stay at
    // or below about 9.8 ms.
    m_roomFor = median * GrowthUp() <= budgetSeconds * kRoomMargin ? m_roomFor + elapsed : 0;
    if (m_roomFor >= kRoomSeconds || m_steadyFor >= TryWaitUp()) StepTo(m_step - 1);
}

double ResolutionScaler::GrowthUp() const {
    if (m_step - 1 == kSmoothStep) return kSmoothEdgesCost;
    // The next size up draws this many times the pixels; the frame is taken to cost as much more.
    const double ratio = kScales[m_step - 1] / kScales[m_step];
    return ratio * ratio;
}

double& ResolutionScaler::TryWaitUp() {
    return m_step - 1 == kSmoothStep ? m_smoothTryWait : m_tryWait;
}

void ResolutionScaler::StepDown(double median) {
    if (m_sinceUp >= 0) { // the try failed
        // m_step is still the size that was tried, so the doubled wait belongs to that kind of
        // try: 8 s becomes 16 s.
        double& wait = m_step == kSmoothStep ? m_smoothTryWait : m_tryWait;
        wait = std::min(kLongestTrySeconds, wait * 2);
    }
    StepTo(m_step + 1);
    m_medianBeforeDown = median;
}

bool ResolutionScaler::TakeBackAStepThatDidNotPay(double median) {
    // Taking the value also clears it, so a step down is judged once, on its first full window:
    // from 20 ms it must reach 19 ms or less.
    const double before = std::exchange(m_medianBeforeDown, 0);
    if (before <= 0 || median <= before * kGainNeeded) return false;
    StepTo(m_step - 1);
    m_sinceUp = -1; // not a try
    m_floor = m_step;
    m_floorLeft = m_floorWait;
    m_floorWait = std::min(kLongestTrySeconds, m_floorWait * 2);
    return true;
}

double ResolutionScaler::Median() const {
    // A copy, because nth_element reorders what it is given and the ring must keep its oldest
    // frame at m_next. Of 30 frames it picks the sixteenth smallest.
    std::array<float, kWindowFrames> sorted = m_frames;
    const auto middle = sorted.begin() + kWindowFrames / 2;
    std::nth_element(sorted.begin(), middle, sorted.end());
    return *middle;
}

void ResolutionScaler::StepTo(std::size_t step) {
    const bool up = step < m_step;
    m_step = step;
    m_lowestStep = std::max(m_lowestStep, step);
    ++m_changes;
    m_recorded = m_next = 0;
    m_settleLeft = kSettleSeconds;
    m_slowFor = m_roomFor = m_steadyFor = 0;
    m_sinceUp = up ? 0 : -1;
}

} // namespace Engine
