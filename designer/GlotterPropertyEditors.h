#pragma once
// The property inspector's editors of TGlotter's own properties.
#include "platform/design/Design.h"

class TGlotter;

// About: shows "(Dbl click here ...)"; the dialog is the about box.
class TAboutProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    AnsiString GetValue() override;
    void Edit() override;
};

// Languages: shows "(Languages ...)"; the dialog is the Language Editor.
class TLangTextProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() override { return {paDialog, paReadOnly}; }
    AnsiString GetValue() override;
    void Edit() override;
};

// LanguageFile: typed, or chosen in the Language Editor's open dialog.
class TLangFileProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override { return {paDialog}; }
    void Edit() override;
};

// DefaultLanguage: picked from the names of the store's languages.
class TDefaultLangProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override { return {paValueList, paReadOnly}; }
    void GetValues(const TGetStrProc& Proc) override;
};

// AdoptOn: the components of the designed form that can serve as the selector.
class TAdoptOnProperty : public TComponentProperty {
public:
    using TComponentProperty::TComponentProperty;
    void GetValues(const TGetStrProc& Proc) override;
};
