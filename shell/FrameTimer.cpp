/*
 * Turns counter readings into smoothed rates and supplies the overlay's timers, processor factor
 * and box colour. Each timer keeps its latest intervals in a ring with a running sum, so a tick
 * never has to add up the whole ring. StartStep moves only the reference time: a timer started
 * before each tick measures just that stretch, while one that is only ticked measures from tick to
 * tick.
 */
#include "shell/FrameTimer.h"

#include "platform/Clock.h"

FrameTimer::FrameTimer()
{
    Reset();
}

void FrameTimer::Reset()
{
    for (uint64_t& interval : m_ring)
        interval = 0;
    m_sum = 0;
    m_last = 0;
    m_index = 0;
    m_count = 0;
    m_frequency = uint32_t(Clock_GetFrequency());
}

void FrameTimer::StartStep()
{
    m_last = Clock_GetCounter();
}

float FrameTimer::Tick()
{
    float rate = 0.0f;
    const uint64_t now = Clock_GetCounter();
    if (m_last != 0)
    {
        if (m_count < kIntervals)
            ++m_count;
        uint64_t interval = now - m_last;
        if (interval > m_frequency)
            interval = m_frequency;
        // The slot at m_index holds the oldest interval, or 0 while the ring fills. It must be
        // subtracted before it is overwritten, or the sum no longer matches the ring.
        m_sum = m_sum + interval - m_ring[m_index];
        m_ring[m_index] = interval;
        m_index = (m_index + 1) % kIntervals;
        // With a frequency of 1,000,000 and 30 intervals of 20,000, the sum is 600,000 and the
        // rate 50.
        if (m_sum != 0 && m_count == kIntervals)
            rate = float(double(m_frequency) * m_count / double(m_sum));
    }
    m_last = now;
    m_rate = rate;
    return rate;
}

namespace
{

FrameTimer& TimerAt(int index)
{
    static FrameTimer timers[4];
    return timers[index];
}

} // namespace

FrameTimer& GetUpdateTimer()
{
    return TimerAt(0);
}

FrameTimer& GetDrawTimer()
{
    return TimerAt(1);
}

FrameTimer& GetProcessingTimer()
{
    return TimerAt(2);
}

FrameTimer& GetAllFrameTimer()
{
    return TimerAt(3);
}

float LookUpProcessorSpeedFactor(uint32_t family, uint32_t model, uint32_t stepping)
{
    struct Entry
    {
        uint32_t family, model, stepping;
        float clockRate; // against 133
    };
    static constexpr Entry kTable[] = {
        {5, 2, 4, 50.0f},    {5, 8, 12, 190.5f},  {6, 3, 3, 133.0f},   {6, 3, 4, 133.0f},  {6, 5, 1, 166.5f},
        {6, 5, 2, 200.0f},   {6, 7, 2, 225.0f},   {6, 7, 3, 275.0f},   {6, 8, 1, 375.0f},  {6, 8, 3, 375.0f},
        {6, 8, 6, 400.0f},   {6, 8, 10, 450.0f},  {15, 0, 10, 850.0f}, {15, 1, 2, 850.0f}, {15, 2, 4, 900.0f},
        {15, 2, 7, 1536.5f}, {15, 2, 9, 1536.5f},
    };
    for (const Entry& entry : kTable)
        if (entry.family == family && entry.model == model && entry.stepping == stepping)
            return entry.clockRate / 133.0f;
    return 1.0f;
}

OverlayBoxColor PickOverlayBoxColor(float processingRate, float goodThreshold, float badThreshold,
                                    uint32_t& blinkCounter)
{
    if (processingRate >= goodThreshold)
        return {0, 0, 1, 255};
    if (processingRate >= badThreshold)
    {
        // Red grows as the rate falls: with thresholds 30 and 20, a rate of 25 gives a share of
        // 0.5 and red 127.
        const float share = (goodThreshold - processingRate) / (goodThreshold - badThreshold);
        return {uint8_t(int(share * 255.0f)), 0, 0, 255};
    }
    const bool odd = (blinkCounter++ & 1u) != 0;
    return odd ? OverlayBoxColor{255, 255, 0, 255} : OverlayBoxColor{255, 0, 0, 255};
}
