/*
 * Runs a chain of conversion steps over a frame and moves pixel planes between frames. The chain
 * is a linked list whose head is itself a converter and owns the steps behind it. AddStep()
 * creates a step and AddStepObject() files it by type id, so the ids, not the order of the calls,
 * decide the order in which Apply() runs them. The helpers at the end redraw a frame at another
 * depth, hand its planes over, or replace borrowed planes with owned copies, which Apply() needs
 * before its first step.
 */
#include "images/FrameConverter.h"

#include <cstdlib>
#include <initializer_list>
#include <cstring>
#include <new>

#include "images/CBlitType.h"
#include "images/CFrame.h"
#include "images/DepthConverter.h"
#include "images/FrameConverterSteps.h"
#include "images/PixelFormat.h"
#include "images/RleConverter.h"

FrameConverter::FrameConverter(int32_t typeId) : m_typeId(typeId) {}

FrameConverter::~FrameConverter()
{
    ClearSteps();
}

FrameConverter* FrameConverter::Clone() const
{
    // Null means the step cannot be copied; CopyStepsTo() leaves such steps out.
    return nullptr;
}

bool FrameConverter::ApplyStep(CFrame&, const FrameRect&)
{
    // Doing nothing successfully lets a plain head run as the first link in Apply().
    return true;
}

void FrameConverter::ClearSteps()
{
    // Iteratively, so that no destructor recurses down the chain.
    FrameConverter* step = m_next;
    m_next = nullptr;
    while (step)
    {
        FrameConverter* next = step->m_next;
        // The destructor calls ClearSteps(), so a step that still had its link would delete the
        // rest of the chain and leave next dangling.
        step->m_next = nullptr;
        delete step;
        step = next;
    }
}

FrameConverter* FrameConverter::FindStep(int32_t id) const
{
    // The search starts behind the head, so the head's own id is not considered.
    for (FrameConverter* step = m_next; step; step = step->m_next)
        if (step->m_typeId == id)
            return step;
    return nullptr;
}

bool FrameConverter::AddStepObject(FrameConverter* step)
{
    // On false the step still belongs to the caller, who has to delete it.
    if (m_locked || !step || HasStep(step->m_typeId))
        return false;
    FrameConverter* link = this;
    // Stops at the first larger id: adding 20 to a chain of 10 and 30 gives 10, 20, 30.
    while (link->m_next && link->m_next->m_typeId <= step->m_typeId)
        link = link->m_next;
    step->m_next = link->m_next;
    link->m_next = step;
    return true;
}

bool FrameConverter::AddStep(int32_t id)
{
    if (m_locked || id < kFirstStepId || id > kLastStepId || HasStep(id))
        return false;
    FrameConverter* step = nullptr;
    switch (id)
    {
    case ConverterStep::kCentreHotSpot: step = new (std::nothrow) CentreHotSpotStep(); break;
    case ConverterStep::kClearFaintAlpha: step = new (std::nothrow) ClearFaintAlphaStep(5); break;
    case ConverterStep::kAlphaFromBrightness: step = new (std::nothrow) AlphaFromBrightnessStep(); break;
    case ConverterStep::kClearDarkPixels: step = new (std::nothrow) ClearDarkPixelsStep(15); break;
    case ConverterStep::kCropToVisible: step = new (std::nothrow) CropToVisibleStep(); break;
    case ConverterStep::kUndoPremultipliedAlpha: step = new (std::nothrow) UndoPremultipliedAlphaStep(); break;
    case ConverterStep::kRunLength:
        // The mode is fixed now, from the depth known now. A depth step added later does not
        // change it, so add that one first.
        step = new (std::nothrow) RunLengthConverterStep(
            GetEffectiveDepth() == 8 ? RunLengthConverterStep::kFiveBands : RunLengthConverterStep::kOpaqueAndAlpha);
        break;
    case ConverterStep::kRunLengthOpaqueAndAlpha:
        step = new (std::nothrow) RunLengthConverterStep(RunLengthConverterStep::kOpaqueAndAlpha);
        break;
    case ConverterStep::kPaletteFromColours: step = new (std::nothrow) PaletteFromColoursStep(); break;
    case ConverterStep::kDepth:
    case ConverterStep::kDepthDithered:
        step = new (std::nothrow) DepthConverterStep(id == ConverterStep::kDepthDithered, int32_t(GetScreenBitDepth()));
        break;
    default: break;
    }
    if (!step)
        return false;
    // This tests the step's own type id, where the check above tested the requested one. A refused
    // step is still owned here.
    if (!AddStepObject(step))
    {
        delete step;
        return false;
    }
    // Brightness as alpha leaves colours premultiplied; undo that except for
    // 8-bit targets, which keep no alpha.
    if (id == ConverterStep::kAlphaFromBrightness && GetEffectiveDepth() != 8)
        AddStep(ConverterStep::kUndoPremultipliedAlpha);
    return true;
}

