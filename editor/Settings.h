#pragma once
// The settings of the design dialogs: section "Default" of the profile file
// "GLOTTER.INI", through the platform's private-profile functions.
#include "platform/rtl/SysUtils.h"

// The profile file and section of the design dialogs' settings.
extern const char* const GlotterSettingsFile; // "GLOTTER.INI"
extern const char* const GlotterSettingsSection; // "Default"

// A value as the classic dialogs read it, into a 255-byte buffer: at most 254 bytes.
AnsiString ReadGlotterSetting(const char* Key, const char* Default);
void WriteGlotterSetting(const char* Key, const AnsiString& Value);
