#pragma once
// The preview of a skin theme of the theme list: a sample dialog built in
// the theme, rebuilt four times a second while it is updated so that edits
// of the theme show.
#include <cstdint>

#include "foundation/CListener.h"

class CJDialog;

class CSkinThemeBrowsableImage final : public CListener
{
public:
    CSkinThemeBrowsableImage(void* owner, uint32_t themeIndex);
    ~CSkinThemeBrowsableImage() override;

    // The theme list's preview maker.
    static CListener* Create(void* owner, uint32_t themeIndex);

    // Draws the dialog with its top-left at (x, y) of the target, put into
    // the screen window for the time of the drawing.
    void Draw(CFrameInterface* target, int32_t x, int32_t y) override;
    void Update(float elapsedSeconds) override;
    // The dialog grown by 50 pixels on every side.
    FrameRect* GetRect(FrameRect* out) override;

    void Rebuild();
    CJDialog* GetDialog() const { return m_dialog; }

private:
    CJDialog* m_dialog = nullptr;
    float m_countdown = 0.0f;
};
