#pragma once
// The engine's animation: frames built from a folder of source images
// ("<folder>/-<name>/*.TGA" with a "Properties.txt"), with the settings that
// shape the build, the playback rate, the blit type the frames draw with and
// a render offset applied to every frame. A sequence keeps a built file per
// display depth in the cache folder and, in generic image-file mode, a
// depth-independent sheet cache ("<cache>/<folder>/<name>.Sequence") from
// which the built file can be made again without the source images.
#include <cstdint>

#include "foundation/FrameRect.h"
#include "objects/CObject.h"

class CBlitType;
class CFile;
class CFrame;
class FrameConverter;

// Where one frame lies in the sheet image of a sheet cache.
class CFrameInfo : public CObject
{
    DECLARE_CLASS(CFrameInfo)
public:
    CFrameInfo();
    ~CFrameInfo() override;

    int32_t m_left = 0;
    int32_t m_top = 0;
    int32_t m_right = 0;
    int32_t m_bottom = 0;
    int32_t m_xOffset = 0;
    int32_t m_yOffset = 0;

private:
    static void RegisterProperties(CClassInfo& info);
};

// The frame descriptions that accompany a sheet image. A frame that was
// null has an entry of zero size.
class CSequenceFrameInfoList : public CObject
{
    DECLARE_CLASS(CSequenceFrameInfoList)
public:
    CSequenceFrameInfoList();
    ~CSequenceFrameInfoList() override;

    CFrameInfo* Append();
    uint32_t GetCount() const { return m_count; }
    CFrameInfo& GetAt(uint32_t index) { return m_infos[index]; }

    CFrameInfo* m_infos = nullptr;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    bool m_wasRle = false;
    uint32_t m_flags = 0;
    uint32_t m_blitType = 0;
    float m_fps = 0.0f;

private:
    static void RegisterProperties(CClassInfo& info);
};

class CSequence : public CObject
{
    DECLARE_CLASS(CSequence)
public:
    // Bits of the flag word.
    static constexpr uint32_t kCenterHotSpot = 0x01;
    static constexpr uint32_t kBlendedWithBlack = 0x02;
    static constexpr uint32_t kCropColor0 = 0x04;
    static constexpr uint32_t kUse8BitAlpha = 0x08;
    static constexpr uint32_t kRunLengthEncode = 0x10;
    static constexpr uint32_t kDoDither = 0x20;
    static constexpr uint32_t kLossless = 0x40;
    static constexpr uint32_t kNoBlitType = 0xFFFFFFFFu;

    CSequence();
    ~CSequence() override;

    // --- object hooks ------------------------------------------------------------------
    // The property window's sequence preview and its "File" menu ("Save As AVI").
    void AddCustomEditorControls(CPropertyWindow* window) override;
    // "Load Black Bias" with a value other than 0 draws with "Blend Black Bias".
    void ReadCustomProperties(const DString& name, const DString& value, CFile* file) override;
    void WriteCustomPropBin(CFile* file) override;
    bool ReadCustomPropBin(CFile* file) override;
    void ResetToDefaults() override;
    uint32_t GetMemorySize() override;

    // --- frames ------------------------------------------------------------------------
    CFrame* GetFrame(uint32_t index) const { return index < m_frameCount ? m_frames[index] : nullptr; }
    uint32_t GetFrameCount() const { return m_frameCount; }
    // The frame of the process clock: every user shows the same frame.
    CFrame* GetFrameAtTime() const;
    CFrame* GetFrameAtFraction(float t) const;
    double GetFramesPerSecondEffective() const;
    // 0 also when the frame is not in the sequence.
    uint32_t IndexOfFrame(const CFrame* frame) const;
    void GetBoundingRect(FrameRect* out) const { *out = m_bounds; }
    void ComputeBoundingRect();
    // Moves every frame's drawing offset by (-dx, -dy).
    void MoveHotSpot(int32_t dx, int32_t dy);
    void ApplyRenderOffsets();
    // Centres and crops the frame as asked, then appends it (null allowed).
    void AddFrame(CFrame* frame, bool crop, bool centre);
    void ClearFrames();
    // Copies the frames too: the frame count is a property, the frames are not.
    using CObject::CopyFrom;
    void CopyFrom(const CObject* source) override;
    // Null without a blit type.
    CBlitType* GetBlitType() const;

