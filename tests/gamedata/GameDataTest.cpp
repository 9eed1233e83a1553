// The check of the game's data folder as the build makes it: every item the
// engine, the toolkit and the sound system look up is found under its name,
// builds, draws and reads back. Each test works on its own copy of the files
// the manifest names (what a game run added, such as its caches, stays
// behind), so the build's "Data" stays as it is and tests run in parallel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "foundation/CpuInfo.h"
#include "foundation/FileEnumeration.h"
#include "foundation/FileFlags.h"
#include "foundation/Ini.h"
#include "foundation/LocalizedText.h"
#include "foundation/SettingsFile.h"
#include "foundation/Str.h"
#include "editors/CRoundCheck.h"
#include "foundation/TestSeams.h"
#include "game/bricks/CBrickLayerVarnokPloter.h"
#include "game/bricks/CBrickNormal.h"
#include "game/bricks/CBrickPathPolygon.h"
#include "game/bricks/CBrickSpeedChange.h"
#include "game/bricks/CBrickSplitN.h"
#include "game/frontend/CCommercial.h"
#include "game/bricks/CBrickTeleporter.h"
#include "game/frontend/Credits.h"
#include "game/frontend/MainMenu.h"
#include "game/play/CMegOVision.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CSprite.h"
#include "game/play/CSpriteList.h"
#include "tools/playtest/PlayDriver.h"
#include "game/play/CUILayout.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/CTutorialPageWindow.h"
#include "game/play/Tutorial.h"
#include "game/powerups/BallPowerUps.h"
#include "game/play/CPowerUpBase.h"
#include "game/powerups/CPowerUpBombBall.h"
#include "game/powerups/CPowerUpSaftyBumper.h"
#include "game/powerups/GunPowerUps.h"
#include "game/powerups/ShipAccessory.h"
#include "game/powerups/ShotAI.h"
#include "game/play/Playfield.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/play/CBallCountDownDisplayOptions.h"
#include "game/rounds/CBrickLayout.h"
#include "game/rounds/CRoundSet.h"
#include "game/play/GeneralObjectList.h"
#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CSequence.h"
#include "images/CTGAFileIO.h"
#include "images/FontFace.h"
#include "images/FrameConverter.h"
#include "images/FrameList.h"
#include "images/FrameOverlay.h"
#include "images/PixelFormat.h"
#include "images/TextAlign.h"
#include "images/SequenceList.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "objects/CNamedValueList.h"
#include "objects/DebugSwitch.h"
#include "objects/FileNameList.h"
#include "objects/NamedEntryList.h"
#include "platform/AudioDevice.h"
#include "platform/AudioFormat.h"
#include "platform/TestSeams.h"
#include "platform/Spawn.h"
#include "sound/SoundList.h"
#include "sound/SoundOptions.h"
#include "sound/SoundReader.h"
#include "sound/SoundSystem.h"
#include "sound/StreamPlayer.h"
#include "tests/support/FileTestData.h"
#include "tests/support/FrameHash.h"
#include "tests/support/ReportCapture.h"
#include "tests/support/TempFolder.h"
#include "tools/gamedata/Painters.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJDialog.h"
#include "ui/CJStaticText.h"
#include "ui/CJWindowAlphaTheme.h"
#include "ui/CScreenWindow.h"
#include "ui/CSkinBorder.h"
#include "ui/JWindowToolkit.h"
#include "ui/SkinThemeList.h"
#include "tools/playtest/RecordingBrickGame.h"
#include "ui/TestSeams.h"

namespace fs = std::filesystem;

namespace
{

// Binary mode keeps line endings as they are, so the comparisons below are byte for byte. A file
// that cannot be opened gives an empty string and no error, which is why the tests that save a
// copy assert that SaveToFile succeeded before they compare what was read here.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The stream buffer iterators copy the raw characters. Formatted reading would skip white
    // space, and two files that differ in blanks alone would then compare equal.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names each list must hold, its blank first item where it has one.
const std::vector<std::string> kFrames = {"!None",
                                          "Folder Open Icon",
                                          "Folder Closed Icon",
                                          "File Icon",
                                          "Game Over",
                                          "Large Folder",
                                          "Completed Game",
                                          "Splash",
                                          "Score Board Frame",
                                          "Completed Ring Game",
                                          "Score Board/Advertisement 1",
                                          "Score Board/Advertisement 2",
                                          "Parent Folder"};
// This list has no blank item, so its lookup passes false for blankFirst. Each name is also a file
// stem: the texture test appends ".TGA" to it to read the header straight from the folder.
const std::vector<std::string> kTextures = {"Window Texture", "Window Title Tile"};
// These are full names with their folder, as the sorted list holds them. "MouseCursor" is singled
// out by name in the cursor test, where its hot spot must be the top-left pixel. A cursor added
// here is held to the other rule, a hot spot in the middle of its first frame.
const std::vector<std::string> kCursors = {"MouseCursor",           "Text Cursor",
                                           "Set X Cursor",          "Set Y Cursor",
                                           "Set XY Cursor",         "Can Move Cursor",
                                           "Moving Cursor",         "Can Move X Cursor",
                                           "Moving X Cursor",       "Can Move Y Cursor",
                                           "Moving Y Cursor",       "Can Resize Cursor",
                                           "Resizing Cursor",       "Can Resize Other Cursor",
                                           "Resizing Other Cursor", "Page Up Cursor",
                                           "Page Down Cursor",      "Page Left Cursor",
                                           "Page Right Cursor",     "Cursors/Add Point",
                                           "Cursors/Delete",        "Cursors/New Polygon"};
// The blank item has to stay at position 0 in this table, because ExpectFound compares entry 0
// with the first item of the real list. The later names can stand in whatever order, since each is
// searched for by itself.
const std::vector<std::string> kFonts = {
    "Fonts/!None",    "Fonts/Big White",  "Fonts/Small Blue",      "Fonts/Megovision", "Fonts/OCR Monospaced Numbers",
    "Fonts/Med Gold", "Fonts/Small Gold", "Fonts/Character Dialog"};
// The names keep their extension and its case, because the list is made of file names and the
// match is checked with an exact string comparison: "Bounce.WAV" would not pass for "Bounce.wav".
// A name added here is also decoded and measured by the sound tests, so its file must be 16-bit
// mono at 22050 Hz with no sample beyond a quarter of full scale.
const std::vector<std::string> kSounds = {"!None.wav",
                                          "UI/Button Action.wav",
                                          "UI/Button Switch.wav",
                                          "Player Error.wav",
                                          "Pop Brick.wav",
                                          "Bounce.wav",
                                          "Default Spark.wav",
                                          "Thrust.wav",
                                          "Electric/Can Catch.wav",
                                          "Electric/Hold.wav",
                                          "Electric/Catch.wav",
                                          "Brick Placed.WAV",
                                          "Start Round.wav",
                                          "Ball In Play.wav",
                                          "Level Ending Tune.WAV",
                                          "Lost Ball.WAV",
                                          "Game Over.WAV",
                                          "Score.wav",
                                          "Completed Game.wav",
                                          "Multiply 8.wav",
                                          "Power Ups/Extra Ball.wav",
                                          "Power Ups/Gun.wav",
                                          "Power Ups/Ball Skin.wav",
                                          "Power Ups/Good.wav",
                                          "Power Ups/Bad.wav",
                                          "Power Ups/Bomb Dropped.wav",
                                          "Power Ups/Bomb Explode.wav",
                                          "Shots/Laser.wav",
                                          "Shots/Big Gun.wav",
                                          "Shots/Stinger.wav",
                                          "Balls/Fire Bounce.wav",
                                          "Balls/Rail Bounce.wav",
                                          "Rings/Pickup.wav",
                                          "Rings/Bonus Count Up.wav",
                                          "Rings/Got All Rings.wav",
                                          "Rings/Extra Life.wav",
                                          "Rings/Redeem Count Down.wav",
                                          "Rings/Received Extra Life.wav",
                                          "Starfish/Goal Indestructible.wav",
                                          "Starfish/Goal Completed.wav",
                                          "Bricks/Deflector.wav",
                                          "Bricks/Factory Generate.wav",
                                          "Bricks/Switch Hit.wav",
                                          "Bricks/Switching.wav",
                                          "Bricks/Teleport.wav",
                                          "Completed Ring Game.wav",
                                          "Bricks/Change Area.wav",
                                          "Bricks/Concussion.wav",
                                          "Bricks/Exploder.wav",
                                          "Bricks/Factory Shutdown.wav",
                                          "Bricks/Magnet On.wav",
                                          "Bricks/Magnet Off.wav",
                                          "Bricks/Magnet Attract.wav",
                                          "Bricks/Magnet Repel.wav",
                                          "Bricks/Rail Start.wav",
                                          "Bricks/Shredder Hit.wav",
                                          "Bricks/Split.wav",
                                          "Bricks/Accelerate.wav",
                                          "Bricks/Decelerate.wav",
                                          "Balls/Acid Bounce.wav",
                                          "Balls/Acid Dissolve.wav"};
// Play's sequences with the half width of their first frame (balls: the
// radius; shields: the half width the lightning uses).
const std::vector<std::pair<std::string, int>> kPlaySequences = {{"Ball", 9},
                                                                 {"Small Ball", 3},
                                                                 {"Default Player Ship", 30},
                                                                 {"Ships/Selectable Player Ships/Red Ship", 30},
                                                                 {"Ships/Selectable Player Ships/Blue Ship", 30},
                                                                 {"PS Small Shield", 13},
                                                                 {"PS Small Shield 2", 20},
                                                                 {"PS Normal Shield", 16},
                                                                 {"PS Long Shield", 21},
                                                                 {"PS Biggest Shield", 33},
                                                                 {"Player Parts/Thrust Left", 3},
                                                                 {"Player Parts/Thrust Right", 3},
                                                                 {"PS Small Guns Recoil Left", 2},
                                                                 {"PS Small Guns", 2},
                                                                 {"Spark", 2}};
// The order of the first two entries matters. The spark test starts at index 2, so it passes over
// "!None" and "Particles/Brick Break", and it expects every later entry to have exactly one
// particle type, the sequence "Spark". A generator with other particles belongs in one of the two
// tables that are checked for their names alone.
const std::vector<std::string> kGenerators = {"!None",
                                              "Particles/Brick Break",
                                              "Particles/Ball Hit Brick",
                                              "Particles/Ball Hit Brick Small",
                                              "Particles/Ball Hit Ship",
                                              "Particles/Ball Hit Ship Small",
                                              "Particles/Ball Hit Wall",
                                              "Particles/Ball Hit Wall Small",
                                              "Particles/Ship Thruster",
                                              "brick layer"};
// The power-ups' generators: trails, the missile's exhaust, the bomb's bursts.
const std::vector<std::string> kPowerUpGenerators = {"Particles/Fire Ball Trail", "Particles/Fire Ball Trail Small",
                                                     "Particles/Rail Ball Trail", "Particles/Rail Ball Trail Small",
                                                     "Particles/Stinger Thrust",  "Particles/Split Ball",
                                                     "Particles/Bomb Burst",      "Particles/Ship Explode"};
// The "PowerUp" list in its order, with each item's class.
struct PowerUpItem
{
    // The item's name in the list, which is also the key that the test uses to look for an entry
    // in kPlugIns and kGuns.
    const char* name;
    // The name that the loaded object's class info must report, compared exactly. A base class
    // does not pass for a derived one.
    const char* className;
};
// This table is walked in step with the real list: entry i is compared with item i, and the two
// counts must be equal. A new power-up therefore goes in at its sorted place, not at the end. If
// it adds a plug-in or mounts a gun, it needs an entry in kPlugIns or kGuns too, since an item
// without one has its inner objects left unchecked.
const std::vector<PowerUpItem> kPowerUps = {
    {"!None", "CPowerUpBase"},
    {"Acid Ball", "CPowerUpAddPlugInToBall"},
    {"Ball Catcher", "CPowerUpBallCatcher"},
    {"Ball Splitter", "CPowerUpGunBallSplitter"},
    {"Big Gun", "CPowerUpAddAccessoryToShip"},
    {"Bomb", "CPowerUpBomb"},
    {"Bomb Ball", "CPowerUpBombBall"},
    {"Converter Ball", "CPowerUpAddPlugInToBall"},
    {"Expand", "CPowerUpExpandPaddle"},
    {"Extra Ball", "CPowerUpExtraBall"},
    {"Fast Ball", "CPowerUpFast"},
    {"Fire Ball", "CPowerUpAddPlugInToBall"},
    {"Laser Ball", "CPowerUpAddPlugInToBall"},
    {"Laser Gun", "CPowerUpAddAccessoryToShip"},
    {"Laser Sight", "CPowerUpAddPlugInToBall"},
    {"Normal Ball", "CPowerUpNormalBall"},
    {"Normal Ship", "CPowerUpNormalShip"},
    {"Rail Ball", "CPowerUpAddPlugInToBall"},
    {"Safety Bumper", "CPowerUpSaftyBumper"},
    {"Shrink", "CPowerUpShrinkPaddle"},
    {"Slow Ball", "CPowerUpSlow"},
    {"Small Ball", "CPowerUpSmallBall"},
    {"Split Ball", "CPowerUpSplitBall"},
    {"Stinger Missiles", "CPowerUpAddAccessoryToShip"},
};
// The plug-ins the "CPowerUpAddPlugInToBall" items add.
const std::map<std::string, std::string> kPlugIns = {
    {"Acid Ball", "CBallPlugInAcidBall"},  {"Converter Ball", "CBallConverterBall"},
    {"Fire Ball", "CBallPlugInFireBall"},  {"Laser Ball", "CBallPlugInBallLaser"},
    {"Laser Sight", "CPowerUpLaserSight"}, {"Rail Ball", "CBallPlugInRailBall"}};
// The guns and shots the "CPowerUpAddAccessoryToShip" items mount.
const std::map<std::string, std::pair<std::string, std::string>> kGuns = {
    {"Laser Gun", {"CAccessoryGunLaser", "CShotGunLaser"}},
    {"Big Gun", {"CAccessoryBigGun", "CShotBigGunMissile"}},
    {"Stinger Missiles", {"CAccessoryStingerMissileGun", "CShotStingerMissile"}}};
// The power-ups' pictures: falling capsules, guns, shots, skins and marks.
const std::vector<std::string> kPowerUpSequences = {"Power Up Images/Extra Ball",
                                                    "Power Up Images/Bomb Ball",
                                                    "Power Up Images/Laser Gun",
                                                    "Power Up Images/Big Gun",
                                                    "Power Up Images/Stinger Missiles",
                                                    "Power Up Images/Ball Splitter",
                                                    "Power Up Images/Fire Ball",
                                                    "Power Up Images/Rail Ball",
                                                    "Power Up Images/Laser Ball",
                                                    "Power Up Images/Laser Sight",
                                                    "Power Up Images/Converter Ball",
                                                    "Power Up Images/Split Ball",
                                                    "Power Up Images/Fast Ball",
                                                    "Power Up Images/Slow Ball",
                                                    "Power Up Images/Small Ball",
                                                    "Power Up Images/Normal Ball",
                                                    "Power Up Images/Normal Ship",
                                                    "Power Up Images/Expand",
                                                    "Power Up Images/Shrink",
                                                    "Power Up Images/Ball Catcher",
                                                    "Power Up Images/Safety Bumper",
                                                    "Power Up Images/Bomb",
                                                    "Guns/Laser Gun Left",
                                                    "Guns/Laser Gun Right",
                                                    "Guns/Big Gun Left",
                                                    "Guns/Big Gun Right",
                                                    "Guns/Big Gun Top",
                                                    "Guns/Stinger Gun Left",
                                                    "Guns/Stinger Gun Right",
                                                    "Guns/Splitter Gun Left",
                                                    "Guns/Splitter Gun Right",
                                                    "Shots/Laser",
                                                    "Shots/Big Gun Missile",
                                                    "Shots/Stinger Missile",
                                                    "Balls/Fire Ball",
                                                    "Balls/Small Fire Ball",
                                                    "Balls/Rail Ball",
                                                    "Balls/Small Rail Ball",
                                                    "Balls/Fire Spark",
                                                    "Balls/Rail Spark",
                                                    "Balls/Converter Overlay",
                                                    "Balls/Bomb Idle",
                                                    "Balls/Bomb Charged",
                                                    "Blast",
                                                    "Player Parts/Charger",
                                                    "Safety Bumper",
                                                    "Balls/Laser Ball",
                                                    "Balls/Small Laser Ball",
                                                    "Shots/Ball Laser",
                                                    "Shots/Splitter"};
// Besides the names, the number of entries counts: the style sheet test expects as many normal
// sheets under "Play/" as there are images here, which is four. An image added without its sheet,
// or a sheet without its image, makes that test fail.
const std::vector<std::string> kBrickImages = {"Brick Red", "Brick Blue", "Brick Green", "Brick Yellow"};
// Rings and starfish (the property defaults name these) and the images of
// the ball and marker bricks' sheets.
const std::vector<std::string> kRingAndMarkerSequences = {"Coin",
                                                          "Starfish1",
                                                          "Starfish Ball Overlay",
                                                          "Starfish overlay small",
                                                          "Starfish Goal",
                                                          "Ball Deflector",
                                                          "Ball Factory",
                                                          "Ball Factory Generate",
                                                          "Floating Ball",
                                                          "Switch",
                                                          "Switch Switching",
                                                          "Teleporter Entrance",
                                                          "Teleporter Entrance Activated",
                                                          "Teleporter Exit",
                                                          "Teleporter Exit Activated",
                                                          "Trapped Ball",
                                                          "Position Marker",
                                                          "Locked Checkpoint"};
// The area, factory, mover and special bricks' images and the acid ball's.
const std::vector<std::string> kBrickKindSequences = {"Change Area",
                                                      "Change Area Overlay",
                                                      "Concussion",
                                                      "Exploder",
                                                      "Factory",
                                                      "Factory Generate",
                                                      "Factory Shutdown",
                                                      "Magnet Red",
                                                      "Magnet Red Activated",
                                                      "Magnet Red Attracting",
                                                      "Magnet Red Repelling",
                                                      "Magnet Blue",
                                                      "Magnet Blue Activated",
                                                      "Magnet Blue Attracting",
                                                      "Magnet Blue Repelling",
                                                      "Rail",
                                                      "Rail Moving",
                                                      "Power Up Brick Yellow",
                                                      "Shredder",
                                                      "Splitter",
                                                      "Splitter Splitting",
                                                      "Ball Accelerator",
                                                      "Ball Decelerator",
                                                      "Acid Mask",
                                                      "Acid Overlay",
                                                      "Balls/Acid Ball",
                                                      "Balls/Small Acid Ball",
                                                      "Balls/Acid Spark",
                                                      "Power Up Images/Acid Ball"};
// These generators are looked up by name, and the test that loads the whole list also saves them
// back. They are not held to the rule that a generator throws the one particle "Spark", which
// covers kGenerators from its third entry on.
const std::vector<std::string> kBrickKindGenerators = {"Particles/Moving Brick",    "Particles/Speed Changer",
                                                       "Particles/Speed Up",        "Particles/Slow Down",
                                                       "Particles/Acid Ball Trail", "Particles/Acid Ball Trail Small"};
// The lookup test expects the music folder to hold exactly one file, a fixed number beside this
// table. A second song needs that number raised as well as its name added here.
const std::vector<std::string> kMusic = {"Theme.ogg"};
// The plotter's look.
const std::vector<std::string> kBrickLayerSequences = {"Brick Layer/Bar", "Brick Layer/Carriage",
                                                       "Brick Layer/Left Gears", "Brick Layer/Right Gears"};

// The files of a folder with the given extensions, named relative to it and
// sorted by name without regard to case: the sound list's and the music
// list's view of their folders.
struct FileEntry : PoolAllocated
{
    // The path below the listed folder with its extension, such as "UI/Button Action.wav". The
    // searches compare against it.
    DString name;
};

// The list is built once in the constructor: it collects the files, cuts the folder off, sorts and
// then appends. It is a snapshot, so a file added to the folder afterwards does not show up in it.
class SortedFileList : public NamedEntryList<FileEntry>
{
public:
    // The folder has to end with its slash, because its length is what gets cut from the collected
    // paths: with "Sounds/", seven characters go and "Sounds/UI/Button Action.wav" becomes
    // "UI/Button Action.wav". At least one extension must be given, since the first one is read
    // without a check and sets up the search; the others are added to it.
    SortedFileList(const char* folder, std::initializer_list<const char*> extensions)
    {
        FileSearchSpec spec;
        spec.SetFolderAndExtension(folder, *extensions.begin());
        for (auto extension = extensions.begin() + 1; extension != extensions.end(); ++extension)
            spec.AddExtension(*extension);
        NameCollector collector;
        File_EnumerateFiles(collector, spec, 0);
        std::vector<std::string> names;
        // Dropping the folder before the sort makes the order depend on the relative names, the
        // same strings that are stored and searched later.
        for (const std::string& name : collector.names)
            names.push_back(name.substr(std::strlen(folder)));
        // BinarySearch in ExpectFound halves the list by name, so the entries must stand in the
        // order that the search assumes. Case is ignored here, so ".WAV" and ".wav" do not part
        // names that are otherwise equal. The "!" of "!None.wav" comes before digits and letters
        // in the character set, which puts the blank first.
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return Str_CompareNoCase(a.c_str(), b.c_str()) < 0;
        });
        for (const std::string& name : names)
        {
            FileEntry* entry = new FileEntry;
            entry->name = DString(name.c_str());
            AppendEntry(entry);
        }
        // The names were appended in sorted order just above, so the list is told that it is
        // sorted instead of being sorted again. Setting this after an unsorted append would make
        // the binary search miss names that are present.
        SetSorted(true);
    }
};

