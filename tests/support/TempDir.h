/*
 * Gives a test a private folder on disk that lives exactly as long as one object, and moves whole
 * files in and out as byte strings. The object turns bare file names into full paths, which a test
 * then hands to the two free functions.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

class TempDir {
public:
    TempDir()
    {
        // The counter separates folders within one process, the process id those of programs
        // running at once: process 812 gets glotter-812-1, then glotter-812-2.
        static int counter = 0;
        FPath = std::filesystem::temp_directory_path()
            / ("glotter-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(FPath);
    }
    ~TempDir()
    {
        // The overload with an error code does not throw on a failed removal; an exception leaving
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return FPath; }
    std::string File(const std::string& name) const { return (FPath / name).string(); }

private:
    std::filesystem::path FPath;
};

inline std::string ReadWholeFile(const std::string& path)
{
    // Binary mode on both sides keeps line ends and zero bytes as they are, so sizes and contents
    // compare exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}
