#pragma once
// TGlotterEditor: the commands of TGlotter's context menu in the designer.
// Double-click does what the base class does: the first command.
#include "platform/design/Design.h"

class TGlotterEditor : public TComponentEditor {
public:
    using TComponentEditor::TComponentEditor;
    // 0 "About ...", 1 "Help Contents", 2 "Edit Languages"; other indexes do nothing.
    void ExecuteVerb(int Index) override;
    AnsiString GetVerb(int Index) override;
    int GetVerbCount() override { return 3; }
};
