/*
 * Builds and takes down the world that the play tests share, and supplies helpers that put balls,
 * bricks, a ship and list items into it. SetUp writes small sound and resource files into a
 * temporary folder, points the data and working folders there, fills the global lists, then
 * creates the playfield and the message board. Much of this state is global, so TearDown has to
 * undo it before the next test. The helpers append sprites to the playfield's lists and look up
 * sequences by name, so they need SetUp to have run.
 */
#include "tests/game/play/PlayWorld.h"

#include <filesystem>
#include <fstream>

#include "foundation/SettingsFile.h"
#include "game/bricks/CBrickStyleSheet.h"
#include "game/rounds/CRoundSet.h"
#include "game/play/GeneralObjectList.h"
#include "game/stats/CStats.h"
#include "game/play/TestSeams.h"
#include "game/play/Tutorial.h"
#include "platform/Keys.h"
#include "sound/TestSeams.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "tests/support/PlayTestReset.h"

IMPLEMENT_CLASS(CPlayTestBrick, CBrickBase, 1.0f, nullptr);

namespace
{
// SetUp writes one silent file for each of these names. A name with a slash needs a subfolder,
// which is why the parent folder is created for each file.
const char* const kSounds[] = {"!None.wav",
                               "Bounce.wav",
                               "Default Spark.wav",
                               "Thrust.wav",
                               "Electric/Can Catch.wav",
                               "Electric/Hold.wav",
                               "Electric/Catch.wav",
                               "Lost Ball.WAV",
                               "Game Over.WAV",
                               "Start Round.wav",
                               "Ball In Play.wav",
                               "Level Ending Tune.WAV",
                               "Score.WAV",
                               "Completed Game.wav"};

// Writes the low byte first, as RIFF files need, whatever the byte order of the machine.
void Put16(std::string& s, uint16_t v)
{
    s += char(v & 0xFF);
    s += char(v >> 8);
}

void Put32(std::string& s, uint32_t v)
{
    Put16(s, uint16_t(v & 0xFFFF));
    Put16(s, uint16_t(v >> 16));
}

// 100 silent 16-bit mono samples at 22050 Hz.
std::string SilentWave()
{
    const uint32_t dataBytes = 200;
    std::string s = "RIFF";
    // The RIFF size leaves out the first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, plus 200 bytes of samples.
    Put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, 22050);
    // Bytes per second: 22050 samples of 2 bytes each.
    Put32(s, 44100);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, dataBytes);
    s.append(dataBytes, '\0');
    return s;
}
} // namespace

