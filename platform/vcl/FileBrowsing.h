#pragma once
// What the file dialogs know of the file system: filters as the dialog classes
// take them ("Text files|*.txt|All|*.*"), file masks, folder listings and the
// mount points that stand in for drives.
//
// Masks follow the classic rules: "*" any run of characters, "?" one character,
// several masks separated by ";", letters compared ignoring case (Unicode's simple
// case folding of the system code page's characters), and "*.*"
// matching names without an extension too. Listings leave out names beginning
// with a dot, as the file managers of the platform do.
#include <vector>

#include "platform/rtl/Exceptions.h"

struct TFileFilterItem {
    AnsiString Description;
    AnsiString Mask;
};

// Description and mask pairs; a description without a mask at the end is dropped.
std::vector<TFileFilterItem> ParseFileFilter(const AnsiString& Filter);

// True when Name matches one of the ";"-separated masks; an empty mask matches all.
bool MatchesFileMask(const AnsiString& Name, const AnsiString& Masks);
bool HasWildcards(const AnsiString& Text);

struct TFolderListing {
    bool Readable = false;
    std::vector<AnsiString> Folders; // sorted ignoring case
    std::vector<AnsiString> Files; // those matching the mask, sorted ignoring case
};

// The sub-folders and matching files of Folder. Entries that cannot be examined
// are left out; an unreadable folder gives Readable false and empty lists.
TFolderListing ListFolder(const AnsiString& Folder, const AnsiString& Masks);

// "/" first, then the mount points of real file systems from /proc/self/mounts,
// sorted; pseudo file systems (proc, sysfs, cgroup...) are left out.
std::vector<AnsiString> MountPoints();
// The mount points found in the text of a mounts table, as MountPoints does.
std::vector<AnsiString> ParseMountPoints(const AnsiString& MountsText);
// The longest of the mount points that contains Folder; "/" when none does.
AnsiString MountPointOf(const AnsiString& Folder, const std::vector<AnsiString>& Mounts);

// Path helpers (existence tests are FileExists and DirectoryExists of
// platform/windows/Files.h). ResolvePath gives the absolute, lexically normal path
// of Name taken relative to Folder ("~" is not expanded), without a trailing
// separator except for "/".
AnsiString ResolvePath(const AnsiString& Folder, const AnsiString& Name);
AnsiString ParentFolder(const AnsiString& Folder);
// An existing file the process may not write to.
bool IsReadOnlyFile(const AnsiString& Path);
AnsiString CurrentFolder();
