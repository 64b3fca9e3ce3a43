/*
 * Checks how TGlotter turns a numeric file error code into text and shows it in a message box. The
 * text tests call FileErrorText directly, first with fixed pairs and then over a range of codes.
 * The box test calls ShowFileError while a TBoxRecorder answers the boxes and keeps their content
 * for the checks.
 */
#include <gtest/gtest.h>

#include <set>

#include "FileFixture.h"

using namespace filefixture;

TEST(FileErrorText, NamesTheDosCodes)
{
    const std::pair<int, const char*> cases[] = {
        {1, "Invalid function"},
        {2, "File not found"},
        {5, "Access denied"},
        {13, "Invalid data"},
        {15, "Invalid drive"},
        {19, "Write protect error"},
        {26, "Not MS-DOS disk"},
        {32, "Sharing violation"},
        {35, "File control block unabailable"},
        {36, "Sharing buffer exceeded"},
        {50, "Not supported"},
        {57, "Adaptor hardware error"},
        {63, "Print canceled"},
        {72, "Redirection paused"},
        {80, "File exists"},
        {83, "Interrupt 24 failure"},
        {88, "Net write fault"},
        {39, "Disk full"},
        {112, "Disk full"},
    };
    for (auto [code, text] : cases)
        EXPECT_EQ(TGlotter::FileErrorText(static_cast<uint16_t>(code)), text) << "code " << code;
}

TEST(FileErrorText, CodesOutsideTheTableAreNotRecognized)
{
    std::set<int> known;
    for (int code = 1; code <= 88; ++code) {
        // The listed ranges leave gaps at 14, 37 to 49 and 73 to 79. Code 39 lies in a gap and is
        // added separately, as is 112.
        bool listed = code <= 13 || (code >= 15 && code <= 36) || (code >= 50 && code <= 72) || code >= 80;
        if (listed) known.insert(code);
    }
    known.insert({39, 112}); // a full disk, and a file-size limit
    for (int code : {0, 14, 37, 38, 40, 49, 73, 79, 89, 100, 111, 113, 65535}) {
        EXPECT_EQ(TGlotter::FileErrorText(static_cast<uint16_t>(code)),
            "Error code not recognized (" + std::to_string(code) + ")");
    }
    // The sweep checks both directions: 38 must give the fallback text, while 39 must not.
    for (int code = 0; code <= 300; ++code) {
        bool recognized
            = TGlotter::FileErrorText(static_cast<uint16_t>(code)).rfind("Error code not", 0) != 0;
        EXPECT_EQ(recognized, known.count(code) == 1) << "code " << code;
    }
}

TEST(ShowFileError, ShowsOneErrorBoxUnderTheDefaultCursorAndRestoresTheCursor)
{
    TBoxRecorder boxes;
    // Starting from the hourglass shows that the box itself switches to the default cursor. The
    // cursor is read and reset before the first ASSERT, so a failure there does not leave the
    // hourglass to later tests.
    Screen->SetCursor(crHourGlass);
    TGlotter::ShowFileError("C:\\APP\\LANG.LAN", 5);
    TGlotter::ShowFileError("LANG.LAN", 100);
    TCursor after = Screen->Cursor();
    Screen->SetCursor(crDefault);

    ASSERT_EQ(boxes.Boxes().size(), 2u);
    const TShownBox& first = boxes.Boxes()[0];
    EXPECT_EQ(first.Text, "TGlotter File error (C:\\APP\\LANG.LAN): Access denied");
    EXPECT_EQ(first.Title, "Error");
    EXPECT_EQ(first.Buttons, std::vector<AnsiString> {"OK"});
    EXPECT_EQ(first.Cursor, crDefault);
    EXPECT_EQ(boxes.Boxes()[1].Text, "TGlotter File error (LANG.LAN): Error code not recognized (100)");
    EXPECT_EQ(after, crHourGlass);
}