// One line of the manifest, cut down to its first two tab-separated columns. Further columns are
// dropped by the reader.
struct ManifestLine
{
    // The path relative to the data folder. It is used both to find the file in the build's folder
    // and to place it in the test's copy.
    std::string file;
    // The second column, which says how the file came about. The text object test counts the lines
    // marked "sequence", "frame" and "font" to know how many such files to expect.
    std::string maker;
};

// Reads the manifest line by line and returns its entries in file order. If the manifest cannot be
// opened the result is empty, and the fixture then copies nothing, so the first check that needs
// an item fails rather than this reader.
std::vector<ManifestLine> ReadManifest()
{
    std::vector<ManifestLine> lines;
    std::ifstream in(PELLORIN_GAME_DATA_MANIFEST);
    std::string text;
    while (std::getline(in, text))
    {
        // Blank lines and lines that begin with "#" carry no entry. A "#" further along a line is
        // part of the text.
        if (text.empty() || text[0] == '#')
            continue;
        // In "a.tga<tab>frame<tab>x" the first tab is at 5 and the second at 11, so the file is
        // the first five characters and the maker is 11 - 5 - 1 = 5 characters from position 6,
        // "frame". Without a second tab the maker runs to the end of the line.
        const size_t tab = text.find('\t');
        const size_t end = text.find('\t', tab + 1);
        lines.push_back({text.substr(0, tab), text.substr(tab + 1, end == std::string::npos ? end : end - tab - 1)});
    }
    return lines;
}

// The fixture that gives a test its own data folder and fresh item lists. The lists, the bit
// depth, the font file list and the converters are shared by the whole process, so the fixture
// puts the lists and the depth back after the test. A test that fills other shared lists, such as
// rounds, power-ups or style sheets, has to empty them itself.
class GameDataTest : public testing::Test
{
protected:
    // Copies the files first and sets up the lists last, so that the lists look into a folder that
    // is already complete. A failed assertion in here makes the test framework skip the test's
    // body, while TearDown still runs.
    void SetUp() override
    {
        for (const ManifestLine& line : ReadManifest())
        {
            // Checked before the copy so that a file the manifest names but the build did not make
            // is reported by its name. The copy alone would throw an exception.
            ASSERT_TRUE(fs::is_regular_file(fs::path(PELLORIN_GAME_DATA_DIR) / line.file)) << line.file;
            // The copy does not create folders, so the parent has to exist first. Making a folder
            // that already exists is no error, which lets files of one folder follow each other. A
            // file named twice in the manifest would throw, since the copy refuses a target that
            // exists.
            fs::create_directories(fs::path(Data(line.file)).parent_path());
            fs::copy_file(fs::path(PELLORIN_GAME_DATA_DIR) / line.file, Data(line.file));
        }
        BuildPixelTables();
        RegisterBlitTypes();
        SetGenericImageFiles(true);
        // The font file list is shared by the process. It is dropped before it is built, so that
        // it does not carry on names gathered by an earlier test from a folder that has since
        // gone.
        FontFileList::Forget();
        FontFileList::Build();
        // The texture list keeps its converters from one test to the next, as TearDown does not
        // remove them. The chain is therefore added when there is none yet, and later tests in the
        // same process use the one already there.
        if (!GetInterfaceTextureList().GetConverters().GetNext())
        {
            // As the game gives it: colour reduction with dithering only.
            FrameConverter chain;
            chain.AddStep(12);
            GetInterfaceTextureList().SetConverters(&chain);
        }
        SetUpLists();
    }
    void TearDown() override
    {
        SetUpLists(); // the next use reads the folder again; nothing loaded is kept
        FontFileList::Forget();
        // The depth is process-wide, so the value that a test chose must not reach the next one.
        // Tests that depend on a depth set it themselves before they load or draw.
        SetScreenBitDepth(0);
    }
    // Sets up each list for its folder again, which drops what it had loaded. That is why the
    // tests that run at two depths call it right after SetScreenBitDepth: frames built for the
    // former depth would otherwise be handed out at the new one. It is static and uses no fixture
    // state, so it can be called as often as needed.
    static void SetUpLists()
    {
        GetFrameList().Setup("Frames", "Resources", 0);
        GetInterfaceTextureList().Setup("User Interface Textures", "Interface/Textures", 0);
        GetSequenceList().Setup("Sequences", "Resources", 0);
        FontList().Setup("Fonts", "Resources|Fonts", 0);
        GetParticleGeneratorList().Setup("Particle Generators", "Resources", 0);
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
        GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
        GetTutorialList().Setup("Tutorial", "Resources", 0);
    }
    // The full path of a file in this test's copy, for a name relative to the data folder. Tests
    // that read or write files go through it, so they leave the build's folder as it is.
    std::string Data(const std::string& name) const { return folder_.File(name); }

    // Must stay declared before data_, which is built from this folder's path. Members are
    // destroyed in reverse order, so the data folder setting ends before the folder itself is
    // removed.
    TempFolder folder_;
    ScopedDataFolder data_{folder_.Path()};
};

// Checks a sorted list against a table of names with BinarySearch, which succeeds only if the name
// is there and the list's order lets the search reach it. An assertion that fails here leaves this
// helper alone: the calling test goes on to its next list, so one run can report missing names
// from several lists.
void ExpectFound(VirtualArrayBase& list, const std::vector<std::string>& names, bool blankFirst, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_GT(list.GetCount(), 0u);
    for (const std::string& name : names)
    {
        const uint32_t index = list.BinarySearch(name.c_str(), VirtualArrayBase::kNoIndex);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex) << name;
        // The search may settle on a name that differs in case, so the name found is compared once
        // more, exactly.
        EXPECT_STREQ(list.GetItemName(index), name.c_str());
    }
    // For these lists the table's first entry must be the blank item. Its place matters because
    // index 0 is used in the data to mean "none", so another item that sorted before it would take
    // over that meaning.
    if (blankFirst)
    {
        EXPECT_STREQ(list.GetItemName(0), names[0].c_str()) << "the blank item sorts first";
    }
}

// Gathers the tables that share one list into a single vector, then checks list by list. The blank
// is put first in the sequences by hand, and kGenerators brings its own as the first entry,
// because ExpectFound reads the blank's name from position 0. Items that are in a list but in no
// table do not fail the test, apart from the count of music files.
TEST_F(GameDataTest, EveryItemIsFoundUnderItsNameAndTheBlankSortsFirst)
{
    std::vector<std::string> sequences = {"!None", "Brick Chip", "Small Gore"};
    sequences.insert(sequences.end(), kCursors.begin(), kCursors.end());
    sequences.insert(sequences.end(), kBrickImages.begin(), kBrickImages.end());
    sequences.insert(sequences.end(), kBrickLayerSequences.begin(), kBrickLayerSequences.end());
    sequences.push_back("Path Marker");
    sequences.insert(sequences.end(), kRingAndMarkerSequences.begin(), kRingAndMarkerSequences.end());
    sequences.insert(sequences.end(), kBrickKindSequences.begin(), kBrickKindSequences.end());
    // Just the names are needed here. The half widths are checked by the test of the play items.
    for (const auto& [name, halfWidth] : kPlaySequences)
        sequences.push_back(name);
    sequences.insert(sequences.end(), kPowerUpSequences.begin(), kPowerUpSequences.end());
    std::vector<std::string> generators = kGenerators;
    generators.insert(generators.end(), kPowerUpGenerators.begin(), kPowerUpGenerators.end());
    generators.insert(generators.end(), kBrickKindGenerators.begin(), kBrickKindGenerators.end());
    ExpectFound(GetFrameList(), kFrames, true, "Frames");
    ExpectFound(GetInterfaceTextureList(), kTextures, false, "User Interface Textures");
    ExpectFound(GetSequenceList(), sequences, true, "Sequences");
    ExpectFound(FontList(), kFonts, true, "Fonts");
    ExpectFound(GetParticleGeneratorList(), generators, true, "Particle Generators");
    // The slash belongs to the folder name, because the constructor cuts exactly that many
    // characters from the front of each path.
    SortedFileList sounds("Sounds/", {"wav", "ogg"});
    ExpectFound(sounds, kSounds, true, "Sounds");
    SortedFileList music("Music/", {"wav", "ogg"});
    ExpectFound(music, kMusic, false, "Music");
    // No start-up sound beside the mixer's song.
    EXPECT_EQ(music.GetCount(), 1u);
}

// A frame that did not load counts as empty, and so does one without width or height. The callers
// can pass the result of a lookup straight in, with no null check of their own.
bool IsEmpty(CFrame* frame)
{
    return !frame || frame->GetWidth() == 0 || frame->GetHeight() == 0;
}

// Goes through the lists by index instead of by name, so it also covers items that no table above
// mentions. GetAt makes the list load the item, and the reports are read at the end of each depth,
// after everything has been loaded.
TEST_F(GameDataTest, EveryFrameAndSequenceBuildsAtSixteenAndThirtyTwoBits)
{
    for (uint32_t depth : {16u, 32u})
    {
        SCOPED_TRACE("depth " + std::to_string(depth));
        SetScreenBitDepth(depth);
        SetUpLists();
        // Created after the lists are set up and before the first item is loaded, so it catches
        // what the loading reports. It is made anew for each depth, and a report at 16 bits does
        // not count again at 32.
        ReportCapture reports;
        // The blanks load too; only they may be empty.
        for (FrameList* list : {&GetFrameList(), &GetInterfaceTextureList()})
            for (uint32_t i = 0; i < list->GetCount(); ++i)
            {
                CFrame* frame = static_cast<CFrame*>(list->GetAt(i));
                if (std::strcmp(list->GetItemName(i), "!None") != 0)
                {
                    EXPECT_FALSE(IsEmpty(frame)) << list->GetItemName(i);
                }
            }
        SequenceList& sequences = GetSequenceList();
        for (uint32_t i = 0; i < sequences.GetCount(); ++i)
        {
            CSequence* sequence = static_cast<CSequence*>(sequences.GetAt(i));
            // This stands before the test for the blank, so even "!None" must load as a sequence
            // object. It is just its frames that are not looked at.
            ASSERT_NE(sequence, nullptr) << sequences.GetItemName(i);
            if (std::strcmp(sequences.GetItemName(i), "!None") == 0)
                continue;
            EXPECT_GT(sequence->GetFrameCount(), 0u) << sequences.GetItemName(i);
            for (uint32_t f = 0; f < sequence->GetFrameCount(); ++f)
                EXPECT_FALSE(IsEmpty(sequence->GetFrame(f))) << sequences.GetItemName(i) << " frame " << f;
        }
        EXPECT_TRUE(reports.Reports().empty());
    }
}

