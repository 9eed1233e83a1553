#include "tools/playtest/PlayDriver.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <system_error>

#include "game/controls/CControlSet.h"
#include "game/frontend/MainMenu.h"
#include "game/play/BrickGameHooks.h"
#include "game/app/CBrickGame.h"
#include "game/app/TestSeams.h"
#include "game/play/CSpriteList.h"
#include "game/play/CTimedCallbackList.h"
#include "game/play/PlayCounters.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/rounds/CRoundSet.h"
#include "game/rounds/CSmokeGenerator.h"
#include "game/stats/CStats.h"
#include "images/CDirtyRectFrame.h"
#include "images/CTGAFileIO.h"
#include "images/TimedTextBox.h"
#include "objects/ListRegistry.h"
#include "objects/TrackedVirtualArray.h"
#include "platform/Process.h"
#include "shell/MessagePump.h"
#include "shell/TypedKeys.h"
#include "shell/UiTrace.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "sound/SoundSystem.h"
#include "tools/playtest/GameSession.h"
#include "tools/playtest/Options.h"
#include "tools/playtest/RandomInput.h"
#include "tools/playtest/Report.h"
#include "tools/playtest/RunRecords.h"
#include "tools/playtest/Scenes.h"
#include "tools/playtest/ScriptedInput.h"
#include "tools/playtest/StateTrace.h"
#include "tools/playtest/WorkFolder.h"
#include "ui/CJMessageDialog.h"
#include "ui/CScreenWindow.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "images/TestSeams.h"
#include "shell/TestSeams.h"
#include "objects/TestSeams.h"

using namespace Playtest;

namespace
{
namespace fs = std::filesystem;

constexpr float kUpdateStep = 1.0f / 60.0f;

// Every item of every list in the registry, read as its list reads it on
// first use; a list registered while another loads is read too.
void LoadEveryListItem()
{
    ListRegistry* registry = ListRegistry_Get();
    for (uint32_t entry = 0; entry < registry->GetCount(); ++entry)
        if (TrackedVirtualArray* list = registry->GetEntry(entry)->list)
            if (list->HasItemObjects())
                for (uint32_t item = 0; item < list->GetCount(); ++item)
                    list->GetAt(item);
}
// The run's own round set selected, made first when the work folder has
// none (a game started again finds the one it made); false, the reason in
// err, when it cannot be made.
bool SelectOwnRoundSet(std::ostream& err)
{
    uint32_t index = 0;
    const NewRoundSetResult made = CreateUserRoundSet(kRandomOwnSetName, &index);
    if (made == NewRoundSetResult::kNameTaken)
        index = GetRoundSetList().Find((std::string(kUserRoundSetFolder) + kRandomOwnSetName).c_str(),
                                       VirtualArrayBase::kNoIndex);
    else if (made != NewRoundSetResult::kCreated)
        index = VirtualArrayBase::kNoIndex;
    if (index == VirtualArrayBase::kNoIndex)
    {
        err << "playtest: cannot make or find the round set \"" << kRandomOwnSetName << "\"\n";
        return false;
    }
    GetStats().SetSelectedRoundSet(index);
    return true;
}
} // namespace

// --- the world: the game, its scene and the state between updates ---------------------------------

