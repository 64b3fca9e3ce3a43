#pragma once
// Form files loaded at run time beside a language file, so that the texts of a
// section can be seen against the design texts the forms hold, which a language
// file keeps only for the user strings and pseudo-properties.
#include <memory>
#include <vector>

#include "platform/vcl/Forms.h"

class TGlotter;

class THostedForms {
public:
    // ExeDir is the folder that %EXEPATH% names. EToolError for a file that is no form file.
    void Load(const AnsiString& FormFile, const AnsiString& ExeDir);
    // The TGlotter whose form section is Section; nullptr when none of the forms has it.
    TGlotter* Find(const AnsiString& Section) const;

private:
    std::vector<std::unique_ptr<TCustomForm>> FForms;
};

// The folder of a file, with a path separator at the end.
AnsiString FolderOf(const AnsiString& FileName);