// Sizes are read from the first frame's rectangle, which is measured from the hot spot. The
// generators are then checked in the same pass, while the sequences are set up for the current
// depth, because a particle type is an index into the sequence list.
TEST_F(GameDataTest, PlayItemsHaveTheirSizesAndTheGeneratorsTheirSparks)
{
    for (uint32_t depth : {16u, 32u})
    {
        SetScreenBitDepth(depth);
        SetUpLists();
        SequenceList& sequences = GetSequenceList();
        for (const auto& [name, halfWidth] : kPlaySequences)
        {
            CSequence* sequence =
                static_cast<CSequence*>(sequences.GetAt(sequences.Find(name.c_str(), VirtualArrayBase::kNoIndex)));
            ASSERT_NE(sequence, nullptr) << name;
            FrameRect rect;
            sequence->GetFrame(0)->GetRect(&rect);
            // The table holds half widths, so "Ball" with 9 must be 18 pixels wide.
            EXPECT_EQ(rect.GetWidth(), 2 * halfWidth) << name;
            // The sum is zero when the hot spot is in the middle: -9 and 9 give 0. As the width
            // checked above is an even number, the two edges add up to an even number as well, so
            // a shift by one pixel, -8 and 10, gives 2 and fails.
            EXPECT_LE(std::abs(rect.left + rect.right), 1) << name << ": centred";
        }
        // Play's generators (all but the blank and the brick break) throw sparks.
        PGenArray& generators = GetParticleGeneratorList();
        ReportCapture reports;
        // Starts at 2 to pass over the blank and the brick break, the first two entries of the
        // table.
        for (size_t i = 2; i < kGenerators.size(); ++i)
        {
            CParticleGeneratorInfo* generator =
                generators.GetAt(generators.Find(kGenerators[i].c_str(), VirtualArrayBase::kNoIndex));
            ASSERT_NE(generator, nullptr) << kGenerators[i];
            // This has to hold before the next line reads entry 0 of the particle types. With more
            // than one type, the check of the first alone would not show that the generator throws
            // nothing but sparks.
            ASSERT_EQ(generator->m_ParticleTypeCount, 1u) << kGenerators[i];
            EXPECT_STREQ(sequences.GetItemName(generator->m_ParticleTypes[0].m_ParticleType), "Spark")
                << kGenerators[i];
        }
        EXPECT_TRUE(reports.Reports().empty());
    }
}

// The pictures draw their words in the face of the sources.
struct ScopedWordsFace
{
    // The old face is stored by the initialiser, before the body overwrites it, so the destructor
    // can put it back. WordsFace gives access to one shared string, which is why the change has to
    // be undone at the end of the test and cannot just be left.
    ScopedWordsFace() : previous(gamedata::WordsFace())
    {
        gamedata::WordsFace() = PELLORIN_DATA_SOURCE_DIR "/Resources/!default.ttf";
    }
    ~ScopedWordsFace() { gamedata::WordsFace() = previous; }
    std::string previous;
};

// Finds a painter by its exact name and returns null if there is none. The pointer leads into the
// shared table itself, so nothing has to be freed, and it holds as long as that table is not
// changed.
const gamedata::NamedPainter* FindPainter(const char* name)
{
    const auto& painters = gamedata::Painters();
    auto it = std::find_if(painters.begin(), painters.end(),
                           [&](const gamedata::NamedPainter& p) { return std::strcmp(p.name, name) == 0; });
    return it == painters.end() ? nullptr : &*it;
}

// Opaque or clear, never near black: the pixel test sees one shape at 16
// and 32 bits.
TEST(GameDataPictures, PlayPicturesAreOpaqueOrClearAndNeverNearBlack)
{
    const ScopedWordsFace face;
    for (const char* name : {"Ball",
                             "SmallBall",
                             "Spark",
                             "Ship",
                             "SmallShield",
                             "SmallShield2",
                             "NormalShield",
                             "LongShield",
                             "BiggestShield",
                             "Thrust",
                             "Gun",
                             "GameOver",
                             "PowerUpExtraBall",
                             "PowerUpBombBall",
                             "PowerUpLaserGun",
                             "PowerUpBigGun",
                             "PowerUpStingerMissiles",
                             "PowerUpBallSplitter",
                             "PowerUpFireBall",
                             "PowerUpRailBall",
                             "PowerUpLaserBall",
                             "PowerUpLaserSight",
                             "PowerUpConverterBall",
                             "PowerUpSplitBall",
                             "PowerUpFastBall",
                             "PowerUpSlowBall",
                             "PowerUpSmallBall",
                             "PowerUpNormalBall",
                             "PowerUpNormalShip",
                             "PowerUpExpand",
                             "PowerUpShrink",
                             "PowerUpBallCatcher",
                             "PowerUpSafetyBumper",
                             "Bomb",
                             "LaserGunLeft",
                             "LaserGunRight",
                             "BigGunLeft",
                             "BigGunRight",
                             "BigGunTop",
                             "StingerGunLeft",
                             "StingerGunRight",
                             "SplitterGunLeft",
                             "SplitterGunRight",
                             "LaserShot",
                             "BigGunMissile",
                             "StingerMissile0",
                             "StingerMissile5",
                             "StingerMissile12",
                             "FireBall",
                             "SmallFireBall",
                             "RailBall",
                             "SmallRailBall",
                             "FireSpark",
                             "RailSpark",
                             "ConverterOverlay",
                             "BombIdle",
                             "BombCharged",
                             "Blast0",
                             "Blast1",
                             "Blast2",
                             "Charger",
                             "SafetyBumperBar",
                             "LaserBall",
                             "SmallLaserBall",
                             "BallLaser0",
                             "BallLaser4",
                             "BallLaser9",
                             "SplitterShot",
                             "Coin0",
                             "Coin1",
                             "Coin2",
                             "Coin3",
                             "LockedCheckpoint",
                             "Starfish0",
                             "Starfish3",
                             "Starfish7",
                             "StarfishBallOverlay",
                             "StarfishOverlaySmall",
                             "StarfishGoal",
                             "BallDeflector",
                             "BallFactory",
                             "BallFactoryGenerate1",
                             "BallFactoryGenerate4",
                             "FloatingBall",
                             "Switch",
                             "SwitchSwitching1",
                             "SwitchSwitching2",
                             "SwitchSwitching3",
                             "SwitchSwitching4",
                             "TeleporterEntrance",
                             "TeleporterEntrance3",
                             "TeleporterExit",
                             "TeleporterExit3",
                             "TrappedBall",
                             "PositionMarker",
                             "ChangeArea",
                             "ChangeAreaOverlay0",
                             "ChangeAreaOverlay2",
                             "Concussion",
                             "Exploder",
                             "Factory",
                             "FactoryGenerate2",
                             "FactoryShutdown",
                             "MagnetRed",
                             "MagnetRedActivated0",
                             "MagnetRedAttracting1",
                             "MagnetBlue",
                             "MagnetBlueActivated1",
                             "MagnetBlueRepelling0",
                             "Rail",
                             "RailMoving3",
                             "PowerUpBrickYellow",
                             "Shredder",
                             "Splitter",
                             "SplitterSplitting4",
                             "BallAccelerator0",
                             "BallAccelerator3",
                             "BallDecelerator0",
                             "BallDecelerator3",
                             "AcidMask0",
                             "AcidMask9",
                             "AcidOverlay0",
                             "AcidOverlay5",
                             "AcidOverlay9",
                             "AcidBall",
                             "SmallAcidBall",
                             "AcidSpark",
                             "PowerUpAcidBall"})
    {
        const auto& painters = gamedata::Painters();
        auto it = std::find_if(painters.begin(), painters.end(),
                               [&](const gamedata::NamedPainter& p) { return std::strcmp(p.name, name) == 0; });
        ASSERT_NE(it, painters.end()) << name;
        CFrame frame;
        it->paint(frame);
        int opaque = 0;
        for (int y = 0; y < frame.GetHeight(); ++y)
            for (int x = 0; x < frame.GetWidth(); ++x)
            {
                // The pixel has alpha in its top byte, then red, green and blue. Colour is looked
                // at for opaque pixels alone, because the colour of a clear pixel is not shown.
                const uint32_t pixel = frame.GetPixel(x, y);
                const uint32_t alpha = pixel >> 24;
                ASSERT_TRUE(alpha == 0 || alpha == 255) << name << " " << x << "," << y;
                if (alpha == 0)
                    continue;
                ++opaque;
                // The brightest of the three channels decides, so a pure dark blue can pass where
                // a dark grey does not: 0xFF000050 has 80, while 0xFF202020 has 32 and fails. Cut
                // down to five bits, a channel of 7 or less becomes 0, the value of black, whereas
                // 40 still leaves 5.
                const uint32_t brightest = std::max({(pixel >> 16) & 0xFFu, (pixel >> 8) & 0xFFu, pixel & 0xFFu});
                EXPECT_GE(brightest, 40u) << name << " " << x << "," << y;
            }
        // A picture that is clear throughout would pass the loop without a single check, so at
        // least one opaque pixel is required.
        EXPECT_GT(opaque, 0) << name;
    }
}

// The pictures that stand for words show them: the pixels in the letters'
// colour are those words as the set's face draws them at some size (the
// old "Game Over" plate drew bars in that colour).
TEST(GameDataPictures, WordPicturesShowTheirWordsInTheSetsFace)
{
    const ScopedWordsFace face;
    const struct
    {
        const char* painter;
        // The exact colour of the letters. Nothing else in the picture may use it, since a single
        // stray pixel in that colour would widen the box and no size would fit.
        CColor letters;
        const char* words;
    } cases[] = {{"GameOver", gamedata::kGameOverLetters, "Game Over"},
                 {"CompletedGame", gamedata::kCompletedGameLetters, "All Rounds Complete"},
                 {"CompletedRingGame", gamedata::kCompletedRingGameLetters, "All Rings Collected"},
                 {"Splash", gamedata::kSplashLetters, "Pellorin Umbervaults"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.painter);
        const gamedata::NamedPainter* painter = FindPainter(c.painter);
        ASSERT_NE(painter, nullptr);
        CFrame frame;
        painter->paint(frame);
        // Puts the colour together as an opaque pixel in the layout that GetPixel returns: alpha,
        // red, green, blue from the top byte down. The comparison is for equality, so a blended
        // letter edge does not count as ink.
        const uint32_t letter =
            0xFF000000u | uint32_t(c.letters.red) << 16 | uint32_t(c.letters.green) << 8 | uint32_t(c.letters.blue);
        // The box starts inside out, with its left edge at the frame's width and its right edge at
        // 0, so the first hit sets all four sides. Right and bottom are one past the last pixel: a
        // single hit at (5, 7) gives 5, 7, 6, 8 and a width of 1. With no hit the box stays inside
        // out, and the assertion below the loop catches that.
        FrameRect ink{frame.GetWidth(), frame.GetHeight(), 0, 0};
        for (int y = 0; y < frame.GetHeight(); ++y)
            for (int x = 0; x < frame.GetWidth(); ++x)
                if (frame.GetPixel(x, y) == letter)
                    ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                           std::max(ink.bottom, y + 1)};
        ASSERT_LT(ink.left, ink.right);
        EXPECT_GE(ink.GetWidth(), frame.GetWidth() / 2);
        bool found = false;
        // Tries the whole sizes from 8 to 64 and stops at the first that fits. Comparing width and
        // height first rules out most sizes cheaply and also keeps the pixel loop inside both
        // pictures.
        for (float size = 8.0f; size <= 64.0f && !found; size += 1.0f)
        {
            const gamedata::Words words = gamedata::SetWords(c.words, size);
            if (words.width != ink.GetWidth() || words.height != ink.GetHeight())
                continue;
            // Taken as found until a pixel disagrees. The first mismatch sets it to false, which
            // ends both inner loops and lets the search go on with the next size.
            found = true;
            for (int y = 0; y < words.height && found; ++y)
                for (int x = 0; x < words.width && found; ++x)
                    found = words.At(x, y) == (frame.GetPixel(ink.left + x, ink.top + y) == letter);
        }
        EXPECT_TRUE(found) << "\"" << c.words << "\" in the face at no size";
        // The start-up picture cross-fades into the main menu: its title stays
        // below the menu's logo (rows 39-144 of "Main Menu Start") and buttons.
        if (std::string(c.painter) == "Splash")
        {
            EXPECT_GE(ink.top, 400) << "the title meets the menu's logo or buttons";
        }
    }
}

// Reads the rectangle of each cursor's first frame, whose coordinates are measured from the hot
// spot. A left and top of 0 put the hot spot in the corner, and edges that cancel out put it in
// the middle.
TEST_F(GameDataTest, CursorsActWhereThePointerPoints)
{
    SetScreenBitDepth(32);
    SequenceList& sequences = GetSequenceList();
    for (const std::string& name : kCursors)
    {
        SCOPED_TRACE(name);
        CSequence* cursor =
            static_cast<CSequence*>(sequences.GetAt(sequences.Find(name.c_str(), VirtualArrayBase::kNoIndex)));
        ASSERT_NE(cursor, nullptr);
        CFrame* frame = cursor->GetFrame(0);
        ASSERT_FALSE(IsEmpty(frame));
        FrameRect rect;
        frame->GetRect(&rect);
        if (name == "MouseCursor")
        {
            // The arrow's tip is its top-left pixel and the hot spot.
            EXPECT_EQ(rect.left, 0);
            EXPECT_EQ(rect.top, 0);
            // The corner pixel itself has to be solid. With a clear corner the visible tip would
            // lie away from the point where a click acts.
            EXPECT_TRUE(frame->IsPixelOpaque(0, 0));
        }
        else
        {
            // The others act at their centre: the hot spot lies mid-frame.
            EXPECT_LE(std::abs(rect.left + rect.right), 1);
            EXPECT_LE(std::abs(rect.top + rect.bottom), 1);
        }
    }
    // The polygon tool asks for its cursors by their last name part.
    for (const char* name : {"Add Point", "Delete", "New Polygon"})
        EXPECT_EQ(sequences.Find(name, VirtualArrayBase::kNoIndex),
                  sequences.Find((std::string("Cursors/") + name).c_str(), VirtualArrayBase::kNoIndex))
            << name;
}

// Taking 1 away flips the lowest set bit and the bits below it, so the "and" is zero if that was
// the single bit: 64 & 63 is 0, but 96 & 95 is 64. Zero has no set bit and is ruled out first.
bool IsPowerOfTwo(uint32_t v)
{
    return v && !(v & (v - 1));
}

