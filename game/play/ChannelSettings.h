#pragma once
// The channel settings: section "Channel" of ".\Date2.dat", through which a
// distribution of the game changes a few texts, web addresses and
// advertisements. The object only names the file; every read goes to it, and
// a key that is absent (or a missing file) gives the default.
#include <cstdint>

#include "foundation/DString.h"

class ChannelSettings
{
public:
    const char* GetFileName() const { return m_file; }
    const char* GetSection() const { return "Channel"; }

    // Reads a value of up to 255 characters; value's own text is the default.
    void ReadString(const char* key, DString& value) const;

    // The keys with their defaults.
    DString GetVersionNumberSuffix() const;
    DString GetLevelEditorDocumentationUrl() const;
    DString GetAdditionalLevelsButtonName() const;
    DString GetAdditionalLevelsButtonToolTip() const;
    DString GetAdditionalLevelsUrl() const;
    // index 1 to 4.
    DString GetNameOfAdvertisementToSkip(uint32_t index) const;
    // "Additional Advertisement <index>", from 1; callers read in turn until
    // the first empty value.
    DString GetAdditionalAdvertisement(uint32_t index) const;

private:
    // Tests point the object at a file of their own (game/play/TestSeams.h).
    friend struct ChannelSettingsSeams;
    void SetFileName(const char* file);
    DString ReadWithDefault(const char* key, const DString& fallback) const;

    char m_file[256] = ".\\Date2.dat";
};

ChannelSettings& GetChannelSettings();
