/*
 * Holds a sequence's frames and settings in memory, and registers the properties through which
 * those settings are edited and stored. Most build settings go through a setter that stores the
 * new value and then calls RebuildFromSources, which saves the object, drops the frames and loads
 * or builds them again. Render offset setters instead shift the existing frames in place and
 * refresh the bounding box. Two guards stop needless or nested rebuilds: m_busy for one object
 * during a copy or reset, s_rebuilding for the whole process. The sequence owns its frames, the
 * pointer array and the file image that frames may borrow from.
 */
#include "images/CSequence.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <cstdlib>
#include <cstring>

#include "foundation/PlatformHelpers.h"
#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/FrameConverter.h"
#include "objects/CBoolProperty.h"
#include "objects/CFlagBitProperty.h"
#include "objects/CFloatProperty.h"
#include "objects/CIntProperty.h"
#include "objects/CListItemProperty.h"
#include "objects/CNamedValueList.h"
#include "objects/CObjectArrayProperty.h"
#include "objects/CUIntProperty.h"
#include "objects/DebugSwitch.h"
#include "objects/CoreMessages.h"
#include "objects/EditorHooks.h"
#include "objects/MessageListener.h"
#include "objects/ObjectFileReads.h"
#include "objects/PropertyEditorHooks.h"

IMPLEMENT_CLASS(CFrameInfo, CObject, 3.0f, &CFrameInfo::RegisterProperties);
IMPLEMENT_CLASS(CSequenceFrameInfoList, CObject, 2.0f, &CSequenceFrameInfoList::RegisterProperties);
IMPLEMENT_CLASS(CSequence, CObject, 120.0f, &CSequence::RegisterProperties);

namespace
{
constexpr uint32_t kHidden = CPropertyDescriptor::kEditorHidden;

// One rebuild at a time, process-wide: its save and build must not start another.
bool s_rebuilding = false;
} // namespace

// ---- CFrameInfo ------------------------------------------------------------------------------

void CFrameInfo::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CIntFieldProperty("Left", Member(&CFrameInfo::m_left), kHidden, 0, {}, 0, 0));
    info.AddProperty(new CIntFieldProperty("Top", Member(&CFrameInfo::m_top), kHidden, 0, {}, 0, 0));
    info.AddProperty(new CIntFieldProperty("Right", Member(&CFrameInfo::m_right), kHidden, 0, {}, 0, 0));
    info.AddProperty(new CIntFieldProperty("Bottom", Member(&CFrameInfo::m_bottom), kHidden, 0, {}, 0, 0));
    info.AddProperty(new CIntProperty("UpperLeftXOffset", Member(&CFrameInfo::m_xOffset), kHidden, 0, {}, 0, 0));
    info.AddProperty(new CIntProperty("UpperLeftYOffset", Member(&CFrameInfo::m_yOffset), kHidden, 0, {}, 0, 0));
}

CFrameInfo::CFrameInfo()
{
    // Paired with DestructOwnPropertyValues in the destructor; the other two classes here follow
    // the same pattern.
    ConstructOwnPropertyValues();
}

CFrameInfo::~CFrameInfo()
{
    DestructOwnPropertyValues();
}

// ---- CSequenceFrameInfoList ---------------------------------------------------------------------

void CSequenceFrameInfoList::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CObjectArrayProperty("Frame Infos", Member(&CSequenceFrameInfoList::m_count),
                                              Member(&CSequenceFrameInfoList::m_capacity),
                                              Member(&CSequenceFrameInfoList::m_infos), "m_ChildList",
                                              CFrameInfo::SGetClassInfo(), CPropertyDescriptor::kEditorDisabled));
    // GetLastProperty means the property just added, so this line must directly follow its
    // AddProperty. The help text calls further down depend on the same order.
    static_cast<CObjectArrayProperty*>(info.GetLastProperty())->SetElementName("Frame Info");
    info.AddProperty(new CBoolProperty("WasRLE", Member(&CSequenceFrameInfoList::m_wasRle), kHidden, false, {}));
    info.AddProperty(new CUIntProperty("Flags", Member(&CSequenceFrameInfoList::m_flags), kHidden, 0, {}, 0, 0));
    info.AddProperty(new CUIntProperty("BlitType", Member(&CSequenceFrameInfoList::m_blitType), kHidden, 0, {}, 0, 0));
    info.AddProperty(
        new CFloatProperty("FPS", Member(&CSequenceFrameInfoList::m_fps), kHidden, 0.0f, {}, 0.0f, 0.0f, 0.0f));
}

