/*
 * Turns character codes into cached glyph frames and derives the metrics text layout needs from
 * them. A request folds and masks the code, grows the table to reach it, and on an empty slot
 * opens the face, renders, stores the frame and converts it in place. The face is opened lazily
 * from the family and size current at that moment, so the setters for these drop it together with
 * the glyphs and the line height, and the next request rebuilds them. The font owns both the face
 * and the frames in its table.
 */
#include "images/CFont.h"

#include <cmath>
#include <cstring>

#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/FontFace.h"
#include "images/FrameConverter.h"
#include "objects/CBoolProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CNamedValueList.h"
#include "objects/ColorProperty.h"
#include "objects/DebugSwitch.h"
#include "objects/FileNameList.h"
#include "objects/PropertyEditorHooks.h"

IMPLEMENT_CLASS(CFont, CObject, 13.0f, &CFont::RegisterProperties);

namespace
{
constexpr uint32_t kFirstDrawnCode = 20;
constexpr uint32_t kTransparentMaskIndex = 1;

const DynamicPropertyRegistrar s_originalSizeRegistrar(&CFont::OriginalPointSizeProperty(), CFont::SGetClassInfo(), 1,
                                                       nullptr);
} // namespace

// The frame converter's run-length and depth steps are not part of the
// engine yet; until they are, a glyph stays a plain 32-bit frame with its
// coverage in alpha, which the alpha-aware blitters draw as it is.
void CFont::ConvertGlyphForScreen(CFrame* frame)
{
    // Depth first, so the run-length step picks its form for the screen's
    // depth; the chain applies them run-length first.
    FrameConverter converter;
    converter.AddStep(ConverterStep::kDepth);
    converter.AddStep(ConverterStep::kRunLength);
    converter.Apply(*frame);
}

CFloatProperty& CFont::OriginalPointSizeProperty()
{
    // Created on the first call, so the registrar above can use it during static initialisation
    // whatever the order; it is never deleted.
    static CFloatProperty* property =
        new CFloatProperty("OriginalPointSize", "Points", BlockMember<float>(), CPropertyDescriptor::kEditorEditable,
                           12.0f, {}, 0.0f, 200.0f, 1.0f);
    return *property;
}

void CFont::RegisterProperties(CClassInfo& info)
{
    constexpr uint32_t kShown = CPropertyDescriptor::kEditorEditable;
    info.AddProperty(new CListItemProperty("Font Family", Member(&CFont::m_fontFamily), GetFontFileList(), kShown,
                                           "!default.ttf", &CFont::SetFontFamily, false));
    info.AddProperty(new CListItemProperty("Blit Type", Member(&CFont::m_blitTypeIndex), &BlitTypeNames(), kShown,
                                           "Transparent Mask", &CFont::SetBlitTypeIndex, false));
    ColorProperty* color =
        new ColorProperty("Generated Color", Member(&CFont::m_color), kShown, 255, 255, 255, 255, nullptr);
    color->SetHasAlpha(true);
    info.AddProperty(color);
    info.AddProperty(new CFloatProperty("Point Size", Member(&CFont::m_pointSize), kShown, 12.0f, &CFont::SetPointSize,
                                        3.0f, 72.0f, 1.0f));
    info.AddProperty(new CBoolProperty("Generate All Caps", Member(&CFont::m_generateAllCaps), kShown, false,
                                       &CFont::SetGenerateAllCaps));
}

CFont::CFont() : m_color(CColor::Random())
{
    ConstructOwnPropertyValues();
    // Covers the byte-valued characters at once; higher codes enlarge the table when first
    // requested.
    GrowGlyphTable(256);
    m_blitType = BlitType_Get(kTransparentMaskIndex);
}

CFont::~CFont()
{
    // The frames must go before the array that holds their only pointers.
    ReleaseOwnGlyphs();
    delete[] m_glyphs;
    m_glyphs = nullptr;
    m_glyphCount = 0;
    DestructOwnPropertyValues();
}

void CFont::AddCustomEditorControls(CPropertyWindow* window)
{
    // The face is released so that the next glyph follows the properties
    // being edited.
    delete m_face;
    m_face = nullptr;
    PropertyWindow_AddPreview(window, this);
}

void CFont::GrowGlyphTable(uint32_t count)
{
    if (count <= m_glyphCount)
        return;
    // The parentheses zero the new slots; a null slot means that the glyph has not been made.
    CFrame** table = new CFrame*[count]();
    if (m_glyphs)
        std::memcpy(table, m_glyphs, sizeof(CFrame*) * m_glyphCount);
    delete[] m_glyphs;
    m_glyphs = table;
    m_glyphCount = count;
}

void CFont::StoreGlyph(uint32_t code, CFrame* glyph)
{
    GrowGlyphTable(code + 1);
    // The table takes ownership of the glyph. Storing the frame already in the slot must not
    // delete it, or the slot would dangle.
    if (m_glyphs[code] != glyph)
        delete m_glyphs[code];
    m_glyphs[code] = glyph;
}

