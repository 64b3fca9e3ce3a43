// glotter-formtexts FORM TEXTS OUTPUT: puts the translations of a dialog's
// translator text file into the LanguagesData of every TGlotter of its form file.
//
// The build runs it on the kit's own dialogs, before the kit library that embeds
// them exists, so it links only the platform and the run-time kit. The form is
// loaded (its class is unknown here, so it reads without its code), each
// TGlotter imports its sections of the text file, which also captures the
// design-language texts of the form, and its data goes into the form file's
// syntax tree, which is printed again. Everything else of the form stays as it
// was written.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "engine/Glotter.h"
#include "platform/classes/FormPrinter.h"
#include "platform/classes/FormSyntax.h"
#include "platform/classes/Resources.h"
#include "platform/classes/Streams.h"

namespace {

AnsiString ReadWhole(const AnsiString& FileName)
{
    std::ifstream in(FileName, std::ios::binary);
    if (!in) throw Exception("Cannot read " + FileName);
    return AnsiString(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWhole(const AnsiString& FileName, const AnsiString& Text)
{
    std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
    out << Text;
    if (!out.flush()) throw Exception("Cannot write " + FileName);
}

TFormObject* FindChild(TFormObject& Parent, const AnsiString& Name)
{
    for (TFormObject& child : Parent.Children) {
        if (child.Name == Name) return &child;
        if (TFormObject* found = FindChild(child, Name)) return found;
    }
    return nullptr;
}

void SetLanguagesData(TFormObject& Object, const AnsiString& Bytes)
{
    TFormValue value;
    value.Kind = fvBinary;
    value.Text = Bytes;
    for (TFormProperty& property : Object.Properties)
        if (property.Name == "LanguagesData") {
            property.Value = value;
            return;
        }
    TFormProperty property;
    property.Name = "LanguagesData";
    property.Value = value;
    Object.Properties.push_back(property);
}

AnsiString StoreBytes(TGlotter* Glotter)
{
    TMemoryStream stream;
    Glotter->WriteData(&stream);
    return AnsiString(static_cast<const char*>(stream.Memory()), static_cast<size_t>(stream.Size()));
}

void Translate(const AnsiString& FormFile, const AnsiString& TextFile, const AnsiString& Output)
{
    const AnsiString source = ReadWhole(FormFile);
    TFormObject tree = ParseForm(source);
    std::unique_ptr<TComponent> form(LoadFormFromString(source, nullptr));
    int glotters = 0;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* glotter = dynamic_cast<TGlotter*>(form->Components(i));
        if (!glotter) continue;
        ++glotters;
        if (!glotter->Import(TextFile, glotter->FormSectionName(), nullptr))
            throw Exception(TextFile + " has no texts for " + glotter->FormSectionName());
        for (PLangText entry : *glotter->Languages())
            if (entry->Kind == rkInvalid)
                throw Exception(TextFile + ": " + FormFile + " has no " + AnsiString(entry->ComponentName)
                    + "." + AnsiString(entry->PropName));
        TFormObject* object = FindChild(tree, glotter->Name());
        if (!object) throw Exception(FormFile + " does not declare " + glotter->Name() + " at its top");
        SetLanguagesData(*object, StoreBytes(glotter));
    }
    if (glotters == 0) throw Exception(FormFile + " has no TGlotter");
    WriteWhole(Output, PrintForm(tree));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: glotter-formtexts FORM TEXTS OUTPUT\n";
        return 2;
    }
    try {
        Translate(argv[1], argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "glotter-formtexts: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
