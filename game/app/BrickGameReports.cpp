// Reports shown once the game's windows are up: in the game's own message
// box, opened from the game's loop. A report is raised in the middle of a
// load, a click or a draw; the box is only queued there, so nothing runs a
// loop inside the code that raised it and no window list changes under it.
#include <algorithm>
#include <string>

#include "editors/CPropertyWindow.h"
#include "foundation/DString.h"
#include "game/app/CBrickGame.h"
#include "images/CFont.h"
#include "platform/MessageBox.h"
#include "ui/CJMessageDialog.h"
#include "ui/CScreenWindow.h"

namespace
{
// Room kept between a report box and the screen's edges.
constexpr int32_t kReportBoxScreenMargin = 8;
// Reports waiting beyond this are told on standard error alone: a damaged
// file reports each value once, but a box per value of many files would
// bury the game.
constexpr size_t kMostReportsWaiting = 16;

uint32_t LineCount(const std::string& text)
{
    return uint32_t(std::count(text.begin(), text.end(), '\n')) + 1;
}

// A property window's field is written through at each key, so an edit that
// raises a report raises it again at every key of the same typing: shown
// once, until the typing ends or another report comes.
bool RepeatsTheTypingsReport(const char* title, const char* text)
{
    static const CPropertyWindow* typingWindow = nullptr;
    static std::string lastReport;
    CPropertyWindow* window = CPropertyWindow::GetCurrent();
    if (!window || !window->IsTyping())
    {
        typingWindow = nullptr;
        lastReport.clear();
        return false;
    }
    std::string report = std::string(title) + '\n' + text;
    if (window == typingWindow && report == lastReport)
        return true;
    typingWindow = window;
    lastReport = std::move(report);
    return false;
}
} // namespace

bool CBrickGame::PostReport(const char* title, const char* text)
{
    CBrickGame* game = Get();
    if (!game || !game->GetScreenWindow())
        return false;
    if (RepeatsTheTypingsReport(title, text))
        return true;
    if (game->m_PendingReports.size() < kMostReportsWaiting)
        game->m_PendingReports.push_back({title, text});
    else
        ++game->m_ReportsLeftOut;
    return true;
}

CJMessageDialog* CBrickGame::OpenReportBox(CJWindow* screen, const char* title, const char* text)
{
    auto* box = new CJMessageDialog(screen, DString(title), DString(text), screen, nullptr, nullptr, false);
    const int32_t room = screen->Height() - 2 * kReportBoxScreenMargin;
    CFont* font = box->GetFont();
    if (box->Height() <= room || !font)
        return box;
    // Too tall for the screen: the first lines that fit and a last one that
    // says how many more there are (the whole text is on standard error).
    DString wrapped;
    font->WrapTextA(&wrapped, text, CJMessageDialog::kWrapWidth);
    const std::string lines(wrapped.ToTextForm().CStr());
    const int32_t lineHeight = std::max(int32_t(font->GetLineHeight()), 1);
    int32_t kept = int32_t(LineCount(lines));
    while (box->Height() > room && kept > 2)
    {
        const int32_t over = (box->Height() - room + lineHeight - 1) / lineHeight;
        kept = std::max(kept - std::max(over, 1), 2);
        box->Destroy();
        box = new CJMessageDialog(screen, DString(title), DString(MessageBox_ShortenText(lines, kept).c_str()), screen,
                                  nullptr, nullptr, false);
    }
    return box;
}

void CBrickGame::OpenPendingReports()
{
    CScreenWindow* screen = GetScreenWindow();
    if (!screen || m_PendingReports.empty())
        return;
    // Taken first: a box's opening may report again.
    std::vector<std::pair<std::string, std::string>> reports;
    reports.swap(m_PendingReports);
    const uint32_t leftOut = m_ReportsLeftOut;
    m_ReportsLeftOut = 0;
    // Each box opens in front of those before it: the count of the reports
    // left out opens first, to be read last, and the oldest report last, to
    // be read first.
    if (leftOut)
    {
        DString text;
        text.Format("%u more %s not shown here: every report is on standard error.", unsigned(leftOut),
                    leftOut == 1 ? "report was" : "reports were");
        OpenReportBox(screen, "More Reports", text.CStr());
    }
    for (auto report = reports.rbegin(); report != reports.rend(); ++report)
        OpenReportBox(screen, report->first.c_str(), report->second.c_str());
}