// Looks at each texture twice: first the header in the file, then the frame that the list makes of
// it. The file is read before the list loads it, so the header is that of the file as it was
// copied.
TEST_F(GameDataTest, WindowTexturesAre24BitPowerOfTwoAndStayPlain)
{
    SetScreenBitDepth(16);
    for (const std::string& name : kTextures)
    {
        SCOPED_TRACE(name);
        const std::string file = ReadBytes(Data("Interface/Textures/" + name + ".TGA"));
        TgaHeader header;
        // Asserted because the header's fields are compared further down, both with fixed values
        // and with the loaded frame. After a failed parse those comparisons would say nothing.
        ASSERT_TRUE(ParseTgaHeader(reinterpret_cast<const uint8_t*>(file.data()), uint32_t(file.size()), &header));
        EXPECT_EQ(header.bitsPerPixel, 24);
        EXPECT_EQ(header.imageType, 10) << "run-length, so loading never rewrites it";
        EXPECT_TRUE(IsPowerOfTwo(header.width) && IsPowerOfTwo(header.height));

        FrameList& list = GetInterfaceTextureList();
        CFrame* frame = static_cast<CFrame*>(list.GetAt(list.Find(name.c_str(), VirtualArrayBase::kNoIndex)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetFlags() & CFrame::kStorageMask, 0u) << "not run-length encoded";
        // The frame must keep the size in the file's header. A loader that trimmed the edges would
        // change the power-of-two size that was checked just above.
        EXPECT_EQ(frame->GetWidth(), header.width) << "not cropped";
        EXPECT_EQ(frame->GetHeight(), header.height);
    }
}

// Walks the whole list, including the blank font, so "Fonts/!None" has to draw a letter too. A
// font whose face cannot be loaded shows here as an empty glyph.
TEST_F(GameDataTest, EveryFontDrawsACapitalAFromItsFace)
{
    SetScreenBitDepth(32);
    for (uint32_t i = 0; i < FontList().GetCount(); ++i)
    {
        CFont* font = static_cast<CFont*>(FontList().GetAt(i));
        ASSERT_NE(font, nullptr) << FontList().GetItemName(i);
        EXPECT_FALSE(IsEmpty(font->GetGlyphInt('A'))) << FontList().GetItemName(i);
    }
}

// The credits show a picture of this set, split lines and both bars, and
// scroll through to their restart without a report.
TEST_F(GameDataTest, TheCreditsDrawFromStartToRestartWithoutReport)
{
    SetScreenBitDepth(32);
    FakeClock clock(1000);
    ScopedClockSource source(&clock);
    ReportCapture reports;
    // Find returns the second argument when the name is not there, so a lost font would give item
    // 0, the blank one.
    CFont* font = static_cast<CFont*>(FontList().GetAt(FontList().Find("Fonts/Big White", 0)));
    ASSERT_NE(font, nullptr);
    CreditsText credits("Credits.txt", font);
    bool picture = false, split = false, red = false, green = false;
    for (const CreditsText::Entry& entry : credits.GetEntries())
    {
        picture = picture || entry.picture != nullptr;
        // A "~" counts as a split only from the second character on, hence the search from
        // position 1 and the length check before it. The two checks after this one look at the
        // first character: "_" marks one kind of bar and "+" the other.
        split = split || (entry.text.GetLength() > 1 && entry.text.FindChar(u'~', 1) > 0);
        red = red || entry.text.CompareTextN("_", 1) == 0;
        green = green || entry.text.CompareTextN("+", 1) == 0;
    }
    EXPECT_TRUE(picture && split && red && green);
    CFrame target;
    target.Create(640, 400, 32);
    // Kept from before the first draw. The loop and the last check compare with it to see that the
    // text has begun again.
    const uint32_t start = credits.GetStartTime();
    bool drewSomething = false;
    for (int step = 0; step < 200 && credits.GetStartTime() == start; ++step)
    {
        target.Fill(CColor(0, 0, 0));
        credits.Draw(&target);
        // Samples every fourth row and every second column and compares with the corner pixel,
        // which is enough to notice text or a picture. Once something has been seen, the search is
        // skipped in the later steps.
        for (uint32_t y = 0; y < target.GetHeight() && !drewSomething; y += 4)
            for (uint32_t x = 0; x < target.GetWidth() && !drewSomething; x += 2)
                drewSomething = target.GetPixel(int(x), int(y)) != target.GetPixel(0, 0);
        clock.AdvanceMilliseconds(500);
    }
    EXPECT_TRUE(drewSomething);
    EXPECT_NE(credits.GetStartTime(), start) << "the text restarts once it has passed";
    EXPECT_TRUE(reports.Reports().empty());
}

// Goes over the font files rather than the font objects. The symbols are asked of the face
// directly, while the digit widths are measured through a font object, because that is where the
// game takes its widths from.
TEST_F(GameDataTest, EveryFaceHoldsTheToolkitSymbolsAndEvenDigits)
{
    SetScreenBitDepth(32);
    FileNameList* faces = GetFontFileList();
    ASSERT_GT(faces->GetCount(), 0u);
    for (uint32_t i = 0; i < faces->GetCount(); ++i)
    {
        const std::string name = faces->GetItemName(i);
        SCOPED_TRACE(name);
        FreeTypeFace face(name.c_str(), 20.0f);
        for (uint32_t code : {0x2044u, 0x25B2u, 0x25BCu, 0x25C4u, 0x25BAu})
            EXPECT_TRUE(face.HasCharacter(code)) << std::hex << code;

        CFont font;
        font.ResetToDefaults();
        // Sets the family through the property's text form, the way it would arrive from a font
        // file, and leaves the rest at the defaults. The widths measured below thus belong to this
        // face.
        font.SetPropertyFromText(font.GetClassInfo()->FindProperty("Font Family", nullptr), DString(name.c_str()),
                                 nullptr);
        // The width of "0" is the measure for the other nine digits. With equal widths a number
        // keeps its length while its digits change, so a running score or clock does not jitter.
        const uint32_t width = font.GetCharWidth('0');
        EXPECT_GT(width, 0u);
        for (uint32_t digit = '1'; digit <= '9'; ++digit)
            EXPECT_EQ(font.GetCharWidth(digit), width) << char(digit);
    }
}

// The text object files the generator writes or copies: fonts, the
// sequences' "Properties.txt" and the frame text files beside their images.
std::vector<fs::path> TextObjectFiles(const fs::path& root)
{
    // The files are recognised by name alone, with three tests joined by "or", so a file that
    // meets two of them is still listed once. The folder is searched with its subfolders.
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        const fs::path& path = entry.path();
        const std::string name = path.filename().string();
        // ".FONT.TXT" has 9 characters, and the name must be longer, so there has to be something
        // in front of it. The comparison ignores case.
        const bool font = name.size() > 9 && Str_CompareNoCase(name.c_str() + name.size() - 9, ".FONT.TXT") == 0;
        const bool properties = Str_CompareNoCase(name.c_str(), "Properties.txt") == 0;
        // A text file belongs to a frame if an image with the same stem lies beside it:
        // "Splash.txt" counts when "Splash.TGA" exists. The path is copied first, because
        // replacing the extension changes the object it is called on.
        const bool frameText = path.extension() == ".txt" && fs::exists(fs::path(path).replace_extension(".TGA"));
        if (entry.is_regular_file() && (font || properties || frameText))
            files.push_back(path);
    }
    // A directory is walked in no fixed order. Sorting makes the files come up in the same order
    // in each run, so failures can be compared.
    std::sort(files.begin(), files.end());
    return files;
}

// Loads each text object, saves it under another name and compares the bytes. Equal bytes mean
// that no property is lost, reordered or written in another form, so opening and saving a file in
// an editor leaves it as it was.
TEST_F(GameDataTest, TextObjectFilesLoadWithoutReportAndSaveBackUnchanged)
{
    // The list is made before the loop writes "saved.txt" into the same folder, so the saved copy
    // is not itself taken for one of the files.
    const std::vector<fs::path> files = TextObjectFiles(folder_.Path());
    // Each one the generator writes, and the font objects it copies.
    size_t written = 0;
    // The expected number comes from the manifest and not from the folder. If a file is named so
    // that TextObjectFiles does not recognise it, the two counts differ, where otherwise it would
    // go unchecked in silence.
    for (const ManifestLine& line : ReadManifest())
        if (line.maker == "sequence" || line.maker == "frame" || line.maker == "font" ||
            line.file.ends_with(".FONT.TXT"))
            ++written;
    EXPECT_EQ(files.size(), written);
    for (const fs::path& file : files)
    {
        SCOPED_TRACE(file.string());
        // Made anew for each file, so a report is charged to the file that caused it, whose path
        // is in the trace.
        ReportCapture reports;
        CObject* object = CObject::CreateFromFile(file.c_str(), kFileNameAsIs, false, nullptr, false);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(reports.Reports().empty());
        const std::string copy = folder_.File("saved.txt");
        ASSERT_TRUE(object->SaveToFile(copy.c_str(), kFileNameAsIs));
        // The same copy is written over for each file, and it is compared while it still holds
        // this one.
        EXPECT_EQ(ReadBytes(copy), ReadBytes(file));
        // The object was created for this test and stands in no list, so it is freed here.
        delete object;
    }
}

// The blank generator makes no particles; the brick-break one scatters the
// chips; every generator reads without a report and saves back unchanged.
TEST_F(GameDataTest, ParticleGeneratorsLoadWithoutReportAndSaveBackUnchanged)
{
    PGenArray& generators = GetParticleGeneratorList();
    ReportCapture reports;
    generators.LoadAll();
    EXPECT_EQ(generators.GetAt(0)->m_Particles, 0u);
    EXPECT_EQ(generators.GetAt(0)->GetTotalWeight(), 0u);
    CParticleGeneratorInfo* brick =
        generators.GetAt(generators.Find("Particles/Brick Break", VirtualArrayBase::kNoIndex));
    ASSERT_NE(brick, nullptr);
    EXPECT_GT(brick->m_Particles, 0u);
    ASSERT_EQ(brick->m_ParticleTypeCount, 1u);
    EXPECT_GT(brick->GetTotalWeight(), 0u);
    // The particle type is stored as an index into the sequence list, so its name is looked up
    // there. The count of exactly one, asserted above, makes entry 0 valid.
    EXPECT_STREQ(GetSequenceList().GetItemName(brick->m_ParticleTypes[0].m_ParticleType), "Brick Chip");
    for (uint32_t i = 0; i < generators.GetCount(); ++i)
    {
        DString path;
        // The list gives the item's path relative to the data folder, and Data turns it into the
        // test's copy for the comparison below.
        generators.GetItemPath(i, &path);
        SCOPED_TRACE(path.CStr());
        const std::string copy = folder_.File("saved.PGen");
        ASSERT_TRUE(generators.GetAt(i)->SaveToFile(copy.c_str(), kFileNameAsIs));
        EXPECT_EQ(ReadBytes(copy), ReadBytes(Data(std::string(path.CStr()))));
    }
    EXPECT_TRUE(reports.Reports().empty());
}

namespace
{
// Decodes a whole sound through the sound system's reader.
struct DecodedSound
{
    // True when a reader was found and gave its format. The callers assert it before they use the
    // other two fields.
    bool opened = false;
    WaveFormat format;
    // The samples as raw bytes, with the channels interleaved. For 16-bit sound two bytes make one
    // sample, and the measuring functions below read them that way.
    std::string pcm;
};

// Opens the reader that suits the file, takes the format and appends block after block until a
// read returns 0. A file that no reader opens gives a result with opened false and no samples, not
// an error.
DecodedSound Decode(const std::string& path)
{
    DecodedSound result;
    std::unique_ptr<SoundReader> reader(OpenSoundReader(path.c_str(), 0));
    if (!reader)
        return result;
    result.opened = reader->GetFormat(&result.format);
    std::vector<char> block(16384);
    // The last block is usually short, so the number of bytes actually read is appended and not
    // the size of the buffer.
    for (uint32_t got; (got = reader->Read(block.data(), uint32_t(block.size()))) != 0;)
        result.pcm.append(block.data(), got);
    reader->Close();
    return result;
}
} // namespace

// The acid's dissolve: mask and overlay take ten steps at 20 a second. The
// mask, placed by its centre where the ball touched the brick, keeps its
// size; its hole is open at the centre from the first step and spreads, so
// each step leaves less of the brick, the last little.
TEST_F(GameDataTest, TheAcidMasksHoleSpreadsFromItsCentre)
{
    for (uint32_t depth : {16u, 32u})
    {
        SCOPED_TRACE("depth " + std::to_string(depth));
        SetScreenBitDepth(depth);
        SetUpLists();
        ReportCapture reports;
        SequenceList& sequences = GetSequenceList();
        const auto find = [&](const char* name) {
            return static_cast<CSequence*>(sequences.GetAt(sequences.Find(name, VirtualArrayBase::kNoIndex)));
        };
        CSequence* mask = find("Acid Mask");
        CSequence* overlay = find("Acid Overlay");
        ASSERT_NE(mask, nullptr);
        ASSERT_NE(overlay, nullptr);
        for (CSequence* sequence : {mask, overlay})
        {
            EXPECT_EQ(sequence->GetFrameCount(), 10u);
            EXPECT_FLOAT_EQ(sequence->GetFramesPerSecond(), 20.0f);
        }
        CFrame target;
        target.Create(100, 64, depth);
        // Starts at the full area, 6400 pixels, so the first step must already show less than
        // that. Afterwards it holds the count of the step before.
        int shown = 100 * 64;
        for (uint32_t f = 0; f < mask->GetFrameCount(); ++f)
        {
            SCOPED_TRACE("step " + std::to_string(f));
            CFrame* frame = mask->GetFrame(f);
            FrameRect rect;
            frame->GetRect(&rect);
            EXPECT_EQ(rect.left, -50);
            EXPECT_EQ(rect.right, 50);
            EXPECT_EQ(rect.top, -32);
            EXPECT_EQ(rect.bottom, 32);
            target.Fill(CColor(0, 0, 0));
            // Read back from the filled target instead of assumed, because the stored value of
            // black depends on the depth and the pixel format.
            const uint32_t clear = target.GetPixel(0, 0);
            // The frame runs from -50 to 50 and from -32 to 32 around its hot spot, so drawing it
            // at (50, 32) covers the target exactly and no pixel falls outside the count.
            target.DrawAt(frame, 50, 32, mask->GetBlitType());
            int count = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 100; ++x)
                    count += target.GetPixel(x, y) != clear ? 1 : 0;
            EXPECT_EQ(target.GetPixel(50, 32), clear);
            EXPECT_LT(count, shown);
            shown = count;
        }
        // After the last step fewer than 640 of the 6400 pixels may be left. The brick is nearly
        // gone when the sequence ends, so it does not vanish with a visible jump.
        EXPECT_LT(shown, 100 * 64 / 10);
        EXPECT_TRUE(reports.Reports().empty());
    }
}

