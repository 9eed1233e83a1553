#include "game/app/CBrickGame.h"
#include "game/play/CMegOVision.h"
#include "game/play/CUILayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "foundation/CommandLine.h"
#include "foundation/CpuInfo.h"
#include "foundation/Ini.h"
#include "foundation/PlatformHelpers.h"
#include "foundation/SettingsFile.h"
#include "foundation/Version.h"
#include "foundation/ZipArchiveList.h"
#include "editors/CPropertyWindow.h"
#include "game/app/TestSeams.h"
#include "game/bricks/CBrickInfo.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/frontend/CCommercial.h"
#include "game/controls/CControlSet.h"
#include "game/frontend/CModuleInfo.h"
#include "game/frontend/CScoreBoardAds.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/controls/DefaultControls.h"
#include "game/frontend/MainMenu.h"
#include "editors/CLevelEditor.h"
#include "game/play/CPowerUpBase.h"
#include "game/play/Playfield.h"
#include "game/play/Tutorial.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CBrickLayout.h"
#include "game/stats/CStats.h"
#include "game/play/GeneralObjectList.h"
#include "game/rounds/CRoundSet.h"
#include "images/CDirtyRectFrame.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/CSequence.h"
#include "images/FrameConverter.h"
#include "images/FrameList.h"
#include "images/FrameOverlay.h"
#include "images/JpegIO.h"
#include "images/PixelFormat.h"
#include "images/SequenceList.h"
#include "images/TimedTextBox.h"
#include "blit/BlitTypeRegistration.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "foundation/DataError.h"
#include "objects/DataErrorPolicy.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/Process.h"
#include "shell/KeyboardState.h"
#include "shell/MouseState.h"
#include "shell/ScreenFrame.h"
#include "shell/SplashPresenter.h"
#include "sound/CDemoRecorder.h"
#include "sound/MusicMixer.h"
#include "sound/MusicStream.h"
#include "sound/SoundList.h"
#include "ui/CJWindow.h"
#include "ui/CScreenWindow.h"
#include "ui/SkinThemeList.h"
#include "ui/WindowHandle.h"

namespace
{

CBrickGame* g_game = nullptr;

// The start-up's loading screen while it fades in (null after it).
CSplashPresenter* g_loadingSplash = nullptr;

void SetUpList(VirtualArrayBase& list, const char* name, const char* folder)
{
    static_cast<TrackedVirtualArray&>(list).Setup(name, folder, 0);
}

void PreloadAll(VirtualArrayBase& list)
{
    for (uint32_t i = 0, n = list.GetCount(); i < n; ++i)
        list.GetAt(i);
}

struct CursorSequence
{
    int cursor;
    const char* sequence;
};
const CursorSequence kCursorSequences[] = {
    {0, "MouseCursor"},
    {1, "Text Cursor"},
    {6, "Moving Cursor"},
    {5, "Can Move Cursor"},
    {8, "Moving X Cursor"},
    {7, "Can Move X Cursor"},
    {10, "Moving Y Cursor"},
    {9, "Can Move Y Cursor"},
    {2, "Set X Cursor"},
    {3, "Set Y Cursor"},
    {4, "Set XY Cursor"},
    {11, "Can Resize Cursor"},
    {13, "Can Resize Other Cursor"},
    {12, "Resizing Cursor"},
    {14, "Resizing Other Cursor"},
    {16, "Page Up Cursor"},
    {18, "Page Down Cursor"},
    {20, "Page Left Cursor"},
    {22, "Page Right Cursor"},
};

CFont* FontNamed(const char* name)
{
    CFontList& fonts = FontList();
    return fonts.GetAt(fonts.FindOrReportMissing(name, 0));
}
} // namespace

void RegisterBrickGameTypedCodes();

// --- loading feedback options ---------------------------------------------------------------

IMPLEMENT_CLASS(CLoadingFeedbackDisplayOptions, CObject, 0.0f, &CLoadingFeedbackDisplayOptions::RegisterProperties);

void CLoadingFeedbackDisplayOptions::RegisterProperties(CClassInfo& info)
{
    using C = CLoadingFeedbackDisplayOptions;
    info.AddProperty(new CListItemProperty("Sequence To Use", Member(&C::m_SequenceToUse), &GetSequenceList(),
                                           kEditable, nullptr, {}, false));
    info.AddProperty(new CIntProperty("X Positon", Member(&C::m_X), kEditable, 400, {}, 0, 0));
    info.AddProperty(new CIntProperty("Y Positon", Member(&C::m_Y), kEditable, 300, {}, 0, 0));
}

