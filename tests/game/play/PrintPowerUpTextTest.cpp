// The rising power-up text: its life and fading with the default options, a
// later text hurrying an earlier one, a text that stays opaque, the play
// area's sides and the lowest starting line, the options' fatal report, and
// a pinned picture of a rising text at 16 bits.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "blit/BlitTypeRegistration.h"
#include "game/play/BrickGameHooks.h"
#include "game/play/CSpriteList.h"
#include "tests/game/play/PlayTestHelpers.h" // tests/game/play
#include "game/play/Playfield.h"
#include "game/play/CPowerUpTextDisplayOptions.h"
#include "game/play/CPrintPowerUpTextAI.h"
#include "game/play/GeneralObjectList.h"
#include "images/CFrame.h"
#include "tests/images/FontTestHelpers.h" // tests/images
#include "tests/images/KnownWidthFont.h"  // tests/images
#include "images/SequenceList.h"
#include "objects/CClassInfo.h"
#include "objects/ClassRegistry.h"
#include "objects/VirtualArrayBase.h"
#include "platform/Process.h"
#include "tests/support/FrameHash.h"
#include "tests/support/ReportCapture.h"
#include "tools/playtest/RecordingBrickGame.h"

// Glyphs of known widths (KnownWidthFont) that a font file can name.
class CKnownWidthTextFont : public KnownWidthFont
{
    DECLARE_CLASS(CKnownWidthTextFont)
public:
    CKnownWidthTextFont() { ConstructOwnPropertyValues(); }
    ~CKnownWidthTextFont() override { DestructOwnPropertyValues(); }
};

IMPLEMENT_CLASS(CKnownWidthTextFont, CFont, 0.0f, nullptr);

namespace
{
// Records where each glyph goes and the opacity "Transparent Mask" had then.
class OpacityLog : public DrawLog
{
public:
    std::vector<float> opacities;
    bool Blit(CFrameInterface* source, FrameRect* sourceRect, FrameRect* destRect, CBlitType* type) override
    {
        opacities.push_back(GetTransparentMaskBlitType()->GetOpacity());
        return DrawLog::Blit(source, sourceRect, destRect, type);
    }
};
} // namespace

// Outside the anonymous namespace: the tests derive from it, also where a
// batched build compiles this file inside another.
class PrintPowerUpTextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PreparePlayTests();
        fonts_.WriteFont("Fonts/Known", "CKnownWidthTextFont", "\tPoint Size=12\r\n");
        fonts_.WriteFont("Fonts/Small Blue", "CFont",
                         "\tFont Family=Resources/!default.ttf\r\n\tBlit Type=Transparent Mask\r\n"
                         "\tGenerated Color=132,180,255,255\r\n\tPoint Size=11\r\n");
        fonts_.List();
        GetSequenceList().RemoveAll();
        SetPlayfieldForTests(&field_);
    }
    void TearDown() override
    {
        field_.ClearAllLists();
        SetPlayfieldForTests(nullptr);
        GetSequenceList().RemoveAll();
        GetTransparentMaskBlitType()->SetOpacity(1.0f);
        std::filesystem::remove(fonts_.Dir().File("Resources/Power Up Text Display Options.Object.txt"));
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    }

    // The options file with the property lines given (the defaults else).
    void WriteOptions(const std::string& lines, const char* font = "Fonts/Known")
    {
        fonts_.Dir().WriteText("Resources/Power Up Text Display Options.Object.txt",
                               std::string("CPowerUpTextDisplayOptions\r\n{\r\n\tFont To Print With=") + font + "\r\n" +
                                   lines + "}\r\n");
        GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    }

    static CPrintPowerUpTextAI* Text(CSprite* sprite) { return static_cast<CPrintPowerUpTextAI*>(sprite->m_AI); }
    CSpriteList& Texts() { return *field_.GetList(kListFrontLayer); }

    // Whether the list still holds the sprite: it deletes a sprite in the
    // update that kills it.
    bool Alive(const CSprite* sprite)
    {
        for (const CSprite* s = Texts().GetHead(); s; s = s->m_Next)
            if (s == sprite)
                return true;
        return false;
    }

    // One update of the foreground list, as the playfield's update runs it.
    void Step(uint32_t updates = 1)
    {
        for (uint32_t i = 0; i < updates; ++i)
            Texts().UpdateAll();
    }

    // Where the text's first glyph is drawn now, and the opacity then.
    struct Drawn
    {
        int32_t left;
        int32_t top;
        int32_t right; // of the last glyph
        float opacity;
    };
    static Drawn Draw(CSprite* sprite)
    {
        OpacityLog log;
        sprite->Draw(&log);
        EXPECT_FALSE(log.calls.empty());
        if (log.calls.empty())
            return {0, 0, 0, 0.0f};
        const DrawLog::Call& last = log.calls.back();
        return {log.calls[0].left, log.calls[0].top, last.left + last.width, log.opacities[0]};
    }

    // The data folder, the project's face and the two fonts, at 32 bits;
    // glyphs of the 16-bit scene are made at 16.
    ScopedFontFolder fonts_;
    CPlayfield field_;
};

