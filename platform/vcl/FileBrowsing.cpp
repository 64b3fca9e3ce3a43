/*
 * Turns filter strings, masks, folders and the kernel's mounts table into the plain lists and
 * paths that a file dialog shows. A filter string is split into description and mask pairs, and
 * such a mask later decides which files ListFolder keeps. Masks and names are both case-folded to
 * 32-bit characters before they are compared, so matching works on characters and not bytes.
 * ResolvePath brings a path to one normal form, which MountPointOf relies on when it compares
 * folder prefixes as text. Nothing is kept between calls, and failures come back as empty lists,
 * false or "/".
 */
#include "platform/vcl/FileBrowsing.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unicode/uchar.h>
#include <unistd.h>

#include "platform/rtl/CodePage.h"
#include "platform/rtl/SysUtils.h"

namespace fs = std::filesystem;

namespace {

// A mounts table is a kernel file, but it is read like any other input: a bounded
// number of lines, each of bounded length.
constexpr size_t MaxMountLines = 4096;
constexpr size_t MaxMountLineLength = 8192;

// A name as the characters of the system code page, case-folded, so that "?"
// stands for one character and "*.ICO" finds "flag.ico" (and "É" finds "é").
std::u32string Folded(const AnsiString& Text)
{
    // Taking at least one byte per round keeps the loop moving even if the decoder reports a
    // length of zero.
    std::u32string folded;
    for (size_t offset = 0; offset < Text.size();) {
        char32_t code = 0;
        offset += std::max<size_t>(1, DecodeAnsiChar(Text, offset, code));
        folded += static_cast<char32_t>(u_foldCase(static_cast<UChar32>(code), U_FOLD_CASE_DEFAULT));
    }
    return folded;
}

// The classic backtracking match that revisits only the last star: at worst the
// product of the two lengths, never exponential.
bool MatchOneMask(const std::u32string& Name, const std::u32string& Mask)
{
    // With the mask "*.ico" and the name "flag.ico", the star is recorded at name position 0. Each
    // mismatch then lets it swallow one more character, until at position 4 the rest ".ico"
    // matches to the end.
    size_t name = 0;
    size_t mask = 0;
    size_t starMask = std::u32string::npos;
    size_t starName = 0;
    while (name < Name.size()) {
        if (mask < Mask.size() && (Mask[mask] == U'?' || Mask[mask] == Name[name])) {
            ++name;
            ++mask;
        } else if (mask < Mask.size() && Mask[mask] == U'*') {
            starMask = mask++;
            starName = name;
        } else if (starMask != std::u32string::npos) {
            // Mismatch after a star: the star takes one more character and the mask restarts just
            // behind it. Earlier stars need no second look, because the latest one can absorb
            // whatever they could.
            mask = starMask + 1;
            name = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, so what remains of the mask may only be stars, which match nothing at
    // all.
    while (mask < Mask.size() && Mask[mask] == U'*')
        ++mask;
    return mask == Mask.size();
}

bool MatchMask(const std::u32string& Name, const std::u32string& Mask)
{
    if (Mask == U"*.*") return true;
    // "name.*" also matches "name" itself, as it does on the classic platform.
    if (Mask.size() > 2 && Mask.compare(Mask.size() - 2, 2, U".*") == 0
        && MatchOneMask(Name, Mask.substr(0, Mask.size() - 2)))
        return true;
    // For "readme.*" the stem "readme" is tried first and this full match second, so both "readme"
    // and "readme.txt" pass. A bare ".*" has no stem and comes straight here.
    return MatchOneMask(Name, Mask);
}

void SortIgnoringCase(std::vector<AnsiString>& Names)
{
    std::sort(Names.begin(), Names.end(), [](const AnsiString& A, const AnsiString& B) {
        int order = CompareText(A, B);
        // Names that differ only in case compare as equal above. The exact comparison then
        // decides, so their order does not depend on how the folder was read.
        return order != 0 ? order < 0 : A < B;
    });
}

// The comparison is exact, and a type not in the list counts as real: tmpfs is absent, so its
// mounts are offered.
bool IsPseudoFileSystem(const AnsiString& Type)
{
    static const char* const pseudo[] = {"autofs", "binfmt_misc", "bpf", "cgroup", "cgroup2", "configfs",
        "debugfs", "devpts", "devtmpfs", "efivarfs", "fusectl", "hugetlbfs", "mqueue", "nsfs", "proc",
        "pstore", "rpc_pipefs", "securityfs", "selinuxfs", "sysfs", "tracefs"};
    for (const char* name : pseudo)
        if (Type == name) return true;
    return false;
}

// Mount tables escape blanks and backslashes as three octal digits ("\040").
AnsiString UnescapeMountField(const AnsiString& Field)
{
    AnsiString result;
    for (size_t index = 0; index < Field.size(); ++index) {
        // Three more characters must follow the backslash, or the digits would be read past the
        // end. A backslash without three octal digits behind it is copied as it stands.
        if (Field[index] == '\\' && index + 3 < Field.size()) {
            const char* digits = Field.data() + index + 1;
            if (std::all_of(digits, digits + 3, [](char C) { return C >= '0' && C <= '7'; })) {
                result
                    += static_cast<char>((digits[0] - '0') * 64 + (digits[1] - '0') * 8 + (digits[2] - '0'));
                // "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank. Skipping three here and one in
                // the loop header passes all four characters.
                index += 3;
                continue;
            }
        }
        result += Field[index];
    }
    return result;
}

// The character after the prefix must be a separator, so "/mnt/data" contains "/mnt/data/x" but
// not "/mnt/database". "/" needs its own case because it already ends in the separator.
bool StartsWithFolder(const AnsiString& Path, const AnsiString& Folder)
{
    if (Folder == "/") return !Path.empty() && Path[0] == '/';
    return Path.compare(0, Folder.size(), Folder) == 0
        && (Path.size() == Folder.size() || Path[Folder.size()] == '/');
}

} // namespace

std::vector<TFileFilterItem> ParseFileFilter(const AnsiString& Filter)
{
    std::vector<TFileFilterItem> items;
    std::vector<AnsiString> parts;
    size_t start = 0;
    // A start equal to the size is still valid, so a bar at the very end yields one last empty
    // part: "All|" becomes a description with an empty mask, which matches every file.
    while (start <= Filter.size() && !Filter.empty()) {
        size_t bar = Filter.find('|', start);
        if (bar == AnsiString::npos) {
            parts.push_back(Filter.substr(start));
            break;
        }
        parts.push_back(Filter.substr(start, bar - start));
        start = bar + 1;
    }
    for (size_t index = 0; index + 1 < parts.size(); index += 2)
        items.push_back({parts[index], Trim(parts[index + 1])});
    return items;
}

bool MatchesFileMask(const AnsiString& Name, const AnsiString& Masks)
{
    // Blank masks match everything, but a text of semicolons alone matches nothing, since its
    // empty parts are skipped below.
    if (Trim(Masks).empty()) return true;
    std::u32string name = Folded(Name);
    size_t start = 0;
    while (start <= Masks.size()) {
        size_t semicolon = Masks.find(';', start);
        AnsiString mask
            = Trim(Masks.substr(start, semicolon == AnsiString::npos ? AnsiString::npos : semicolon - start));
        if (!mask.empty() && MatchMask(name, Folded(mask))) return true;
        if (semicolon == AnsiString::npos) break;
        start = semicolon + 1;
    }
    return false;
}

bool HasWildcards(const AnsiString& Text) { return Text.find_first_of("*?") != AnsiString::npos; }

TFolderListing ListFolder(const AnsiString& Folder, const AnsiString& Masks)
{
    TFolderListing listing;
    std::error_code error;
    fs::directory_iterator entries(fs::path(Folder), error);
    if (error) return listing;
    // Set as soon as the folder opens, so that an empty folder can be told from an unreadable one.
    listing.Readable = true;
    for (auto end = fs::directory_iterator(); entries != end; entries.increment(error)) {
        if (error) break;
        AnsiString name = entries->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code statusError;
        // The status follows symbolic links, so a link to a folder is listed among the folders.
        // Folders are kept whatever the mask says, or the user could not walk through them.
        fs::file_status status = entries->status(statusError);
        if (statusError) continue;
        if (fs::is_directory(status))
            listing.Folders.push_back(name);
        else if (MatchesFileMask(name, Masks))
            listing.Files.push_back(name);
    }
    SortIgnoringCase(listing.Folders);
    SortIgnoringCase(listing.Files);
    return listing;
}

std::vector<AnsiString> ParseMountPoints(const AnsiString& MountsText)
{
    std::vector<AnsiString> mounts;
    std::istringstream lines(MountsText);
    AnsiString line;
    size_t count = 0;
    while (count++ < MaxMountLines && std::getline(lines, line)) {
        if (line.size() > MaxMountLineLength) continue;
        std::istringstream fields(line);
        AnsiString device, mountPoint, type;
        if (!(fields >> device >> mountPoint >> type)) continue;
        AnsiString folder = UnescapeMountField(mountPoint);
        // "/" is skipped here because it is put in front at the end, whether or not the table
        // names it.
        if (folder.empty() || folder[0] != '/' || folder == "/" || IsPseudoFileSystem(type)) continue;
        // Several file systems can be mounted on one folder, which should still appear once.
        if (std::find(mounts.begin(), mounts.end(), folder) == mounts.end()) mounts.push_back(folder);
    }
    std::sort(mounts.begin(), mounts.end());
    mounts.insert(mounts.begin(), "/");
    return mounts;
}

std::vector<AnsiString> MountPoints()
{
    std::ifstream file("/proc/self/mounts");
    if (!file) return {"/"};
    std::ostringstream text;
    // Bounded: the table is read line by line with its own caps in ParseMountPoints.
    AnsiString line;
    size_t count = 0;
    // One character more than the limit is kept, so an overlong line still exceeds it in
    // ParseMountPoints and is skipped there, not taken for a complete shorter line.
    while (count++ < MaxMountLines && std::getline(file, line))
        text << line.substr(0, MaxMountLineLength + 1) << '\n';
    return ParseMountPoints(text.str());
}

// For "/mnt/usb/a" and the mounts "/", "/mnt" and "/mnt/usb" the result is "/mnt/usb". Folder
// should come from ResolvePath, since the prefixes are compared as text.
AnsiString MountPointOf(const AnsiString& Folder, const std::vector<AnsiString>& Mounts)
{
    AnsiString best = "/";
    for (const AnsiString& mount : Mounts)
        if (StartsWithFolder(Folder, mount) && mount.size() > best.size()) best = mount;
    return best;
}

AnsiString ResolvePath(const AnsiString& Folder, const AnsiString& Name)
{
    fs::path path(Name);
    // An absolute Name ignores Folder. An empty Name gives Folder itself, and the result is
    // absolute only if Folder is.
    if (path.is_relative()) path = fs::path(Folder.empty() ? CurrentFolder() : Folder) / path;
    // "docs/../a/" under "/home" becomes "/home/a/" and then loses its last separator. This works
    // on the text alone, so links are not followed and nothing has to exist.
    AnsiString result = path.lexically_normal().string();
    while (result.size() > 1 && result.back() == '/')
        result.pop_back();
    return result.empty() ? AnsiString("/") : result;
}

AnsiString ParentFolder(const AnsiString& Folder)
{
    AnsiString path = ResolvePath("/", Folder);
    if (path == "/") return path;
    size_t slash = path.rfind('/');
    // "/usr/lib" gives "/usr". In "/usr" the only separator is at 0, and cutting there would leave
    // an empty path.
    return slash == 0 ? AnsiString("/") : path.substr(0, slash);
}

bool IsReadOnlyFile(const AnsiString& Path)
{
    // The first test keeps a missing file from counting as read-only, because the write test fails
    // for it too.
    return ::access(Path.c_str(), F_OK) == 0 && ::access(Path.c_str(), W_OK) != 0;
}

AnsiString CurrentFolder()
{
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? AnsiString("/") : current.string();
}
