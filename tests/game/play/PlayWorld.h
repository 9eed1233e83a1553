#pragma once
// A small world for the playfield, ball and ship tests: a playfield that
// GetPlayfield answers, the sequences and sounds play looks up by name,
// an 800 x 600 screen frame, the sound system on the offline device with
// every play refused (a play still counts as a use of its list item), and
// a test brick with a box of its own.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/play/PlayTestHelpers.h"
#include "foundation/Polygon2D.h"
#include "foundation/R250Random.h"
#include "game/bricks/CBrickBase.h"
#include "game/rounds/CBackgroundDefinition.h"
#include "game/controls/CControlSet.h"
#include "game/play/CBallAI.h"
#include "game/play/CLayeredSprite.h"
#include "game/play/CMegOVision.h"
#include "game/play/CParticleGeneratorInfo.h"
#include "game/play/CPlayerShipAI.h"
#include "game/play/CSpriteList.h"
#include "game/play/CUILayout.h"
#include "game/play/BrickGameHooks.h"
#include "tools/playtest/PlayTestState.h"
#include "game/play/Playfield.h"
#include "images/CDirtyRectFrame.h"
#include "images/FrameList.h"
#include "tests/images/KnownWidthFont.h" // tests/images
#include "images/SequenceList.h"
#include "objects/StreamHandlerRegistration.h"
#include "platform/TestSeams.h"
#include "sound/CDemoRecorder.h"
#include "sound/SoundList.h"
#include "sound/SoundSystem.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"

// A brick that answers hits as told and collides as a 36 x 18 box around
// its sprite's position.
class CPlayTestBrick : public CBrickBase
{
    DECLARE_CLASS(CPlayTestBrick)
public:
    CPlayTestBrick()
    {
        ConstructOwnPropertyValues();
        MakeBox(m_Box, -18.0f, -9.0f, 18.0f, 9.0f);
    }
    ~CPlayTestBrick() override { DestructOwnPropertyValues(); }
    bool MustBeDestroyedToCompleteRound() override { return true; }
    CClassInfo* GetStyleSheetClass() override { return nullptr; }
    Polygon2D* GetCollisionPolygon(CSprite*) override { return &m_Box; }
    uint32_t HitReaction(CSpriteAI*, const Vector2D&) override { return m_Reaction; }
    void OnShipContact(CSprite*) override { ++m_ShipContacts; }

    Polygon2D m_Box;
    uint32_t m_Reaction = 2;
    int m_ShipContacts = 0;
};

// What the ship needs for a control set: its own, never polled.
class PlayWorldTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A sequence of frames (each a solid rectangle of the size, its hot spot
    // in the middle) added to the sequences list under the name.
    static CSequence* AddSequence(const char* name, uint32_t width, uint32_t height, uint32_t frames = 1);
    // A generator of the list "Particle Generators" of one type, "Spark".
    static CParticleGeneratorInfo* AddGenerator(const char* name, uint32_t particles = 4);
    // A frames-list item of that size.
    static CFrame* AddFrame(const char* name, uint32_t width, uint32_t height);
    // Plays the demo recorder's stream back, from its start.
    static void Replay();
    // How often the sound list's item of that name was played.
    static uint32_t Plays(const char* name);

    // A large ball at (x, y) moving at v, in list 0 (or list 1 as an extra
    // ball).
    CBallAI* AddBall(float x, float y, Vector2D v, bool extra = false);
    // A test brick (or the one given) centred at (x, y) in list 5.
    CPlayTestBrick* AddBrick(float x, float y, CPlayTestBrick* brick = nullptr);
    // The ship at (320, 560) driven by the control set (null: display ship).
    CPlayerShipAI* AddShip(CControlSet* controls);
    // The first player's actions with "Shoot" on the space bar and joystick
    // button 1; its settings are off.
    static std::unique_ptr<CControlSet> MakeSpaceBarControls();

    TempFolder folder_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<ScopedDataFolder> data_;
    ScopedScreenDepth depth_{16};
    FakeClock clock_{5000};
    ScopedClockSource clockSource_{&clock_};
    CPlayfield* field_ = nullptr;
    CFrame screen_;
    // The board GetMegOVision answers: the default layout's rectangle,
    // fonts of known widths, cleared of its boot line.
    KnownWidthFont boardFonts_[3];
    std::unique_ptr<CMegOVision> board_;
    // Its lines, each "text" (style-1 font), "0:text" or "2:text".
    std::vector<std::string> BoardLines() const;
};
