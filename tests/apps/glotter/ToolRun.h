#pragma once
// Runs the built glotter program as a user does from the shell, in a folder of the
// test's own, and captures what it says and its exit status.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "support/TempDir.h"

using TJson = nlohmann::ordered_json;

struct TToolRun {
    int Status = -1;
    std::string Out;
    std::string Err;

    TJson Json() const { return TJson::parse(Out); }
};

// Args follow the program name; WorkDir is the current directory of the program.
TToolRun RunTool(const std::vector<std::string>& Args, const std::string& WorkDir);
TToolRun RunProgram(
    const std::string& Program, const std::vector<std::string>& Args, const std::string& WorkDir);

// A folder holding a copy of the examples.
class TExamplesDir {
public:
    TExamplesDir();
    std::string File(const std::string& Name) const { return FDir.File(Name); }
    std::string Path() const { return FDir.Path().string(); }
    TToolRun Run(const std::vector<std::string>& Args) const { return RunTool(Args, Path()); }

private:
    TempDir FDir;
};

std::string ExampleFile(const std::string& Name);

// How often Needle occurs in Text.
int Occurrences(const std::string& Text, const std::string& Needle);
