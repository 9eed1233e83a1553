#pragma once
// Frame overlays: texts laid over a full-screen picture (a splash frame),
// each with its own anchor, wrapping width, line gap, justification and
// font, and with macros the caller expands. The overlays of a frame are a
// CFrameOverlayOptions object in the list "Frame Overlay Options" (files
// with the extension "FOO"), named like the frame.
#include <cstdint>

#include "foundation/CListener.h"
#include "objects/CObject.h"
#include "objects/CPointProperty.h"
#include "objects/ClassRegistration.h"
#include "objects/LocalizedStringPair.h"
#include "objects/VirtualArrayOf.h"

class CFont;
class CFrame;
class CFrameInterface;
class TextMacroList;

class CFrameOverlayTextOverlay : public CObject
{
    DECLARE_CLASS(CFrameOverlayTextOverlay)
public:
    CFrameOverlayTextOverlay();
    ~CFrameOverlayTextOverlay() override;

    uint32_t m_fontIndex = 0; // 0: the options' font
    IntPoint m_anchor;
    uint32_t m_boxWidth = 350;
    uint32_t m_lineGap = 2;
    uint32_t m_justification = 0;
    LocalizedStringPair m_text;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CFrameOverlayOptions : public CObject
{
    DECLARE_CLASS(CFrameOverlayOptions)
public:
    CFrameOverlayOptions();
    ~CFrameOverlayOptions() override;

    // Draws every text overlay on the target; macros may be null.
    void Draw(CFrameInterface* target, const TextMacroList* macros);

    uint32_t m_fontIndex = 0;
    CFrameOverlayTextOverlay* m_overlays = nullptr;
    uint32_t m_overlayCount = 0;
    uint32_t m_overlayCapacity = 0;

    static class CObjectArrayProperty* OverlaysProperty();

private:
    static void RegisterProperties(CClassInfo& info);
};

// "FOO"
const char* GetFrameOverlayExtension();

class CFrameOverlayOptionsList : public VirtualArrayOf<CFrameOverlayOptions>
{
public:
    CFrameOverlayOptionsList() : VirtualArrayOf<CFrameOverlayOptions>(GetFrameOverlayExtension()) {}
    ListPreviewFactory GetPreviewFactory() override;
};

// The one list. The game base sets it up with
// Setup("Frame Overlay Options", "Resources", 0).
CFrameOverlayOptionsList& FrameOverlayOptionsList();

// The picture of the frame named like the overlay with the overlay drawn on
// it, made again every third of a second while it is updated.
class FrameOverlayPreview final : public CListener
{
public:
    static CListener* Create(void* owner, uint32_t index);
    ~FrameOverlayPreview() override;

    void Draw(CFrameInterface* target, int32_t x, int32_t y) override;
    void Update(float elapsedSeconds) override;
    FrameRect* GetRect(FrameRect* out) override;
    CFrame* GetFrame() const { return m_frame; }

private:
    FrameOverlayPreview(void* owner, uint32_t index) : CListener(owner, index) {}
    void Rebuild();

    CFrame* m_frame = nullptr;
    float m_refresh = 0.33333f;
};
