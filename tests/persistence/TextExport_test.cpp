// An export that cannot write its file: the answer says why through the last error,
// and the file stays as it was, also after the process has gone on and ended.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileFixture.h"
#include "platform/windows/ErrorCodes.h"
#include "platform/windows/Profiles.h"
#include "support/TempDir.h"

using namespace filefixture;

namespace {

class TextExport : public testing::Test {
protected:
    TempDir Dir;
    AnsiString Path = Dir.File("LANG.TXT");

    // One hundred values of 40 characters make at least 4,000 bytes, far beyond the 256 bytes that
    // the full-disk test leaves for a file.
    TTestForm Form() const
    {
        TTestForm form = MakeForm<TMainForm>(Dir.Path().string() + "/");
        form.AddUnboundText("Swedish", "Button1", "Caption", "Ja");
        for (int i = 0; i < 100; ++i)
            form.AddUnboundText("Swedish", "Glotter1", "#Key" + std::to_string(i), AnsiString(40, 'x'));
        return form;
    }
};

} // namespace

TEST_F(TextExport, AReadOnlyFileIsAccessDeniedAndKept)
{
    WriteWholeFile(Path, "[Kept.Swedish]\r\nA.B=C\r\n");
    std::filesystem::permissions(Path, std::filesystem::perms::owner_read);
    auto form = Form();
    // Clearing the last error first means that a code left by an earlier call cannot pass for the
    // one set by the export.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(form.Glotter->Export(Path, "TMainFormGlotter1", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    EXPECT_EQ(ReadWholeFile(Path), "[Kept.Swedish]\r\nA.B=C\r\n");
}

TEST_F(TextExport, AFullDiskIsTheReasonGivenAndTheTextsAreNotWrittenLater)
{
    auto form = Form();
    // This text alone would give ERROR_INVALID_PARAMETER, so the check below also shows that the
    // full disk takes precedence over a refused text.
    form.AddUnboundText("Swedish", "Button1", "Hint", "two\nlines");
    // Signal handling and size limit belong to a process, so the child takes them on and the test
    // run itself keeps its own.
    pid_t child = fork();
    if (child == 0) {
        // The default action of SIGXFSZ ends the process; once ignored, a write past the limit
        // fails with an error that the export can report.
        signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is 256 bytes. The hard limit stays unlimited, because a process may
        // raise its soft limit again no further than that.
        rlimit small {256, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &small);
        bool exported = form.Glotter->Export(Path, "TMainFormGlotter1", nullptr);
        bool diskFull = GetLastError() == ERROR_HANDLE_DISK_FULL;
        // Room again: the failed export must not be written out behind the caller's back.
        rlimit room {RLIM_INFINITY, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &room);
        FlushPrivateProfile(Path.c_str());
        _exit(!exported && diskFull ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so WIFEXITED must hold before the status
    // counts.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadWholeFile(Path).find("Ja"), AnsiString::npos);
    for (const auto& item : std::filesystem::directory_iterator(Dir.Path()))
        EXPECT_EQ(item.path().filename().string(), "LANG.TXT") << "nothing else is left";
}

TEST_F(TextExport, ATextWithALineBreakAloneIsAnInvalidParameter)
{
    auto form = Form();
    form.AddUnboundText("Swedish", "Button1", "Hint", "two\nlines");
    EXPECT_FALSE(form.Glotter->Export(Path, "TMainFormGlotter1", nullptr));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_NE(ReadWholeFile(Path).find("Button1.Caption=Ja"), AnsiString::npos);
}