CLoadingFeedbackDisplayOptions::CLoadingFeedbackDisplayOptions()
{
    ConstructOwnPropertyValues();
}

CLoadingFeedbackDisplayOptions::~CLoadingFeedbackDisplayOptions()
{
    DestructOwnPropertyValues();
}

// --- rectangles -------------------------------------------------------------------------------

void UnionRect(FrameRect& target, const FrameRect& source)
{
    if (target.left == 0 && target.top == 0 && target.right == 0 && target.bottom == 0)
    {
        target = source;
        return;
    }
    target.left = std::min(target.left, source.left);
    target.top = std::min(target.top, source.top);
    target.right = std::max(target.right, source.right);
    target.bottom = std::max(target.bottom, source.bottom);
}

// --- construction and start-up ----------------------------------------------------------------

// The loading screen comes first and the data loads while it fades in: each
// object read moves the fade on (DrawLoadingFeedback), and what is left of
// it is waited for before the main menu.
void CBrickGame::ShowLoadingScreen(CSplashPresenter& splash)
{
    CFrame channel;
    if (JpegIO_ReadFrameFile(channel, "Channel.jpg", 32) || JpegIO_ReadFrameFile(channel, "Channel.jpg", 0))
    {
        FrameConverter step;
        step.AddStep(ConverterStep::kDepth);
        step.Apply(channel);
        splash.Show(&channel);
    }
    FrameList& frames = GetFrameList();
    CFrame* picture = frames.GetAt(frames.FindOrReportMissing("Splash", 0));
    CFrameOverlayOptionsList& overlays = FrameOverlayOptionsList();
    splash.SetFadeInTime(kLoadingFadeInSeconds);
    splash.ShowFadingIn(picture, overlays.GetAt(overlays.FindOrReportMissing("Splash", 0)));
    g_loadingSplash = &splash;
    ObjectRead_SetHooks(&DrawLoadingFeedback);
}

// The base puts the loading screen up once the display is open, before the
// sound starts, so it shows as early as it can.
CSplashPresenter* CBrickGame::WithLoadingScreen(CSplashPresenter* splash)
{
    if (splash)
        splash->SetFirstPicture(&ShowLoadingScreen);
    return splash;
}

uint32_t CBrickGame::DefaultDetailLevelForSpeedClass(uint32_t speedClass)
{
    return speedClass <= 5 ? kDetailStillBackground : kDetailAnimatedBackground;
}

CBrickGame::CBrickGame(CSplashPresenter* splash)
    : CGameBase(1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 12.0f, WithLoadingScreen(splash), "Intro.wav", nullptr)
{
    g_game = this;
    BrickGame_SetHooks(this);
    DemoRecorder_SetHooks(&BrickGame_InvalidateScreen);
    m_BackgroundDetailLevel = Ini_ReadIntInRange(
        SettingsFile::GetFileName(), SettingsFile::GetSection(), "Background Detail Level",
        int(DefaultDetailLevelForSpeedClass(Cpu_GetSpeedClass())), kDetailNoBackground, kDetailAnimatedBackground);
    GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    m_BackgroundFrame = new CFrame;
    m_DrawFrame = new CDirtyRectFrame;
    m_DrawFrame->SetBackgroundFrame(m_BackgroundFrame);
    m_Playfield = new CPlayfield;

    GetMusicStream();
    SetAmbientTheme();
    GetMusicMixer().Update(0.0f);
}

CBrickGame* CBrickGame::Get()
{
    return g_game;
}

void CBrickGame::Startup(CSplashPresenter* splash)
{
    GameStartup(splash);
}

