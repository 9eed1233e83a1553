#pragma once
// A headless main window for the tests of the window, events and display,
// with nothing left waiting in the event queue.
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <vector>

inline std::vector<PlatformEvent> TakeAll()
{
    std::vector<PlatformEvent> events;
    PlatformEvent event;
    while (Events_Poll(event))
        events.push_back(event);
    return events;
}

inline std::vector<PlatformEvent> TakeAll(PlatformEventType type)
{
    std::vector<PlatformEvent> events;
    for (const PlatformEvent& event : TakeAll())
        if (event.type == type)
            events.push_back(event);
    return events;
}

class PlatformWindowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Window_Create("Test", 640, 480));
        Events_DiscardPending();
    }

    void TearDown() override { Window_Destroy(); }
};