// The effects decode to the PCM sox wrote: 16-bit mono 22050 Hz; the theme
// to 44100 Hz stereo.
// The play background's normal bricks fill their cell; the old names of
// the speed changers' sheets find them, after the blank first sheet; each
// brick kind's sheet has its class and an image covering its collision
// box; the splitter holds two normal bricks; every sheet and every power-up
// (the blank one and one of each kind, with the objects they own) read
// without a report and save back unchanged.
TEST_F(GameDataTest, BrickStyleSheetsAndPowerUpsLoadWithoutReportAndSaveBackUnchanged)
{
    SetScreenBitDepth(16);
    SetUpLists();
    GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    // Captures from before the style sheets are set up until the last power-up has been checked.
    // The clean-up comes after the reports are read and cannot add to them.
    ReportCapture reports;
    SetupBrickStyleSheetList("Resources/Brick Style Sheets");
    BrickStyleSheetList& sheets = GetStyleSheetList();
    // An old name must lead to the same index as the new one. Two failed lookups would also be
    // equal, but the loop below looks the old names up again and asserts that a sheet of the right
    // class is there.
    EXPECT_EQ(sheets.Find("Programmer/AcceleratorExample", VirtualArrayBase::kNoIndex),
              sheets.Find("Ball Accelerator", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(sheets.Find("Programmer/DeceleratorExample", VirtualArrayBase::kNoIndex),
              sheets.Find("Ball Decelerator", VirtualArrayBase::kNoIndex));
    // The first sheet stands for none (a round drops its bricks): the blank one.
    EXPECT_STREQ(sheets.GetItemName(0), "!None");
    for (const auto& [alias, multiplier] :
         {std::pair{"Programmer/AcceleratorExample", 1.35f}, std::pair{"Programmer/DeceleratorExample", 0.74f}})
    {
        auto* changer =
            dynamic_cast<CBrickStyleSheetSpeedChange*>(sheets.GetAt(sheets.Find(alias, VirtualArrayBase::kNoIndex)));
        ASSERT_NE(changer, nullptr) << alias;
        EXPECT_FLOAT_EQ(changer->m_Multiplier, multiplier) << alias;
    }
    const struct
    {
        // The name is looked up in the sheet list. The class name below must match exactly, which
        // tells apart kinds that share a base class.
        const char* sheet;
        const char* className;
        int halfWidth; // of the image, around the hot spot
        // Half the image's height, measured from the hot spot like the half width. A normal cell
        // is 40 by 22 pixels, so 20 and 11. The splitter has twice both.
        int halfHeight;
    } kinds[] = {{"Play/Change Area", "CBrickStyleSheetChangeArea", 20, 11},
                 {"Play/Concussion", "CBrickStyleSheetConcussion", 20, 11},
                 {"Play/Exploder", "CBrickStyleSheetExploder", 20, 11},
                 {"Play/Factory", "CBrickStyleSheetFactory", 20, 11},
                 {"Play/Factory Shutdown", "CBrickStyleSheetFactoryShutdown", 20, 11},
                 {"Play/Magnet Red", "CBrickStyleSheetMagnetic", 20, 11},
                 {"Play/Magnet Blue", "CBrickStyleSheetMagnetic", 20, 11},
                 {"Play/Rail", "CBrickStyleSheetRail", 20, 11},
                 {"Play/PowerUpYellow", "CBrickStyleSheetPowerup", 20, 11},
                 {"Play/Shredder", "CBrickStyleSheetShredder", 20, 11},
                 {"Play/Splitter", "CBrickStyleSheetSplitN", 40, 22},
                 {"Ball Accelerator", "CBrickStyleSheetSpeedChange", 11, 11},
                 {"Ball Decelerator", "CBrickStyleSheetSpeedChange", 11, 11}};
    for (const auto& kind : kinds)
    {
        SCOPED_TRACE(kind.sheet);
        CBrickStyleSheet* sheet = sheets.GetAt(sheets.Find(kind.sheet, VirtualArrayBase::kNoIndex));
        ASSERT_NE(sheet, nullptr);
        EXPECT_STREQ(sheet->GetClassInfo()->GetName(), kind.className);
        CSequence* image = sheet->GetPrimarySequence();
        ASSERT_NE(image, nullptr);
        FrameRect rect;
        image->GetFrame(0)->GetRect(&rect);
        EXPECT_EQ(rect.left, -kind.halfWidth);
        EXPECT_EQ(rect.right, kind.halfWidth);
        EXPECT_EQ(rect.top, -kind.halfHeight);
        EXPECT_EQ(rect.bottom, kind.halfHeight);
        FrameRect box;
        // The bounds are taken with the polygon at the origin, which puts them in the same
        // coordinates as the frame's rectangle around its hot spot. The four comparisons below
        // then say that the image reaches at least as far as the collision box on each side, so a
        // ball does not bounce off empty space.
        sheet->m_CollisionPoly.GetBoundsAt({0.0f, 0.0f}, &box);
        EXPECT_LE(rect.left, box.left);
        EXPECT_GE(rect.right, box.right);
        EXPECT_LE(rect.top, box.top);
        EXPECT_GE(rect.bottom, box.bottom);
    }
    auto* splitSheet =
        dynamic_cast<CBrickStyleSheetSplitN*>(sheets.GetAt(sheets.Find("Play/Splitter", VirtualArrayBase::kNoIndex)));
    ASSERT_NE(splitSheet, nullptr);
    // Asserted because the loop below takes index 0 for the left brick and index 1 for the right
    // one.
    ASSERT_EQ(splitSheet->m_ChildCount, 2u);
    for (uint32_t i = 0; i < splitSheet->m_ChildCount; ++i)
    {
        CBrickBase* child = splitSheet->m_Children[i].m_ChildBrick;
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->GetClassInfo()->GetName(), "CBrickNormal");
        EXPECT_STREQ(sheets.GetItemName(child->m_StyleSheetIndex), i == 0 ? "Play/Yellow" : "Play/Green");
        // The children are 40 pixels wide and stand 20 to either side of the centre, so they cover
        // -40 to 0 and 0 to 40. Side by side they take up the splitter's width without
        // overlapping, and the drift velocities checked next move them apart.
        EXPECT_FLOAT_EQ(child->m_BrickPosition.x, i == 0 ? -20.0f : 20.0f);
        EXPECT_FLOAT_EQ(splitSheet->m_Children[i].m_DriftVelocity.x, i == 0 ? -1.0f : 1.0f);
    }
    uint32_t play = 0;
    for (uint32_t i = 0; i < sheets.GetCount(); ++i)
    {
        DString path;
        sheets.GetItemPath(i, &path);
        SCOPED_TRACE(path.CStr());
        CBrickStyleSheet* sheet = sheets.GetAt(i);
        ASSERT_NE(sheet, nullptr);
        const std::string copy = folder_.File("saved.BrickStyleSheet");
        ASSERT_TRUE(sheet->SaveToFile(copy.c_str(), kFileNameAsIs));
        // The style sheets are compared with the test's own copy, by the path that the list gives.
        // The power-ups further down need the build's folder for this.
        EXPECT_EQ(ReadBytes(copy), ReadBytes(Data(std::string(path.CStr()))));
        // The path brick's sheet lies with the play sheets but fills no cell.
        if (std::strncmp(sheets.GetItemName(i), "Play/", 5) != 0 ||
            !sheet->IsKindOf(CBrickStyleSheetNormal::SGetClassInfo()))
            continue;
        ++play;
        ASSERT_TRUE(sheet->IsKindOf(CBrickStyleSheetNormal::SGetClassInfo()));
        CSequence* image = sheet->GetPrimarySequence();
        ASSERT_NE(image, nullptr);
        ASSERT_GT(image->GetFrameCount(), 0u);
        FrameRect rect;
        image->GetFrame(0)->GetRect(&rect);
        EXPECT_EQ(rect.left, -20);
        EXPECT_EQ(rect.right, 20);
        EXPECT_EQ(rect.top, -11);
        EXPECT_EQ(rect.bottom, 11);
        // Index 0 is the blank generator, so this says that the brick throws real particles when
        // it breaks.
        EXPECT_NE(static_cast<CBrickStyleSheetNormal*>(sheet)->m_BreakParticleGen, 0u);
    }
    // Counts the normal sheets under "Play/" that went through the checks above. Without it,
    // sheets that moved to another folder would be skipped by the loop and the test would still
    // pass.
    EXPECT_EQ(play, kBrickImages.size());
    const uint32_t path = sheets.Find("Play/Path", VirtualArrayBase::kNoIndex);
    ASSERT_NE(path, VirtualArrayBase::kNoIndex);
    ASSERT_TRUE(sheets.GetAt(path)->IsKindOf(CBrickStyleSheetPathPolygon::SGetClassInfo()));
    EXPECT_STREQ(
        GetSequenceList().GetItemName(static_cast<CBrickStyleSheetPathPolygon*>(sheets.GetAt(path))->m_PrimarySequence),
        "Path Marker");

    PowerUpList& powerUps = GetPowerUpList();
    powerUps.Setup("PowerUp", "Resources/Power Ups", 0);
    // Asserted, because the loop uses one index for the real list and for the table. With unequal
    // counts it would read past the table's end or leave entries out.
    ASSERT_EQ(powerUps.GetCount(), kPowerUps.size());
    for (uint32_t i = 0; i < powerUps.GetCount(); ++i)
    {
        const PowerUpItem& expected = kPowerUps[i];
        SCOPED_TRACE(expected.name);
        EXPECT_STREQ(powerUps.GetItemName(i), expected.name);
        CPowerUpBase* item = powerUps.GetAt(i);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item->GetClassInfo()->GetName(), expected.className);
        DString path;
        powerUps.GetItemPath(i, &path);
        const std::string copy = folder_.File("saved.PowerUp");
        ASSERT_TRUE(item->SaveToFile(copy.c_str(), kFileNameAsIs));
        // Against the generated folder: the list rewrites the test's copy as it loads.
        EXPECT_EQ(ReadBytes(copy), ReadBytes(fs::path(PELLORIN_GAME_DATA_DIR) / path.CStr()));
        // The blank item has been loaded, saved and compared by now. It stands for no power-up, so
        // it has no picture and no sound to check.
        if (i == 0)
            continue;
        // Every real item falls as its own picture and sounds when collected.
        EXPECT_NE(item->m_PrimarySequence, 0u);
        EXPECT_NE(item->m_ActivationSound, 0u);
        // The map is searched by the item's name, and an item without an entry passes over this
        // block. The class alone would not do, since six items share the class that adds a plug-in
        // and differ in the plug-in they own.
        if (const auto plugIn = kPlugIns.find(expected.name); plugIn != kPlugIns.end())
        {
            auto* adder = dynamic_cast<CPowerUpAddPlugInToBall*>(item);
            ASSERT_NE(adder, nullptr);
            ASSERT_NE(adder->m_PlugIn, nullptr);
            EXPECT_STREQ(adder->m_PlugIn->GetClassInfo()->GetName(), plugIn->second.c_str());
        }
        if (const auto gun = kGuns.find(expected.name); gun != kGuns.end())
        {
            auto* mounter = dynamic_cast<CPowerUpAddAccessoryToShip*>(item);
            ASSERT_NE(mounter, nullptr);
            // The three guns have different classes, and the cast to their common base gives
            // access to the shot type. Both the gun's and the shot's own class are then compared
            // by name with the table.
            auto* accessory = dynamic_cast<CAccessoryGunBasicDual*>(mounter->m_ShipAccessory);
            ASSERT_NE(accessory, nullptr);
            EXPECT_STREQ(accessory->GetClassInfo()->GetName(), gun->second.first.c_str());
            ASSERT_NE(accessory->m_ShotType, nullptr);
            EXPECT_STREQ(accessory->m_ShotType->GetClassInfo()->GetName(), gun->second.second.c_str());
        }
    }
    // If the name were not found, Find would give 0, the blank item. Its class is plain
    // CPowerUpBase, so the cast fails and the assertion reports it. The two lookups below work the
    // same way.
    auto* bombBall = dynamic_cast<CPowerUpBombBall*>(powerUps.GetAt(powerUps.Find("Bomb Ball", 0)));
    ASSERT_NE(bombBall, nullptr);
    ASSERT_NE(bombBall->m_BallPlugIn, nullptr);
    EXPECT_STREQ(bombBall->m_BallPlugIn->GetClassInfo()->GetName(), "CBallPlugInBombBall");
    auto* splitter = dynamic_cast<CPowerUpGunBallSplitter*>(powerUps.GetAt(powerUps.Find("Ball Splitter", 0)));
    ASSERT_NE(splitter, nullptr);
    ASSERT_NE(splitter->m_BallSplitterGun, nullptr);
    auto* bumper = dynamic_cast<CPowerUpSaftyBumper*>(powerUps.GetAt(powerUps.Find("Safety Bumper", 0)));
    ASSERT_NE(bumper, nullptr);
    // The bumper's brick is stored as an index into the sheet list, so reordering the sheets
    // changes the number but not this check, which goes by name.
    EXPECT_STREQ(sheets.GetItemName(bumper->m_BrickToSpawn), "Safety Bumper");
    // Raised to y 595 it stays inside the walls, where a brick lives.
    FrameRect bounds;
    // Puts the collision box where the bumper ends up and compares it with the play area, from 11
    // to 627 across and down to 601. The last check wants more than 500 pixels of width, so the
    // bar closes off the greater part of the bottom.
    sheets.GetAt(bumper->m_BrickToSpawn)->m_CollisionPoly.GetBoundsAt({318.0f, 595.0f}, &bounds);
    EXPECT_GE(bounds.left, 11);
    EXPECT_LT(bounds.right, 627);
    EXPECT_LT(bounds.bottom, 601);
    EXPECT_GT(bounds.right - bounds.left, 500);
    EXPECT_TRUE(reports.Reports().empty());

    // The fixture does not reset these lists, and they hold objects loaded from a folder that is
    // about to go. They are emptied here. Loading the sounds from a folder that does not exist
    // leaves that list empty as well.
    sheets.RemoveAll();
    sheets.Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    powerUps.RemoveAll();
    GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
}

// Decodes each file completely, so one that breaks off or has a bad block shows as a missing
// format or as no samples. The expected channels and rate stand in the case: effects are mono at
// 22050 Hz, and the theme is stereo at 44100 Hz.
TEST_F(GameDataTest, SoundFilesDecodeThroughTheSoundReaders)
{
    struct Case
    {
        std::string path;
        uint16_t channels;
        uint32_t rate;
    };
    std::vector<Case> cases;
    for (const std::string& name : kSounds)
        cases.push_back({Data("Sounds/" + name), 1, 22050});
    cases.push_back({Data("Music/Theme.ogg"), 2, 44100});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        const DecodedSound sound = Decode(c.path);
        ASSERT_TRUE(sound.opened);
        EXPECT_EQ(sound.format.formatTag, WaveFormat::kPcm);
        EXPECT_EQ(sound.format.bitsPerSample, 16u);
        EXPECT_EQ(sound.format.channels, c.channels);
        EXPECT_EQ(sound.format.samplesPerSec, c.rate);
        EXPECT_GT(sound.pcm.size(), 0u);
    }
}

namespace
{
// The largest sample of 16-bit PCM.
int32_t PcmPeak(const std::string& pcm)
{
    // The loop takes whole samples, so an odd byte at the end is left out, and empty input gives
    // 0. The sample is copied out of the byte string because the string need not be aligned for
    // 16-bit reads. It is widened before the sign is dropped, since 32768, the size of the lowest
    // sample, does not fit in 16 bits.
    int32_t peak = 0;
    for (size_t i = 0; i + 1 < pcm.size(); i += 2)
    {
        int16_t sample = 0;
        std::memcpy(&sample, pcm.data() + i, 2);
        peak = std::max(peak, std::abs(int32_t(sample)));
    }
    return peak;
}

// The level of 16-bit PCM in dB of full scale: the root mean square of
// every sample.
double PcmLevelDb(const std::string& pcm)
{
    // Squares are summed as floating point, because many squares of up to 32768 * 32768 would
    // overflow an integer of 32 bits.
    double sum = 0.0;
    const size_t count = pcm.size() / 2;
    for (size_t i = 0; i < count; ++i)
    {
        int16_t sample = 0;
        std::memcpy(&sample, pcm.data() + i * 2, 2);
        sum += double(sample) * double(sample);
    }
    // The mean square is divided by full scale squared, so 10 times the logarithm gives decibels:
    // samples that are all 8192 give 0.0625, about -12 dB. Empty input has no mean and returns
    // -200, far below any level the tests compare with.
    return count ? 10.0 * std::log10(sum / double(count) / (32768.0 * 32768.0)) : -200.0;
}

// The settings file of a test, the default one again after it.
struct ScopedSettingsFile
{
    // Points the settings at a file in the test's folder. The destructor goes back to the fixed
    // default name, not to the file that was set before, so two of these must not be nested.
    explicit ScopedSettingsFile(const std::string& file) { SettingsFile::SetFileAndSection(file.c_str(), "Options"); }
    ~ScopedSettingsFile() { SettingsFile::SetFileAndSection(".\\Config.INI", "Options"); }
};
} // namespace