void CBrickGame::GameStartup(CSplashPresenter* splash)
{
    // The start-up sets up every list, and each searches its folders (a
    // player's folder of thousands of sets by about ten of them): each folder
    // is read once for all.
    FileSystemSearchScope oneReading;
    if (splash && !g_loadingSplash)
        ShowLoadingScreen(*splash);

    CGameBase::Startup(splash);

    // Interface textures convert to the display's depth as they load.
    FrameList& textures = GetInterfaceTextureList();
    FrameConverter depthStep;
    depthStep.AddStep(GetScreenBitDepth() == 8 ? ConverterStep::kDepth : ConverterStep::kDepthDithered);
    textures.SetConverters(&depthStep);
    textures.Setup("User Interface Textures", "Interface/Textures", 0);

    LoadCommercialsAndDemos();
    SetUpModuleInfo();
    PreloadAll(GetSoundList());

    GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    GetPowerUpList().AddAlias("No Power-Up", "!None");
    SetupBrickStyleSheetList("Resources/Brick Style Sheets");
    GetSequenceList().Setup("Sequences", "Resources", 0);
    // Read again here: its first use may have come before this game's folder.
    GetTutorialList().Setup("Tutorial", "Resources", 0);

    for (int i = 0; i < 3; ++i)
        DrawLoadingFeedback();
    ObjectRead_SetHooks(&DrawLoadingFeedback);

    GetBrickInfoList().Setup("Brick Info", "Resources", 0);
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    GetRoundList().Setup("Rounds", "Resources", 0);
    GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
    SetUpList(GetRoundSetList(), "Round Sets", "Resources");
    GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);

    if (GetZipArchiveList().Contains("Credits.txt", 0))
    {
        PreloadAll(FontList());
        PreloadAll(GetSoundList());
        PreloadAll(GetSoundList());
        PreloadAll(GetParticleGeneratorList());
        PreloadAll(GetBrickInfoList());
        PreloadAll(FrameOverlayOptionsList());
        PreloadAll(GetFrameList());
        PreloadAll(GetSequenceList());
    }

    SequenceList& sequences = GetSequenceList();
    GetMouseState().SetCursorImage(sequences.GetAt(sequences.FindOrReportMissing("MouseCursor", 0)), true, false);
    for (const auto& cursor : kCursorSequences)
        CJWindow::RegisterCursor(cursor.cursor, cursor.sequence, &sequences);

    RegisterBrickGameTypedCodes();

    CStats& stats = GetStats();
    if (stats.m_ProgramLaunchesSinceVersionCheck != 0)
        --stats.m_ProgramLaunchesSinceVersionCheck;

    CFont* smallBlue = FontNamed("Small Blue");
    CFont* megovision = FontNamed("Megovision");
    CFont* numbers = FontNamed("OCR Monospaced Numbers");
    const CMegOVisionLayout* boardLayout = GetMegOVisionLayout();
    m_MegOVision = new CMegOVision(smallBlue, megovision, numbers, boardLayout->m_Position.x, boardLayout->m_Position.y,
                                   boardLayout->m_Size.x, boardLayout->m_Size.y);
    SetMegOVision(m_MegOVision);

    SizeFrames();
    InitWindowSystem(m_DrawFrame, &GetFrameList(), &textures, numbers, smallBlue);
    SetWindowSettingsFile(".\\Pellorin Editor.ini");
    for (uint32_t player = 0; player < 3; ++player)
        m_ControlSets[player] = SetDefaultControlBindings(player);

    char folder[4096] = "";
    if (GetProgramFolder(folder, sizeof folder))
    {
        size_t length = std::strlen(folder);
        while (length > 1 && (folder[length - 1] == '/' || folder[length - 1] == '\\'))
            folder[--length] = '\0';
        RegWriteString("SOFTWARE\\Quorvanta\\Pellorin Umbervaults", "InstallPath", folder);
    }

    m_ScoreBoardAds = new CScoreBoardAds;
    const PlayRect& play = m_Playfield->GetPlayRect();
    GetDefaultTextStyle()->SetBox(play.left, play.top, play.right, play.bottom);

    SkinThemeList& themes = GetSkinThemeList();
    if (CSkinTheme* theme = themes.GetAt(themes.FindOrReportMissing("Pellorin", 0)))
        if (m_screenWindow)
            m_screenWindow->SetSkinTheme(theme);

    GetCurrentRoundSet();
    ObjectRead_SetHooks(nullptr);
    // From here on a name missing in data read as the game goes (a round, a
    // sheet it names) is reported and left empty instead of ending the game.
    DataErrors_SetGameRunning(true);
    // The game's windows are up: reports go to its own message box.
    ReportBox_SetHooks(&CBrickGame::PostReport);

    CScreenFrame& screen = ::GetScreenFrame();
    if (splash)
    {
        splash->FinishFadeIn();
        g_loadingSplash = nullptr;
        // The loading screen stays until the menu is ready to draw, and then
        // cross-fades into it: no black between them.
        if (splash->GetPicture())
        {
            m_LoadingPicture = new CFrame;
            if (!screen.CopyPicture(*m_LoadingPicture))
            {
                delete m_LoadingPicture;
                m_LoadingPicture = nullptr;
            }
        }
        splash->Release();
        delete splash;
    }
    if (m_LoadingPicture)
        m_LoadingWeight = 1.0f;
    else
    {
        screen.ClearAllPages();
        screen.FadeIn(kMenuFadeInSeconds, 0);
    }
    GetKeyboardState().ClearAll(true);
}

