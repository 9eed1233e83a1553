#pragma once
// The frame of the frame lists: a CFrame that carries its own build settings
// (run-length storage, depth reduction and dithering, source-cache
// compression, cropping, centring, blending with black) and the blit type
// the lists draw it with. The settings are ordinary properties; changing one
// while the level editor is open saves the frame's object file and builds
// the frame again at once.
#include <cstdint>

#include "images/CFrame.h"

class CBlitType;
class FrameConverter;
struct StandAloneBuildRequest;

class CStandAloneFrame : public CFrame
{
    DECLARE_CLASS(CStandAloneFrame)
public:
    // Bits of the settings word.
    static constexpr uint32_t kLossless = 0x001;
    static constexpr uint32_t kRunLengthEncode = 0x002;
    static constexpr uint32_t kChangeBitDepth = 0x004;
    static constexpr uint32_t kCropColor0 = 0x008;
    static constexpr uint32_t kDoDither = 0x010;
    static constexpr uint32_t kRleAllCopy = 0x020;
    static constexpr uint32_t kCenterHotSpot = 0x040;
    static constexpr uint32_t kLoadBlackBiased = 0x080;
    static constexpr uint32_t kBlendedWithBlack = 0x100;
    static constexpr uint32_t kDefaultSettings =
        kRunLengthEncode | kChangeBitDepth | kCropColor0 | kDoDither | kBlendedWithBlack;

    CStandAloneFrame();
    ~CStandAloneFrame() override;

    void BeforeLoad() override;
    // A frame loaded with "Load Black Biased" draws with "Blend Black Bias".
    void OnLoaded(ObjectPointerSink* context) override;

    // The blit type the frame lists draw this frame with.
    CBlitType* GetBlitType() const;

    // Builds through BuildAndConvert, so the settings shape every build.
    bool BuildFromSource(const char* folder, const char* name, FrameConverter* converters, bool useCache,
                         uint32_t flags) override;

    // Builds the frame from its source image through a chain made from the
    // given one (the default frame chain when null) and the settings.
    // underCache and flags go to the frame builder unchanged.
    bool BuildAndConvert(const char* folder, const char* name, FrameConverter* converters, bool underCache,
                         uint32_t flags);
    // The chain changes and build settings the settings ask for.
    void PlanBuild(StandAloneBuildRequest* request) const;
    // While the level editor is open: saves the object file, deletes the
    // built 16-bit file in the cache and builds the frame again.
    void RebuildAfterSettingChange();

    uint32_t GetSettings() const { return m_settings; }
    uint32_t GetJpegQuality() const { return m_jpegQuality; }
    uint32_t GetBlitTypeIndex() const { return m_blitType; }

private:
    static void RegisterProperties(CClassInfo& info);

    // Stores a setting bit; a change rebuilds.
    void ChangeSetting(uint32_t mask, bool on);
    void SetRunLengthEncode(bool on) { ChangeSetting(kRunLengthEncode, on); }
    void SetRleAllCopy(bool on) { ChangeSetting(kRleAllCopy, on); }
    void SetCropColor0(bool on) { ChangeSetting(kCropColor0, on); }
    void SetDoDither(bool on) { ChangeSetting(kDoDither, on); }
    void SetLossless(bool on) { ChangeSetting(kLossless, on); }
    void SetCenterHotSpot(bool on) { ChangeSetting(kCenterHotSpot, on); }
    void SetBlendedWithBlack(bool on) { ChangeSetting(kBlendedWithBlack, on); }
    void SetLoadBlackBiased(bool on);
    void SetJpegQuality(uint32_t quality);
    void SetBlitType(uint32_t index);

    uint32_t m_settings = kDefaultSettings;
    uint32_t m_jpegQuality = 80;
    uint32_t m_blitType = 0;
    // Set from BeforeLoad to OnLoaded: values read from a file are stored
    // as they are, without coupling or rebuilding.
    bool m_loading = false;
};