TEST_F(PrintPowerUpTextTest, OptionsAndTextAreRegisteredAsTheFilesNameThem)
{
    CClassInfo* text = ClassRegistry_Get().FindByName("CPrintPowerUpTextAI");
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsAbstract());
    EXPECT_STREQ(text->GetParent()->GetName(), "CSpriteAIBackground");
    CClassInfo* options = ClassRegistry_Get().FindByName("CPowerUpTextDisplayOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_STREQ(options->GetParent()->GetName(), "CObject");

    CPowerUpTextDisplayOptions defaults;
    EXPECT_EQ(defaults.m_FontToPrintWith, 0u);
    EXPECT_EQ(defaults.m_DisplayTime, 2.0f);
    EXPECT_EQ(defaults.m_RemainOpaque, 75.0f);
    EXPECT_EQ(defaults.m_Speed, 10.0f);
    EXPECT_EQ(defaults.m_SpeedIncreasePerMultipleItems, 1.0f);
    EXPECT_EQ(defaults.m_MaxHeightToDrawAt, 600);
}

TEST_F(PrintPowerUpTextTest, OptionsSaveLoadAndSaveTheSameText)
{
    CPowerUpTextDisplayOptions options;
    options.m_FontToPrintWith = FontList().Find("Fonts/Small Blue", VirtualArrayBase::kNoIndex);
    options.m_DisplayTime = 3.5f;
    options.m_RemainOpaque = 40.0f;
    options.m_Speed = 25.0f;
    options.m_SpeedIncreasePerMultipleItems = 0.5f;
    options.m_MaxHeightToDrawAt = -20;
    ASSERT_TRUE(options.SaveToFile(fonts_.Dir().File("a.Object.txt").c_str(), 0x20));
    const std::string text = fonts_.Dir().ReadText("a.Object.txt");
    EXPECT_NE(text.find("Font To Print With=Fonts/Small Blue"), std::string::npos) << text;

    CPowerUpTextDisplayOptions back;
    ASSERT_TRUE(back.LoadFromFile(fonts_.Dir().File("a.Object.txt").c_str(), 0x20));
    EXPECT_EQ(back.m_FontToPrintWith, options.m_FontToPrintWith);
    EXPECT_EQ(back.m_DisplayTime, 3.5f);
    EXPECT_EQ(back.m_RemainOpaque, 40.0f);
    EXPECT_EQ(back.m_Speed, 25.0f);
    EXPECT_EQ(back.m_SpeedIncreasePerMultipleItems, 0.5f);
    EXPECT_EQ(back.m_MaxHeightToDrawAt, -20);
    ASSERT_TRUE(back.SaveToFile(fonts_.Dir().File("b.Object.txt").c_str(), 0x20));
    EXPECT_EQ(fonts_.Dir().ReadText("b.Object.txt"), text);
}

