/*
 * Holds the build settings of a frame and turns them into changes to the converter chain that
 * builds it. A setter stores the new value and calls RebuildAfterSettingChange, which saves the
 * object, deletes the built file and goes through BuildAndConvert, where PlanBuild translates the
 * settings into steps. The black-bias setting and the blit type are coupled, each setter updating
 * the other's value. Between BeforeLoad and OnLoaded coupling and rebuilding are off, and
 * s_rebuilding keeps one rebuild from starting inside another.
 */
#include "images/CStandAloneFrame.h"

#include "foundation/DataError.h"
#include "foundation/File.h"
#include "images/CBlitType.h"
#include "images/ConverterChainHooks.h"
#include "images/FrameConverter.h"
#include "images/LevelEditorState.h"
#include "objects/CFlagBitProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CNamedValueList.h"
#include "objects/CUIntProperty.h"
#include "objects/DebugSwitch.h"
#include "objects/EditorHooks.h"

IMPLEMENT_CLASS(CStandAloneFrame, CFrame, 9.0f, &CStandAloneFrame::RegisterProperties);

namespace
{
// One settings rebuild at a time, process-wide: the save and the build must
// not start another.
bool s_rebuilding = false;
} // namespace

void CStandAloneFrame::RegisterProperties(CClassInfo& info)
{
    // The defaults passed in the calls below add up to kDefaultSettings, 0x11E, so the property
    // defaults and the member's initial value agree; a change to one needs the same change to the
    // other.
    const auto flag = [&info](const char* name, uint32_t mask, uint32_t editorFlags, bool on,
                              PropertySetter<bool> setter, const char* help) {
        info.AddProperty(
            new CFlagBitProperty(name, Member(&CStandAloneFrame::m_settings), mask, editorFlags, on, setter));
        if (help)
            info.GetLastProperty()->SetHelpText(help);
    };
    flag("Run Length Encode", kRunLengthEncode, kEditable, true, &CStandAloneFrame::SetRunLengthEncode,
         "This controls if the image is held in memory in a compressed format.  Images with tanslucency must be RLE "
         "to see the tanslucency.           Images that are designed to wrap (like window background textures) or "
         "that draw directly to the screen (like a load spinner) cannont be RLE encoded.");
    flag("RLE All Copy", kRleAllCopy, kEditable, false, &CStandAloneFrame::SetRleAllCopy,
         "This forces a frame that is RLEed to have no Fills in it.  Fills are   when the same pixel is repeated many "
         "times.  Things like JWindow Skin Alpha channels should set this so that they get the correct texture.   ");
    flag("Crop Color 0", kCropColor0, kEditable, true, &CStandAloneFrame::SetCropColor0, nullptr);
    flag("Do Dither", kDoDither, kEditable, true, &CStandAloneFrame::SetDoDither, nullptr);
    flag("Change Bit Depth", kChangeBitDepth, CPropertyDescriptor::kEditorHidden, true, {}, nullptr);
    flag("Loss Less 2", kLossless, kEditable, false, &CStandAloneFrame::SetLossless,
         "This controls if the image is saved with lossy or loss less   compression.  Lossy compression makes a lower "
         "quality image   and a smaller file size, Loss Less is perfect quality but a   larger file size.");
    info.AddProperty(new CUIntProperty("JPEG Quality 2", Member(&CStandAloneFrame::m_jpegQuality), kEditable, 80,
                                       &CStandAloneFrame::SetJpegQuality, 0, 100));
    info.GetLastProperty()->SetHelpText(
        "This controls the quality of the lossy compression.  A higher number makes a higher quality image with a "
        "larger file size.  A lower number will make a lower quality image with a smaller file size.");
    flag("Center Hot Spot", kCenterHotSpot, kEditable, false, &CStandAloneFrame::SetCenterHotSpot, nullptr);
    flag("Blended With Black", kBlendedWithBlack, kEditable, true, &CStandAloneFrame::SetBlendedWithBlack, nullptr);
    flag("Load Black Biased", kLoadBlackBiased, kEditable, false, &CStandAloneFrame::SetLoadBlackBiased, nullptr);
    info.AddProperty(new CListItemProperty("Blit Type", Member(&CStandAloneFrame::m_blitType), &BlitTypeNames(),
                                           kEditable, "Normal", &CStandAloneFrame::SetBlitType, false));
    for (const char* old : {"Loss Less", "JPEG Quality", "Quality", "Image Quality", "Dither", "Remove Dead Alpha",
                            "Remove Black Blending", "Final Bit Depth"})
        info.AddIgnoredPropertyName(old);
}

