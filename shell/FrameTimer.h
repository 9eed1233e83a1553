#pragma once
// Frame timers: each measures the rate of one recurring stretch of the main
// loop, averaged over its last 30 intervals, from the performance counter.
#include <cstdint>

class FrameTimer
{
public:
    static constexpr uint32_t kIntervals = 30;

    FrameTimer();

    // Back to never started, with the counter frequency taken again.
    void Reset();
    void StartStep();
    // Records the interval since the last start or tick and returns the rate
    // in events per second: 0 until 30 intervals are recorded, and 0 on the
    // first tick of a timer that was never started (which only starts it).
    // An interval longer than one second counts as one second.
    float Tick();
    float GetRate() const { return m_rate; }

private:
    uint64_t m_ring[kIntervals] = {};
    uint64_t m_sum = 0;
    uint64_t m_last = 0;
    uint32_t m_index = 0;
    uint32_t m_count = 0;
    uint32_t m_frequency = 0;
    float m_rate = 0.0f;
};

// The four timers of the frame-rate overlay.
FrameTimer& GetUpdateTimer();
FrameTimer& GetDrawTimer();
FrameTimer& GetProcessingTimer();
FrameTimer& GetAllFrameTimer();

// How fast this processor is against the reference machine, from its
// family, model and stepping; 1 when it is not listed.
float LookUpProcessorSpeedFactor(uint32_t family, uint32_t model, uint32_t stepping);

// The colour of the overlay's box for processing rate p, as red, green,
// blue, alpha. Below the bad threshold the box flashes: the blink counter
// picks yellow (odd) or red (even) and advances.
struct OverlayBoxColor
{
    uint8_t red, green, blue, alpha;
};
OverlayBoxColor PickOverlayBoxColor(float processingRate, float goodThreshold, float badThreshold,
                                    uint32_t& blinkCounter);