void PlayWorldTest::SetUp()
{
    PreparePlayTests();
    ResetPlayTestStateAndLog();
    ResetShipLookMemory();
    // Both generators start from fixed seeds, so a test draws the same numbers whichever tests ran
    // before it.
    GameRandom.SeedFromTick(7);
    LightningRandom().SeedFromTick(7);
    for (const char* name : kSounds)
    {
        const std::filesystem::path path = folder_.File(std::string("Sounds/") + name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << SilentWave();
    }
    // Collected power-ups raise their name with these options.
    std::filesystem::create_directories(folder_.File("Resources"));
    std::ofstream(folder_.File("Resources/Power Up Text Display Options.Object.txt"), std::ios::binary)
        << "CPowerUpTextDisplayOptions\r\n{\r\n}\r\n";
    // The pages play looks up by name (the first, "!None", is no page).
    for (const char* page : {"!None", "Suggest Harder Setting", "Suggest Easier Setting", "Starfish"})
        std::ofstream(folder_.File(std::string("Resources/") + page + ".Tutorial.txt"), std::ios::binary)
            << "CTutorial\r\n{\r\n}\r\n";
    // The files above are in place before the lists below are set up from this folder.
    data_ = std::make_unique<ScopedDataFolder>(folder_.Path());
    // The statistics live in the working folder: each test has its own.
    previousFolder_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.Path());
    GetRoundSetList().RemoveAll();
    GetRoundSetList().Setup("Round Sets", "Resources", 0);
    GetRoundSetList().ListName(kDefaultRoundSetName);
    GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    GetTutorialList().RemoveAll();
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    // Control sets read and write the settings file even with their settings
    // off: each test keeps its own, so parallel runs never share one.
    SettingsFile::SetFileAndSection(folder_.File("Config.INI").c_str(), "Options");
    SoundSystem& system = *GetSoundSystem();
    // A failure here leaves SetUp early and skips the test body, but TearDown still runs. By then
    // the old working folder is saved, and the playfield pointer is still null, which delete
    // accepts.
    ASSERT_TRUE(system.Init());
    // No channel means no sound is really played. TearDown puts the limit back to 16 for other
    // tests.
    system.SetChannelLimit(0);
    GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");

    // Sequences are added before the generators, since AddGenerator looks up "Spark" in this list.
    GetSequenceList().RemoveAll();
    GetFrameList().RemoveAll();
    AddSequence("!None", 1, 1);
    AddSequence("Ball", 18, 18);
    AddSequence("Small Ball", 6, 6);
    AddSequence("Default Player Ship", 60, 16, 4);
    AddSequence("PS Small Shield", 26, 6);
    AddSequence("PS Small Shield 2", 40, 6);
    AddSequence("PS Normal Shield", 32, 6);
    AddSequence("PS Long Shield", 42, 6);
    AddSequence("PS Biggest Shield", 66, 6);
    AddSequence("Player Parts/Thrust Left", 6, 6, 3);
    AddSequence("Player Parts/Thrust Right", 6, 6, 3);
    AddSequence("PS Small Guns Recoil Left", 4, 4);
    AddSequence("PS Small Guns", 4, 4);
    AddSequence("Spark", 2, 2, 3);
    AddFrame("!None", 1, 1);
    GetStyleSheetList().RemoveAll();
    PGenArray& generators = GetParticleGeneratorList();
    generators.RemoveAll();
    for (const char* name : {"!None", "Ball Hit Brick", "Ball Hit Brick Small", "Ball Hit Ship", "Ball Hit Ship Small",
                             "Ball Hit Wall", "Ball Hit Wall Small", "Ship Thruster"})
        AddGenerator(name);

    CDemoRecorder& recorder = GetDemoRecorder();
    recorder.Reset();

    screen_.Create(800, 600, 16);
    BrickGame_SetScreenFrameForTests(&screen_);
    field_ = new CPlayfield();
    SetPlayfieldForTests(field_);
    board_ = std::make_unique<CMegOVision>(&boardFonts_[0], &boardFonts_[1], &boardFonts_[2], 648, 418, 143, 166);
    board_->ShowMessage("", 1, 0.0f, false);
    SetMegOVision(board_.get());
    ResetScoreBoardFlashes();
}

// Only fonts 0 and 2 get a prefix; a line in the middle font stands as it is. A test can thus
// compare text and style in one string.
std::vector<std::string> PlayWorldTest::BoardLines() const
{
    std::vector<std::string> lines;
    for (uint32_t i = 0; i < board_->GetLineCount(); ++i)
    {
        std::string line = board_->GetLine(i).CStr();
        if (board_->GetLineFont(i) == &boardFonts_[0])
            line = "0:" + line;
        else if (board_->GetLineFont(i) == &boardFonts_[2])
            line = "2:" + line;
        lines.push_back(line);
    }
    return lines;
}

// The order matters. The playfield is deleted while it is still registered and while the lists its
// sprites use are still filled. The board is unregistered before it is freed, so the global
// pointer never refers to a dead board.
void PlayWorldTest::TearDown()
{
    delete field_;
    SetPlayfieldForTests(nullptr);
    SetMegOVision(nullptr);
    board_.reset();
    ResetScoreBoardFlashes();
    GetDemoRecorder().Reset();
    GetSoundSystem()->StopAllSounds();
    // SetUp makes no folder of this name, so the reload finds no sounds.
    GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
    GetSoundSystem()->SetChannelLimit(16);
    GetSequenceList().RemoveAll();
    GetFrameList().RemoveAll();
    GetParticleGeneratorList().RemoveAll();
    GetTutorialList().RemoveAll();
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    ResetPlayTestStateAndLog();
    // The statistics are saved in the working folder, so this has to come before the change back
    // to the previous one.
    SaveStats();
    GetRoundSetList().RemoveAll();
    // Leaves the temporary folder before the fixture's members, and that folder with them, are
    // destroyed.
    std::filesystem::current_path(previousFolder_);
    SettingsFile::SetFileAndSection(".\\Config.INI", "Options");
    data_.reset();
}

CSequence* PlayWorldTest::AddSequence(const char* name, uint32_t width, uint32_t height, uint32_t frames)
{
    SequenceList& list = GetSequenceList();
    CSequence* sequence = list.GetAt(list.AddItem(DString(name)));
    for (uint32_t i = 0; i < frames; ++i)
    {
        CFrame* frame = MakeSolidFrame(16, width, height);
        // The cast comes before the minus sign because the sizes are unsigned and would wrap. A
        // frame of 60 x 16 gets the offset (-30, -8), and one of 1 x 1 gets (0, 0).
        frame->SetOffset(int16_t(-int32_t(width / 2)), int16_t(-int32_t(height / 2)));
        sequence->AddFrame(frame, false, false);
    }
    return sequence;
}