// The mixer adds its voices at full level and clamps the sum, as the sound
// device does: every effect peaks at -12 dB of full scale or lower, so four
// of them at their peaks together do not clip. The ship's thrust starts at
// every move: as the default settings play them, it sits within 3 dB of
// the music instead of over it.
TEST_F(GameDataTest, EffectsLeaveHeadroomAndTheThrustSitsNearTheMusic)
{
    // A quarter of full scale is 8192, and 20 times the logarithm of 0.25 is about -12 dB.
    constexpr int32_t kQuarterScale = 32768 / 4;
    int32_t loudest = 0;
    for (const std::string& name : kSounds)
    {
        SCOPED_TRACE(name);
        const DecodedSound sound = Decode(Data("Sounds/" + name));
        ASSERT_TRUE(sound.opened);
        const int32_t peak = PcmPeak(sound.pcm);
        EXPECT_LE(peak, kQuarterScale);
        loudest = std::max(loudest, peak);
    }
    // Requires that at least one effect peaks above 4096. Without this, a set of nearly silent
    // files would meet the upper limit.
    EXPECT_GT(loudest, kQuarterScale / 2) << "headroom, not silence";

    const ScopedSettingsFile settings(folder_.File("Fresh.ini"));
    const SoundOptionsView defaults = SoundOptions_Read();
    // With the effects slider at the top of its range nothing is taken off the thrust, so its
    // level can be compared as it was measured. The music's setting has to be counted in, which
    // the next line does.
    ASSERT_EQ(defaults.slider[1], kSoundSliderRange) << "effects at their full scale";
    // The slider counts hundredths of a decibel below its top: 600 below gives -6 dB. Levels in
    // decibels add, so this goes straight onto the theme's measured level.
    const double musicVolumeDb = double(defaults.slider[2] - kSoundSliderRange) / 100.0;
    const double music = PcmLevelDb(Decode(Data("Music/Theme.ogg")).pcm) + musicVolumeDb;
    const double thrust = PcmLevelDb(Decode(Data("Sounds/Thrust.wav")).pcm);
    EXPECT_NEAR(thrust, music, 3.0) << "thrust " << thrust << " dB, music " << music << " dB";
}

// The theme as the music mixer plays it: looping through a stream player,
// rendered offline past its first end, it is its PCM again and again
// without a gap.
TEST_F(GameDataTest, TheThemeLoopsThroughAStreamPlayer)
{
    const std::string pcm = Decode(Data("Music/Theme.ogg")).pcm;
    ASSERT_GT(pcm.size(), 0u);
    const ScopedSettingsFile settings(Data("Config.ini"));
    // Without the thread, the player refills its buffer when the test calls Service. Render and
    // refill then take turns in a fixed order, and the outcome does not depend on timing.
    Ini_WriteInt(SettingsFile::GetFileName(), "Options", "Use Threaded Stream", 0); // refilled by Service
    SoundSystem& sound = *GetSoundSystem();
    ASSERT_TRUE(sound.Init());
    // These three are needed for what follows. The device must be rendered by calls from here and
    // not by sound hardware, and its channels and rate must be those of the theme, since a
    // conversion would change the bytes.
    ASSERT_TRUE(AudioDevice_IsOffline());
    ASSERT_EQ(AudioDevice_GetChannels(), 2u);
    ASSERT_EQ(AudioDevice_GetRate(), 44100u);
    // The output is compared byte for byte with the file, so the master volume must leave the
    // samples unaltered, which is what 0 has to do here.
    sound.SetMasterVolume(0);

    StreamPlayer player;
    ASSERT_TRUE(player.Start("Music/Theme.ogg", 0, true));
    // A frame is two channels of 16 bits, 4 bytes. One render takes out just as much as one refill
    // can put back, so the buffer does not run dry between two calls of Service.
    constexpr uint32_t kFrames = StreamPlayer::kMinRefillBytes / 4; // one refill's room per render
    std::vector<int16_t> block(kFrames * 2);
    std::string out;
    // Goes on for four ring lengths beyond the end of the theme, so the seam has passed through
    // the ring completely and the part after it is compared as well.
    while (out.size() < pcm.size() + StreamPlayer::kRingBytes * 4)
    {
        ASSERT_TRUE(AudioDevice_Render(block.data(), kFrames));
        out.append(reinterpret_cast<const char*>(block.data()), block.size() * 2);
        // Called after each render, when there is room again. Leaving it out would let the player
        // run through its buffer and then repeat or fall silent.
        player.Service();
    }
    EXPECT_TRUE(player.IsPlaying());
    std::string expected;
    while (expected.size() < out.size())
        expected += pcm;
    // Cut to the length of the output, so both strings are equally long and the comparison below
    // cannot run past the end of the shorter one.
    expected.resize(out.size());
    const auto [mismatch, ignored] = std::mismatch(out.begin(), out.end(), expected.begin());
    EXPECT_EQ(mismatch, out.end()) << "first difference at byte " << (mismatch - out.begin()) << " of " << out.size()
                                   << "; the theme is " << pcm.size() << " bytes";
}

// Loads the skin, looks at the parts that a theme cannot do without, then draws a small dialog and
// compares a hash of the picture. The hash covers each pixel, so a deliberate change to the skin,
// its font or its drawing needs new values. The message prints the hash that was found.
TEST_F(GameDataTest, TheGamesSkinLoadsAndDrawsASampleDialog)
{
    const struct
    {
        uint32_t depth;
        // The expected hash for this depth. The two differ because the pixels are stored in
        // another form at 16 bits.
        uint64_t hash;
    } cases[] = {{16, 0x99f155e6f55f4130ull}, {32, 0x1a19d077a1677d50ull}};
    // The plain blend forms: the vector form of the text blend rounds its own way at 16 bits.
    Cpu_ForceVectorForms(CpuVectorForms::Off);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.depth);
        SetScreenBitDepth(c.depth);
        SetUpLists();
        SkinThemeList& themes = GetSkinThemeList();
        themes.Setup("Skin Themes", "Resources", 0);
        const uint32_t index = themes.FindOrReportMissing("Pellorin", VirtualArrayBase::kNoIndex);
        auto* theme = dynamic_cast<CJWindowAlphaTheme*>(themes.GetAt(index));
        ASSERT_NE(theme, nullptr);
        CAlphaSkinData* data = theme->GetSkinData();
        CSkinBorder* window = data->GetWindowBorder();
        ASSERT_NE(window, nullptr);
        // The border's texture has to be one that the skin's texture filter accepts, so that an
        // editor that offers a choice through this filter also offers the one in use.
        EXPECT_TRUE(GetSkinTextureFilter().AcceptItem(&GetFrameList(), window->m_backgroundTexture));
        auto* alpha = dynamic_cast<CAlphaSkinBorder*>(window);
        ASSERT_NE(alpha, nullptr);
        for (uint32_t highlight : alpha->m_highlight)
            EXPECT_NE(highlight, 0u) << "no side tiles the blank first frame";
        ASSERT_NE(GetAlphaSkinGeneralFont(data), nullptr);

        // Clears what an earlier test left in the shared toolkit before the theme is put in. The
        // same call after the drawing removes the theme again, before the lists are set up for the
        // next depth.
        JWindow_ResetToolkit();
        JWindow_GetToolkit().texturesTaken = true;
        JWindow_GetToolkit().defaultTheme = theme;
        CFrame screenFrame;
        screenFrame.Create(240, 150, c.depth);
        {
            // The screen lives in a block of its own, so it and its windows are gone before the
            // toolkit is reset. The frame that it draws into stands outside the block, because the
            // hash is taken afterwards.
            CScreenWindow screen(&screenFrame, GetAlphaSkinGeneralFont(data));
            screen.SetSkinTheme(theme);
            auto* dialog = new CJDialog(&screen, DString("Pellorin"));
            dialog->SetRectXYWH(20, 24, 200, 110);
            screen.AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                            CJWindow::kNoGrow);
            dialog->AddCloseButton();
            constexpr int32_t d = CJWindow::kDefaultOffset;
            // The button is kept in a variable because the text is placed below it. The check box
            // goes to the right of the child added before it, so the order of these calls decides
            // the layout and with it the hash.
            auto* button = new CJButton(dialog, "Play", nullptr);
            dialog->AddChild(button, WindowPlacement::kTopLeft, nullptr, d, d, 0);
            dialog->AddChild(new CJCheckBox(dialog, "Sound", nullptr), WindowPlacement::kRightOfPrevious, nullptr, d, d,
                             0);
            dialog->AddChild(new CJStaticText(dialog, "Round 1"), WindowPlacement::kBelow, button, d, d, 0);
            // Fills the frame before drawing. The skin blends with what lies beneath, so a fixed
            // background is needed for a picture that repeats.
            screenFrame.Fill(CColor(24, 30, 44));
            screen.DrawAll();
        }
        JWindow_ResetToolkit();
        DumpSceneIfAsked(screenFrame, c.depth == 32 ? "pellorin32" : "pellorin16");
        EXPECT_EQ(FrameHash(screenFrame), c.hash) << std::hex << FrameHash(screenFrame);
    }
    Cpu_ForceVectorForms(CpuVectorForms::Detected);
    GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
}

// The attract mode's commercial reads without a report and saves back
// unchanged; its clip, recorded by the generator, plays to its end and the
// game returns to its menu. The clip shows play: its sounds are a ball's
// bounce, a brick's break and a caught power-up's.
TEST_F(GameDataTest, TheCommercialSavesBackUnchangedAndItsClipPlaysToItsEnd)
{
    const std::string file = Data("Resources/Attract.Commercial");
    LoadCommercialsAndDemos(); // the clips its "Demo Clip" names
    {
        ReportCapture reports;
        std::unique_ptr<CObject> object(CObject::CreateFromFile(file.c_str(), kFileNameAsIs, false, nullptr, false));
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(reports.Reports().empty());
        auto* commercial = dynamic_cast<CCommercial*>(object.get());
        ASSERT_NE(commercial, nullptr);
        const std::string copy = folder_.File("saved.txt");
        ASSERT_TRUE(object->SaveToFile(copy.c_str(), kFileNameAsIs));
        EXPECT_EQ(ReadBytes(copy), ReadBytes(file));
    }
    std::ostringstream out, err;
    PlayDriverSummary summary;
    // The clip has 1200 frames and the driver makes 1300 updates, so 100 are left in which the
    // game can go back to its menu. With fewer updates than frames, the end of the clip would not
    // be reached.
    ASSERT_EQ(PlayDriver_Run({"--data", PELLORIN_GAME_DATA_DIR, "--menu", "--play-demo",
                              Data("Resources/Attract 01.Demo"), "--updates", "1300"},
                             out, err, &summary),
              0)
        << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    EXPECT_EQ(summary.demoFrames, 1200u);
    const std::vector<std::string>& sounds = summary.demoSounds;
    const auto played = [&sounds](const std::string& name) {
        return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
    };
    EXPECT_TRUE(played("Bounce.wav")) << "a ball in play";
    EXPECT_TRUE(played("Pop Brick.wav")) << "a brick broken";
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& name) {
        // Searching backwards from position 0 can match at the start alone, so this asks whether
        // the name begins with the folder of the power-up sounds.
        return name.rfind("Power Ups/", 0) == 0;
    })) << "a power-up caught";
    // The end of the clip must be announced exactly once: 0 would mean that it did not finish, and
    // 2 that it ended twice.
    EXPECT_EQ(summary.demoListenerCalls, 1u);
    EXPECT_EQ(summary.gameState, "MainMenu");
}

// Adds up the files that the fixture copied, which are those in the manifest. Caches or saved
// rounds in the build's folder do not count.
TEST_F(GameDataTest, TheFolderStaysSmall)
{
    uintmax_t total = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_.Path()))
        if (entry.is_regular_file())
            total += entry.file_size();
    // Five shifted left by 20 bits is 5,242,880 bytes, or 5 MiB.
    EXPECT_LT(total, uintmax_t(5) << 20);
}

// Every file of one folder by its relative name, with its bytes.
std::map<std::string, std::string> Contents(const fs::path& root)
{
    // The key is the path below the root with forward slashes on each platform, so the maps of two
    // folders can be compared, and the test for "Cache/" below works everywhere. Folders
    // themselves are not recorded, so an empty one makes no difference.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).generic_string()] = ReadBytes(entry.path());
    return files;
}

// The generator's exit status; -1 when it did not run.
int32_t RunGenerator(const std::string& source, const std::string& out)
{
    // Runs the tool with the source folder, the manifest and the output folder, and waits for it
    // to end. Starting and waiting can both fail, and either gives -1. A refusal by the tool is a
    // status above 0, so the callers can tell the two apart.
    SpawnedProcess tool;
    int32_t status = -1;
    if (!Spawn_Start(PELLORIN_GAME_DATA_TOOL, {source, PELLORIN_GAME_DATA_MANIFEST, out}, nullptr, &tool) ||
        !tool.Wait(&status))
        return -1;
    return status;
}

// A second run gives the bytes of the build's data folder. One run is
// compared with the folder, not two runs with each other: each plays every
// round for its thumbnail. (Rounds saved by the editor into the build's
// folder show here; remove the folder and build again.)
TEST(GameDataGeneration, TheSameTreeGivesTheSameBytes)
{
    TempFolder folder;
    ASSERT_EQ(RunGenerator(PELLORIN_DATA_SOURCE_DIR, folder.File("again")), 0);
    const auto again = Contents(folder.File("again"));
    // The build's stamp and what a started game keeps in its cache are not
    // the generator's.
    auto built = Contents(PELLORIN_GAME_DATA_DIR);
    std::erase_if(built,
                  [](const auto& file) { return file.first == ".generated" || file.first.starts_with("Cache/"); });
    // A minimum number, so that two empty folders do not count as a match.
    EXPECT_GT(again.size(), 40u);
    EXPECT_EQ(again.size(), built.size());
    for (const auto& [name, bytes] : again)
        EXPECT_TRUE(built.count(name) && built.at(name) == bytes) << name;
}

// Covers two ways in which the generator could reach the sources: an output folder inside them,
// and an output name that is a link into them. The sources are stood in for by folders made in the
// temporary folder, so a failure here would not damage the real ones.
TEST(GameDataGeneration, TheGeneratorNeverWritesIntoTheSources)
{
    TempFolder folder;
    // An output inside the sources is refused before anything is written.
    fs::create_directories(folder.File("data"));
    // Requires a status above 0. A plain "not 0" would also accept -1, which means that the tool
    // did not run at all.
    EXPECT_GT(RunGenerator(folder.File("data"), folder.File("data/Data")), 0);
    EXPECT_FALSE(fs::exists(folder.File("data/Data")));

    // Older build trees link "Data" to the sources: the link goes, its
    // target stays as it was.
    folder.WriteText("linked/keep.txt", "kept");
    // The link leads to a folder with one known file. Afterwards "Data" must be a real folder with
    // the generated files, while the link's target still has its file with the old text and has
    // gained nothing.
    fs::create_directory_symlink(folder.File("linked"), folder.File("Data"));
    ASSERT_EQ(RunGenerator(PELLORIN_DATA_SOURCE_DIR, folder.File("Data")), 0);
    EXPECT_FALSE(fs::is_symlink(folder.File("Data")));
    EXPECT_TRUE(fs::exists(folder.File("Data/Music/Theme.ogg")));
    EXPECT_EQ(folder.ReadText("linked/keep.txt"), "kept");
    EXPECT_FALSE(fs::exists(folder.File("linked/Music")));
}