CStandAloneFrame::CStandAloneFrame()
{
    ConstructOwnPropertyValues();
}

CStandAloneFrame::~CStandAloneFrame()
{
    DestructOwnPropertyValues();
}

void CStandAloneFrame::BeforeLoad()
{
    CFrame::BeforeLoad();
    // From here the setters only store what they are given, so values can arrive in any order
    // without one altering another.
    m_loading = true;
}

void CStandAloneFrame::OnLoaded(ObjectPointerSink* context)
{
    CFrame::OnLoaded(context);
    m_loading = false;
    // Replaces whatever blit type was loaded. The member is set directly because m_loading is
    // already off and SetBlitType could start a rebuild.
    if (m_settings & kLoadBlackBiased)
        m_blitType = BlitTypeIndexOf("Blend Black Bias");
}

CBlitType* CStandAloneFrame::GetBlitType() const
{
    return BlitType_Get(m_blitType);
}

void CStandAloneFrame::ChangeSetting(uint32_t mask, bool on)
{
    // From 0x11E, turning on 0x001 gives 0x11F and asks for a rebuild; turning on 0x002 changes
    // nothing and returns.
    const uint32_t settings = on ? (m_settings | mask) : (m_settings & ~mask);
    if (settings == m_settings)
        return;
    m_settings = settings;
    RebuildAfterSettingChange();
}

void CStandAloneFrame::SetLoadBlackBiased(bool on)
{
    if (m_loading)
    {
        // Only the bit is kept here; OnLoaded picks the matching blit type once loading is done.
        m_settings = on ? (m_settings | kLoadBlackBiased) : (m_settings & ~kLoadBlackBiased);
        return;
    }
    if (((m_settings & kLoadBlackBiased) != 0) == on)
        return;
    // The bit is known to differ from the wanted state, so flipping it is enough. Writing
    // m_blitType directly avoids a second rebuild through SetBlitType. Turning the setting off
    // gives "Transparent Mask", not the blit type used before it was turned on.
    m_settings ^= kLoadBlackBiased;
    m_blitType = BlitTypeIndexOf(on ? "Blend Black Bias" : "Transparent Mask");
    RebuildAfterSettingChange();
}

void CStandAloneFrame::SetJpegQuality(uint32_t quality)
{
    if (quality == m_jpegQuality)
        return;
    m_jpegQuality = quality;
    RebuildAfterSettingChange();
}

void CStandAloneFrame::SetBlitType(uint32_t index)
{
    if (index == m_blitType)
        return;
    m_blitType = index;
    if (m_loading)
        return;
    const CBlitType* blackBias = BlitType_Get(BlitTypeIndexOf("Blend Black Bias"));
    // The null test keeps two failed lookups from counting as a match. A switch between two other
    // types, such as "Normal" to "Transparent Mask", leaves the bit clear and still asks for a
    // rebuild.
    if (blackBias && BlitType_Get(index) == blackBias)
        m_settings |= kLoadBlackBiased;
    else
        m_settings &= ~kLoadBlackBiased;
    RebuildAfterSettingChange();
}