    // --- files and building (SequenceFiles.cpp) ----------------------------------------------
    // Reads the built file when it is current, else builds from the images
    // (or, in generic image-file mode, from the sheet cache).
    bool LoadOrBuild(const char* folder, const char* name, FrameConverter* chain);
    virtual bool LoadFromFolder(const char* folder, const char* name);
    virtual bool BuildFromImages(const char* folder, const char* name, FrameConverter* chain);
    virtual bool LoadObjectFile(const char* folder, const char* name);
    virtual bool SaveObjectFile(const char* folder, const char* name, uint32_t quality, bool lossless, bool wasRle);
    bool SourcesNewer(const char* folder, const char* name);
    void LoadProperties(const char* folder, const char* name);
    // The chain (the default sequence chain when null) changed in place as
    // the flags and the blit type ask.
    FrameConverter* BuildConverterChain(FrameConverter* chain);
    // Exports the frames as numbered pictures under "AVIs/<source folder>"
    // and runs the video tool over them. Reports in a message box when the
    // names are not plain, when no picture writer exists or when the tool is
    // missing.
    virtual void SaveAsAVI();
    // Builds again after a designer changed a build setting.
    static void RebuildFromSources(CSequence* sequence);

    uint32_t GetFlags() const { return m_flags; }
    uint32_t GetBlitTypeIndex() const { return m_blitType; }
    float GetFramesPerSecond() const { return m_fps; }
    uint32_t GetUseEvery() const { return m_useEvery; }
    uint32_t GetJpegQuality() const { return m_jpegQuality; }
    int32_t GetRenderXOffset() const { return m_renderX; }
    int32_t GetRenderYOffset() const { return m_renderY; }

private:
    static void RegisterProperties(CClassInfo& info);
    bool ReadSheet(CFile& file);
    void SetFlag(uint32_t mask, bool on);
    bool SetCenterHotSpot(bool on)
    {
        SetFlag(kCenterHotSpot, on);
        return on;
    }
    bool SetBlendedWithBlack(bool on)
    {
        SetFlag(kBlendedWithBlack, on);
        return on;
    }
    bool SetCropColor0(bool on)
    {
        SetFlag(kCropColor0, on);
        return on;
    }
    bool SetUse8BitAlpha(bool on)
    {
        SetFlag(kUse8BitAlpha, on);
        return on;
    }
    bool SetRunLengthEncode(bool on)
    {
        SetFlag(kRunLengthEncode, on);
        return on;
    }
    bool SetDoDither(bool on)
    {
        SetFlag(kDoDither, on);
        return on;
    }
    bool SetLossless(bool on)
    {
        SetFlag(kLossless, on);
        return on;
    }
    uint32_t SetBlitType(uint32_t index);
    uint32_t SetUseEvery(uint32_t value);
    uint32_t SetJpegQuality(uint32_t value);
    int32_t SetRenderXOffset(int32_t value);
    int32_t SetRenderYOffset(int32_t value);
    void MoveRenderOffset(int32_t x, int32_t y);
    void RequestRebuild();

    CFrame** m_frames = nullptr;
    FrameRect m_bounds{99999, 999999, -999999, -999999};
    uint32_t m_flags = kCenterHotSpot;
    uint32_t m_blitType = kNoBlitType;
    float m_fps = 15.0f;
    uint32_t m_frameCount = 0;
    uint32_t m_useEvery = 1;
    bool m_alwaysIncludeLast = false;
    int32_t m_renderX = 0;
    int32_t m_renderY = 0;
    uint32_t m_jpegQuality = 80;
    uint8_t* m_fileData = nullptr; // the built file's memory image, when frames borrow from it
    bool m_busy = false;
};

// The built file of a sequence for the chain's target depth (else the
// screen depth); false at depth 32, which keeps no built file.
bool GetSequenceFileName(DString* out, const char* folder, const char* name, const FrameConverter* chain);
// The type name the lists search the cache folder for: "SEQUENCE" in
// generic image-file mode, else "seq", "seq16", "seq24" or "seq32".
const char* GetSequenceFileTypeForDepth();
// "<cache>/<folder>/<name>.Sequence".
void GetSequenceSheetFileName(DString* out, const char* folder, const char* name);
