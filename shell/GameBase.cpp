/*
 * Brings up the engine services, drives the timed main loop and takes the services down again. The
 * constructor works in order through settings, display, archives, resource lists, pixel tables and
 * sound. After that RunFrame turns counter time into Update calls followed by a Draw, where the
 * timers started during the update are ticked and shown. The game pointer, the shutdown flags and
 * the overlay's values are globals that outlive a game object, and the constructor resets just
 * some of them. Window and font work goes through hooks that may be absent, so those paths check
 * for null.
 */
#include "shell/GameBase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "blit/BlitTypeRegistration.h"
#include "foundation/CFile.h"
#include "foundation/CommandLine.h"
#include "foundation/CpuInfo.h"
#include "foundation/DataError.h"
#include "foundation/File.h"
#include "foundation/Ini.h"
#include "foundation/LocalizationTable.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/ProfileSection.h"
#include "foundation/SettingsFile.h"
#include "foundation/ZipArchiveList.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/FontFace.h"
#include "images/FrameDrawingHooks.h"
#include "images/FrameList.h"
#include "images/FrameOverlay.h"
#include "images/PixelFormat.h"
#include "images/PolygonLabelFont.h"
#include "images/TextAlign.h"
#include "objects/ClassRegistry.h"
#include "objects/CoreMessages.h"
#include "objects/ListRegistry.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Process.h"
#include "shell/ApplyScreenMode.h"
#include "shell/SplashPresenter.h"
#include "shell/FrameTimer.h"
#include "shell/KeyboardState.h"
#include "shell/LoadingScreen.h"
#include "shell/MessagePump.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/ShellSoundHooks.h"
#include "shell/WindowSystemHooks.h"

namespace
{

CGameBase* g_game = nullptr;
bool g_shuttingDown = false;
bool g_quittingAtOnce = false;
// Counts the passes that updated since the last draw; RunFrame compares it with the draw divisor.
uint32_t g_drawPass = 0;

// The frame-rate overlay's process-wide values.
float g_savedUpdateRate = 0.0f;
// The thresholds are worked out once per process, at the first Draw that has a title font.
bool g_thresholdsSet = false;
float g_goodThreshold = 30.0f;
float g_badThreshold = 20.0f;
uint32_t g_blinkCounter = 0;

// The step number at which each timer was last started, plus one (0: never).
uint32_t g_updateTimerStep = 0;
uint32_t g_processingTimerStep = 0;
uint32_t g_drawTimerStep = 0;

ProfileSection g_updateSection("Update", 0, 1.0f);
ProfileSection g_drawSection("Draw", 0, 1.0f);
ProfileSection g_baseUpdateSection("CGameBase_Update", 0, 0.0f);
ProfileSection g_fadeSection("JWindow_Update", 0, 0.0f);
ProfileSection g_baseDrawSection("GameBase_Draw", 0, 0.0f);
ProfileSection g_flipSection("Flip", 0, 0.0f);
ProfileSection g_drawWindowsSection("DrawJWindows", 0, 0.0f);

constexpr const char* kProductName = "Pellorin Umbervaults";

void IgnoreFileOpen(const char*) {}

// Only an argument that is exactly "REMOVE" asks for the uninstall, never
// the word inside a path or another argument.
bool HasRemoveArgument()
{
    const char* text = Process_GetCommandLineText();
    if (!text)
        return false;
    const char* p = text;
    while (*p)
    {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n')
            ++p;
        const char* start = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n')
            ++p;
        // The length test comes with the comparison, so "REMOVED" and "/data/REMOVE" do not match.
        if (p - start == 6 && std::strncmp(start, "REMOVE", 6) == 0)
            return true;
    }
    return false;
}

bool ProgramFolderHas(const char* name)
{
    char folder[4096];
    if (!GetProgramFolder(folder, sizeof folder))
        return false;
    // The name is joined on without a separator, so the folder text has to end with one.
    return File_ExistsOnDisk((std::string(folder) + name).c_str());
}

void MountDataArchives()
{
    // A second game object in the same process may find the archives mounted already; they are
    // then not searched for again.
    if (!File_AreArchivesMounted())
        EnumerateArchives("Data", 0, false, false);
}

} // namespace