void CStandAloneFrame::PlanBuild(StandAloneBuildRequest* request) const
{
    // The chain is copied first; the run-length and depth steps go, then
    // come back as the settings say. The chain keeps its steps in id order
    // whatever order they are added in.
    request->Remove(ConverterStep::kRunLength);
    request->Remove(ConverterStep::kDepth);
    if (m_settings & kBlendedWithBlack)
        request->Add(ConverterStep::kUndoPremultipliedAlpha);
    else
        request->Remove(ConverterStep::kUndoPremultipliedAlpha);
    if (m_settings & kLoadBlackBiased)
    {
        // Has to follow the blended-with-black block, because it takes out the step that block may
        // just have added; with both settings on, black bias decides.
        request->Remove(ConverterStep::kUndoPremultipliedAlpha);
        request->Add(ConverterStep::kAlphaFromBrightness); // brings blending with black back unless the target is 8-bit
    }
    if (m_settings & kChangeBitDepth)
        request->Add((m_settings & kDoDither) ? ConverterStep::kDepthDithered : ConverterStep::kDepth);
    if (m_settings & kRunLengthEncode)
        request->Add(ConverterStep::kRunLength);
    if (m_settings & kCenterHotSpot)
        request->Add(ConverterStep::kCentreHotSpot);
    else
        request->Remove(ConverterStep::kCentreHotSpot);
    if (m_settings & kCropColor0)
        request->Add(ConverterStep::kCropToVisible);
    else
        request->Remove(ConverterStep::kCropToVisible);
    // With the default 0x11E, the plan has by now added undoing premultiplied alpha, dithered
    // depth, run-length storage and cropping, and removed centring; what follows gives lossy
    // compression at quality 80 without all-copy runs.
    request->lossless = (m_settings & kLossless) != 0;
    request->jpegQuality = m_jpegQuality;
    request->allCopyRuns = (m_settings & kRunLengthEncode) && (m_settings & kRleAllCopy);
}

bool CStandAloneFrame::BuildFromSource(const char* folder, const char* name, FrameConverter* converters, bool useCache,
                                       uint32_t flags)
{
    return BuildAndConvert(folder, name, converters, useCache, flags);
}

bool CStandAloneFrame::BuildAndConvert(const char* folder, const char* name, FrameConverter* converters,
                                       bool underCache, uint32_t flags)
{
    StandAloneBuildRequest request;
    request.frame = this;
    request.folder = folder;
    request.name = name;
    request.given = converters;
    request.underCache = underCache;
    request.flags = flags;
    // Runs after the given chain is filled in, because it edits the steps the request will build
    // with.
    PlanBuild(&request);
    return StandAloneFrame_BuildFromSource(request);
}

void CStandAloneFrame::RebuildAfterSettingChange()
{
    // The changed setting stays in the member on these early returns; only the saving and building
    // are left out.
    if (m_loading || s_rebuilding || !LevelEditor_IsOpen())
        return;
    DString objectFile;
    if (!GetObjectFileName(this, &objectFile))
        return;
    // Each way out below has to clear this, or no frame would be rebuilt again while the program
    // runs.
    s_rebuilding = true;
    // The built file is deleted only once the changed setting is stored, so
    // a failed save never costs the frame its built form.
    if (!SaveObject(this))
    {
        DString text;
        text.Format("'%s' could not be saved, so the frame was not built again with the changed setting.",
                    objectFile.CStr());
        ShowMessageBox("Error saving a frame", text.CStr());
        s_rebuilding = false;
        return;
    }
    DString folder;
    DString name;
    Path_Split(objectFile, &folder, &name);
    // Searches for the last dot from the final character; the empty test comes first because an
    // empty name has no such character. A name "hero.v2.obj" becomes "hero.v2".
    const int dot = name.IsEmpty() ? -1 : name.FindChar('.', name.GetLength() - 1, false);
    if (dot >= 0)
        name = name.MidN(0, uint32_t(dot));
    DString built;
    // Folder "art" and name "hero" give "art/-hero.frm16" under the cache folder. It is deleted
    // ahead of the build so that the file made with the old setting is not there to be picked up.
    built.Format("%s/%s/-%s.frm16", File_GetCacheFolderName(), folder.CStr(), name.CStr());
    File_Delete(built.CStr(), 0);
    BuildAndConvert(folder.CStr(), name.CStr(), nullptr, true, 0);
    s_rebuilding = false;
}
