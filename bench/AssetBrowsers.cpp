// The image browser showing a folder of 1,000 loaded thumbnails, scrolled
// to the middle with its layout done: one update and one draw of the
// screen, at 16 and 32 bits, against a frame's budget of 2 ms. Only the
// entries in view are drawn, so the time should not grow with the folder.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "editors/CImageBrowser.h"
#include "editors/TestSeams.h"
#include "images/CFrame.h"
#include "images/CFrameInterface.h"
#include "tests/images/KnownWidthFont.h"
#include "images/PixelFormat.h"
#include "objects/VirtualArray.h"
#include "objects/VirtualArrayFolderTree.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{

constexpr int kThumbnails = 1000;

class ThumbList : public VirtualArray
{
public:
    ThumbList()
    {
        char name[32];
        for (int i = 0; i < kThumbnails; ++i)
        {
            std::snprintf(name, sizeof name, "Thumb %04d", i);
            m_names.push_back(name);
        }
    }
    const char* GetItemName(uint32_t index) override { return m_names[index].c_str(); }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = m_names[index].c_str();
        return out;
    }
    uint32_t GetCount() override { return uint32_t(m_names.size()); }
    bool IsItemLoaded(uint32_t) override { return true; }
    VirtualArrayFolderTree* GetFolderTree() override
    {
        if (!m_tree)
            m_tree = std::make_unique<VirtualArrayFolderTree>(this);
        return m_tree.get();
    }

private:
    std::vector<std::string> m_names;
    std::unique_ptr<VirtualArrayFolderTree> m_tree;
};

// A loaded item's thumbnail: a 48 x 40 box in a colour of its own.
class BoxThumb final : public CListener
{
public:
    using CListener::CListener;
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override
    {
        const FrameRect box{x, y, x + 48, y + 40};
        target->FillRect(&box, CColor(uint8_t(GetIndex() * 37), uint8_t(GetIndex() * 11), 160, 255));
    }
    void Update(float) override {}
    FrameRect* GetRect(FrameRect* out) override
    {
        *out = FrameRect{0, 0, 48, 40};
        return out;
    }
};

CListener* MakeBoxThumb(void* owner, uint32_t index)
{
    return new BoxThumb(owner, index);
}

// An 800 x 600 screen with the browser over the list's root, scrolled to the
// middle of its entries.
struct BrowserScene
{
    explicit BrowserScene(uint32_t depth)
    {
        PrepareFrameTests();
        SetScreenBitDepth(depth);
        JWindow_GetToolkit().defaultFont = &font;
        frame.Create(800, 600, depth);
        screen.reset(new CScreenWindow(&frame, nullptr));
        browser = new CImageBrowser(screen.get(), DString("Bench Image Browser"), 0, nullptr, nullptr, &list);
        screen->AddChild(browser, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                         CJWindow::kNoGrow);
        ImageBrowserSeams::SetTree(browser, list.GetFolderTree(), &MakeBoxThumb);
        Step();
        CImageBrowserView* view = browser->GetView();
        view->SetScrollY(view->GetScrollContentHeight() / 2);
        Step();
    }
    void Step()
    {
        screen->Update(1.0f / 60.0f);
        screen->DrawAll();
    }

    KnownWidthFont font;
    ThumbList list;
    CFrame frame;
    std::unique_ptr<CScreenWindow, UiTestSeams::WindowDeleter> screen;
    CImageBrowser* browser = nullptr;
};

BrowserScene& Scene(uint32_t depth)
{
    static BrowserScene* scenes[2] = {nullptr, nullptr};
    BrowserScene*& scene = scenes[depth == 16 ? 0 : 1];
    if (!scene)
        scene = new BrowserScene(depth);
    // The scenes share the process's screen depth.
    SetScreenBitDepth(depth);
    return *scene;
}

void BM_ImageBrowserUpdateDraw(benchmark::State& state)
{
    BrowserScene& scene = Scene(uint32_t(state.range(0)));
    for (auto _ : state)
        scene.Step();
}
BENCHMARK(BM_ImageBrowserUpdateDraw)->Arg(16)->Arg(32)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    Bench_AddCheck([] {
        BrowserScene& scene = Scene(16);
        const uint32_t entries = scene.browser->GetView()->GetEntryCount();
        if (entries != kThumbnails || scene.browser->GetView()->GetScrollY() == 0)
        {
            std::fprintf(stderr, "bench_AssetBrowsers: %u entries, scrolled to %d\n", entries,
                         scene.browser->GetView()->GetScrollY());
            return false;
        }
        return true;
    });
    Bench_AddTime("image browser, 1,000 thumbnails, one update and draw, 16 bits", "BM_ImageBrowserUpdateDraw/16", 2.0);
    Bench_AddTime("image browser, 1,000 thumbnails, one update and draw, 32 bits", "BM_ImageBrowserUpdateDraw/32", 2.0);
    return true;
}();

} // namespace