// The backgrounds and rounds read without a report and save back unchanged;
// the play sheets take the "Play" theme by their folder; the standard
// rounds' bricks lie inside the play area.
TEST_F(GameDataTest, BackgroundsAndRoundsLoadWithoutReportAndSaveBackUnchanged)
{
    SetScreenBitDepth(16);
    GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    GetRoundList().Setup("Rounds", "Resources", 0);
    ReportCapture reports;
    SetupBrickStyleSheetList("Resources/Brick Style Sheets");
    // Looks an item up, saves it and compares the bytes with its file. The file's path is put
    // together from the name, so "Reef/Reef" with "Background" is "Resources/Reef/Reef.Background"
    // and a short name would not do. A failed assertion leaves the lambda alone, and the test goes
    // on.
    const auto check = [&](VirtualArrayOfBase& list, const std::vector<std::string>& names, const char* extension) {
        for (const std::string& name : names)
        {
            SCOPED_TRACE(name);
            const uint32_t index = list.Find(name.c_str(), VirtualArrayBase::kNoIndex);
            ASSERT_NE(index, VirtualArrayBase::kNoIndex);
            CObject* object = list.GetAt(index);
            ASSERT_NE(object, nullptr);
            const std::string copy = folder_.File(std::string("saved.") + extension);
            ASSERT_TRUE(object->SaveToFile(copy.c_str(), kFileNameAsIs));
            EXPECT_EQ(ReadBytes(copy), ReadBytes(Data("Resources/" + name + "." + extension)));
        }
    };
    check(GetBackgroundList(), {"Play", "Menu", "Common", "Reef/Reef"}, "Background");
    std::vector<std::string> standardRounds;
    for (int i = 1; i <= 30; ++i)
    {
        char name[16];
        // Two digits with a leading zero, from "Standard 01" to "Standard 30", so that the order
        // by name is also the order by number.
        std::snprintf(name, sizeof name, "Standard %02d", i);
        standardRounds.push_back(name);
    }
    check(GetRoundList(), {"Main Menu Start", "Template"}, "Pellorin");
    check(GetRoundList(), standardRounds, "Pellorin");
    check(GetRoundList(), {"Scripted 01", "Ambient Reef"}, "Pellorin");
    // Every round of the list has a name of its own for the ticker and the
    // message board, never the ticker's placeholder for a round without one.
    for (uint32_t i = 0; i < GetRoundList().GetCount(); ++i)
    {
        SCOPED_TRACE(GetRoundList().GetItemName(i));
        CBrickLayout* round = GetRoundList().GetAt(i);
        ASSERT_NE(round, nullptr);
        EXPECT_FALSE(round->m_DisplayName.text.IsEmpty());
        EXPECT_STRNE(round->m_DisplayName.text.CStr(), "Round with no name");
    }
    GetRoundSetList().Setup("Round Sets", "Resources", 0);
    check(GetRoundSetList(), {"Pellorin Umbervaults Standard"}, "PellorinUV");
    CRoundSet* standard = GetRoundSetList().GetAt(GetRoundSetList().GetStandardSetIndex());
    // At least three groups of ten, so New Game Options offers three starting points.
    ASSERT_EQ(standard->GetRoundCount(), standardRounds.size());
    EXPECT_GE(GetCheckPointBlocks(standard->GetRoundCount()).size(), 3u);
    // Compares pointers: the set must give the very objects of the round list, in the order of
    // their numbers, and not copies or other rounds with the same content.
    for (uint32_t i = 0; i < standard->GetRoundCount(); ++i)
        EXPECT_EQ(standard->GetRound(i),
                  GetRoundList().GetAt(GetRoundList().Find(standardRounds[i].c_str(), VirtualArrayBase::kNoIndex)));
    EXPECT_TRUE(standard->m_AwardTrophy);
    EXPECT_EQ(standard->m_SortRank, 1);

    BackgroundDefinitionList& backgrounds = GetBackgroundList();
    const uint32_t play = backgrounds.Find("Play", VirtualArrayBase::kNoIndex);
    CBackgroundDefinition* theme = backgrounds.GetAt(play);
    EXPECT_TRUE(theme->GetShowScoreboard());
    EXPECT_TRUE(theme->m_DrawShadows);
    ASSERT_EQ(theme->m_SpriteGeneratorCount, 1u);
    EXPECT_EQ(theme->m_SpriteGenerators[0].m_Count, 3u);
    EXPECT_EQ(theme->m_SpriteGenerators[0].m_Layer, 1u);
    EXPECT_EQ(theme->m_EveryLevelBrickCount, 1u);
    EXPECT_FALSE(backgrounds.GetAt(backgrounds.Find("Menu", VirtualArrayBase::kNoIndex))->GetShowScoreboard());
    BrickStyleSheetList& sheets = GetStyleSheetList();
    // The sheet stores its theme as an index into the background list. It equals the index of
    // "Play" found above, although the sheet's file lies in another folder.
    EXPECT_EQ(sheets.GetAt(sheets.Find("Play/Red", VirtualArrayBase::kNoIndex))->m_Theme, play);

    // Every standard round: a name, bricks inside the play area and clear of
    // the ship, the editor's round checks passed (five rings at least, no
    // error line), a thumbnail that is the layout's own (so a first play
    // writes nothing); the backgrounds change with the groups.
    std::set<std::string> classesMet;
    uint32_t withPowerUpBricks = 0;
    std::set<uint32_t> backgroundsUsed;
    for (const std::string& name : standardRounds)
    {
        SCOPED_TRACE(name);
        CBrickLayout* round = GetRoundList().GetAt(GetRoundList().Find(name.c_str(), VirtualArrayBase::kNoIndex));
        ASSERT_NE(round, nullptr);
        EXPECT_GE(round->GetBrickCount(), 20u);
        backgroundsUsed.insert(round->m_BackgroundType);
        bool powerUps = false;
        for (uint32_t i = 0; i < round->GetBrickCount(); ++i)
        {
            CBrickBase* brick = round->GetBricks()[i];
            classesMet.insert(brick->GetClassInfo()->GetName());
            // Set if one brick of the round has this class, and left set for the bricks after it.
            // The round is then counted once below, however many such bricks it has.
            powerUps |= brick->GetClassInfo() == ClassRegistry_Get().FindByName("CBrickPowerup");
            // A path polygon is counted among the classes that were met, but its bounds are not
            // checked against the play area.
            if (brick->GetClassInfo() == CBrickPathPolygon::SGetClassInfo())
                continue;
            FrameRect bounds;
            // The collision box is taken at the brick's starting centre, in the coordinates of the
            // screen. Its sides must lie within 11 to 626 across and 10 to 420 down. The lower
            // limit keeps the bricks off the part of the play area where the ship moves.
            brick->GetStyleSheet()->m_CollisionPoly.GetBoundsAt(brick->GetStartingCentre(), &bounds);
            EXPECT_GE(bounds.left, 11) << brick->m_Name.CStr();
            EXPECT_LE(bounds.right, 626) << brick->m_Name.CStr();
            EXPECT_GE(bounds.top, 10) << brick->m_Name.CStr();
            EXPECT_LE(bounds.bottom, 420) << brick->m_Name.CStr();
        }
        withPowerUpBricks += powerUps ? 1 : 0;
        // The same checks that the editor runs, used on the shipped rounds. Their text is printed
        // when they fail, so the message names the problem as a designer would see it.
        CRoundRingCheck rings;
        EXPECT_TRUE(rings.Run(round)) << rings.GetText().CStr();
        CRoundErrorCheck errors;
        EXPECT_TRUE(errors.Run(round)) << errors.GetText().CStr();
        EXPECT_TRUE(round->m_AutomaticThumbnail);
        EXPECT_GT(round->m_CompressedThumbnailSize, 0u);
        // The layout's checksum from the time of the last capture must equal the present one. A
        // round changed without a new thumbnail would differ here.
        EXPECT_EQ(round->m_LayoutCrcAtLastCapture, round->GetLayoutCrc());
    }
    // The division is in whole numbers: 30 * 3 / 4 is 22, so at least 23 of the thirty rounds must
    // have a power-up brick.
    EXPECT_GT(withPowerUpBricks, standardRounds.size() * 3 / 4);
    EXPECT_GE(backgroundsUsed.size(), 3u);
    // Every brick kind a designer can place, met somewhere in the set.
    for (const char* kind : {"CBrickNormal",       "CBrickOptional",
                             "CBrickNHitSide",     "CBrickNearlyIndestructible",
                             "CBrickOnOff",        "CBrickCoin",
                             "CBrickStarfishGoal", "CBrickBallDeflector",
                             "CBrickBallFactory",  "CBrickFloatingBall",
                             "CBrickTrappedBall",  "CBrickSwitch",
                             "CBrickTeleporter",   "CBrickChangeArea",
                             "CBrickConcussion",   "CBrickExploder",
                             "CBrickFactory",      "CBrickFactoryShutdown",
                             "CBrickMagnetic",     "CBrickNudge",
                             "CBrickRail",         "CBrickShredder",
                             "CBrickSpeedChange",  "CBrickSplitN",
                             "CBrickPathPolygon",  "CBrickPowerup"})
        EXPECT_TRUE(classesMet.count(kind)) << kind;
    // The main menu's backdrop patterns: one per word, on the menu's
    // background, each with a teleporter exit for the menu's ball launch.
    for (const char* word : {"Start", "Score", "Other Games", "Options", "Exit", "Quorvanta"})
    {
        // The word is put into the path of its pattern, as in "Menu/Main Menu Brick Patterns/Start
        // 1". The full name is used, since a word such as "Start" alone would be a poor key.
        const std::string name = std::string("Menu/Main Menu Brick Patterns/") + word + " 1";
        SCOPED_TRACE(name);
        const uint32_t index = GetRoundList().Find(name.c_str(), VirtualArrayBase::kNoIndex);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        CBrickLayout* round = GetRoundList().GetAt(index);
        ASSERT_NE(round, nullptr);
        EXPECT_EQ(round->m_BackgroundType, backgrounds.Find("Menu", VirtualArrayBase::kNoIndex));
        uint32_t exits = 0;
        for (uint32_t i = 0; i < round->GetBrickCount(); ++i)
            if (auto* teleporter = dynamic_cast<CBrickTeleporter*>(round->GetBricks()[i]))
                exits += teleporter->IsExit() ? 1 : 0;
        // Exactly one exit per pattern, so there is no doubt about where the ball comes out. With
        // none the ball would have no place to start.
        EXPECT_EQ(exits, 1u);
    }
    EXPECT_TRUE(reports.Reports().empty());

    // Emptied from the users to what they use: the round sets hold rounds, the rounds refer to
    // backgrounds and bricks with their sheets. The lists are then set up again, so a later test
    // in the same process starts with nothing loaded from this folder.
    GetRoundSetList().RemoveAll();
    GetRoundSetList().Setup("Round Sets", "Resources", 0);
    GetRoundList().RemoveAll();
    GetRoundList().Setup("Rounds", "Resources", 0);
    backgrounds.RemoveAll();
    backgrounds.Setup("Background Definition", "Resources", 0);
    sheets.RemoveAll();
    sheets.Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    GetPowerUpList().RemoveAll();
    GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
}

namespace
{
// The first and last rows a text drawn at (x, y) right-aligned sets pixels
// in; first > last when it draws nothing.
std::pair<int32_t, int32_t> InkedRows(CFont* font, const IntPoint& at, const char* text, uint32_t depth)
{
    // Draws the text on a new frame and scans it row by row for pixels other than 0. The frame has
    // the size of the screen, so the positions of the layout can be used unchanged and the rows
    // found can be compared between two calls.
    CFrame frame;
    frame.Create(800, 600, depth);
    font->DrawText(&frame, at.x, at.y, DString(text), TextAlign::kRight, 0);
    // The starting values lie outside the frame on the wrong sides. If nothing is drawn they are
    // returned as they are, 600 and -1, and the caller's check that first is not above last fails.
    int32_t first = 600, last = -1;
    for (int32_t y = 0; y < 600; ++y)
        for (int32_t x = 0; x < 800; ++x)
            if (frame.GetPixel(x, y) != 0)
            {
                first = std::min(first, y);
                last = std::max(last, y);
                // One pixel is enough to mark the row, so the rest of it is passed over.
                break;
            }
    return {first, last};
}
} // namespace

// Each value of the score board stands below its label with clear rows
// between them, as a dialog's lines do: a label's descender ("p" of "Ion
// Spheres") does not run into the number under it, in either number font.
TEST_F(GameDataTest, TheScoreBoardsValuesStandClearOfTheirLabels)
{
    constexpr int32_t kClearRows = 2;
    SetScreenBitDepth(32);
    SetUpLists();
    const CScoreBoardLayout* board = GetScoreBoardLayout();
    ASSERT_NE(board, nullptr);
    struct Pair
    {
        // References into the loaded layout, not copies. The layout must stay loaded while the
        // pairs are used, so the lists may not be set up again inside the loop.
        const LocalizedStringPair& label;
        const IntPoint& labelAt;
        const IntPoint& valueAt;
        // A sample with digits and separators as the board shows them. Commas matter here, since
        // they reach below the line of the digits.
        const char* value;
    };
    const Pair pairs[] = {
        {board->m_TimeLabel, board->m_TimeLabelPosition, board->m_TimePosition, "0:00:00"},
        {board->m_ScoreLabel, board->m_ScoreLabelPosition, board->m_ScorePosition, "1,234,567"},
        {board->m_SpeedLabel, board->m_SpeedLabelPosition, board->m_SpeedPosition, "120"},
        {board->m_BallsLabel, board->m_BallsLabelPosition, board->m_BallsPosition, "4"},
        {board->m_CoinsLabel, board->m_CoinsLabelPosition, board->m_CoinsPosition, "47"},
    };
    for (const Pair& pair : pairs)
    {
        SCOPED_TRACE(pair.label.localized.CStr());
        const auto label = InkedRows(board->GetLabelFont(), pair.labelAt, pair.label.localized.CStr(), 32);
        ASSERT_LE(label.first, label.second) << "the label draws";
        for (CFont* font : {board->GetNumbersFont(), board->GetHighlightedNumbersFont()})
        {
            const auto value = InkedRows(font, pair.valueAt, pair.value, 32);
            ASSERT_LE(value.first, value.second) << "the value draws";
            // With the label's last row at 40 and the value's first at 43 the difference is 3,
            // which leaves rows 41 and 42 clear. Greater than 2 therefore means at least two clear
            // rows.
            EXPECT_GT(value.first - label.second, kClearRows) << "label rows " << label.first << ".." << label.second
                                                              << ", value rows " << value.first << ".." << value.second;
        }
    }
}

