// A list box of 10,000 rows beside one of 30, both 30 rows high, drawn and
// scrolled onto a 5-6-5 screen: only the visible rows are drawn, so the two
// times should be close. The list of 30 rows fits and has no scroll bar;
// one of 31 rows, with a bar like the long list, shows what the bar costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/BenchMain.h"
#include "images/CFrame.h"
#include "tests/images/KnownWidthFont.h"
#include "images/PixelFormat.h"
#include "objects/VirtualArray.h"
#include "ui/CJListBox.h"
#include "ui/CScreenWindow.h"
#include "ui/JWindowToolkit.h"
#include "ui/TestSeams.h"

namespace
{

class RowList : public VirtualArray
{
public:
    explicit RowList(int count)
    {
        for (int i = 0; i < count; ++i)
            m_names.push_back("Row " + std::to_string(100000 + i));
    }
    const char* GetItemName(uint32_t index) override { return m_names[index].c_str(); }
    DString* GetNameAt(DString* out, uint32_t index) override
    {
        *out = m_names[index].c_str();
        return out;
    }
    uint32_t GetCount() override { return uint32_t(m_names.size()); }

private:
    std::vector<std::string> m_names;
};

// A screen of 400 x 480 at 16 bits with one list box 30 rows high.
struct ListScene
{
    explicit ListScene(int rows) : list(rows)
    {
        PrepareFrameTests();
        SetScreenBitDepth(16);
        JWindow_GetToolkit().defaultFont = &font;
        frame.Create(400, 480, 16);
        screen.reset(new CScreenWindow(&frame, nullptr));
        box = new CJListBox(screen.get(), &list, nullptr, 100, 0);
        screen->AddChild(box, WindowPlacement::kNone, nullptr, 0, 0, CJWindow::kNoGrow);
        box->SetHeightInRows(30);
    }
    // One step: the selection moves on (the list scrolls towards it), then
    // the whole screen draws.
    void Step()
    {
        next = (next + 7) % box->GetRowCount();
        box->SelectRow(int32_t(next), true);
        screen->DrawAll();
    }

    KnownWidthFont font;
    RowList list;
    CFrame frame;
    std::unique_ptr<CScreenWindow, UiTestSeams::WindowDeleter> screen;
    CJListBox* box = nullptr;
    uint32_t next = 0;
};

// Kept for the program's life: the scenes are used from the comparisons
// after the benchmarks.
ListScene& Scene(int rows)
{
    static ListScene* small = new ListScene(30);
    static ListScene* barred = new ListScene(31);
    static ListScene* large = new ListScene(10000);
    return rows == 30 ? *small : rows == 31 ? *barred : *large;
}

void BM_ListBoxDraw(benchmark::State& state)
{
    ListScene& scene = Scene(int(state.range(0)));
    for (auto _ : state)
        scene.Step();
}
BENCHMARK(BM_ListBoxDraw)->Arg(30)->Arg(31)->Arg(10000);

const bool registered = [] {
    Bench_AddComparison("list box of 10,000 rows vs 30 (no bar) and 31 rows, drawn and scrolled, 565",
                        {{"10000 rows", [] { Scene(10000).Step(); }},
                         {"30 rows", [] { Scene(30).Step(); }},
                         {"31 rows", [] { Scene(31).Step(); }}});
    return true;
}();

} // namespace
