/*
 * Runs a program in a child process and hands its exit status, output and error text to the tests.
 * RunTool goes through RunProgram, which captures both streams in files of a temporary folder and
 * reads them back once the child has ended. TExamplesDir gives a test its own copies of the
 * example files to change.
 */
#include "ToolRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

// Returns -1 if the file cannot be opened or put in place of Target.
int Redirect(const std::string& FileName, int Target)
{
    int descriptor = open(FileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0) return -1;
    int result = dup2(descriptor, Target);
    close(descriptor);
    return result;
}

} // namespace

TToolRun RunProgram(
    const std::string& Program, const std::vector<std::string>& Args, const std::string& WorkDir)
{
    TempDir capture;
    std::string out = capture.File("out"), err = capture.File("err");
    // Built before the fork, so the child only has to collect pointers into these strings.
    std::vector<std::string> argv {Program};
    argv.insert(argv.end(), Args.begin(), Args.end());
    pid_t child = fork();
    if (child == 0) {
        std::vector<char*> pointers;
        for (std::string& arg : argv)
            pointers.push_back(arg.data());
        pointers.push_back(nullptr);
        int input = open("/dev/null", O_RDONLY);
        if (input < 0 || dup2(input, 0) < 0 || chdir(WorkDir.c_str()) != 0 || Redirect(out, 1) < 0
            || Redirect(err, 2) < 0)
            _exit(127);
        execv(Program.c_str(), pointers.data());
        // Reached only when execv fails. The test then sees status 127, and _exit keeps the child
        // from flushing buffers or running exit handlers inherited from the test process.
        _exit(127);
    }
    TToolRun run;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot run " << Program;
        return run;
    }
    // After a signal there is no exit status to take, so run.Status keeps its initial value.
    if (WIFEXITED(status))
        run.Status = WEXITSTATUS(status);
    else
        ADD_FAILURE() << Program << " ended by signal " << WTERMSIG(status);
    run.Out = ReadWholeFile(out);
    run.Err = ReadWholeFile(err);
    // A sanitizer's report in the program fails the test that ran it, whatever it expected.
    EXPECT_EQ(run.Err.find("Sanitizer"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Err.find("runtime error"), std::string::npos) << run.Err;
    return run;
}

TToolRun RunTool(const std::vector<std::string>& Args, const std::string& WorkDir)
{
    return RunProgram(GLOTTER_TOOL, Args, WorkDir);
}

std::string ExampleFile(const std::string& Name)
{
    // Appended in place: GCC 12 takes the concatenation of a literal for a write
    // past a short string's buffer.
    std::string path = GLOTTER_EXAMPLES;
    path += '/';
    path += Name;
    return path;
}

TExamplesDir::TExamplesDir()
{
    for (const char* name :
        {"Examples.LAN", "Examples.txt", "MainForm.dfm", "OptionsForm.dfm", "AboutForm.dfm"})
        std::filesystem::copy_file(ExampleFile(name), FDir.Path() / name);
}

int Occurrences(const std::string& Text, const std::string& Needle)
{
    // Matches do not overlap: aa occurs once in aaa. Needle must not be empty, or the search would
    // not advance.
    int count = 0;
    for (size_t at = Text.find(Needle); at != std::string::npos; at = Text.find(Needle, at + Needle.size()))
        ++count;
    return count;
}
