/*
 * Turns numeric file error codes into English texts and shows them to the user. ShowFileError
 * builds the message and gets its wording from FileErrorText, which searches a constant table
 * sorted by code. A code that the table lacks still gives a usable text with its number in it, so
 * neither method needs a separate failure path.
 */
#include "engine/Glotter.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace {

// The view points at a string literal, which lives as long as the program, so the table can be
// constexpr and owns no memory.
struct TErrorText {
    uint16_t Code;
    std::string_view Text;
};

// The DOS extended error codes, in ascending order, and the two later codes that a
// full disk or a file-size limit gives, which the user must be able to tell apart
// from a damaged file.
constexpr TErrorText ErrorTexts[] = {
    {1, "Invalid function"},
    {2, "File not found"},
    {3, "Path not found"},
    {4, "Too many open files"},
    {5, "Access denied"},
    {6, "Invalid handle"},
    {7, "Arena trashed"},
    {8, "Not enough memory"},
    {9, "Invalid block"},
    {10, "Bad environment"},
    {11, "Bad format"},
    {12, "Invalid access"},
    {13, "Invalid data"},
    {15, "Invalid drive"},
    {16, "Current directory"},
    {17, "Not same device"},
    {18, "No more files"},
    {19, "Write protect error"},
    {20, "Bad unit"},
    {21, "Not ready"},
    {22, "Bad command"},
    {23, "CRC error"},
    {24, "Bad length"},
    {25, "Seek error"},
    {26, "Not MS-DOS disk"},
    {27, "Sector not found"},
    {28, "Out of paper"},
    {29, "Write fault"},
    {30, "Read fault"},
    {31, "General failure"},
    {32, "Sharing violation"},
    {33, "Lock violation"},
    {34, "Wrong disk"},
    {35, "File control block unabailable"},
    {36, "Sharing buffer exceeded"},
    {39, "Disk full"},
    {50, "Not supported"},
    {51, "Remote not listed"},
    {52, "Duplicate name"},
    {53, "Bad net path"},
    {54, "Network busy"},
    {55, "Device does not exist"},
    {56, "Too many commands"},
    {57, "Adaptor hardware error"},
    {58, "Bad network response"},
    {59, "Unexpected network error"},
    {60, "Bad remote adaptor"},
    {61, "Print queue full"},
    {62, "No spool space"},
    {63, "Print canceled"},
    {64, "Netname deleted"},
    {65, "Network access denied"},
    {66, "Bad device type"},
    {67, "Bad network name"},
    {68, "Too many names"},
    {69, "Too many sessions"},
    {70, "Sharing paused"},
    {71, "Request not accepted"},
    {72, "Redirection paused"},
    {80, "File exists"},
    {81, "Duplicate file control block"},
    {82, "Cannot make"},
    {83, "Interrupt 24 failure"},
    {84, "Out of structures"},
    {85, "Already assigned"},
    {86, "Invalid password"},
    {87, "Invalid parameter"},
    {88, "Net write fault"},
    {112, "Disk full"},
};

} // namespace

AnsiString TGlotter::FileErrorText(uint16_t ErrorCode)
{
    // The binary search needs the table in strictly ascending order of code; an entry added out of
    // place could make itself or others impossible to find.
    auto found = std::lower_bound(std::begin(ErrorTexts), std::end(ErrorTexts), ErrorCode,
        [](const TErrorText& Entry, uint16_t Code) { return Entry.Code < Code; });
    // lower_bound gives the first entry whose code is not below the one sought, which need not be
    // equal. Code 14 lands on the entry for 15 and is reported as "Error code not recognized
    // (14)"; code 200 lands on the end, which must be tested before it is dereferenced.
    if (found != std::end(ErrorTexts) && found->Code == ErrorCode) return AnsiString(found->Text);
    return "Error code not recognized (" + IntToStr(ErrorCode) + ")";
}

void TGlotter::ShowFileError(const AnsiString& FileName, uint16_t ErrorCode)
{
    // The caller's busy cursor must not stay on while the user reads the box.
    TScreenCursorScope cursor(crDefault);
    // For code 5 and a file A.LAN the box reads "TGlotter File error (A.LAN): Access denied".
    MessageDlg("TGlotter File error (" + FileName + "): " + FileErrorText(ErrorCode), mtError, {mbOK}, 0);
}
