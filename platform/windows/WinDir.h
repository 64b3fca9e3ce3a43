#pragma once
// The platform's Windows directory, home of the system profile and of profile
// files named without a folder, such as "GLOTTER.INI".
#include "platform/rtl/Exceptions.h"

// $GLOTTER_WINDIR when set, else $XDG_CONFIG_HOME/glotter, else ~/.config/glotter;
// without a trailing '/'. The directory is created when missing; when that fails the
// name is still answered and the file functions report the failure later.
AnsiString GetWindowsDirectory();

// The system profile, WIN.INI in the Windows directory.
AnsiString GetSystemProfileName();

// A name without any '/' lies in the Windows directory; any other name is used as
// given, relative to the current directory or absolute.
AnsiString ExpandProfileName(const AnsiString& FileName);
