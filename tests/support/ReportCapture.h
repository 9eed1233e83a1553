#pragma once
// Captures message boxes and process exits while it lives, so a test can
// check a fatal report and go on instead of the test program ending.
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "platform/TestSeams.h"

#include <optional>
#include <string>
#include <vector>

struct CapturedReport
{
    std::string title;
    std::string text;
};

// Thrown by the capturing exit hook; caught by ReportCapture::Run.
struct CapturedExit
{
    int status;
};

class ReportCapture
{
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<CapturedReport>& Reports() const { return reports_; }

    // Runs `code`; the exit status it asked for, or nothing when it returned.
    template <class Code>
    std::optional<int> Run(Code&& code)
    {
        try
        {
            code();
        }
        catch (const CapturedExit& exit)
        {
            return exit.status;
        }
        return std::nullopt;
    }

private:
    std::vector<CapturedReport> reports_;
    MessageBoxHook previousBox_;
    ProcessExitHook previousExit_;
};