bool FrameConverter::RemoveStep(int32_t id)
{
    if (m_locked)
        return false;
    // Holding the link before the step lets the first step be unlinked like any other, and the
    // head cannot be removed.
    for (FrameConverter* link = this; link->m_next; link = link->m_next)
    {
        FrameConverter* step = link->m_next;
        if (step->m_typeId != id)
            continue;
        link->m_next = step->m_next;
        // Without this the deleted step's destructor would take the steps after it along.
        step->m_next = nullptr;
        delete step;
        return true;
    }
    return false;
}

void FrameConverter::CopyStepsTo(FrameConverter& other) const
{
    for (FrameConverter* step = m_next; step; step = step->m_next)
    {
        FrameConverter* copy = step->Clone();
        // Where the other chain is locked or already has a step of this id, it stays as it is and
        // the copy is dropped.
        if (copy && !other.AddStepObject(copy))
            delete copy;
    }
}

int32_t FrameConverter::GetTargetDepth() const
{
    // The screen depth is read at each call, so a chain without a depth of its own follows a
    // change of screen mode.
    return m_targetDepth < 1 ? int32_t(GetScreenBitDepth()) : m_targetDepth;
}

int32_t FrameConverter::GetEffectiveDepth() const
{
    // A depth step overrides the chain's own target, since it decides which depth the pixels end
    // up with.
    if (const FrameConverter* depthStep = FindStep(DepthConverterStep::kTypeId))
        return depthStep->GetTargetDepth();
    return GetTargetDepth();
}

bool FrameConverter::Apply(CFrame& frame)
{
    MakeFramePlanesOwned(frame);
    bool ok = true;
    for (FrameConverter* link = this; link; link = link->m_next)
    {
        // Measured again for each step, because a crop changes the size the next step must cover.
        const FrameRect whole{0, 0, int32_t(frame.GetWidth()), int32_t(frame.GetHeight())};
        // ApplyStep() stands left of the && so that later steps still run after one has failed;
        // the other way round they would be skipped.
        ok = link->ApplyStep(frame, whole) && ok;
    }
    frame.TrimPlanes();
    return ok;
}

FrameConverter& GetDefaultFrameConverters()
{
    static FrameConverter chain;
    // Every caller shares this one chain. Each call rebuilds it, which discards changes made
    // through an earlier reference and picks up the current screen depth.
    chain.ClearSteps();
    using namespace ConverterStep;
    // Depth is listed before run length so that AddStep() chooses the run-length mode from the
    // depth step's target.
    for (int32_t id : {kClearFaintAlpha, kCropToVisible, kUndoPremultipliedAlpha, kDepthDithered, kRunLength})
        chain.AddStep(id);
    return chain;
}

FrameConverter& GetDefaultSequenceConverters()
{
    static FrameConverter chain;
    chain.ClearSteps();
    using namespace ConverterStep;
    // The same steps as for single frames, but with the depth step undithered.
    for (int32_t id : {kClearFaintAlpha, kCropToVisible, kUndoPremultipliedAlpha, kDepth, kRunLength})
        chain.AddStep(id);
    return chain;
}

// ---- frame buffer helpers ---------------------------------------------------------------

void FrameTakePixels(CFrame& frame, CFrame& from)
{
    // Borrowed planes are copied first, since the receiving frame will own whatever it is handed.
    MakeFramePlanesOwned(from);
    const int16_t x = int16_t(frame.GetXOffset());
    const int16_t y = int16_t(frame.GetYOffset());
    frame.FreePixels();
    frame.SetSize(from.GetWidth(), from.GetHeight());
    // Storage and depth describe the new planes and come from the other frame. Borrowed is cleared
    // because the planes are now owned, and the remaining flags stay.
    const uint32_t keep = frame.GetFlags() & ~(CFrame::kStorageMask | CFrame::kDepthMask | CFrame::kBorrowed);
    frame.SetFlags(keep | (from.GetFlags() & (CFrame::kStorageMask | CFrame::kDepthMask)));
    uint8_t* planes[5];
    uint32_t* rows[5];
    GetFramePlanes(from, planes, rows);
    for (uint32_t p = 0; p < 5; ++p)
    {
        frame.SetPlane(p, planes[p], rows[p]);
        // Cleared so that FreePixels() below cannot free planes that now belong to the other
        // frame.
        from.SetPlane(p, nullptr, nullptr);
    }
    from.FreePixels();
    frame.SetOffset(x, y);
}

