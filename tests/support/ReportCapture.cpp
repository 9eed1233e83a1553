#include "platform/TestSeams.h"
#include "tests/support/ReportCapture.h"

ReportCapture::ReportCapture()
{
    previousBox_ = MessageBox_SetHook([this](const char* title, const char* text) {
        reports_.push_back({title, text});
    });
    previousExit_ = Process_SetExitHook([](int status) { throw CapturedExit{status}; });
}

ReportCapture::~ReportCapture()
{
    MessageBox_SetHook(std::move(previousBox_));
    Process_SetExitHook(std::move(previousExit_));
}
