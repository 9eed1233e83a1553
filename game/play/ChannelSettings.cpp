/*
 * Answers each query for a channel setting from the file named in m_file, through ReadWithDefault,
 * which fills the value with the fallback and lets ReadString replace it. Nothing is cached, so an
 * edited file or a name set by SetFileName counts from the next read. GetChannelSettings hands out
 * the one shared object.
 */
#include "game/play/ChannelSettings.h"

#include <cstdio>
#include <cstring>

#include "foundation/SettingsFile.h"
#include "foundation/LocalizedText.h"
#include "game/play/TestSeams.h"

namespace
{
const LocalizedText s_download("Download", "Default name of the round-set dialog's button for more round sets");
const LocalizedText s_downloadTip("Find more round sets on the web",
                                  "Default tool tip of the round-set dialog's button for more round sets");
} // namespace

void ChannelSettings::ReadString(const char* key, DString& value) const
{
    SettingsFile::ReadStringFromFile(m_file, GetSection(), key, value);
}

DString ChannelSettings::ReadWithDefault(const char* key, const DString& fallback) const
{
    DString value(fallback);
    ReadString(key, value);
    return value;
}

DString ChannelSettings::GetVersionNumberSuffix() const
{
    return ReadWithDefault("Version Number Suffix", DString());
}

// No web address is built in: a distribution that wants the links sets them.
DString ChannelSettings::GetLevelEditorDocumentationUrl() const
{
    return ReadWithDefault("Level Editor Documentation URL", DString());
}

DString ChannelSettings::GetAdditionalLevelsButtonName() const
{
    return ReadWithDefault("Additional Levels Button Name", s_download.GetText());
}

DString ChannelSettings::GetAdditionalLevelsButtonToolTip() const
{
    return ReadWithDefault("Additional Levels Button Tool Tip", s_downloadTip.GetText());
}

DString ChannelSettings::GetAdditionalLevelsUrl() const
{
    return ReadWithDefault("Additional Levels URL", DString());
}

DString ChannelSettings::GetNameOfAdvertisementToSkip(uint32_t index) const
{
    char key[64];
    // The index becomes part of the key, 2 giving "Name Of Advertisement To Skip 2". Even a
    // ten-digit index needs only 41 bytes with the terminator.
    std::snprintf(key, sizeof(key), "Name Of Advertisement To Skip %u", unsigned(index));
    return ReadWithDefault(key, DString());
}

DString ChannelSettings::GetAdditionalAdvertisement(uint32_t index) const
{
    char key[64];
    std::snprintf(key, sizeof(key), "Additional Advertisement %u", unsigned(index));
    return ReadWithDefault(key, DString());
}

void ChannelSettings::SetFileName(const char* file)
{
    // A null name becomes an empty one, and a name over 255 characters is cut. strncpy writes no
    // terminator when the source fills the count, so the last byte is set separately.
    std::strncpy(m_file, file ? file : "", sizeof(m_file) - 1);
    m_file[sizeof(m_file) - 1] = 0;
}

void ChannelSettingsSeams::SetFileName(ChannelSettings& settings, const char* file)
{
    settings.SetFileName(file);
}

ChannelSettings& GetChannelSettings()
{
    // Made on the first call and kept until the program ends, so references to it stay valid.
    static ChannelSettings s_settings;
    return s_settings;
}
