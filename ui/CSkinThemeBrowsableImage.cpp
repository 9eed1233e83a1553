/*
 * Keeps a live sample dialog for one theme entry and draws it into whatever frame the caller
 * passes. The constructor builds the dialog through Rebuild, and Update replaces it each time the
 * countdown runs out. Draw lends the dialog to the screen window and takes it back, so between
 * draws this object alone is responsible for it. That is why Rebuild and the destructor both close
 * it themselves.
 */
#include "ui/CSkinThemeBrowsableImage.h"

#include <utility>

#include "images/COffsetClippedProxyFrame.h"
#include "ui/CJButton.h"
#include "ui/CJCheckBox.h"
#include "ui/CJDialog.h"
#include "ui/CJEditBox.h"
#include "ui/CJStaticText.h"
#include "ui/CScreenWindow.h"
#include "ui/SkinThemeList.h"
#include "ui/WindowHandle.h"

namespace
{
constexpr float kRebuildSeconds = 0.25f;
constexpr int32_t kBoundsMargin = 50;
} // namespace

CSkinThemeBrowsableImage::CSkinThemeBrowsableImage(void* owner, uint32_t themeIndex) : CListener(owner, themeIndex)
{
    Rebuild();
}

CSkinThemeBrowsableImage::~CSkinThemeBrowsableImage()
{
    if (m_dialog)
    {
        m_dialog->Destroy();
        JWindow_DeleteClosedWindows();
    }
}

CListener* CSkinThemeBrowsableImage::Create(void* owner, uint32_t themeIndex)
{
    return new CSkinThemeBrowsableImage(owner, themeIndex);
}

void CSkinThemeBrowsableImage::Rebuild()
{
    // Closed, not deleted: an update or a draw of it may be under way.
    if (CJDialog* old = std::exchange(m_dialog, nullptr))
    {
        // The member is already null here, so code that runs during the closing finds no dialog
        // rather than a dying one.
        old->Destroy();
        JWindow_DeleteClosedWindows();
    }
    // The dialog and its controls keep the theme they inherit from the root.
    CJThemeRootWindow root(GetIndex());
    m_dialog = new CJDialog(&root, DString("Window"));
    constexpr int32_t d = CJWindow::kDefaultOffset;
    auto* button = new CJButton(m_dialog, "Button", nullptr);
    m_dialog->AddChild(button, WindowPlacement::kTopLeft, nullptr, d, d, 0);
    m_dialog->AddChild(new CJCheckBox(m_dialog, "Check Box", nullptr), WindowPlacement::kRightOfPrevious, nullptr, d, d,
                       0);
    // Anchored to the button, because the previous child is the check box and the second row has
    // to start under the first column.
    m_dialog->AddChild(new CJStaticText(m_dialog, "Static Text"), WindowPlacement::kBelow, button, d, d, 0);
    m_dialog->AddChild(new CJEditBox(m_dialog, DString("Text Edit")), WindowPlacement::kRightOfPrevious, nullptr, d, d,
                       0);
    m_countdown = kRebuildSeconds;
}

void CSkinThemeBrowsableImage::Update(float elapsedSeconds)
{
    m_countdown -= elapsedSeconds;
    // Rebuild sets the full interval again and carries nothing over, so one long step of 1 second
    // causes one rebuild, not four.
    if (m_countdown <= 0.0f)
        Rebuild();
    if (m_dialog)
        m_dialog->Update(elapsedSeconds);
}

void CSkinThemeBrowsableImage::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (!target || !m_dialog)
        return;
    COffsetClippedProxyFrame proxy(target);
    proxy.SetOffset(-x, -y);
    CScreenWindow* screen = GetScreenWindowInstance();
    if (screen)
        screen->AddChild(m_dialog, WindowPlacement::kNone, nullptr, CJWindow::kDefaultOffset, CJWindow::kDefaultOffset,
                         0);
    // Set after AddChild, so that (x, y) replaces any position the dialog got while being added.
    m_dialog->SetPosition(x, y);
    m_dialog->Draw(&proxy);
    // Undoes the AddChild above; otherwise the dialog would stay on the screen window and be added
    // again by the next Draw.
    if (screen)
        screen->RemoveChild(m_dialog);
}

FrameRect* CSkinThemeBrowsableImage::GetRect(FrameRect* out)
{
    if (!out)
        return out;
    // A 200 x 100 dialog gives (-50, -50, 250, 150). Without a dialog only the margins remain, a
    // 100 x 100 square around the origin.
    const int32_t w = m_dialog ? m_dialog->Width() : 0;
    const int32_t h = m_dialog ? m_dialog->Height() : 0;
    *out = FrameRect{-kBoundsMargin, -kBoundsMargin, w + kBoundsMargin, h + kBoundsMargin};
    return out;
}