// "UI Layout" gives its three layouts with the score board's fonts and
// effect; the message board made as the game makes it shows and draws a
// message; the score board's frame covers the screen but the play area and
// the advertisement panel. All without a report, at 16 and 32 bits.
TEST_F(GameDataTest, TheScoreBoardLayoutsFontsAndFrameLoadAndDrawWithoutReport)
{
    for (uint32_t depth : {16u, 32u})
    {
        SCOPED_TRACE("depth " + std::to_string(depth));
        SetScreenBitDepth(depth);
        SetUpLists();
        ReportCapture reports;
        CScoreBoardLayout* board = GetScoreBoardLayout();
        CMegOVisionLayout* message = GetMegOVisionLayout();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(message, nullptr);
        ASSERT_NE(GetScoreBoardAdvertisementLayout(), nullptr);
        EXPECT_STREQ(FontList().GetItemName(board->m_NumbersFont), "Fonts/OCR Monospaced Numbers");
        EXPECT_STREQ(FontList().GetItemName(board->m_HighlightedNumbersFont), "Fonts/Megovision");
        EXPECT_STREQ(FontList().GetItemName(board->m_LabelFont), "Fonts/Small Blue");
        EXPECT_STREQ(GetSequenceList().GetItemName(board->m_NumberChangedEffect), "Spark");
        EXPECT_EQ(message->m_Position.x, 648);
        EXPECT_EQ(message->m_Size.y, 166);

        CFontList& fonts = FontList();
        // The fonts are asked for by the last part of their names, without "Fonts/". A name that
        // is not found would be reported, and the captured reports at the end would show it.
        auto font = [&](const char* name) { return fonts.GetAt(fonts.FindOrReportMissing(name, 0)); };
        CMegOVision megOVision(font("Small Blue"), font("Megovision"), font("OCR Monospaced Numbers"),
                               message->m_Position.x, message->m_Position.y, message->m_Size.x, message->m_Size.y);
        megOVision.ShowMessage("Round 1", 1, 3.0f, true);
        megOVision.AddText("1,500 Points", 0);
        EXPECT_EQ(megOVision.GetLineCount(), 2u);
        CFrame target;
        target.Create(800, 600, depth);
        megOVision.Draw(&target);
        bool drawn = false;
        // Looks inside the message board's own rectangle and stops at the first pixel drawn. Text
        // that landed elsewhere on the screen would not satisfy it.
        for (int y = message->m_Position.y; y < message->m_Position.y + message->m_Size.y && !drawn; ++y)
            for (int x = message->m_Position.x; x < message->m_Position.x + message->m_Size.x && !drawn; ++x)
                drawn = target.GetPixel(x, y) != 0;
        EXPECT_TRUE(drawn);
        ScoreBoardFlash flash;
        flash.Trigger();
        // Each draw moves the flash on. After 200 of them it must have ended, so a changed number
        // goes back to its usual look.
        for (int i = 0; i < 200; ++i)
            flash.DrawNumber(&target, board->m_SpeedPosition, 123);
        EXPECT_FALSE(flash.IsFlashing());

        FrameList& frames = GetFrameList();
        CFrame* frame = static_cast<CFrame*>(frames.GetAt(frames.FindOrReportMissing("Score Board Frame", 0)));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GetWidth(), 800);
        EXPECT_EQ(frame->GetHeight(), 600);
        // Drawn as the score board draws it, over white.
        target.Fill(CColor(255, 255, 255));
        // White is read back from the target, as its stored value depends on the depth. Where the
        // frame is clear the white stays, and where it covers the pixel changes.
        const uint32_t white = target.GetPixel(0, 0);
        target.DrawAt(frame, 0, 0, BlitType_Get(BlitTypeNames().Find("Transparent Mask", 0)));
        // Points in the play area and the advertisement panel, several of them at the edge: (11,
        // 10) and (625, 599) must stay clear. The points in the next table must be covered, with
        // column 10 among them, so the opening begins between columns 10 and 11.
        const std::pair<int, int> clear[] = {{11, 10}, {320, 300}, {625, 599}, {650, 20}, {792, 161}};
        const std::pair<int, int> covered[] = {{0, 0}, {10, 300}, {640, 300}, {720, 500}, {799, 599}};
        for (const auto& [x, y] : clear)
            EXPECT_EQ(target.GetPixel(x, y), white) << x << "," << y;
        for (const auto& [x, y] : covered)
            EXPECT_NE(target.GetPixel(x, y), white) << x << "," << y;
        // The advertisement panel's pictures fill it exactly.
        for (const char* name : {"Score Board/Advertisement 1", "Score Board/Advertisement 2"})
        {
            CFrame* picture = static_cast<CFrame*>(frames.GetAt(frames.FindOrReportMissing(name, 0)));
            ASSERT_NE(picture, nullptr) << name;
            // The panel has a fixed size, so a picture of another size would leave a rim or run
            // over the frame.
            EXPECT_EQ(picture->GetWidth(), 144) << name;
            EXPECT_EQ(picture->GetHeight(), 146) << name;
        }
        EXPECT_TRUE(reports.Reports().empty());
    }
}

// What a round's life shows: the completed-game screens' overlays and the
// count-down's look.
TEST_F(GameDataTest, RoundLifeObjectsLoadWithoutReport)
{
    SetScreenBitDepth(16);
    ReportCapture reports;
    CFrameOverlayOptionsList& overlays = FrameOverlayOptionsList();
    overlays.Setup("Frame Overlay Options", "Resources", 0);
    for (const char* name : {"Completed Game", "Completed Generic", "Completed Ring Game", "Completed Ring Generic"})
    {
        CFrameOverlayOptions* overlay = overlays.GetAt(overlays.Find(name, VirtualArrayBase::kNoIndex));
        ASSERT_NE(overlay, nullptr) << name;
        EXPECT_GE(overlay->m_overlayCount, 4u) << name;
        // The font is stored as an index, so it is compared with the index under which the font is
        // found now.
        EXPECT_EQ(overlay->m_fontIndex, FontList().Find("Fonts/Big White", VirtualArrayBase::kNoIndex)) << name;
    }
    GeneralObjectList& objects = GetGeneralObjectList(); // set up with the other lists
    auto* countDown = dynamic_cast<CBallCountDownDisplayOptions*>(
        objects.GetAt(objects.Find("Ball Count Down Display Options", VirtualArrayBase::kNoIndex)));
    ASSERT_NE(countDown, nullptr);
    EXPECT_EQ(countDown->m_FontY, -30);
    EXPECT_EQ(countDown->m_FrameY, -30);
    EXPECT_TRUE(reports.Reports().empty());

    overlays.RemoveAll();
    objects.RemoveAll();
}

// "Main Menu Options": the game's skin, the column's position, the buttons
// stretched to the widest, one power-up area giving "Extra Ball".
TEST_F(GameDataTest, TheMainMenuOptionsLoadWithoutReport)
{
    GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
    GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    ReportCapture reports;
    GeneralObjectList& objects = GetGeneralObjectList();
    auto* options =
        dynamic_cast<CMainMenuOptions*>(objects.GetAt(objects.Find("Main Menu Options", VirtualArrayBase::kNoIndex)));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_JWindowSkinTheme, GetSkinThemeList().Find("Pellorin", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(options->m_FirstButtonPosition.x, 400);
    EXPECT_EQ(options->m_FirstButtonPosition.y, 250);
    EXPECT_TRUE(options->m_StretchAllButtonsToWidestWidth);
    EXPECT_STREQ(options->m_PlayGame.text.CStr(), "Play Game");
    // Asserted before the first entry is read on the next line.
    ASSERT_EQ(options->m_PowerupButtonCount, 1u);
    EXPECT_EQ(options->m_PowerupButtons[0]->m_PowerUp, GetPowerUpList().Find("Extra Ball", VirtualArrayBase::kNoIndex));
    EXPECT_TRUE(reports.Reports().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(Data("readme.htm")));

    // The in-game manual names buttons, menus and dialogs (in bold) as the
    // game shows them: each is a text of the game's or a main menu button.
    std::set<std::string> shown;
    for (const LocalizedStringPair* button :
         {&options->m_PlayGame, &options->m_HighScores, &options->m_Options, &options->m_Exit})
        shown.insert(button->text.CStr());
    for (uint32_t i = 0; i < LocalizedText_GetRegisteredCount(); ++i)
    {
        std::string text = LocalizedText_GetRegistered(i).text->GetEnglish();
        // The ampersand marks a shortcut letter and is not shown as such, so "&Play" is stored as
        // "Play". Spaces at both ends are dropped next, and a text made of nothing but spaces is
        // left out.
        text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
        const size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
        if (first != std::string::npos)
            shown.insert(text.substr(first, last - first + 1));
    }
    std::ifstream manualFile(Data("readme.htm"));
    const std::string manual((std::istreambuf_iterator<char>(manualFile)), std::istreambuf_iterator<char>());
    size_t named = 0;
    // The search goes on one character after the last opening tag, and the count goes up once per
    // name. An opening tag without its closing tag ends the test, because the name would have no
    // end.
    for (size_t at = manual.find("<b>"); at != std::string::npos; at = manual.find("<b>", at + 1), ++named)
    {
        const size_t end = manual.find("</b>", at);
        ASSERT_NE(end, std::string::npos);
        // The opening tag has three characters. With the tag at 10 and the closing tag at 17, the
        // name is the 17 - 10 - 3 = 4 characters from position 13, as in "Exit".
        std::string name = manual.substr(at + 3, end - at - 3);
        // "Options, Sound" names a button and what it opens.
        for (size_t comma; (comma = name.find(", ")) != std::string::npos; name.erase(0, comma + 2))
            EXPECT_TRUE(shown.count(name.substr(0, comma))) << "the manual names \"" << name.substr(0, comma) << "\"";
        EXPECT_TRUE(shown.count(name)) << "the manual names \"" << name << "\", which the game does not show";
    }
    // A manual without bold names would pass the loop unchecked, so at least four are required.
    EXPECT_GE(named, 4u);
    objects.RemoveAll();
    GetPowerUpList().RemoveAll();
}

// The tutorial: its display options and every page read without a report
// and save back unchanged; the options name the game's skin and the two
// sounds, "!None" sorts first, and "Editor" shows the editor's picture.
TEST_F(GameDataTest, TheTutorialsOptionsAndPagesLoadWithoutReportAndSaveBackUnchanged)
{
    SetScreenBitDepth(16);
    GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
    GetTutorialList().Setup("Tutorial", "Resources", 0);
    ReportCapture reports;
    // Saves the object under one fixed name and compares it with its own file in the test's copy.
    // The name of that file appears in the message, because the copy's name says nothing about the
    // object.
    const auto savesBack = [&](CObject* object, const std::string& file) {
        const std::string copy = folder_.File("saved.txt");
        ASSERT_TRUE(object->SaveToFile(copy.c_str(), kFileNameAsIs));
        EXPECT_EQ(ReadBytes(copy), ReadBytes(Data(file))) << file;
    };
    GeneralObjectList& objects = GetGeneralObjectList(); // set up with the other lists
    auto* options = dynamic_cast<CTutorialDisplayOptions*>(
        objects.GetAt(objects.Find("Tutorial Display Options", VirtualArrayBase::kNoIndex)));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->m_JWindowSkinTheme, GetSkinThemeList().Find("Pellorin", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(options->m_OpenSound, GetSoundList().Find("Tutorial Open.wav", VirtualArrayBase::kNoIndex));
    EXPECT_EQ(options->m_CloseSound, GetSoundList().Find("Tutorial Close.wav", VirtualArrayBase::kNoIndex));
    savesBack(options, "Resources/Tutorial Display Options.Object.txt");

    VirtualArrayOf<CTutorial>& pages = GetTutorialList();
    EXPECT_STREQ(pages.GetItemName(0), "!None");
    for (const char* name :
         {"!None", "Editor", "Editor Cannot Modify", "Suggest Harder Setting", "Suggest Easier Setting", "Starfish",
          "Got All On Level/Got All Coins On Level Tutorial", "Extra Life/Earned Extra Life Tutorial"})
    {
        SCOPED_TRACE(name);
        const uint32_t index = pages.Find(name, VirtualArrayBase::kNoIndex);
        ASSERT_NE(index, VirtualArrayBase::kNoIndex);
        CTutorial* page = pages.GetAt(index);
        ASSERT_NE(page, nullptr);
        // Holds in both directions: the blank page at index 0 must have no text, and a page at
        // another index must have some.
        EXPECT_EQ(page->m_Text.text.IsEmpty(), index == 0);
        savesBack(page, std::string("Resources/") + name + ".Tutorial.txt");
    }
    CTutorial* editor = pages.GetAt(pages.Find("Editor", VirtualArrayBase::kNoIndex));
    // The page stores its picture as an index into the sequence list. This is asserted before the
    // index is used to fetch the sequence and count its frames.
    ASSERT_EQ(editor->m_Art, GetSequenceList().Find("Tutorial/Editor", VirtualArrayBase::kNoIndex));
    CSequence* art = GetSequenceList().GetAt(editor->m_Art);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->GetFrameCount(), 1u);
    EXPECT_TRUE(reports.Reports().empty());

    objects.RemoveAll();
    pages.RemoveAll();
    GetSkinThemeList().RemoveAll();
}

// The general object "Brick Layer" is the plotter with its look; it reads
// without a report, saves back unchanged and lays the first standard round
// out: every brick it lays shows with its sound, drawn on the way, and the
// ball is served once.
TEST_F(GameDataTest, TheBrickLayerIsThePlotterAndLaysAStandardRoundOut)
{
    SetScreenBitDepth(16);
    SetUpLists();
    GetSoundList().Reload("Sounds", "Sounds", ".wav", ".ogg");
    GetPowerUpList().Setup("PowerUp", "Resources/Power Ups", 0);
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    GetRoundList().Setup("Rounds", "Resources", 0);
    GeneralObjectList& objects = GetGeneralObjectList(); // set up with the other lists
    ReportCapture reports;
    SetupBrickStyleSheetList("Resources/Brick Style Sheets");
    auto* plotter =
        dynamic_cast<CBrickLayerVarnokPloter*>(objects.GetAt(objects.Find("Brick Layer", VirtualArrayBase::kNoIndex)));
    ASSERT_NE(plotter, nullptr);
    const std::string copy = folder_.File("saved.Object.txt");
    ASSERT_TRUE(plotter->SaveToFile(copy.c_str(), kFileNameAsIs));
    EXPECT_EQ(ReadBytes(copy), ReadBytes(Data("Resources/Brick Layer.Object.txt")));

    CPlayfield field;
    // The playfield is a local object that the game code reaches through a shared pointer. The
    // pointer is set back to null before the function ends, because it would otherwise lead to an
    // object that no longer exists.
    SetPlayfieldForTests(&field);
    field.m_BrickLayer = plotter;
    field.m_RoundListIndex = 0; // unrecorded: the bricks hear of the first ball, none is served
    CFrame screen;
    screen.Create(800, 600, 16);
    plotter->Start(GetRoundList().GetAt(GetRoundList().Find("Standard 01", VirtualArrayBase::kNoIndex)));
    for (CSequence* sequence : {plotter->m_LeftGears, plotter->m_RightGears, plotter->m_Bar, plotter->m_Carriage})
    {
        ASSERT_NE(sequence, nullptr);
        EXPECT_GT(sequence->GetFrameCount(), 0u);
    }
    // Six frames at 30 a second last 0.2 seconds, which is 12 updates at 60 a second. The progress
    // per update is thus one twelfth, about 0.083.
    EXPECT_FLOAT_EQ(plotter->m_ProgressStep, 30.0f / (6.0f * 60.0f)) << "the carriage's six frames at 30 a second";
    // The walls wait for the layer; the rings, placed by the round itself, do not.
    std::vector<CSprite*> laid;
    // Collects the waiting bricks before the first update, because afterwards they can no longer
    // be told from the rest. The count must be at least 30, so the checks below are not met by an
    // empty list.
    for (CSprite* sprite = field.GetList(kListBricks)->GetHead(); sprite; sprite = sprite->m_Next)
        if (CBrickLayer::IsWaitingToBeLaid(sprite))
            laid.push_back(sprite);
    const uint32_t waiting = uint32_t(laid.size());
    EXPECT_GE(waiting, 30u);
    SoundList& sounds = GetSoundList();
    const uint32_t placed = sounds.Find("Brick Placed.WAV", VirtualArrayBase::kNoIndex);
    ASSERT_NE(placed, VirtualArrayBase::kNoIndex);
    // The count of uses runs on for as long as the list is loaded, so the value before the layout
    // is taken off at the end.
    const uint32_t playsBefore = sounds.GetUsageStamp(placed)->totalUses;
    int updates = 0;
    // Ends when the layer is done. The limit of 20000 updates keeps a layer that gets stuck from
    // hanging the test, and the check after the loop reports that case.
    for (; field.IsBrickLayerBusy() && updates < 20000; ++updates)
    {
        plotter->Update();
        plotter->Draw(&screen);
    }
    EXPECT_LT(updates, 20000);
    // One sound for each brick that waited: fewer would mean bricks laid in silence, more would
    // mean a sound that was played twice.
    EXPECT_EQ(sounds.GetUsageStamp(placed)->totalUses - playsBefore, waiting);
    for (CSprite* sprite : laid)
        EXPECT_TRUE(sprite->m_Flags & CSprite::SPRITE_ACTIVE);
    EXPECT_TRUE(reports.Reports().empty());

    // The order matters: the sprites go first, then the shared pointer to the playfield, and the
    // list that holds the plotter after that, since the field still points to the plotter. The
    // rounds, backgrounds and sheets that the bricks came from are emptied last.
    field.ClearAllLists();
    SetPlayfieldForTests(nullptr);
    objects.RemoveAll();
    objects.Setup("General Objects", "Resources", 0);
    GetRoundList().RemoveAll();
    GetRoundList().Setup("Rounds", "Resources", 0);
    GetBackgroundList().RemoveAll();
    GetBackgroundList().Setup("Background Definition", "Resources", 0);
    GetStyleSheetList().RemoveAll();
    GetStyleSheetList().Setup("BrickStyleSheet", "Resources/Brick Style Sheets", 0);
    GetPowerUpList().RemoveAll();
    GetSoundList().Reload("Sounds", "No Such Folder", ".wav", ".ogg");
}

} // namespace