CParticleGeneratorInfo* PlayWorldTest::AddGenerator(const char* name, uint32_t particles)
{
    PGenArray& list = GetParticleGeneratorList();
    CParticleGeneratorInfo* generator = list.GetAt(list.AddItem(DString(name)));
    generator->m_Particles = particles;
    generator->AddParticleType(GetSequenceList().Find("Spark", 0), 10);
    return generator;
}

CFrame* PlayWorldTest::AddFrame(const char* name, uint32_t width, uint32_t height)
{
    FrameList& list = GetFrameList();
    const uint32_t index = list.AddItem(DString(name));
    CFrame* frame = list.GetAt(index);
    frame->Create(width, height, 16);
    return frame;
}

// Each dispatch takes one message off the stream and the loop ends when no byte is left. The item
// tables are reset first, so that playback starts without those built up while recording. The
// recorder is left idle, so later calls in the test are neither recorded nor taken as playback.
void PlayWorldTest::Replay()
{
    CDemoRecorder& recorder = GetDemoRecorder();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kPlayingBack);
    MessageStream& stream = recorder.GetStream();
    stream.ResetItemTables();
    while (stream.HasBytes(1))
        stream.DispatchNext();
    SoundTestSeams::SetDemoState(recorder, CDemoRecorder::kIdle);
}

// A name missing from the list also gives 0, so an expected 0 does not show that the sound exists.
uint32_t PlayWorldTest::Plays(const char* name)
{
    SoundList& list = GetSoundList();
    const uint32_t index = list.FindWithExtensionFallback(name, VirtualArrayBase::kNoIndex);
    return index == VirtualArrayBase::kNoIndex ? 0 : list.GetUsageStamp(index)->totalUses;
}

CBallAI* PlayWorldTest::AddBall(float x, float y, Vector2D v, bool extra)
{
    auto* sprite = new CLayeredSprite();
    sprite->SetPosition({x, y});
    // Makes the previous position equal to the one just set, so the first update does not see a
    // move from the sprite's starting place.
    sprite->ResetPreviousPosition();
    auto* ball = new CBallAI();
    ball->AttachToSprite(sprite, nullptr, false);
    ball->m_IsExtraBall = extra;
    // Set after the attachment, so the ball starts with exactly the velocity asked for.
    sprite->m_Velocity = v;
    field_->GetList(extra ? kListExtraBalls : kListBalls)->Append(sprite);
    return ball;
}

CPlayTestBrick* PlayWorldTest::AddBrick(float x, float y, CPlayTestBrick* brick)
{
    if (!brick)
        brick = new CPlayTestBrick();
    // The brick's position is kept without the sprite offset. It is taken off here so that the
    // sprite ends up centred on (x, y) once the brick is attached.
    brick->m_BrickPosition = {x - CBrickBase::kSpriteOffsetX, y - CBrickBase::kSpriteOffsetY};
    auto* sprite = new CLayeredSprite();
    brick->AttachToSprite(sprite);
    sprite->ResetPreviousPosition();
    sprite->AddLayer(GetSequenceList().GetAt(GetSequenceList().Find("Ball", 0)));
    field_->GetList(kListBricks)->Append(sprite);
    return brick;
}

CPlayerShipAI* PlayWorldTest::AddShip(CControlSet* controls)
{
    auto* sprite = new CLayeredSprite();
    // The position is set before the ship's behaviour is built, as its constructor is handed the
    // sprite.
    sprite->SetPosition({320.0f, 560.0f});
    auto* ship = new CPlayerShipAI(sprite, controls, GetStats().GetCurrentShipArt());
    sprite->AddAI(ship);
    field_->GetList(kListShip)->Append(sprite);
    return ship;
}

std::unique_ptr<CControlSet> PlayWorldTest::MakeSpaceBarControls()
{
    auto controls = std::make_unique<CControlSet>(false, 0, -1, 2);
    controls->DefineAction(0, "General", "Shoot", ControlBinding::kOnce, 250, 0);
    controls->DefineAction(1, "General", "Timeout", ControlBinding::kOnce, 250, 0);
    // Binds action 0, "Shoot", defined above. "Timeout" gets no binding here.
    controls->SetBinding(0, KeyCode::Space, 0, 1, 0);
    return controls;
}
