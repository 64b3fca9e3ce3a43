// glotter-make-examples EXAMPLES OUTPUT: builds the examples' binary data from the
// translator's text file with the kit's own operations, so that no byte of it is
// written by hand.
//
// Each form is loaded at run time, imports its texts from Examples.txt (which binds
// them and captures the English texts from the form), and then either saves its
// section of Examples.LAN or, for the form that keeps its texts inside, is written
// back with a new LanguagesData. The date stamp is fixed, so the output is the
// same on every run.
#include <filesystem>
#include <iostream>

#include "apps/glotter/FormHost.h"
#include "apps/glotter/Output.h"
#include "engine/Glotter.h"
#include "platform/classes/FormPrinter.h"
#include "platform/classes/FormSyntax.h"
#include "platform/classes/Streams.h"

namespace {

constexpr double ExamplesDataDate = 45658; // 1 January 2025
const char* const LanguageFileForms[] = {"MainForm.dfm", "OptionsForm.dfm"};
const char* const EmbeddingForm = "AboutForm.dfm";

AnsiString ReadText(const AnsiString& FileName)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    TStringStream text;
    text.CopyFrom(&file, 0);
    return text.DataString();
}

void WriteText(const AnsiString& FileName, const AnsiString& Text)
{
    TFileStream file(FileName, fmCreate);
    file.WriteBuffer(Text.data(), static_cast<int64_t>(Text.size()));
}

TGlotter& GlotterOf(const TCustomForm& Form, const AnsiString& FormFile)
{
    TGlotter* glotter = FirstGlotter(&Form);
    if (!glotter) throw Exception(FormFile + " has no TGlotter");
    return *glotter;
}

void ImportTexts(TGlotter& Glotter, const AnsiString& TextFile)
{
    if (!Glotter.Import(TextFile, Glotter.FormSectionName(), nullptr))
        throw Exception("cannot import " + TextFile);
    Glotter.SetDataDate(ExamplesDataDate);
}

void SaveToLanguageFile(const AnsiString& FormFile, const AnsiString& TextFile, const AnsiString& Output)
{
    std::unique_ptr<TCustomForm> form = LoadHostedForm(FormFile, Output);
    TGlotter& glotter = GlotterOf(*form, FormFile);
    ImportTexts(glotter, TextFile);
    if (!glotter.SaveToFile(glotter.LanguageFile(), glotter.FormSectionName()))
        throw Exception("cannot save " + glotter.LanguageFile());
}

TFormObject* FindObject(TFormObject& Node, const AnsiString& Name)
{
    if (Node.Name == Name) return &Node;
    for (TFormObject& child : Node.Children)
        if (TFormObject* found = FindObject(child, Name)) return found;
    return nullptr;
}

void SetLanguagesData(TFormObject& Glotter, const AnsiString& Data)
{
    std::erase_if(Glotter.Properties, [](const TFormProperty& p) { return p.Name == "LanguagesData"; });
    TFormProperty property;
    property.Name = "LanguagesData";
    property.Value.Kind = fvBinary;
    property.Value.Text = Data;
    Glotter.Properties.push_back(property);
}

// The form file as it was, with the LanguagesData that its TGlotter writes now.
void EmbedTexts(const AnsiString& FormFile, const AnsiString& TextFile, const AnsiString& Output)
{
    TFormObject tree = ParseForm(ReadText(FormFile));
    std::unique_ptr<TCustomForm> form = HostFormText(ReadText(FormFile), Output);
    TGlotter& glotter = GlotterOf(*form, FormFile);
    // The texts come from the text file alone, not from the data embedded before.
    glotter.ClearLanguages();
    ImportTexts(glotter, TextFile);
    TMemoryStream data;
    glotter.WriteData(&data);
    TFormObject* node = FindObject(tree, glotter.Name());
    if (!node) throw Exception(FormFile + " has no object " + glotter.Name());
    SetLanguagesData(
        *node, AnsiString(static_cast<const char*>(data.Memory()), static_cast<size_t>(data.Size())));
    WriteText(Output + std::filesystem::path(FormFile).filename().string(), PrintForm(tree));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: glotter-make-examples EXAMPLES-DIR OUTPUT-DIR\n";
        return ExitUsage;
    }
    TMessageBoxReporter boxes;
    namespace fs = std::filesystem;
    AnsiString examples = fs::absolute(argv[1]).string() + "/";
    AnsiString output = fs::absolute(argv[2]).string() + "/";
    AnsiString textFile = examples + "Examples.txt";
    try {
        fs::create_directories(output);
        fs::remove(output + "Examples.LAN");
        for (const char* form : LanguageFileForms)
            SaveToLanguageFile(examples + form, textFile, output);
        EmbedTexts(examples + EmbeddingForm, textFile, output);
        // The rebuilds' companion lock file is no part of the examples.
        fs::remove(output + "Examples.LAN.lock");
    } catch (const std::exception& e) {
        ReportError(e.what());
        return ExitFailure;
    }
    return TMessageBoxReporter::Shown() == 0 ? ExitSuccess : ExitFailure;
}