TEST_F(PrintPowerUpTextTest, SpawnPutsTheTextOnTheForegroundListWithTheFirstSequence)
{
    WriteOptions("");
    SequenceList& sequences = GetSequenceList();
    CSequence* first = sequences.GetAt(sequences.AddItem(DString("!None")));
    sequences.AddItem(DString("Other"));

    const uint32_t before = CPrintPowerUpTextAI::GetTextCounter();
    CSprite* sprite = CPrintPowerUpTextAI::Spawn({100.4f, 300.6f}, DString("Expand"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Texts().GetTail(), sprite);
    EXPECT_EQ(CPrintPowerUpTextAI::GetTextCounter(), before + 1);
    CPrintPowerUpTextAI* text = Text(sprite);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->m_Serial, before + 1);
    EXPECT_STREQ(text->m_Text.CStr(), "Expand");
    EXPECT_EQ(text->m_TimeLeft, 2.0f);
    EXPECT_EQ(sprite->m_Damping, 1.0f);
    EXPECT_EQ(sprite->m_IntPosition.x, 100);
    EXPECT_EQ(sprite->m_IntPosition.y, 301);
    EXPECT_EQ(sprite->m_Sequence, first);
    EXPECT_EQ(sprite->m_BlitType, first->GetBlitType());

    SetPlayfieldForTests(nullptr);
    EXPECT_EQ(CPrintPowerUpTextAI::Spawn({1.0f, 1.0f}, DString("x")), nullptr) << "no playfield, no text";
}