CSequenceFrameInfoList::CSequenceFrameInfoList()
{
    ConstructOwnPropertyValues();
}

CSequenceFrameInfoList::~CSequenceFrameInfoList()
{
    DestructOwnPropertyValues();
}

// Grows the list by one through its array property, which is bound to the count, the capacity and
// the array pointer together. The pointer is taken from m_infos only after the resize, and null
// comes back only when the list is still empty then.
CFrameInfo* CSequenceFrameInfoList::Append()
{
    // The name must match the one given in RegisterProperties: the result is cast and used without
    // a check.
    auto* property = static_cast<CObjectArrayProperty*>(SGetClassInfo()->FindProperty("Frame Infos", nullptr));
    property->Resize(this, m_count + 1);
    return m_count ? &m_infos[m_count - 1] : nullptr;
}

// ---- CSequence ------------------------------------------------------------------------------------

void CSequence::RegisterProperties(CClassInfo& info)
{
    info.AddProperty(new CUIntProperty("", Member(&CSequence::m_frameCount), kHidden, 0, {}, 0, 0));
    // This property has no setter: a new rate changes playback speed only and rebuilds nothing.
    info.AddProperty(new CFloatProperty("Image/Frames Per Second", Member(&CSequence::m_fps), kEditable, 15.0f, {},
                                        0.0f, 0.0f, 1.0f));
    info.AddProperty(new CListItemProperty("Render/Blit Type", Member(&CSequence::m_blitType), &BlitTypeNames(),
                                           kEditable, "Transparent Mask", &CSequence::SetBlitType, false));
    info.AddProperty(new CIntProperty("Render/X Offset", Member(&CSequence::m_renderX), kEditable, 0,
                                      &CSequence::SetRenderXOffset, 0, 0));
    info.AddProperty(new CIntProperty("Render/Y Offset", Member(&CSequence::m_renderY), kEditable, 0,
                                      &CSequence::SetRenderYOffset, 0, 0));
    // The lower limit of 1 fits the use as a divisor in GetFramesPerSecondEffective.
    info.AddProperty(new CUIntProperty("Image/Use Every", "Frames", Member(&CSequence::m_useEvery), kEditable, 1,
                                       &CSequence::SetUseEvery, 1, 99999));
    info.GetLastProperty()->SetHelpText(
        "This allows frames to be skipped.  A value of 1 means to use every frame.  A vale of 2 means to use every "
        "other frame.  A value of 3 would use every third frame.");
    info.AddProperty(new CBoolProperty("Image/Always Include Last Frame", Member(&CSequence::m_alwaysIncludeLast),
                                       kEditable, false, {}));
    info.GetLastProperty()->SetHelpText(
        "Only relevant when frame skipping is used such as \"Use Every 2 frames\".  Checking this box will grantee the "
        "last frame will never be skipped.  This can be important for animation which stop on the last frame such as "
        "death.  This should NOT be used for looping sequences such as walk.\n\nChange does not take effect until data "
        "is reloaded");
    // Every flag property shares the one word m_flags and owns a single bit of it through its
    // mask. The defaults registered below add up to 0x01 + 0x02 + 0x04 + 0x10 + 0x20 = 0x37; 8 bit
    // alpha and lossless start off.
    const auto flag = [&info](const char* name, uint32_t mask, bool on, PropertySetter<bool> setter) {
        info.AddProperty(new CFlagBitProperty(name, Member(&CSequence::m_flags), mask, kEditable, on, setter));
    };
    flag("Image/Center Hot Spot", kCenterHotSpot, true, &CSequence::SetCenterHotSpot);
    flag("Image/Blended With Black", kBlendedWithBlack, true, &CSequence::SetBlendedWithBlack);
    flag("Load/Crop Clor 0", kCropColor0, true, &CSequence::SetCropColor0);
    flag("Load/Use 8 Bit Alpha", kUse8BitAlpha, false, &CSequence::SetUse8BitAlpha);
    flag("Load/Run Length Encode", kRunLengthEncode, true, &CSequence::SetRunLengthEncode);
    flag("Image/Do Dither", kDoDither, true, &CSequence::SetDoDither);
    flag("Image/Loss Less 2", kLossless, false, &CSequence::SetLossless);
    info.GetLastProperty()->SetHelpText(
        "This controls if the image is saved with lossy or loss less   compression.  Lossy compression makes a lower "
        "quality image   and a smaller file size, Loss Less is perfect quality but a   larger file size.");
    info.AddProperty(new CUIntProperty("Image/JPEG Quality 2", Member(&CSequence::m_jpegQuality), kEditable, 80,
                                       &CSequence::SetJpegQuality, 0, 100));
    info.GetLastProperty()->SetHelpText(
        "This controls the quality of the lossy compression.  A higher number makes a higher quality image with a "
        "larger file size.  A lower number will make a lower quality image with a smaller file size.");
    // The registered names end in "Loss Less 2" and "JPEG Quality 2", so values stored under the
    // names listed here do not reach the present settings.
    for (const char* old : {"Loss Less", "JPEG Quality", "Quality", "Quality2", "Dither", "Fixed Width"})
        info.AddIgnoredPropertyName(old);
}