void CFont::EnsureFace()
{
    if (m_face)
        return;
    FileNameList* files = GetFontFileList();
    DString name;
    // An index past the end of the list leaves the name empty, and the face is still constructed
    // with it.
    if (m_fontFamily < files->GetCount())
        files->GetName(name, m_fontFamily);
    m_face = new FreeTypeFace(name.CStr(), m_pointSize);
}

CFrame* CFont::GetGlyph(uint32_t code)
{
    // With all caps on, 'a' (97) becomes 65 and shares the slot of 'A', so no separate lower-case
    // frame is made.
    if (m_generateAllCaps && code >= 'a' && code <= 'z')
        code -= 'a' - 'A';
    code &= 0xFFFFu;
    // The table grows just far enough: code 0x263A gives 9787 slots. The mask above limits it to
    // 65536.
    GrowGlyphTable(code + 1);
    if (m_glyphs[code])
        return m_glyphs[code];

    // Rendering uses full alpha, and this overwrites the alpha held in the colour property.
    m_color.Set(m_color.red, m_color.green, m_color.blue, 255);
    // The face first: a font file that fails ends the process, and no frame
    // is left behind by that.
    EnsureFace();
    CFrame* frame = new CFrame;
    if (!m_face->RenderGlyph(frame, code, &m_color))
    {
        delete frame;
        return nullptr;
    }
    m_glyphs[code] = frame;
    ConvertGlyphForScreen(frame);
    return frame;
}

void CFont::ReleaseOwnGlyphs()
{
    // Zero means not yet known and makes GetLineHeight ask the face again.
    m_lineHeight = 0;
    delete m_face;
    m_face = nullptr;
    for (uint32_t i = 0; i < m_glyphCount; ++i)
    {
        delete m_glyphs[i];
        m_glyphs[i] = nullptr;
    }
    ForgetLayout();
}

void CFont::ReleaseGlyphs()
{
    ReleaseOwnGlyphs();
}

void CFont::ForgetLayout()
{
    // Layouts measured with the old glyphs would be served again otherwise.
    m_wrap.identity = nullptr;
    m_wrap.text.Empty();
}

CFrame* CFont::GetGlyphInt(uint32_t code)
{
    return code < kFirstDrawnCode ? nullptr : GetGlyph(code);
}

uint32_t CFont::GetCharWidth(uint32_t code)
{
    if (code < kFirstDrawnCode)
        return 0;
    // Measuring renders and caches the glyph, so the first measurement of a text costs as much as
    // making its glyphs.
    CFrame* glyph = GetGlyph(code);
    return glyph ? glyph->GetWidth() : 0;
}

int32_t CFont::GetPointSize() const
{
    // A size of 12.25 gives 13.
    return int32_t(std::ceil(m_pointSize));
}

uint32_t CFont::GetLineHeight()
{
    if (m_lineHeight != 0)
        return m_lineHeight;
    // GetGlyphA is virtual and m_lineHeight is open to subclasses, hence the second test after
    // this call.
    GetGlyphA('A');
    if (m_lineHeight == 0)
    {
        // The face may have been released while the glyph of 'A' stayed cached.
        EnsureFace();
        if (m_face->GetLineHeight() == 0)
        {
            // A face still reporting zero renders 'A' into a throwaway frame, then is asked again;
            // the table is not touched.
            CFrame probe;
            m_face->RenderGlyph(&probe, 'A', &m_color);
        }
        m_lineHeight = m_face->GetLineHeight();
    }
    return m_lineHeight;
}

uint32_t CFont::GetLineSpacing()
{
    for (uint32_t i = 0; i < m_glyphCount; ++i)
        if (m_glyphs[i])
            return uint32_t(int32_t(int16_t(m_glyphs[i]->GetYOffset())) + int32_t(GetLineHeight()));
    return GetLineHeight();
}

void CFont::SetBlitTypeIndex(uint32_t index)
{
    m_blitTypeIndex = index;
    // An index without a blit type is still recorded, but drawing keeps the previous type.
    if (CBlitType* type = BlitType_Get(index))
        m_blitType = type;
}

void CFont::SetFontFamily(uint32_t index)
{
    m_fontFamily = index;
    ReleaseGlyphs();
}

void CFont::SetPointSize(float size)
{
    // The face takes its size when created, so it has to be dropped; the new size is set before
    // another glyph can be requested.
    ReleaseGlyphs();
    m_pointSize = size;
}

void CFont::SetGenerateAllCaps(bool on)
{
    // Glyphs cached under the other setting are discarded, along with the face.
    ReleaseGlyphs();
    m_generateAllCaps = on;
}

void CFont::SetGeneratedColor(const CColor* color)
{
    // Cached glyphs keep the colour they were rendered in; only glyphs made afterwards use this
    // one, until ReleaseGlyphs empties the table.
    m_color = *color;
}