void CBrickGame::SizeFrames()
{
    CScreenFrame& screen = ::GetScreenFrame();
    m_DrawFrame->Create(screen.GetWidth(), screen.GetHeight(), GetScreenBitDepth());
    m_DrawFrameSized = true;
    // One buffer: the display presents the screen frame's one buffer, so
    // what was copied to it last stands there (a buffer per page would leave
    // on it what the other pages' copies changed).
    m_DrawFrame->SetBufferCount(1);
    m_AppliedPageCount = screen.GetPageCount();
    m_DrawFrame->MarkAllDirty();
    m_BackgroundFrame->Create(screen.GetWidth(), screen.GetHeight(), GetScreenBitDepth());
    m_DrawFrame->SetBackgroundFrame(m_BackgroundFrame);
}

void CBrickGame::ResetDrawFrame()
{
    CDemoRecorder& recorder = GetDemoRecorder();
    const bool playsIntoFrame = m_DrawFrame && recorder.GetTargetFrame() == m_DrawFrame;
    delete m_DrawFrame;
    m_DrawFrame = new CDirtyRectFrame;
    if (playsIntoFrame)
        recorder.SetTargetFrame(m_DrawFrame);
    // The windows are drawn into the draw frame: never into the one deleted.
    if (m_screenWindow)
        m_screenWindow->SetScreenFrame(m_DrawFrame);
    SizeFrames();
}

CBrickGame::~CBrickGame()
{
    // Windows closed since the last frame go while the game they name is whole.
    JWindow_DeleteClosedWindows();
    DataErrors_SetGameRunning(false);
    if (g_game == this)
        ReportBox_SetHooks(nullptr);
    // A game ended before its start-up finished leaves no loading screen.
    if (g_loadingSplash)
    {
        g_loadingSplash = nullptr;
        ObjectRead_SetHooks(nullptr);
    }
    // The recorder outlives the game: nothing of it may call back here, and
    // a playback loses its frame.
    CDemoRecorder& recorder = GetDemoRecorder();
    recorder.SetListener(nullptr);
    DemoRecorder_SetHooks(nullptr);
    if (recorder.IsPlayingBack())
        recorder.StopPlayback();
    delete m_ScoreBoardAds;
    LevelEditor_ClearSelection();
    PropertyWindow_ForgetAll();
    SetMegOVision(nullptr);
    delete m_MegOVision;
    delete m_DrawFrame;
    delete m_BackgroundFrame;
    delete m_LoadingPicture;
    delete m_Playfield;
    for (CControlSet*& set : m_ControlSets)
    {
        delete set;
        set = nullptr;
    }
    m_BrickPatterns.clear();
    m_TickerText.Clear();
    if (g_game == this)
    {
        g_game = nullptr;
        BrickGame_SetHooks(nullptr);
    }
}

// --- the run-game function ------------------------------------------------------------------

void BrickGame_RunGame()
{
    // Everything the game shows is read from "Data" beside the program:
    // without it, say where it was looked for.
    if (!FileSystem_IsFolder(FileSystem_ResolvePath("Data").c_str()))
    {
        std::string folder;
        Process_GetProgramFolder(folder);
        const std::string text = "The game's data folder \"" + folder +
                                 "Data\" does not exist. The game reads everything it shows from the folder "
                                 "\"Data\" beside the program: put it there, then start the game again.";
        ShowFatalError("Data Folder Missing", text.c_str());
        Process_Exit(kProcessExitDataError);
    }
    FontList();
    auto* splash = new CSplashPresenter;
    auto* game = new CBrickGame(splash);
    game->Startup(splash);
    if (HasCommandLineSwitch("/exit"))
        Process_Exit(0);
    game->EnterMainMenu(true);
}

// --- redraw rectangles and small accessors ----------------------------------------------------

void CBrickGame::InvalidateRect(const FrameRect& rect)
{
    UnionRect(m_PendingRedraw, rect);
}

