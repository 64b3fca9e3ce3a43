// Test entry point: every test program gets a Windows directory of its own,
// so profile files and temporary files never touch the user's configuration.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    fs::path windir = fs::temp_directory_path() / ("glotter-test-" + std::to_string(getpid()));
    fs::create_directories(windir);
    setenv("GLOTTER_WINDIR", windir.c_str(), 1);
    setenv("TMPDIR", windir.c_str(), 1);
    testing::InitGoogleTest(&argc, argv);
    int result = RUN_ALL_TESTS();
    std::error_code ignored;
    fs::remove_all(windir, ignored);
    return result;
}