struct PlayDriverWorld::Impl
{
    explicit Impl(const Options& options) : o(options), session(o)
    {
        input.autopilot = o.autopilot;
        TextBoxesShown().clear();
        previousTextBoxObserver = TimedTextBox_SetShowObserver(&NoteTextBox);
        TutorialPagesShown().clear();
        WindowsOpened().clear();
        GamesStartedRecord() = {};
        UiTrace_SetListener(&NoteTraceLine, nullptr);
        previousGameStartObserver = BrickGame_SetGameStartObserver(&NoteGameStart);
    }
    ~Impl()
    {
        BrickGame_SetGameStartObserver(previousGameStartObserver);
        UiTrace_SetListener(nullptr, nullptr);
        TimedTextBox_SetShowObserver(previousTextBoxObserver);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // False, the reason in err, when the game does not start or the scene's
    // round or the round set is not there.
    bool Start(std::ostream& err)
    {
        if (!session.Start(o, err))
            return false;
        if (o.loadEveryItem)
            LoadEveryListItem();
        CBrickGame& game = session.Game();
        field = game.GetOwnPlayfield();
        wholeGame = o.WholeGame();
        if (wholeGame)
        {
            game.EnterMainMenu(true);
            if (o.randomInput && o.randomStart == RandomStart::kOwnSet && !SelectOwnRoundSet(err))
                return false;
            if (o.roundSetGiven)
            {
                // As the main menu starts a new game.
                if (!SelectRound(o, err))
                    return false;
                CloseMainMenu();
                SeedGenerators(o.seed);
                game.StartNewGame(o.difficulty, o.round);
            }
        }
        else
        {
            // A scene plays on the bare playfield of a game that is playing.
            target.Create(800, 600, o.depth);
            game.GameStateRef() = BrickGameState::Playing;
            GetStats().GetCurrentGame().m_LevelOfDifficulty = o.difficulty;
            field->SetBackground(&background);
            if (!LayOutScene(o, *field, *BrickGame_GetControlSet(0), err))
                return false;
        }
        destroyedAtStart = GetStats().GetCurrentGame().m_BricksDestroyed;
        countersAtStart = field->m_Counters;
        roundPlayed = int32_t(field->GetRoundIndex());
        std::error_code absent;
        statsWritten = fs::last_write_time(kStatsFileName, absent);
        hash = HashState(*field);
        return true;
    }

    // True once `rounds` rounds are completed and the game has gone on past
    // the last of them: another round set up, or the completed-game screen.
    bool WentOnAfterRounds(uint32_t rounds) const
    {
        if (roundUpdates.size() < rounds)
            return false;
        return field->GetRoundIndex() != uint32_t(roundUpdates[rounds - 1].first) ||
               !GetGameObjectCalls().splashes.empty();
    }

    // The counts an update adds to: balls gone, rounds completed, and every
    // save, which writes a new "Stats.dat" in the work folder.
    void CountAfterUpdate(uint32_t ballsBefore, bool completeBefore)
    {
        // A round starts in the update that changes the index (its first
        // update is the next) and ends in the one that completes it.
        const int32_t round = int32_t(field->GetRoundIndex());
        if (round != roundPlayed)
        {
            roundPlayed = round;
            roundStartUpdate = update;
        }
        if (field->IsRoundComplete() && !completeBefore)
        {
            ++roundsCompleted;
            roundUpdates.emplace_back(round, update - roundStartUpdate);
        }
        const uint32_t ballsAfter = field->GetList(kListBalls)->Count();
        if (ballsAfter < ballsBefore)
            ballsOut += ballsBefore - ballsAfter;
        std::error_code error;
        const fs::file_time_type written = fs::last_write_time(kStatsFileName, error);
        if (!error && written != statsWritten)
        {
            ++statsSaves;
            statsWritten = written;
        }
    }

    // The demo keys a run types as a player would: "!" starts the recording,
    // "@" plays the player's "Demo.Demo", "#" the last commercial, at update 1;
    // in the attract cycle "#" again once the game is back in its menu.
    // They go straight to the game's key handler: text typed through the
    // platform's events in a run's first update does not reach it.
    void TypeDemoKeys(uint32_t update, CBrickGame& game)
    {
        if (update == 1 && !o.record.empty())
            game.OnCharacterTyped('!');
        if (update == 1 && !o.playDemo.empty())
            game.OnCharacterTyped('@');
        if (o.attract && (update == 1 || (awayFromMenu && game.GameStateRef() == BrickGameState::MainMenu)))
        {
            game.OnCharacterTyped('#');
            awayFromMenu = false;
        }
    }

    // A playback that began this update is a commercial started; the
    // process's size is taken at the second and at every later start.
    // The sounds a demo's frame played: those whose uses grew in its draw.
    void NoteSoundUses()
    {
        SoundList& sounds = GetSoundList();
        soundUses.assign(sounds.GetCount(), 0);
        for (uint32_t i = 0; i < sounds.GetCount(); ++i)
            soundUses[i] = sounds.GetUsageStamp(i)->totalUses;
    }
    void NoteDemoSounds()
    {
        SoundList& sounds = GetSoundList();
        for (uint32_t i = 0; i < sounds.GetCount() && i < soundUses.size(); ++i)
            if (sounds.GetUsageStamp(i)->totalUses != soundUses[i])
                demoSounds.insert(sounds.GetItemName(i));
    }

    void CountDemoStates(bool playingBefore, CBrickGame& game)
    {
        if (game.GameStateRef() != BrickGameState::MainMenu)
            awayFromMenu = true;
        if (!GetDemoRecorder().IsPlayingBack() || playingBefore)
            return;
        ++commercialsStarted;
        const uint32_t kb = uint32_t(Process_GetResidentBytes() / 1024);
        if (commercialsStarted == 2)
            residentKbFirst = kb;
        residentKbLast = kb;
    }

    // After the last update of a recording run: "!" again stops the
    // recording and saves "Demo.Demo" in the player's folder (the work
    // folder, the run's current one), which is copied out.
    bool FinishRecording(std::ostream& err)
    {
        if (o.record.empty())
            return true;
        session.Game().OnCharacterTyped('!');
        std::error_code error;
        fs::copy_file(fs::current_path(error) / "Demo.Demo", o.record, fs::copy_options::overwrite_existing, error);
        if (error)
            err << "playtest: the recording was not saved to \"" << o.record << "\"\n";
        return !error;
    }

    Options o;
    GameSession session;
    RandomInput* random = nullptr; // the run's, kept over a start again
    uint32_t starts = 1;           // the game's starts in the run
    CPlayfield* field = nullptr;
    bool wholeGame = false;           // the main menu or a new game, else a scene
    CBackgroundDefinition background; // a scene's: plain black
    CDirtyRectFrame target;           // what a scene is drawn into
    uint32_t update = 0;
    uint32_t destroyedAtStart = 0;
    PlayCounters countersAtStart;
    InputState input;
    uint32_t ballsOut = 0;
    uint32_t roundsCompleted = 0;
    int32_t roundPlayed = 0;       // the round index after the last update
    uint32_t roundStartUpdate = 0; // the update that started it (0: the start-up)
    std::vector<std::pair<int32_t, uint32_t>> roundUpdates;
    uint32_t statsSaves = 0;
    fs::file_time_type statsWritten{};
    uint64_t hash = 0;
    uint32_t demoFrames = 0;
    std::vector<uint32_t> soundUses;
    std::set<std::string> demoSounds;
    uint32_t commercialsStarted = 0;
    uint32_t residentKbFirst = 0;
    uint32_t residentKbLast = 0;
    bool awayFromMenu = false;
    TimedTextBoxShowObserver previousTextBoxObserver = nullptr;
    BrickGameStartObserver previousGameStartObserver = nullptr;
};

std::unique_ptr<PlayDriverWorld> PlayDriverWorld::Create(const std::vector<std::string>& args, std::ostream& err)
{
    Options o;
    if (!ParseOptions(args, &o, err))
        return nullptr;
    if (o.scene == "bricks" && !BricksSceneAvailable())
    {
        err << "playtest: the scene \"bricks\" needs the normal brick type, which this build lacks\n";
        return nullptr;
    }
    if (!PrepareWorkFolder(&o, err))
        return nullptr;
    std::unique_ptr<PlayDriverWorld> world(new PlayDriverWorld());
    world->m_impl = std::make_unique<Impl>(o);
    if (!world->m_impl->Start(err) || !FindScriptPowerUps(&world->m_impl->o, err))
        return nullptr;
    return world;
}

PlayDriverWorld::PlayDriverWorld() = default;
PlayDriverWorld::~PlayDriverWorld() = default;

CPlayfield& PlayDriverWorld::Field()
{
    return *m_impl->field;
}

CBrickGame& PlayDriverWorld::Game()
{
    return m_impl->session.Game();
}

uint64_t PlayDriverWorld::GetHash() const
{
    return m_impl->hash;
}

void PlayDriverWorld::Update()
{
    Impl& w = *m_impl;
    CPlayfield& field = *w.field;
    const uint32_t update = ++w.update;
    w.session.Tick();
    ApplyInput(w.o, w.input, field, update);
    if (w.random)
        w.random->Apply(update);
    const uint32_t ballsBefore = field.GetList(kListBalls)->Count();
    const bool completeBefore = field.IsRoundComplete();
    if (w.wholeGame)
    {
        CBrickGame& game = w.session.Game();
        const bool playingBefore = GetDemoRecorder().IsPlayingBack();
        w.TypeDemoKeys(update, game);
        // As the frame loop does before each frame: the injected and the
        // system's events reach the windows and the game's keys first.
        ProcessSystemEvents();
        // A box that stood in front through the last update is read: Return.
        if (w.o.answerBoxes)
            if (CScreenWindow* screen = game.GetScreenWindow())
                if (auto* box = dynamic_cast<CJMessageDialog*>(screen->GetFirstChild()))
                    box->OnKeyDown(TypedKey::kEnter);
        game.UpdateFrame(kUpdateStep);
        // As the main loop adds after each update.
        game.AddToTotalTime(kUpdateStep);
        // The draw plays the demo's next frame while one plays.
        const bool demoFrame = GetDemoRecorder().IsPlayingBack();
        if (demoFrame)
        {
            ++w.demoFrames;
            w.NoteSoundUses();
        }
        game.DrawFrame();
        if (demoFrame)
            w.NoteDemoSounds();
        w.CountDemoStates(playingBefore, game);
    }
    else
    {
        ProcessSystemEvents();
        for (uint32_t player = 0; player < 3; ++player)
            BrickGame_GetControlSet(player)->Poll(player != 0);
        // Once the game has ended, the game's state is no longer play: its
        // update no longer runs the playfield.
        if (BrickGame_IsPlaying())
            field.Update(kUpdateStep);
        // The game object's part of an update: the timed callbacks run in game time.
        GetTimedCallbackList().Tick(kUpdateStep);
        GetSoundSystem()->AdvanceFrame();
        w.session.Game().AddToTotalTime(kUpdateStep);
    }
    w.CountAfterUpdate(ballsBefore, completeBefore);
}

bool PlayDriverWorld::StartAgainAfterQuit(std::ostream& err)
{
    if (!m_impl->session.QuitAsked())
        return true;
    // As the program ends and is started again on the same folder.
    const Options o = m_impl->o;
    const uint32_t update = m_impl->update;
    RandomInput* random = m_impl->random;
    const uint32_t starts = m_impl->starts;
    const std::vector<std::string> windows = WindowsOpened();
    const std::vector<std::string> pages = TutorialPagesShown();
    m_impl->session.KeepWorkFolder();
    m_impl.reset();
    m_impl = std::make_unique<Impl>(o);
    m_impl->update = update;
    m_impl->random = random;
    m_impl->starts = starts + 1;
    if (random)
        random->StartedAgain(update);
    if (!m_impl->Start(err))
        return false;
    WindowsOpened().insert(WindowsOpened().begin(), windows.begin(), windows.end());
    TutorialPagesShown().insert(TutorialPagesShown().begin(), pages.begin(), pages.end());
    return true;
}

CDirtyRectFrame& PlayDriverWorld::Draw()
{
    Impl& w = *m_impl;
    if (w.wholeGame)
        return *w.session.Game().GetDrawFrame();
    // A scene has no game object to draw the screen behind the playfield:
    // start every frame from black, so a frame drawn after others is the
    // same as one drawn alone.
    w.target.Clear();
    w.field->Draw(&w.target);
    w.field->DrawOverlays(&w.target);
    return w.target;
}

void PlayDriverWorld::UpdateHash()
{
    m_impl->hash = HashState(*m_impl->field);
}

int PlayDriver_Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   PlayDriverSummary* summary)
{
    if (std::find(args.begin(), args.end(), "--help") != args.end())
    {
        out << kUsage;
        return 0;
    }
    std::unique_ptr<PlayDriverWorld> world = PlayDriverWorld::Create(args, err);
    if (!world)
        return 2;
    const Options o = world->m_impl->o;
    std::ofstream trace;
    if (!OpenTrace(o, trace, err))
        return 2;
    std::ofstream randomLog;
    if (!o.randomLog.empty())
    {
        randomLog.open(o.randomLog);
        if (!randomLog)
        {
            err << "playtest: cannot write the random input's log \"" << o.randomLog << "\"\n";
            return 2;
        }
    }
    std::unique_ptr<RandomInput> random;
    if (o.randomInput)
    {
        random = std::make_unique<RandomInput>(o.seed, o.randomStart, randomLog.is_open() ? &randomLog : nullptr);
        world->m_impl->random = random.get();
        std::string replay = "playtest";
        for (const std::string& arg : args)
            replay += arg.find_first_of(" \"'") == std::string::npos ? " " + arg : " '" + arg + "'";
        NoteRandomRun(replay);
    }

    WindowsOpened().clear(); // those of the start-up are not the run's
    std::error_code error;
    SavedFilesRecord() = {std::filesystem::absolute(o.data, error).lexically_normal(), {}};
    const CObject::SaveObserver previousSaveObserver = ObjectSave_SetObserver(&NoteObjectSaved);
    uint32_t ran = 0;
    for (uint32_t update = 1; update <= o.updates; ++update)
    {
        if (o.stopAfterRounds && world->m_impl->WentOnAfterRounds(o.stopAfterRounds))
            break;
        ran = update;
        world->Update();
        // A random stream goes on after the game's Exit, in a game started again.
        if (o.randomInput && !world->StartAgainAfterQuit(err))
            return 2;
        if (o.draw || update == o.dumpUpdate)
        {
            CDirtyRectFrame& frame = world->Draw();
            CTGAFileIO writer;
            if (update == o.dumpUpdate &&
                !writer.WriteFrame(&frame, o.dumpFile.c_str(), world->m_impl->wholeGame ? 32 : 0))
                err << "playtest: cannot write the frame \"" << o.dumpFile << "\"\n";
        }
        world->UpdateHash();
        if (trace.is_open())
            WriteTraceLine(trace, update, world->GetHash(), world->Field());
    }
    ObjectSave_SetObserver(previousSaveObserver);

    if (!world->m_impl->FinishRecording(err))
        return 2;
    const PlayDriverWorld::Impl& w = *world->m_impl;
    CPlayfield& field = world->Field();

    PlayDriverSummary result;
    FillSummary(o, field, w.destroyedAtStart, &result);
    result.updates = ran;
    result.demoFrames = w.demoFrames;
    result.demoSounds.assign(w.demoSounds.begin(), w.demoSounds.end());
    result.demoListenerCalls = GetDemoRecorder().GetListenerCalls();
    result.textBoxes = TextBoxesShown();
    result.tutorialPages = TutorialPagesShown();
    result.windows = WindowsOpened();
    if (CScreenWindow* screen = GetScreenWindowInstance(); screen && screen->GetFirstChild())
        result.frontWindow = Ui_TraceTitle(*screen->GetFirstChild()).CStr();
    result.newGames = GamesStartedRecord().newGames;
    result.saved = SavedFilesRecord().files;
    result.continuedGames = GamesStartedRecord().continued;
    const CStats& stats = GetStats();
    for (uint32_t i = 0; i < stats.GetPlayerCount(); ++i)
        result.players.emplace_back(stats.GetPlayer(i)->m_Name.CStr());
    if (const CPlayerStats* player = stats.GetCurrentPlayer())
        result.currentPlayer = player->m_Name.CStr();
    result.commercialsStarted = w.commercialsStarted;
    result.residentKbFirst = w.residentKbFirst;
    result.residentKbLast = w.residentKbLast;
    result.activeSmoke = g_ActiveSmokeCount;
    result.attract = o.attract;
    result.randomInput = o.randomInput;
    result.randomEvents = random ? random->EventCount() : 0;
    if (random)
        result.randomReach = random->Reach();
    result.gameStarts = w.starts;
    result.gameState = BrickGameStateName(world->Game().GameStateRef());
    result.ballsOut = w.ballsOut;
    result.finalHash = world->GetHash();
    result.roundsCompleted = w.roundsCompleted;
    result.statsSaves = w.statsSaves;
    const PlayCounters& counters = field.m_Counters;
    result.powerUpsDropped = counters.powerUpsDropped - w.countersAtStart.powerUpsDropped;
    result.powerUpsCollected = counters.powerUpsCollected - w.countersAtStart.powerUpsCollected;
    result.shotsFired = counters.shotsFired - w.countersAtStart.shotsFired;
    result.specialBalls = counters.specialBalls - w.countersAtStart.specialBalls;
    result.roundUpdates = w.roundUpdates;
    ReportRun(o, field, result, out, summary);
    return 0;
}