// ---- message handlers ---------------------------------------------------------------

GameMessageHandler::GameMessageHandler(CGameBase* owner, Handler handler, uint32_t messageId)
    : m_owner(owner), m_handler(handler), m_messageId(messageId)
{}

bool GameMessageHandler::HandleMessage(CMessage& message)
{
    if (m_messageId != uint32_t(-1) && m_messageId != message.GetTypeId())
        return false;
    return (m_owner->*m_handler)(message);
}

// ---- construction -----------------------------------------------------------------

CGameBase::CGameBase(float minimumStep, float maximumStep, float clamp, CSplashPresenter* splash,
                     const char* introMusic, const char** movieNames)
    : m_minimumStep(minimumStep), m_maximumStep(maximumStep), m_clamp(clamp),
      m_idleHandler(this, &CGameBase::OnIdleMessage, CDoIdleProcessingMessage::TypeId()),
      m_characterHandler(this, &CGameBase::OnCharacterMessage, CCharacterTypedMessage::TypeId()),
      m_playSoundHandler(this, &CGameBase::OnPlaySoundMessage, CPlaySoundMessage::TypeId())
{
    (void)movieNames; // the game plays no start-up movies
    // A game made after another one ended (tests make several) is not ending.
    g_shuttingDown = false;
    g_quittingAtOnce = false;
    MessageBox_SetQuitting(false);
    ClassRegistry_Get().Sort();

    if (HasRemoveArgument())
    {
        // The uninstall programs are Windows programs; here the folder is
        // all there is to remove.
        ShowMessageBox("Uninstall", "Pellorin Umbervaults has no uninstaller on this system.  To remove it, simply "
                                    "delete the folder it is installed in.");
        Process_Exit(0);
    }

    // Set before the services start, so GetGameObject works during the rest of the set-up. Virtual
    // calls through it still reach CGameBase's own versions until this constructor has finished.
    g_game = this;
    // Step numbers start again with each game object.
    g_updateTimerStep = g_processingTimerStep = g_drawTimerStep = 0;
    FileOpenNotify_SetHooks(IgnoreFileOpen);
    // Held until File_ResumeOpenNotify at the end of the constructor; a new early return between
    // the two would leave the notifications suspended.
    File_SuspendOpenNotify();
    GetMouseState().HideSoftwareCursor();

    // Settings live beside the program when its folder takes a file.
    bool writable = false;
    if (FILE* test = std::fopen("TestSave.dat", "wb"))
    {
        std::fclose(test);
        std::remove("TestSave.dat");
        writable = true;
    }
    DString settingsName;
    Ini_GetFileNameFor(settingsName, kProductName, writable);
    SettingsFile::SetFileName(settingsName.CStr());
    Ini_TidyFile(SettingsFile::GetFileName());

    // The display opens first: the screen mode comes from the settings
    // alone, and the search for archives walks the whole data folder.
    ApplyScreenMode();
    GetMouseState().HideSoftwareCursor();
    MountDataArchives();
    if (ProgramFolderHas("Artist.txt") || HasCommandLineSwitch("/NoJPEG"))
        SetNoJpeg(true);
    if (HasCommandLineSwitch("/NoCompression"))
        SetGenericImageFiles(false);
    CScreenFrame& screen = GetScreenFrame();
    GetLoadingScreen().SetSize(screen.GetWidth(), screen.GetHeight());

    GetFrameList().Setup("Frames", "Resources", 0);
    FrameOverlayOptionsList().Setup("Frame Overlay Options", "Resources", 0);
    FontFileList::Build();
    FontList().Setup("Fonts", "Resources|Fonts", 0);
    ListRegistry_Get()->InvalidateAll();

    SetScreenBitDepth(
        uint32_t(Ini_ReadInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Screen Bit Depth", 16)));
    BuildPixelTables();
    RegisterBlitTypes();
    // The current hooks are read, changed in one entry and written back, so the other entries keep
    // their values.
    FrameDrawingHooks hooks = FrameDrawing_GetHooks();
    hooks.reportBlitError = &ReportBlitError;
    FrameDrawing_SetHooks(hooks);
    if (splash)
    {
        // The logo is optional, and so are its overlay options, which are passed as null when the
        // list has no such entry. The first picture is shown in either case.
        if (CFrame* logo = FrameList_Find("CompanyLogo"))
        {
            CFrameOverlayOptionsList& overlays = FrameOverlayOptionsList();
            const uint32_t index = overlays.Find("CompanyLogo", 0);
            splash->Show(logo, index == CFrameOverlayOptionsList::kNoIndex ? nullptr : overlays.GetAt(index));
        }
        splash->ShowFirstPicture();
    }
    // Saves of earlier runs killed part way left their temporary files. The
    // sweep walks every folder the game saves into, the data's too: it waits
    // until the first picture is up (it takes only other processes' files).
    File_RemoveGameSaveLeftovers();

    ShellSound_Init();
    ShellSound_ApplySettings();
    if (introMusic && ShellMusic_HasFile(introMusic))
    {
        ShellMusic_Reset(introMusic);
        // The result of the file test above is used a second time here: without a writable folder
        // the music is reset but its state is not applied at this point.
        if (writable)
        {
            ShellMusic_ApplyState();
            ProcessSystemEvents();
        }
    }

    // A fixed seed makes std::rand give the same sequence on each run until something seeds it
    // again.
    std::srand(0x8787);
    LocalizationTable::GetGlobal().Load("Local.txt");

    m_overlayLines = 0;
    m_stepNumber = 0;
    m_displayFPS =
        Ini_ReadSwitch(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Display FPS", false) ? 1 : 0;
    File_ResumeOpenNotify();
}

CGameBase::~CGameBase()
{
    // Raised first, so that the shutdown handlers and the disposals below already see
    // IsShuttingDown return true.
    SetShutdownFlag();
    ShellSound_RunShutdownHandlers();
    File_CloseAllArchives();
    // Before the lists dispose of the textures and fonts the windows use.
    if (m_screenWindow)
        if (const WindowSystemHooks* windows = WindowSystem_Get())
            windows->deleteScreenWindow(m_screenWindow);
    m_screenWindow = nullptr;
    // The title font is usually a list item, about to go.
    if (PolygonLabel_GetFont() == m_titleFont)
        PolygonLabel_SetFont(nullptr);
    m_titleFont = nullptr;
    ListRegistry_Get()->DisposeAll();
    ShellSound_ShutdownDevice();
    // DeleteGameObject has cleared the pointer by now, and a newer game object may have taken it
    // over; only this object's own entry is removed.
    if (g_game == this)
        g_game = nullptr;
}

// ---- slots ------------------------------------------------------------------------

bool CGameBase::HandleMessage(CMessage&)
{
    return false;
}

void CGameBase::Startup(CSplashPresenter*)
{
    ShellSound_ReloadSoundList("Sounds", "Sounds", ".wav", ".ogg");
}

void CGameBase::Update(float seconds)
{
    ProfileScope scope(g_baseUpdateSection);
    // Has to come before the step number goes up. If the game's update has already started the
    // timers, this call finds the step marked and does nothing; after the increment it would start
    // them afresh and lose the time the game had spent.
    StartUpdateTimers();
    ++m_stepNumber;
    ShellSound_AdvanceFrame();
    ShellMusic_Update(seconds);
    if (IsDisplayReady())
    {
        ProfileScope fade(g_fadeSection);
        GetScreenFrame().UpdateFade(seconds);
    }
    if (m_screenWindow)
        if (const WindowSystemHooks* windows = WindowSystem_Get())
            windows->updateScreenWindow(m_screenWindow, seconds);
    // Kept for the overlay, which is drawn later. When one pass runs several updates, the value
    // from the last one is shown.
    g_savedUpdateRate = GetUpdateTimer().Tick();
}

bool CGameBase::Draw()
{
    ProfileScope scope(g_baseDrawSection);
    StartDrawTimer();
    // Without a title font these three timers are not ticked, so their averages do not fill
    // either.
    if (m_titleFont)
    {
        const float processing = GetProcessingTimer().Tick();
        const float draw = GetDrawTimer().Tick();
        // Ticked here without a StartStep, so it measures from one Draw to the next and takes in
        // the whole loop, waiting included.
        const float allFrames = GetAllFrameTimer().Tick();
        if (!g_thresholdsSet)
        {
            // A factor of 1 leaves the thresholds at 30 and 20. Family 6, model 8, stepping 6
            // gives 400 / 133, about 3, and so thresholds of about 90 and 60.
            const float factor = LookUpProcessorSpeedFactor(Cpu_GetFamily(), Cpu_GetModel(), Cpu_GetStepping());
            g_goodThreshold = 30.0f * factor;
            g_badThreshold = 20.0f * factor;
            g_thresholdsSet = true;
        }
        // The rate stays 0 until the timer's ring is full, so the overlay first appears after 30
        // recorded intervals.
        if (m_displayFPS && allFrames != 0.0f)
            DrawFrameRateOverlay(processing, draw, allFrames);
    }
    m_overlayLines = 0;
    // The timers have been ticked and the overlay drawn by now; only the present is skipped.
    // m_foreground starts at 0, so nothing is presented until SetForeground(true) is called.
    if (!m_foreground)
        return false;
    ProfileScope flip(g_flipSection);
    return GetScreenFrame().Present();
}

void CGameBase::DrawFrameRateOverlay(float processingRate, float drawRate, float allFrameRate)
{
    char text[128];
    std::snprintf(text, sizeof text, "U:%3.1f D:%3.1f P:%3.1f A:%3.1f FPS", double(g_savedUpdateRate), double(drawRate),
                  double(processingRate), double(allFrameRate));
    const int pointSize = m_titleFont->GetPointSize();
    const int y = int(m_overlayLines) * pointSize;
    ++m_overlayLines;
    // Each character counts as wide as 'X', the same fixed width that DrawTextA is given, so the
    // box fits the text. For 31 characters of 8 pixels the width is 248, and on a screen 640 wide
    // the box runs from 196 to 444.
    const int width = int(std::strlen(text)) * int(m_titleFont->GetCharWidth('X'));
    const OverlayBoxColor box = PickOverlayBoxColor(processingRate, g_goodThreshold, g_badThreshold, g_blinkCounter);

    CScreenFrame& screen = GetScreenFrame();
    const int centre = screen.GetWidth() / 2;
    // One lock covers both the box and the text; it must be matched by the unlock below.
    screen.LockSurface();
    screen.FillRectXY(centre - width / 2, y, centre + width / 2, y + pointSize,
                      CColor(box.red, box.green, box.blue, box.alpha));
    m_titleFont->DrawTextA(&screen, centre, y, text, TextAlign::kCentred, 'X');
    screen.UnlockSurface();
}

bool CGameBase::DoIdleProcessing(CMessage&)
{
    ShellMusic_ApplyState();
    return true;
}

bool CGameBase::SetGameCursor(bool useGameCursor)
{
    // A request for the current kind leaves here, before the key state is cleared, so keys held
    // down are not lost on a repeated call.
    if ((m_gameCursor != 0) == useGameCursor)
        return false;
    GetKeyboardState().ClearAll(true);
    if (useGameCursor)
        GetMouseState().UseGameCursor();
    else
        GetMouseState().UseSystemCursor();
    m_gameCursor = useGameCursor ? 1 : 0;
    return true;
}

bool CGameBase::OnCharacterTyped(int)
{
    return false;
}

void CGameBase::InitWindowSystem(CFrameInterface* screenFrame, VirtualArrayBase* frameList,
                                 VirtualArrayBase* windowTextureList, CFont* defaultFont, CFont* titleFont)
{
    if (const WindowSystemHooks* windows = WindowSystem_Get())
    {
        windows->setDefaultFont(defaultFont);
        windows->setResourceLists(frameList, windowTextureList);
    }
    // Falls back to the default font. If both are null, Draw shows no overlay. The polygon labels
    // share this font, which is why the destructor takes it away from them before the lists are
    // disposed of.
    m_titleFont = titleFont ? titleFont : defaultFont;
    PolygonLabel_SetFont(m_titleFont);
    if (screenFrame)
    {
        // The old screen window goes before its replacement is made, so this method can be called
        // again. A null screenFrame keeps the present window and changes just the fonts and lists.
        if (m_screenWindow)
            if (const WindowSystemHooks* windows = WindowSystem_Get())
                windows->deleteScreenWindow(m_screenWindow);
        m_screenWindow = CreateScreenWindow(screenFrame, defaultFont);
    }
}

void CGameBase::DrawWindows()
{
    const WindowSystemHooks* windows = WindowSystem_Get();
    if (!m_screenWindow || !windows)
        return;
    ProfileScope scope(g_drawWindowsSection);
    windows->drawAll(m_screenWindow);
}

CScreenWindow* CGameBase::CreateScreenWindow(CFrameInterface* screenFrame, CFont* font)
{
    const WindowSystemHooks* windows = WindowSystem_Get();
    return windows ? windows->createScreenWindow(screenFrame, font) : nullptr;
}

void CGameBase::OpenWindow(CJWindow* window, bool centred)
{
    if (m_screenWindow)
        if (const WindowSystemHooks* windows = WindowSystem_Get())
            windows->openWindow(m_screenWindow, window, centred);
}

bool CGameBase::IsWindowOpen(int kind)
{
    const WindowSystemHooks* windows = WindowSystem_Get();
    if (!m_screenWindow || !windows)
        return false;
    if (kind == 0)
        return windows->hasChildren(m_screenWindow);
    if (kind == 1)
        return windows->frontChildOpacity(m_screenWindow) > 0.333f;
    return false;
}

void CGameBase::ClearListUsageMarks(int, int)
{
    ListRegistry_Get()->ClearAllUsageMarks();
}

void CGameBase::Pause(bool soft)
{
    // The condition picks which counter to change. Pauses nest: two calls of Pause(true) need two
    // of Resume(true), and the hard count is not touched by them.
    ++(soft ? m_softPauses : m_hardPauses);
}

void CGameBase::Resume(bool soft)
{
    --(soft ? m_softPauses : m_hardPauses);
}

bool CGameBase::IsPaused()
{
    // A hard pause stops the game whatever else holds; a soft one gives way when the game
    // overrides RunsWhileSoftPaused to return true.
    return m_hardPauses > 0 || (m_softPauses > 0 && !RunsWhileSoftPaused());
}

bool CGameBase::OnIdleMessage(CMessage& message)
{
    // Goes through the virtual method, so a game's override runs. Its result is ignored and the
    // message counts as handled.
    DoIdleProcessing(message);
    return true;
}

bool CGameBase::OnCharacterMessage(CMessage& message)
{
    // The cast relies on m_characterHandler having been built with CCharacterTypedMessage's type
    // id, which filters out other messages. Building it with -1 would break this.
    return OnCharacterTyped(int(static_cast<CCharacterTypedMessage&>(message).character));
}

bool CGameBase::OnPlaySoundMessage(CMessage& message)
{
    ShellSound_PlaySoundByName(static_cast<CPlaySoundMessage&>(message).soundName.CStr());
    return true;
}

void CGameBase::SetDisplayFPS(bool on)
{
    m_displayFPS = on ? 1 : 0;
    // Stored at once under the key that the constructor reads, so the choice lasts into the next
    // run.
    Ini_WriteInt(SettingsFile::GetFileName(), SettingsFile::GetSection(), "Display FPS", m_displayFPS);
}

// ---- the main-loop step ---------------------------------------------------------------

float CGameBase::RunFrame()
{
    // With a minimum of 0.01, a maximum of 0.05 and a clamp of 0.2, an elapsed 0.12 runs updates
    // of 0.05, 0.05 and 0.02. An elapsed 0.055 runs one of 0.05 and carries 0.005 into the next
    // pass.
    const double now = double(Clock_GetCounter());
    float elapsed = float((now - m_lastCounter) / double(Clock_GetFrequency()) + double(m_carry));
    // The clamp applies after the carry is added. Time above it is dropped and not caught up
    // later, so a long stall does not set off a burst of updates.
    if (elapsed > m_clamp)
        elapsed = m_clamp;
    // While profiling, the clock is set aside and the pass advances by exactly one maximum step,
    // which keeps the passes comparable.
    if (Profiler_IsOn())
        elapsed = m_maximumStep;
    m_lastCounter = now;
    if (elapsed < m_minimumStep)
    {
        // Assigned and not added, because elapsed already contains the old carry. m_lastCounter
        // has moved on, so without this the short interval would be lost.
        m_carry = elapsed;
        return m_minimumStep - elapsed;
    }
    // With a draw divisor above 1 the body runs once per pass, and what is left over goes into the
    // carry. The returned wait can then be zero or negative, meaning that the next update is
    // already due.
    do
    {
        if (elapsed > m_maximumStep)
        {
            Update(m_maximumStep);
            m_totalTime += m_maximumStep;
            elapsed -= m_maximumStep;
        }
        else
        {
            ProfileScope scope(g_updateSection);
            Update(elapsed);
            m_totalTime += elapsed;
            elapsed = 0.0f;
        }
    } while (m_drawDivisor == 1 && elapsed >= m_minimumStep);
    // Passes that returned early above are not counted. A divisor of 3 draws on the third, sixth
    // and ninth pass that updates.
    if (++g_drawPass >= m_drawDivisor)
    {
        g_drawPass = 0;
        ProfileScope scope(g_drawSection);
        Draw();
    }
    m_carry = elapsed;
    return m_minimumStep - elapsed;
}

void CGameBase::RestartStepClock()
{
    // m_lastCounter starts at 0, so without this call the first pass would measure from counter
    // zero and could take a full clamp of game time.
    m_lastCounter = double(Clock_GetCounter());
    m_carry = 0.0f;
}

// ---- frame timers -------------------------------------------------------------------

void CGameBase::ResetFrameTimers()
{
    GetProcessingTimer().Reset();
    GetDrawTimer().Reset();
    GetAllFrameTimer().Reset();
    GetUpdateTimer().Reset();
}

void CGameBase::StartUpdateTimers()
{
    // Storing the step number plus one marks the timer as started for the coming step, so a second
    // call in that step does nothing. The one added lets the first call, at step 0, pass the test
    // against the initial 0.
    if (m_stepNumber + 1 > g_updateTimerStep)
    {
        GetUpdateTimer().StartStep();
        g_updateTimerStep = m_stepNumber + 1;
    }
    if (m_stepNumber + 1 > g_processingTimerStep)
    {
        GetProcessingTimer().StartStep();
        g_processingTimerStep = m_stepNumber + 1;
    }
}

void CGameBase::StartDrawTimer()
{
    // Draws with no Update between them share one start; from the second on, the timer measures
    // from the previous tick.
    if (m_stepNumber + 1 > g_drawTimerStep)
    {
        GetDrawTimer().StartStep();
        g_drawTimerStep = m_stepNumber + 1;
    }
}

// ---- process-wide -------------------------------------------------------------------

CGameBase* GetGameObject()
{
    return g_game;
}

void DeleteGameObject()
{
    // The pointer is cleared before the delete, so code that the destructors run finds no game
    // object through GetGameObject. With no game the delete does nothing.
    CGameBase* game = g_game;
    g_game = nullptr;
    delete game;
}

bool IsShuttingDown()
{
    return g_shuttingDown;
}

void SetShutdownFlag()
{
    g_shuttingDown = true;
    MessageBox_SetQuitting(true);
}

bool IsQuittingAtOnce()
{
    return g_quittingAtOnce;
}

void SetQuittingAtOnce(bool atOnce)
{
    g_quittingAtOnce = atOnce;
}

void ReportProgrammingError(const char* text)
{
    if (g_game)
        g_game->ReportProgrammingText(text);
}

void ReportBlitError(const char* text)
{
    if (g_game)
        g_game->ReportBlitText(text);
}

namespace
{

RunGameFunction g_runGame = nullptr;

} // namespace

RunGameFunction RunGame_SetHooks(RunGameFunction function)
{
    // Handed back so that a caller can restore the earlier function when it is done.
    const RunGameFunction previous = g_runGame;
    g_runGame = function;
    return previous;
}

void RunGame()
{
    if (g_runGame)
        g_runGame();
}