bool RedrawFrameAtDepth(CFrame& frame, uint32_t depth)
{
    CBlitType* normal = BlitType_GetNormal();
    if (!normal || !frame.GetBits() || frame.IsCompressed() || !frame.GetWidth() || !frame.GetHeight())
        return false;
    CFrame redrawn;
    redrawn.Create(frame.GetWidth(), frame.GetHeight(), depth);
    // Tested before drawing, so a pair of depths without a blitter leaves the frame unchanged.
    if (!redrawn.GetBits() || !normal->FindBlitter(&frame, &redrawn))
        return false;
    const FrameRect whole{0, 0, int32_t(frame.GetWidth()), int32_t(frame.GetHeight())};
    redrawn.BlitPreclipped(&frame, &whole, &whole, normal);
    // The first change to the frame itself; its earlier plane addresses are invalid from here on.
    FrameTakePixels(frame, redrawn);
    return true;
}

bool ConvertFrameTo32(CFrame& frame)
{
    return RedrawFrameAtDepth(frame, 32);
}

void GetFramePlanes(CFrame& frame, uint8_t* planes[5], uint32_t* rows[5])
{
    planes[0] = frame.GetBits();
    planes[1] = frame.GetPlane1Bits();
    planes[2] = frame.GetPlane2Bits();
    planes[3] = frame.GetPlane3Bits();
    planes[4] = frame.GetPlane4Bits();
    rows[0] = frame.GetPlane0RowOffsets();
    rows[1] = frame.GetPlane1RowOffsets();
    rows[2] = frame.GetPlane2RowOffsets();
    rows[3] = frame.GetPlane3RowOffsets();
    rows[4] = frame.GetPlane4RowOffsets();
}

bool MakeFramePlanesOwned(CFrame& frame)
{
    if (!frame.IsBorrowed())
        return true;
    uint8_t* planes[5];
    uint32_t* rows[5];
    GetFramePlanes(frame, planes, rows);
    const uint32_t rowCount = frame.GetHeight() < 2 ? 2 : frame.GetHeight();
    uint8_t* ownPlanes[5] = {};
    uint32_t* ownRows[5] = {};
    bool ok = true;
    for (uint32_t p = 0; p < 5 && ok; ++p)
    {
        if (!planes[p])
            continue;
        size_t size;
        if (frame.IsCompressed())
        {
            uint32_t length;
            // A compressed plane starts with its length in bytes, counted from the plane's own
            // start. Uncompressed planes take their size from the frame.
            std::memcpy(&length, planes[p], 4);
            size = length;
        }
        else
            size = size_t(frame.GetPixelBufferSize());
        // malloc(0) may return null, which would look like a failure, so at least one byte is
        // requested.
        ownPlanes[p] = static_cast<uint8_t*>(std::malloc(size ? size : 1));
        ownRows[p] = rows[p] ? static_cast<uint32_t*>(std::malloc(rowCount * sizeof(uint32_t))) : nullptr;
        ok = ownPlanes[p] && (!rows[p] || ownRows[p]);
        if (ok)
        {
            std::memcpy(ownPlanes[p], planes[p], size);
            // Frames borrow only with two rows or more, so the table holds
            // the height's entries.
            if (rows[p])
                std::memcpy(ownRows[p], rows[p], frame.GetHeight() * sizeof(uint32_t));
        }
    }
    if (!ok)
    {
        // Copies made so far are released, and free() accepts the null entries. The frame has not
        // been touched and still borrows.
        for (uint32_t p = 0; p < 5; ++p)
        {
            std::free(ownPlanes[p]);
            std::free(ownRows[p]);
        }
        return false;
    }
    // Reached only once every copy exists, so the frame never holds a mix of owned and borrowed
    // planes.
    frame.SetFlags(frame.GetFlags() & ~CFrame::kBorrowed);
    for (uint32_t p = 0; p < 5; ++p)
        frame.SetPlane(p, ownPlanes[p], ownRows[p]);
    return true;
}
