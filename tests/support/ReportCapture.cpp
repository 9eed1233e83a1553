/*
 * Swaps in hooks that store message boxes and turn a process exit into a thrown CapturedExit, then
 * puts the previous hooks back.
 */
#include "platform/TestSeams.h"
#include "tests/support/ReportCapture.h"

ReportCapture::ReportCapture()
{
    previousBox_ = MessageBox_SetHooks([this](const char* title, const char* text) {
        reports_.push_back({title, text});
    });
    previousExit_ = ProcessExit_SetHooks([](int status) { throw CapturedExit{status}; });
}

ReportCapture::~ReportCapture()
{
    MessageBox_SetHooks(std::move(previousBox_));
    ProcessExit_SetHooks(std::move(previousExit_));
}