CSequence::CSequence()
{
    ConstructOwnPropertyValues();
    // These assignments come after the property values are constructed and so have the last word:
    // a new sequence has the centring bit as its only flag and no blit type, whatever defaults the
    // properties declare.
    m_frames = nullptr;
    m_frameCount = 0;
    m_flags = kCenterHotSpot;
    m_blitType = kNoBlitType;
    m_renderX = 0;
    m_renderY = 0;
}

CSequence::~CSequence()
{
    // Must come before the property values are destructed: ClearFrames walks the array by
    // m_frameCount, which is itself a registered property.
    ClearFrames();
    DestructOwnPropertyValues();
}

void CSequence::AddCustomEditorControls(CPropertyWindow* window)
{
    PropertyWindow_AddPreview(window, this);
}

void CSequence::ReadCustomProperties(const DString& name, const DString& value, CFile* file)
{
    // Handles a setting that has no property of its own. The blit type is assigned directly, not
    // through SetBlitType, so reading it starts no rebuild. A value of 0 leaves the blit type as
    // it was, and so does text that is not an integer when it comes from a file, where it is
    // reported. Without a file the text is converted unchecked.
    if (name.CompareTextNoCase("Load Black Bias") == 0)
    {
        if (file && !NumberText_IsInteger(value))
            ObjectFile_ReportUnparsedValue(file, name, value);
        else if (NumberText_ToInt32(value) != 0)
            m_blitType = BlitTypeIndexOf("Blend Black Bias");
        return;
    }
    CObject::ReadCustomProperties(name, value, file);
}

void CSequence::ResetToDefaults()
{
    // The old value is put back rather than false, so a reset made while the object is already
    // busy does not lift the outer guard. While it is set, a setter that runs during the reset
    // cannot start a rebuild.
    const bool busy = m_busy;
    m_busy = true;
    CObject::ResetToDefaults();
    m_busy = busy;
}

uint32_t CSequence::GetMemorySize()
{
    uint32_t size = uint32_t(sizeof(CSequence));
    for (uint32_t i = 0; i < m_frameCount; ++i)
    {
        if (m_frames[i])
            size += m_frames[i]->GetMemorySize();
        // The slot in the pointer array counts even when its frame is null.
        size += uint32_t(sizeof(CFrame*));
    }
    return size;
}

// Turns the clock into a frame number and wraps it by the frame count. At 15 frames per second a
// tick count of 1000 gives 1000 * 15 * 0.001 = 15, which in a sequence of 10 frames is frame 5.
// Rounding to the nearest number changes frames half a frame period earlier than truncation would.
// The result may be null for an empty slot too.
CFrame* CSequence::GetFrameAtTime() const
{
    const uint32_t count = GetFrameCount();
    if (!count)
        return nullptr;
    const float rate = float(GetFramesPerSecondEffective());
    const float v = float(GetTickCount24()) * rate * 0.001f;
    const uint32_t index = uint32_t(int64_t(std::nearbyint(v)));
    return GetFrame(index % count);
}

// Truncates, so with 10 frames 0.37 gives frame 3, while 1.0 gives 10 and is held to 9. A product
// of -1 or less wraps to a huge unsigned index and also ends at the last frame. With no frames,
// count - 1 wraps to the largest index, which GetFrame answers with null.
CFrame* CSequence::GetFrameAtFraction(float t) const
{
    const uint32_t count = GetFrameCount();
    uint32_t index = uint32_t(int32_t(float(count) * t));
    if (index >= count)
        index = count - 1;
    return GetFrame(index);
}

