/*
 * Reads and writes single values in one fixed section of a private profile file.
 */
#include "editor/Settings.h"

#include "platform/windows/Profiles.h"

const char* const GlotterSettingsFile = "GLOTTER.INI";
const char* const GlotterSettingsSection = "Default";

AnsiString ReadGlotterSetting(const char* Key, const char* Default)
{
    AnsiString value = GetPrivateProfileString(GlotterSettingsSection, Key, Default, GlotterSettingsFile);
    // Only reading shortens: a 300-byte value is passed on whole when written and comes back as
    // 254.
    if (value.size() > 254) value.resize(254);
    return value;
}

void WriteGlotterSetting(const char* Key, const AnsiString& Value)
{
    WritePrivateProfileString(GlotterSettingsSection, Key, Value.c_str(), GlotterSettingsFile);
}