// Defaults: opaque for 1.5 s, fading during the last 0.5 s, rising 10
// pixels a second, 20 in all; the text at y 300 with a 12-point font.
TEST_F(PrintPowerUpTextTest, WithTheDefaultsATextStaysOpaqueFadesAndRisesTwentyPixels)
{
    WriteOptions("");
    CSprite* sprite = CPrintPowerUpTextAI::Spawn({300.0f, 300.0f}, DString("Shrink"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Draw(sprite).top, 300 - 12);

    uint32_t lastOpaque = 0;
    uint32_t lived = 0;
    Drawn last{};
    Drawn atOneSecond{};
    for (uint32_t update = 1; update <= 200; ++update)
    {
        Step();
        if (!Alive(sprite))
            break;
        lived = update;
        last = Draw(sprite);
        // Counted down in float steps, a whole second is past one update late.
        if (update == 61)
            atOneSecond = last;
        if (last.opacity == 1.0f)
            lastOpaque = update;
    }
    EXPECT_NEAR(double(lastOpaque), 90.0, 1.0) << "opaque for 1.5 s";
    EXPECT_NEAR(double(lived), 120.0, 1.0) << "2 s in all";
    EXPECT_LT(last.opacity, 1.0f / 30.0f + 1e-5f) << "less than one update's fading left";
    EXPECT_EQ(atOneSecond.top, 300 - 12 - 10);
    EXPECT_GE(last.top, 300 - 12 - 20);
    EXPECT_LE(last.top, 300 - 12 - 19);
    EXPECT_EQ(GetTransparentMaskBlitType()->GetOpacity(), 1.0f) << "put back after each draw";
    EXPECT_EQ(Texts().Count(), 0u) << "removed with its sprite";
}

TEST_F(PrintPowerUpTextTest, ASecondTextMakesTheFirstAgeTwiceAsFast)
{
    WriteOptions("");
    CSprite* first = CPrintPowerUpTextAI::Spawn({200.0f, 300.0f}, DString("Expand"));
    Step(30);
    const float firstLeft = Text(first)->m_TimeLeft;
    CSprite* second = CPrintPowerUpTextAI::Spawn({200.0f, 300.0f}, DString("Shrink"));
    Step();
    EXPECT_NEAR(firstLeft - Text(first)->m_TimeLeft, 2.0f / 60.0f, 1e-6);
    EXPECT_NEAR(2.0f - Text(second)->m_TimeLeft, 1.0f / 60.0f, 1e-6);

    // 1.5 s left at twice the pace: gone after 45 updates, the second not.
    Step(44);
    EXPECT_TRUE(Alive(first));
    Step(2); // dead in the 45th or the 46th (float steps)
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
}

TEST_F(PrintPowerUpTextTest, RemainOpaqueOneHundredKeepsTheTextOpaqueToTheEnd)
{
    WriteOptions("\tRemain Opaque=100\r\n");
    CSprite* sprite = CPrintPowerUpTextAI::Spawn({300.0f, 300.0f}, DString("Shrink"));
    uint32_t drawn = 0;
    for (Step(); Alive(sprite); Step())
    {
        ASSERT_EQ(Draw(sprite).opacity, 1.0f) << drawn;
        ++drawn;
    }
    EXPECT_NEAR(double(drawn), 119.0, 1.0);
}

// "Shrink" is 54 pixels wide in the known widths: centred, its glyphs run
// from x - 27 to x + 27.
TEST_F(PrintPowerUpTextTest, TextsAreKeptFourPixelsInsideThePlayAreaAndStartNoLowerThanTheLimit)
{
    WriteOptions("");
    const PlayRect& play = field_.GetPlayRect();
    struct Case
    {
        float x, y;
        int32_t left, right, top;
    };
    const Case cases[] = {
        {12.0f, 300.0f, play.left + 4, play.left + 4 + 54, 300 - 12},
        {625.0f, 300.0f, play.right - 4 - 54, play.right - 4, 300 - 12},
        {300.0f, 640.0f, 300 - 27, 300 + 27, 600 - 12},
        {300.0f, 600.0f, 300 - 27, 300 + 27, 600 - 12},
    };
    for (const Case& c : cases)
    {
        CSprite* sprite = CPrintPowerUpTextAI::Spawn({c.x, c.y}, DString("Shrink"));
        const Drawn drawn = Draw(sprite);
        EXPECT_EQ(drawn.left, c.left) << c.x << "," << c.y;
        EXPECT_EQ(drawn.right, c.right) << c.x << "," << c.y;
        EXPECT_EQ(drawn.top, c.top) << c.x << "," << c.y;
    }

    // Wider than the play area: the right bound wins.
    const std::string wide(70, 'w'); // 700 pixels
    const Drawn drawn = Draw(CPrintPowerUpTextAI::Spawn({300.0f, 300.0f}, DString(wide.c_str())));
    EXPECT_EQ(drawn.right, play.right - 4);
}

TEST_F(PrintPowerUpTextTest, WithoutTheOptionsTheLookupEndsTheProgramWithTheNotFoundReport)
{
    GetGeneralObjectList().Setup("General Objects", "Resources", 0);
    ReportCapture capture;
    EXPECT_EQ(capture.Run([] { GetPowerUpTextDisplayOptions(); }), kProcessExitDataError);
    ASSERT_EQ(capture.Reports().size(), 1u);
    EXPECT_NE(capture.Reports()[0].text.find("Power Up Text Display Options"), std::string::npos);
}

// Half a second into its fading ("Remain Opaque" 50: half the 2 s), the
// text drawn over a dark blue backdrop at 16 bits.
TEST_F(PrintPowerUpTextTest, ARisingTextAtSixteenBitsMatchesItsPinnedPicture)
{
    ScopedScreenDepth depth(16);
    WriteOptions("\tRemain Opaque=50\r\n", "Fonts/Small Blue");
    CSprite* sprite = CPrintPowerUpTextAI::Spawn({100.0f, 50.0f}, DString("Laser Gun"));
    Step(90);
    CFrame frame;
    frame.Create(200, 60, 16);
    frame.Fill(CColor(16, 24, 64));
    sprite->Draw(&frame);
    DumpSceneIfAsked(frame, "rising-text16");
    EXPECT_EQ(FrameHash(frame), 0xe1e7355e7640df54ull);
}
