/*
 * Draws wrapped, justified texts over a frame and builds the live preview of such an overlay. The
 * property registrations describe the two classes' values; CFrameOverlayOptions::Draw then goes
 * through the texts, picks a font, expands macros, wraps and draws. FrameOverlayPreview owns a
 * composed frame, made from the picture that shares the overlay's name with the texts on top.
 * Rebuild has to run before the preview is drawn or measured, which Create sees to.
 */
#include "images/FrameOverlay.h"

#include "images/CBlitType.h"
#include "images/CFont.h"
#include "images/CFontList.h"
#include "images/CFrame.h"
#include "images/LevelEditorState.h"
#include "images/FrameList.h"
#include "images/PixelFormat.h"
#include "images/TextMacroList.h"
#include "images/TimedTextBox.h"
#include "objects/CListItemProperty.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CStringProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/StaticNamedValueList.h"

IMPLEMENT_CLASS(CFrameOverlayTextOverlay, CObject, 0.0f, &CFrameOverlayTextOverlay::RegisterProperties);
IMPLEMENT_CLASS(CFrameOverlayOptions, CObject, 0.0f, &CFrameOverlayOptions::RegisterProperties);

namespace
{
constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;

// The font of a list index, or null when the list cannot give one.
CFont* FontAt(uint32_t index)
{
    CFontList& list = FontList();
    // Only an empty list is caught here; the index itself goes to GetAt unchecked.
    return list.GetCount() ? list.GetAt(index) : nullptr;
}
} // namespace

// ---- one text ----------------------------------------------------------------------

void CFrameOverlayTextOverlay::RegisterProperties(CClassInfo& info)
{
    // The defaults for width and line gap, 350 and 2, repeat the member initialisers in the class;
    // change them together.
    info.AddProperty(new CStringProperty("Text String", Member(&CFrameOverlayTextOverlay::m_text), kShown,
                                         "* Some cool message to put in the slideshow!", {}));
    info.AddProperty(new CListItemProperty("Text Font", Member(&CFrameOverlayTextOverlay::m_fontIndex), &FontList(),
                                           kShown, nullptr, {}, false));
    info.AddProperty(
        new CPointProperty("Text Bounds Left", Member(&CFrameOverlayTextOverlay::m_anchor), kShown, 0, 0, {}));
    // GetLastProperty means the property added just above. Another AddProperty put in between
    // would give the old name to the wrong property.
    info.GetLastProperty()->SetOldName("Text HotSpot Coordinates");
    info.AddProperty(new CUIntProperty("Text Bounds Width", Member(&CFrameOverlayTextOverlay::m_boxWidth), kShown, 350,
                                       {}, 0, 0xFFFFFFFFu));
    info.GetLastProperty()->SetOldName("Text Wrapping Width");
    info.AddProperty(new CUIntProperty("Pixels Between Lines", Member(&CFrameOverlayTextOverlay::m_lineGap), kShown, 2,
                                       {}, 0, 0xFFFFFFFFu));
    info.AddProperty(new CListItemProperty("Justification", Member(&CFrameOverlayTextOverlay::m_justification),
                                           &JustificationNames(), kShown, "Justify Left", {}, false));
}

CFrameOverlayTextOverlay::CFrameOverlayTextOverlay()
{
    ConstructOwnPropertyValues();
}

CFrameOverlayTextOverlay::~CFrameOverlayTextOverlay()
{
    DestructOwnPropertyValues();
}

// ---- the overlay of one frame --------------------------------------------------------------

void CFrameOverlayOptions::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CListItemProperty("Text Font", Member(&CFrameOverlayOptions::m_fontIndex), &FontList(), kShown,
                                           nullptr, {}, false));
    // The property gets the count, the capacity and the array pointer together, since the three
    // describe one array. The cast after it holds only while this is the last property added.
    info.AddProperty(new CObjectArrayProperty("Text Overlays", Member(&CFrameOverlayOptions::m_overlayCount),
                                              Member(&CFrameOverlayOptions::m_overlayCapacity),
                                              Member(&CFrameOverlayOptions::m_overlays), "m_ListOfTextOverlays",
                                              CFrameOverlayTextOverlay::SGetClassInfo(), kShown));
    // Its element lines keep the name the hand-written overlay files use.
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Array Item");
}

CObjectArrayProperty* CFrameOverlayOptions::OverlaysProperty()
{
    // The cast is unchecked, so the name must stay the same as the one in RegisterProperties and
    // keep naming an object array.
    return static_cast<CObjectArrayProperty*>(SGetClassInfo()->FindProperty("Text Overlays", nullptr));
}

CFrameOverlayOptions::CFrameOverlayOptions()
{
    ConstructOwnPropertyValues();
}

CFrameOverlayOptions::~CFrameOverlayOptions()
{
    DestructOwnPropertyValues();
}

