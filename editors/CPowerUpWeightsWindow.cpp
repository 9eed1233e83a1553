#include "editors/CPowerUpWeightsWindow.h"

#include <algorithm>
#include <utility>

#include "editors/CLevelEditor.h"
#include "foundation/LocalizedText.h"
#include "game/play/CPowerUpBase.h"
#include "game/rounds/CBrickLayout.h"
#include "ui/CJButton.h"
#include "ui/CJNumberEntry.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"

namespace
{

const LocalizedText s_weightsTitle("Power Up Weights", "Title of the level editor's power-up drop chances panel");

constexpr uint32_t kWeightsGoodKarma = 1;
constexpr uint32_t kWeightsBadKarma = 2;
// What the panel leaves of the screen's height when its rows scroll.
constexpr int32_t kWeightsScreenMargin = 40;

// The round's computed weight of item i; an item the round has not weighed
// yet (the list grew since) weighs 0. Item 0 stands for no power-up and is
// never drawn: whatever the round gave it, it weighs nothing in the drops.
uint32_t WeightOfPowerUp(const CBrickLayout* round, uint32_t i)
{
    if (!round || i == 0)
        return 0;
    const std::vector<uint32_t>& weights = round->GetPowerUpWeights();
    return i < weights.size() ? weights[i] : 0;
}

// The whole part of the fraction in percent, halves up.
int WholePercentOf(double fraction)
{
    return int(fraction * 100.0 + 0.5);
}

} // namespace

CPowerUpWeightsWindow::CPowerUpWeightsWindow(CJWindow* parent, std::function<CBrickLayout*()> round)
    : CJNavigableDialog(parent, s_weightsTitle.GetText()), m_round(std::move(round))
{
    AddCloseButton();
    // Escape closes it as the close button does.
    SetCancelButton(m_closeButton);
    PowerUpList& list = GetPowerUpList();
    const uint32_t count = list.GetCount();
    m_nameLabels.reserve(count);
    m_weightEntries.reserve(count);
    m_percentLabels.reserve(count);

    // The rows lie in a pane of their own, so that a list longer than the
    // screen scrolls and the summary below it stays in sight.
    m_rowsPane = new CJWindow(this, "Power Up Rows");
    m_rowsPane->SetMargin(0);
    m_rowsPane->SetSpacing(GetSpacing());
    for (uint32_t i = 0; i < count; ++i)
    {
        const char* name = list.GetItemName(i);
        auto* label = new CJStaticText(m_rowsPane, name ? name : "");
        label->SetAlignment(TextAlign::kRight);
        if (i == 0)
            m_rowsPane->AddChild(label, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);
        else
            m_rowsPane->AddChild(label, WindowPlacement::kBelowPrevious, nullptr, 0, 2, 0);
        m_nameLabels.push_back(label);
    }
    if (count)
        m_rowsPane->AlignColumns(m_nameLabels.front(), m_nameLabels.back(), TextAlign::kLeft);

    for (uint32_t i = 0; i < count; ++i)
    {
        auto* entry = new CJNumberEntry(m_rowsPane);
        entry->SetLimits(0.0f, 100.0f);
        entry->SetStep(1.0f);
        m_rowsPane->AddChild(entry, WindowPlacement::kRightOfCentred, m_nameLabels[i], kDefaultOffset, kDefaultOffset,
                             0);
        m_weightEntries.push_back(entry);

        auto* percent = new CJStaticText(m_rowsPane, "100%");
        m_rowsPane->AddChild(percent, WindowPlacement::kRightOfPreviousCentred, nullptr, kDefaultOffset, kDefaultOffset,
                             0);
        m_percentLabels.push_back(percent);
    }
    if (count)
        m_weightEntries[0]->SetEnabled(false);
    // Exactly as large as its rows.
    int32_t right = 0;
    int32_t bottom = 0;
    for (CJWindow* child = m_rowsPane->GetFirstChild(); child; child = child->GetNextSibling())
    {
        right = std::max(right, child->GetRect().right);
        bottom = std::max(bottom, child->GetRect().bottom);
    }
    m_rowsPane->SetSize(right, bottom);
    AddChild(m_rowsPane, WindowPlacement::kTopLeft, nullptr, kDefaultOffset, kDefaultOffset, 0);

    m_summary = new CJStaticText(this, "XXXXXXXXXXXXXXXXXXXXXXXXX");
    m_summary->SetAlignment(TextAlign::kCentred);
    AddChild(m_summary, WindowPlacement::kCentredBelowPrevious, nullptr, kDefaultOffset, kDefaultOffset, 0);
    FitScreen();
    UpdateWeights();
}

