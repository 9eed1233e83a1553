#pragma once
// Stand-in for the display: what the entry point and the window procedure
// ask of it, until the real display replaces it. Tests make either display
// kind fail and read what was asked.

class ScreenStandIn
{
public:
    bool IsDisplayReady() const { return m_ready; }
    bool IsFullScreen() const { return m_fullScreen; }
    // Sets the default mode of that kind; false (nothing changed) when the
    // kind was made to fail.
    bool SetDefaultMode(bool fullScreen);
    void Present() { ++m_presents; }

    // ---- test controls ----
    void SetDisplayReady(bool ready) { m_ready = ready; }
    void SetModeFails(bool fullScreen, bool fails) { (fullScreen ? m_failFullScreen : m_failWindowed) = fails; }
    int GetPresentCount() const { return m_presents; }
    int GetModeRequestCount() const { return m_modeRequests; }
    void Reset() { *this = ScreenStandIn(); }

private:
    bool m_ready = false;
    bool m_fullScreen = false;
    bool m_failFullScreen = false;
    bool m_failWindowed = false;
    int m_presents = 0;
    int m_modeRequests = 0;
};

ScreenStandIn& GetScreen();
