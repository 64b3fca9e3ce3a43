#include "apps/glotter/FormHost.h"

#include "engine/Glotter.h"
#include "platform/classes/FormSyntax.h"
#include "platform/classes/Streams.h"

namespace {

// The root of a hosted form file: a TForm that answers the class of the file.
class THostForm : public TForm {
public:
    THostForm(TComponent* AOwner, TClass FileClass, const AnsiString& ExeDir)
        : TForm(AOwner)
        , FFileClass(FileClass)
        , FExeDir(ExeDir)
    {
    }
    TClass ClassType() const override { return FFileClass; }

protected:
    // The reader names a component before it reads its properties, so this is the
    // moment to set the folder that LanguageFile's %EXEPATH% stands for.
    void ValidateRename(TComponent* AComponent, const AnsiString& CurName, const AnsiString& NewName) override
    {
        TForm::ValidateRename(AComponent, CurName, NewName);
        if (auto* glotter = dynamic_cast<TGlotter*>(AComponent)) glotter->SetBaseDirectory(FExeDir);
    }

private:
    TClass FFileClass;
    AnsiString FExeDir;
};

// A form class of the program (the kit's own dialogs) reads its embedded form
// file in its constructor: such a form is made by its class, reading Text in
// place of the embedded file. nullptr when the class reads no form file of its own.
std::unique_ptr<TCustomForm> CreateOwnForm(TClass Registered, const AnsiString& Text)
{
    if (!Registered->CreateComponent) return nullptr;
    TFormTextOverride override(Registered->Name, Text);
    std::unique_ptr<TComponent> made(Registered->CreateComponent(Application));
    auto* form = dynamic_cast<TCustomForm*>(made.get());
    if (!override.Used() || !form) return nullptr;
    made.release();
    return std::unique_ptr<TCustomForm>(form);
}

AnsiString ReadFormText(const AnsiString& FileName)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    TStringStream text;
    text.CopyFrom(&file, 0);
    return text.DataString();
}

} // namespace

std::unique_ptr<TCustomForm> LoadHostedForm(const AnsiString& FileName, const AnsiString& ExeDir)
{
    return HostFormText(ReadFormText(FileName), ExeDir);
}

std::unique_ptr<TCustomForm> HostFormText(
    const AnsiString& Text, const AnsiString& ExeDir, const std::function<void(TCustomForm* Form)>& Prepare)
{
    AnsiString className = ParseForm(Text).ClassName;
    TClass registered = GetClass(className);
    if (registered && registered != TForm::StaticClass()) {
        std::unique_ptr<TCustomForm> form = CreateOwnForm(registered, Text);
        if (!form) form.reset(CreateFormFromText(Text, Application));
        if (Prepare) Prepare(form.get());
        return form;
    }
    TClass fileClass = registered ? registered : TMetaClass::CreateDynamic(className, TForm::StaticClass());
    auto form = std::make_unique<THostForm>(Application, fileClass, ExeDir);
    if (Prepare) Prepare(form.get());
    LoadFormText(form.get(), Text);
    return form;
}