void CPowerUpWeightsWindow::FitScreen()
{
    const CScreenWindow* screen = GetScreenWindowInstance();
    if (!screen)
        return;
    const int32_t excess = Height() - (screen->Height() - kWeightsScreenMargin);
    if (excess <= 0 || excess >= m_rowsPane->Height())
        return;
    const int32_t rowsHeight = m_rowsPane->Height();
    m_rowsPane->SetScrollRange(0, rowsHeight);
    m_rowsPane->SetHeight(rowsHeight - excess);
    m_rowsPane->SetScrollBarsEnabled(true);
    // Room for the bar beside the rows.
    m_rowsPane->SetWidth(m_rowsPane->Width() + kScrollBarThickness);
    SetHeight(Height() - excess);
    const FrameRect& at = m_summary->GetRect();
    m_summary->SetPosition(at.left, at.top - excess);
    GrowToFit(m_rowsPane, kDefaultOffset);
}

void CPowerUpWeightsWindow::Update(float seconds)
{
    CJNavigableDialog::Update(seconds);
    if (IsInClosedWindow())
        return;
    const CBrickLayout* round = GetRound();
    if ((round ? round->GetPowerUpWeights() : std::vector<uint32_t>()) != m_shownWeights)
        UpdateWeights();
}

void CPowerUpWeightsWindow::UpdateWeights()
{
    const CBrickLayout* round = GetRound();
    m_shownWeights = round ? round->GetPowerUpWeights() : std::vector<uint32_t>();
    uint32_t total = round ? round->GetTotalPowerUpWeight() : 0;
    if (total == 0)
        total = 1;
    const double inv = 1.0 / double(total);

    PowerUpList& list = GetPowerUpList();
    double good = 0.0, neutral = 0.0, bad = 0.0;
    for (uint32_t i = 0; i < uint32_t(m_percentLabels.size()); ++i)
    {
        if (i != 0)
            m_weightEntries[i]->SetEnabled(false);
        // The total already leaves item 0 out.
        const uint32_t w = WeightOfPowerUp(round, i);
        DString weight;
        weight.Format("%u", w);
        m_weightEntries[i]->SetText(weight);
        const CPowerUpBase* powerUp = i < list.GetCount() ? list.GetAt(i) : nullptr;
        const uint32_t karma = powerUp ? powerUp->GetKarmaType() : 0;
        if (karma == kWeightsGoodKarma)
            good += w;
        else if (karma == kWeightsBadKarma)
            bad += w;
        else
            neutral += w;
        DString text;
        text.Format("%d%%", WholePercentOf(double(w) * inv));
        m_percentLabels[i]->SetText(text);
    }
    DString summary;
    summary.Format("Good %d%% - %d%% - %d%% Bad", WholePercentOf(good * inv), WholePercentOf(neutral * inv),
                   WholePercentOf(bad * inv));
    m_summary->SetText(summary);
}

void CPowerUpWeightsWindow::OnChildNotify(CJWindow* child, int code)
{
    // The entries only display: their changes are not the round's.
    if (code == WindowNotify::kChanged &&
        std::find(m_weightEntries.begin(), m_weightEntries.end(), child) != m_weightEntries.end())
        return;
    CJNavigableDialog::OnChildNotify(child, code);
}

void OpenPowerUpWeightsWindow()
{
    CLevelEditor* editor = CLevelEditor::Get();
    if (!editor || !editor->GetRound())
        return;
    for (CJWindow* child = editor->GetFirstChild(); child; child = child->GetNextSibling())
        if (dynamic_cast<CPowerUpWeightsWindow*>(child))
        {
            editor->BringChildToFront(child);
            return;
        }
    // The editor's round at each use: the panel never reads one that went.
    auto* panel = new CPowerUpWeightsWindow(editor, [] {
        CLevelEditor* open = CLevelEditor::Get();
        return open ? open->GetRound() : nullptr;
    });
    editor->AddChildInFront(panel, WindowPlacement::kCentred, nullptr, CJWindow::kDefaultOffset,
                            CJWindow::kDefaultOffset, 0);
    // A long list makes it taller than the screen: its title bar and close
    // button stay on screen.
    if (panel->GetRect().top < 0)
        panel->SetPosition(panel->GetRect().left, 0);
}