// Skipping frames slows the rate by the same factor, so the animation keeps its duration: 15
// frames per second using every third frame plays at 5. A zero divisor counts as 1.
double CSequence::GetFramesPerSecondEffective() const
{
    return double(m_fps) / double(m_useEvery ? m_useEvery : 1);
}

uint32_t CSequence::IndexOfFrame(const CFrame* frame) const
{
    // Compares pointers, not contents; searching for null finds the first empty slot.
    for (uint32_t i = 0; i < m_frameCount; ++i)
        if (m_frames[i] == frame)
            return i;
    return 0;
}

void CSequence::ComputeBoundingRect()
{
    // Starts inside out so that the first real frame replaces all four sides. With no frames, or
    // only null ones, the box stays inverted, with left greater than right.
    FrameRect bounds{99999, 999999, -999999, -999999};
    for (uint32_t i = 0; i < m_frameCount; ++i)
    {
        if (!m_frames[i])
            continue;
        FrameRect r;
        m_frames[i]->GetRect(&r);
        bounds.left = std::min(bounds.left, r.left);
        bounds.top = std::min(bounds.top, r.top);
        bounds.right = std::max(bounds.right, r.right);
        bounds.bottom = std::max(bounds.bottom, r.bottom);
    }
    m_bounds = bounds;
}

// Leaves m_bounds as it was; callers follow up with ComputeBoundingRect.
void CSequence::MoveHotSpot(int32_t dx, int32_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    for (uint32_t i = 0; i < m_frameCount; ++i)
        if (m_frames[i])
            m_frames[i]->MoveOffset(int16_t(-dx), int16_t(-dy));
}

// Adds the render offset to whatever offsets the frames have, so it is meant for frames that do
// not carry it yet: a second call would shift them twice. MoveRenderOffset is the one that
// replaces an offset already applied.
void CSequence::ApplyRenderOffsets()
{
    MoveHotSpot(m_renderX, m_renderY);
    ComputeBoundingRect();
}

// Takes ownership of the frame, even on failure, when it is deleted. A null frame skips both
// conversions but still takes a slot, which keeps later indices in place. The sequence's render
// offset is not applied here.
void CSequence::AddFrame(CFrame* frame, bool crop, bool centre)
{
    // Centring runs before cropping, so it works on the frame at its uncropped size.
    if (frame && centre)
    {
        FrameConverter step;
        step.AddStep(ConverterStep::kCentreHotSpot);
        step.Apply(*frame);
    }
    if (frame && crop)
    {
        FrameConverter step;
        step.AddStep(ConverterStep::kCropToVisible);
        step.Apply(*frame);
    }
    // The array grows by exactly one slot per call and has no spare capacity. It comes from malloc
    // or calloc and must be released with free, whereas the frames are released with delete.
    auto** grown = static_cast<CFrame**>(std::malloc(sizeof(CFrame*) * (m_frameCount + 1)));
    if (!grown)
    {
        delete frame;
        return;
    }
    if (m_frameCount)
        std::memcpy(grown, m_frames, sizeof(CFrame*) * m_frameCount);
    std::free(m_frames);
    m_frames = grown;
    m_frames[m_frameCount++] = frame;
    ComputeBoundingRect();
}

void CSequence::CopyFrom(const CObject* source)
{
    const auto* other = dynamic_cast<const CSequence*>(source);
    // Copying from itself must leave before ClearFrames, which would destroy the very frames to be
    // copied.
    if (!other || other == this)
    {
        CObject::CopyFrom(source);
        return;
    }
    // The count property must find frames behind it, and the copied frames
    // already carry the source's render offset: taking the offset first makes
    // its setter move them by nothing.
    ClearFrames();
    if (other->m_frameCount)
    {
        // Zeroed memory keeps the source's null frames null in the copy. If the allocation fails,
        // the sequence is left empty, with a count of 0.
        m_frames = static_cast<CFrame**>(std::calloc(other->m_frameCount, sizeof(CFrame*)));
        if (!m_frames)
            return;
        for (uint32_t i = 0; i < other->m_frameCount; ++i)
            if (other->m_frames[i])
            {
                m_frames[i] = new CFrame();
                m_frames[i]->CopyFrom(other->m_frames[i]);
            }
        m_frameCount = other->m_frameCount;
    }
    m_renderX = other->m_renderX;
    m_renderY = other->m_renderY;
    // A copy takes values, it does not rebuild anything from source images.
    const bool busy = m_busy;
    // Blocks RequestRebuild for any setter that runs during the base copy; the previous state is
    // restored afterwards.
    m_busy = true;
    CObject::CopyFrom(source);
    m_busy = busy;
}

