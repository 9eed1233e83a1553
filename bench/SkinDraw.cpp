// A 400 x 300 dialog with a button, drawn with the game's skin "Pellorin"
// (from the build's data folder) and with the classic look, into 5-6-5 and
// 32-bit frames; the skin's cost beside the classic one. No target: the
// looks keep no caches and an alpha border re-textures its corners on every
// draw, so this shows what that costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/BenchMain.h"
#include "blit/BlitTypeRegistration.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/FontFace.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "tests/support/FileTestData.h"
#include "tests/support/TempFolder.h"
#include "ui/CJButton.h"
#include "ui/CJDialog.h"
#include "ui/CJWindowAlphaTheme.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/SkinThemeList.h"
#include "ui/TestSeams.h"

namespace
{

// The data folder, the lists at the depth, a screen with the dialog; all
// undone at the end so that the other depth loads its own frames.
class DialogScene
{
public:
    DialogScene(uint32_t depth, bool skin)
    {
        SetScreenBitDepth(depth);
        BuildPixelTables();
        RegisterBlitTypes();
        SetGenericImageFiles(true);
        FontFileList::Forget();
        FontFileList::Build();
        GetFrameList().Setup("Frames", "Resources", 0);
        FontList().Setup("Fonts", "Resources|Fonts", 0);
        GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
        auto* pellorin = dynamic_cast<CJWindowAlphaTheme*>(
            GetSkinThemeList().GetAt(GetSkinThemeList().Find("Pellorin", VirtualArrayBase::kNoIndex)));
        if (!pellorin)
            return;
        CFont* font = GetAlphaSkinGeneralFont(pellorin->GetSkinData());

        JWindow_ResetToolkit();
        JWindowToolkit& toolkit = JWindow_GetToolkit();
        toolkit.defaultFont = font;
        texture_.Create(64, 64, depth == 32 ? 24 : 16);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                texture_.SetPixel(x, y, CColor(uint8_t(60 + (x ^ y) % 9), uint8_t(70 + x % 7), uint8_t(90 + y % 5)));
        toolkit.texturesTaken = true;
        toolkit.windowTexture = toolkit.inactiveWindowTexture = &texture_;
        toolkit.defaultTheme = skin ? static_cast<CSkinTheme*>(pellorin) : GetDefaultSkinTheme();

        frame_.Create(480, 360, depth);
        screen_.reset(new CScreenWindow(&frame_, font));
        screen_->SetSkinTheme(toolkit.defaultTheme);
        auto* dialog = new CJDialog(screen_.get(), DString("Options"));
        dialog->SetRectXYWH(40, 30, 400, 300);
        screen_->AddChild(dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                          CJWindow::kNoGrow);
        dialog->AddCloseButton();
        dialog->AddChild(new CJButton(dialog, "Start", nullptr), WindowPlacement::kTopLeft, nullptr,
                         CJWindow::kDefaultOffset, CJWindow::kDefaultOffset, 0);
        ready_ = true;
    }
    ~DialogScene()
    {
        screen_.reset();
        JWindow_ResetToolkit();
        GetSkinThemeList().Setup("Skin Themes", "Resources", 0);
        GetFrameList().Setup("Frames", "Resources", 0);
        FontList().Setup("Fonts", "Resources|Fonts", 0);
        FontFileList::Forget();
        SetScreenBitDepth(0);
    }
    bool Ready() const { return ready_; }
    void Draw()
    {
        frame_.Fill(CColor(24, 30, 44));
        screen_->DrawAll();
    }

private:
    CFrame frame_;
    CFrame texture_;
    std::unique_ptr<CScreenWindow, UiTestSeams::WindowDeleter> screen_;
    bool ready_ = false;
};

// The game's data linked into a folder of the run's own, so the pictures
// the fonts and skins build are cached there and not in the build's data.
struct LinkedGameData
{
    static std::string Linked(const TempFolder& folder)
    {
        LinkEntries(PELLORIN_GAME_DATA_DIR, folder.File("Data"));
        return folder.File("Data");
    }
    TempFolder folder;
    ScopedDataFolder data{Linked(folder)};
};

LinkedGameData& GameData()
{
    static LinkedGameData linked;
    return linked;
}

void BM_Dialog(benchmark::State& state, uint32_t depth, bool skin)
{
    GameData();
    DialogScene scene(depth, skin);
    if (!scene.Ready())
    {
        state.SkipWithError("the game's data folder has no skin \"Pellorin\"");
        return;
    }
    for (auto _ : state)
    {
        scene.Draw();
        benchmark::ClobberMemory();
    }
}

bool Register()
{
    benchmark::RegisterBenchmark("Dialog400x300/565/skin", BM_Dialog, 16u, true);
    benchmark::RegisterBenchmark("Dialog400x300/565/classic", BM_Dialog, 16u, false);
    benchmark::RegisterBenchmark("Dialog400x300/32/skin", BM_Dialog, 32u, true);
    benchmark::RegisterBenchmark("Dialog400x300/32/classic", BM_Dialog, 32u, false);
    Bench_AddRatio("400x300 dialog 565: Pellorin skin vs classic look", "Dialog400x300/565/skin",
                   "Dialog400x300/565/classic");
    Bench_AddRatio("400x300 dialog 32: Pellorin skin vs classic look", "Dialog400x300/32/skin",
                   "Dialog400x300/32/classic");
    return true;
}

const bool g_registered = Register();

} // namespace
