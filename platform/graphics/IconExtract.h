#pragma once
// Icon extraction from files, as the shell's ExtractIcon does it.
//
// The kind of file is told by its first bytes, never by its extension:
// - an icon file (reserved 0, type 1) holds one icon, all of its images;
// - a Windows executable or library ("MZ", then a PE header) holds one icon per
//   RT_GROUP_ICON resource, in the order of the resource directory (named
//   resources first, then by number); a group's images are its RT_ICON resources,
//   put together into the bytes of an icon file;
// - a PNG file is one icon of one image.
// ExtractIcon answers 0 when the file cannot be read, holds no icon of that index
// or is too damaged to give one, and reinterpret_cast<HICON>(1) when it is none of
// these kinds.
//
// Every offset, size and count read from the file is checked against the file's
// size before it is used, so a damaged file costs no more memory than its own size.
//
// A handle holds copies of the images until DestroyIcon; TIcon::SetHandle copies
// them out. Instance only names the caller, as on the classic platform, and is
// not used.
#include <vector>

#include "platform/graphics/IconFile.h"
#include "platform/windows/Windows.h"

class TStream;

HICON ExtractIcon(HINSTANCE Instance, const AnsiString& FileName, UINT IconIndex);
// FALSE for a value that is no live handle of ExtractIcon.
BOOL DestroyIcon(HICON Icon);

// ExtractIcon on the bytes of a stream, from its start.
HICON ExtractIconFromStream(TStream* Stream, UINT IconIndex);
// The images a live handle holds; nullptr for any other value.
const std::vector<TIconImage>* ExtractedIconImages(HICON Icon);
// How many handles are live, so that leaks show in tests.
int ExtractedIconCount();