// Leaves an empty sequence that can be filled again. The settings and m_bounds are untouched, so
// the box is out of date until it is computed again.
void CSequence::ClearFrames()
{
    for (uint32_t i = 0; i < m_frameCount; ++i)
        delete m_frames[i];
    std::free(m_frames);
    m_frames = nullptr;
    // Frames may borrow their planes from the file image: it goes after them.
    std::free(m_fileData);
    m_fileData = nullptr;
    m_frameCount = 0;
}

CBlitType* CSequence::GetBlitType() const
{
    // kNoBlitType is a marker, not an index, and must not reach the lookup.
    return m_blitType == kNoBlitType ? nullptr : BlitType_Get(m_blitType);
}

// ---- Setters --------------------------------------------------------------------------------

void CSequence::SetFlag(uint32_t mask, bool on)
{
    // An unchanged bit ends here and costs no rebuild. Otherwise only the masked bit changes: 0x01
    // with 0x04 switched on becomes 0x05.
    if (((m_flags & mask) != 0) == on)
        return;
    m_flags = on ? (m_flags | mask) : (m_flags & ~mask);
    RequestRebuild();
}

uint32_t CSequence::SetBlitType(uint32_t index)
{
    if (index != m_blitType)
    {
        // Stored before the rebuild, because the rebuild begins by saving the object and has to
        // save the new value. The setters below keep the same order.
        m_blitType = index;
        RequestRebuild();
    }
    return index;
}

uint32_t CSequence::SetUseEvery(uint32_t value)
{
    if (value != m_useEvery)
    {
        m_useEvery = value;
        RequestRebuild();
    }
    return value;
}

uint32_t CSequence::SetJpegQuality(uint32_t value)
{
    if (value != m_jpegQuality)
    {
        m_jpegQuality = value;
        RequestRebuild();
    }
    return value;
}

int32_t CSequence::SetRenderXOffset(int32_t value)
{
    MoveRenderOffset(value, m_renderY);
    return value;
}

int32_t CSequence::SetRenderYOffset(int32_t value)
{
    MoveRenderOffset(m_renderX, value);
    return value;
}

// Takes the old offset out of the frames before putting the new one in, so repeated edits do not
// add up. Changing x from 5 to 8 moves each frame's offset by +5 and then by -8, a net -3. No
// rebuild is needed.
void CSequence::MoveRenderOffset(int32_t x, int32_t y)
{
    MoveHotSpot(-m_renderX, -m_renderY);
    m_renderX = x;
    m_renderY = y;
    MoveHotSpot(m_renderX, m_renderY);
    ComputeBoundingRect();
    // Views that cache drawn outlines of the sequence draw them again.
    CChangedAntiAliasingMessage changed;
    MessageListenerList_Get().Broadcast(changed);
}

void CSequence::RequestRebuild()
{
    RebuildFromSources(this);
}

// Does nothing for a null or busy sequence or while another rebuild runs. The object is saved in
// any case, but if it has no file name or its folder name is too short, the present frames stay.
void CSequence::RebuildFromSources(CSequence* sequence)
{
    if (!sequence || sequence->m_busy || s_rebuilding)
        return;
    // Every path from here must reach the reset at the end; an early return in between would block
    // all later rebuilds in the process.
    s_rebuilding = true;
    SaveObject(sequence);
    DString path;
    if (GetObjectFileName(sequence, &path))
    {
        // ".../<folder>/-<name>/Properties.txt": the folder and the name.
        DString sourceFolder, fileName, folder, dashedName;
        Path_Split(path, &sourceFolder, &fileName);
        Path_Split(sourceFolder, &folder, &dashedName);
        // One character would be the dash alone, with no name behind it. For
        // "Units/-Walk/Properties.txt" the folder is "Units" and the dashed name "-Walk", whose 4
        // characters from position 1 give "Walk".
        if (dashedName.GetLength() > 1)
        {
            DString name = dashedName.MidN(1, dashedName.GetLength() - 1);
            sequence->ClearFrames();
            sequence->LoadOrBuild(folder.CStr(), name.CStr(), nullptr);
        }
    }
    s_rebuilding = false;
}
