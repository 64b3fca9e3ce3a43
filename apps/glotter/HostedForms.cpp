/*
 * Loads form files as live forms and finds the TGlotter among their components that serves a given
 * section. FForms owns the forms, so a pointer from Find holds as long as the THostedForms object
 * lives, also after further loads.
 */
#include "apps/glotter/HostedForms.h"

#include <filesystem>

#include "apps/glotter/FormFileSource.h"
#include "apps/glotter/FormHost.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "platform/rtl/FileNames.h"

void THostedForms::Load(const AnsiString& FormFile, const AnsiString& ExeDir)
{
    try {
        FForms.push_back(LoadHostedForm(FormFile, ExeDir));
    } catch (const EStreamError& e) {
        // Throws by itself when a damaged block is the cause; the general message below is for the
        // other faults.
        ExplainDamagedData(FormFile);
        throw EToolError(FormFile + " cannot be loaded: " + e.Message());
    }
}

TGlotter* THostedForms::Find(const AnsiString& Section) const
{
    for (const auto& form : FForms)
        for (int i = 0; i < form->ComponentCount(); ++i)
            if (auto* glotter = dynamic_cast<TGlotter*>(form->Components(i)))
                if (glotter->FormSectionName() == Section) return glotter;
    return nullptr;
}

AnsiString FolderOf(const AnsiString& FileName)
{
    std::error_code error;
    // A bare file name has no parent folder, so the path is made absolute first.
    std::filesystem::path path = std::filesystem::absolute(FileName, error);
    return IncludeTrailingPathDelimiter(path.parent_path().string());
}