void CBrickGame::InvalidateScreenAndCloseMenu()
{
    InvalidateRect({0, 0, int32_t(m_BackgroundFrame->GetWidth()), int32_t(m_BackgroundFrame->GetHeight())});
    MainMenu_RequestRebuild();
}

bool CBrickGame::SetGameCursor(bool useGameCursor)
{
    // With a window open, play goes on (and counts down) only once it closes.
    if (useGameCursor && m_Playfield && !IsWindowOpen(0))
        m_Playfield->OnResumeAfterPause();
    const bool changed = CGameBase::SetGameCursor(useGameCursor);
    if (changed && m_DrawFrameSized)
        m_DrawFrame->MarkAllDirty();
    return changed;
}

CFrameInterface* CBrickGame::GetComposedFrame() const
{
    return m_DrawFrame;
}

void CBrickGame::InvalidateScreen()
{
    InvalidateRect({0, 0, int32_t(m_BackgroundFrame->GetWidth()), int32_t(m_BackgroundFrame->GetHeight())});
}

// --- loading feedback -----------------------------------------------------------------------

namespace
{
struct LoadingFeedbackState
{
    bool passed = false;
    uint32_t lastPass = 0;
    uint32_t shownFrame = UINT32_MAX;
    uint32_t optionsIndex = VirtualArrayBase::kNoIndex;
    uint32_t passes = 0;
};
LoadingFeedbackState g_feedback;
} // namespace

void ResetLoadingFeedback()
{
    g_feedback = LoadingFeedbackState();
}

namespace
{
void DrawLoadingFeedbackOnce()
{
    // While the loading screen fades in, loading moves the fade on instead.
    if (g_loadingSplash && g_loadingSplash->IsFadingIn())
    {
        g_loadingSplash->ContinueFadeIn();
        return;
    }
    const uint32_t now = Clock_GetTickCount();
    if (g_feedback.passed && Clock_TickDifference(now, g_feedback.lastPass) <= 50)
        return;
    g_feedback.passed = true;
    g_feedback.lastPass = now;
    ++g_feedback.passes;
    if (!IsDisplayReady())
        return;
    // The options name a sequence of a list set up later in the start-up:
    // read before that (a splash that did not fade in), the name is missing.
    const char* sequences = GetSequenceList().GetFolder();
    if (!sequences || !*sequences)
        return;
    GeneralObjectList& general = GetGeneralObjectList();
    if (g_feedback.optionsIndex == VirtualArrayBase::kNoIndex)
        g_feedback.optionsIndex = general.FindOrReportMissing("Loading Feedback Display Options", 0);
    auto* options = dynamic_cast<CLoadingFeedbackDisplayOptions*>(general.GetAt(g_feedback.optionsIndex));
    if (!options)
        return;
    CSequence* sequence = GetSequenceList().GetAt(options->m_SequenceToUse);
    if (!sequence || sequence->GetFrameCount() == 0)
        return;
    const uint32_t count = sequence->GetFrameCount();
    const uint32_t due = uint32_t(int64_t(double(sequence->GetFramesPerSecond()) * double(now) * 0.001) % count);
    if (due == g_feedback.shownFrame)
        return;
    g_feedback.shownFrame = g_feedback.shownFrame == UINT32_MAX ? 0 : (g_feedback.shownFrame + 1) % count;
    CFrame* frame = sequence->GetFrame(g_feedback.shownFrame);
    if (!frame)
        return;
    CScreenFrame& screen = ::GetScreenFrame();
    const bool locked = !screen.IsLocked();
    if (locked)
        screen.LockSurface();
    screen.DrawAt(frame, options->m_X, options->m_Y, GetNormalBlitType());
    if (locked)
        screen.UnlockSurface();
    screen.Present();
}
} // namespace

void DrawLoadingFeedback()
{
    // Drawing may load the feedback's sequence, and each object read of that
    // calls here again: drawn then, it would ask for the sequence being
    // loaded (a fatal self-reference).
    static bool drawing = false;
    if (drawing)
        return;
    struct Drawing
    {
        Drawing() { drawing = true; }
        ~Drawing() { drawing = false; }
    } scope;
    DrawLoadingFeedbackOnce();
}

uint32_t LoadingFeedbackShownFrame()
{
    return g_feedback.shownFrame;
}

uint32_t LoadingFeedbackPasses()
{
    return g_feedback.passes;
}