void CFrameOverlayOptions::Draw(CFrameInterface* target, const TextMacroList* macros)
{
    CFont* optionsFont = FontAt(m_fontIndex);
    for (uint32_t i = 0; i < m_overlayCount; ++i)
    {
        // Because index 0 stands for the options' font, a text can use the font list's entry 0
        // only when the options themselves have index 0.
        const CFrameOverlayTextOverlay& overlay = m_overlays[i];
        // A missing font draws nothing of that text.
        CFont* font = overlay.m_fontIndex != 0 ? FontAt(overlay.m_fontIndex) : optionsFont;
        if (!font)
            continue;
        // Macros are expanded in a copy made for this draw. The stored text keeps its macros, so
        // the next draw can expand them to new values.
        DString text = overlay.m_text.localized;
        if (macros)
            macros->Apply(&text, text);
        const int32_t x = overlay.m_anchor.x;
        const int32_t y = overlay.m_anchor.y;
        const int32_t width = int32_t(overlay.m_boxWidth);
        // With the editor open, anchor (10, 20), width 350 and line spacing 16 give a dot at (10,
        // 20) and a line from (360, 20) to (360, 36).
        if (LevelEditor_IsOpen())
        {
            // Where the text starts and where it wraps.
            target->SetPixel(x, y, ColorWhite);
            target->DrawLine(x + width, y, x + width, y + int32_t(font->GetLineSpacing()), ColorWhite);
        }
        DString wrapped;
        // Wrapping follows the macro expansion because the expanded words decide where lines
        // break.
        font->WrapText(&wrapped, text, width);
        CFont::BoxParams box;
        box.width = width;
        box.gap = int32_t(overlay.m_lineGap);
        // The index into JustificationNames is passed on as the box's justification value, so the
        // order of those names must match the values the font code takes.
        box.firstJustify = int32_t(overlay.m_justification);
        font->DrawTextInBox(target, x, y, wrapped, box);
    }
}

// ---- the list and its previews ------------------------------------------------------------

const char* GetFrameOverlayExtension()
{
    return "FOO";
}

ListPreviewFactory CFrameOverlayOptionsList::GetPreviewFactory()
{
    return &FrameOverlayPreview::Create;
}

CFrameOverlayOptionsList& FrameOverlayOptionsList()
{
    static CFrameOverlayOptionsList list;
    return list;
}

CListener* FrameOverlayPreview::Create(void* owner, uint32_t index)
{
    // The constructor leaves m_frame null, and Draw and GetRect use it without a test, so the
    // first Rebuild happens before the preview is handed out.
    FrameOverlayPreview* preview = new FrameOverlayPreview(owner, index);
    if (preview)
        preview->Rebuild();
    return preview;
}

FrameOverlayPreview::~FrameOverlayPreview()
{
    delete m_frame;
}

void FrameOverlayPreview::Rebuild()
{
    // The frame is replaced, not redrawn: a pointer taken from GetFrame earlier is dangling after
    // this.
    delete m_frame;
    m_frame = new CFrame;

    // The previews choose from the one overlay list.
    CFrameOverlayOptionsList& list = FrameOverlayOptionsList();
    list.EnsureEnumerated();
    if (list.GetCount() == 0)
        return;
    DString name;
    list.GetNameAt(&name, GetIndex() < list.GetCount() ? GetIndex() : 0);

    if (CFrame* picture = FrameList_Find(name.CStr()))
    {
        const uint32_t depth = GetScreenBitDepth();
        m_frame->Create(picture->GetWidth(), picture->GetHeight(), depth);
        // The offset moves the picture's upper left corner to the new frame's origin: a rectangle
        // starting at (-32, -16) is drawn at (32, 16).
        FrameRect rect;
        picture->GetRect(&rect);
        if (CBlitType* normal = BlitType_GetNormal())
            m_frame->DrawAt(picture, -rect.left, -rect.top, normal);
    }
    // Without a macro list the texts show their macros unexpanded.
    if (CFrameOverlayOptions* options = list.GetAt(GetIndex()))
        options->Draw(m_frame, nullptr);
}

void FrameOverlayPreview::Draw(CFrameInterface* target, int32_t x, int32_t y)
{
    if (CBlitType* normal = BlitType_GetNormal())
        target->DrawAt(m_frame, x, y, normal);
}

void FrameOverlayPreview::Update(float elapsedSeconds)
{
    m_refresh -= elapsedSeconds;
    if (m_refresh <= 0.0f)
    {
        // The timer is set anew rather than added to, so a long step of one second causes one
        // rebuild, not three. As Rebuild reads the options again, edits to the texts show at the
        // next one.
        m_refresh = 0.33333f;
        Rebuild();
    }
}

FrameRect* FrameOverlayPreview::GetRect(FrameRect* out)
{
    m_frame->GetRect(out);
    return out;
}
