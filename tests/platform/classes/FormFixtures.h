#pragma once
// Small component classes for the form-file tests: controls with a parent tree,
// a font-like sub-object, a string list, a collection, references and events,
// a non-visual component with pseudo-properties, and a form class with fields
// and handlers. Everything they see while being read goes to FormLog().
#include <string>
#include <vector>

#include "platform/classes/Collection.h"
#include "platform/classes/Component.h"
#include "platform/classes/Events.h"
#include "platform/classes/Strings.h"

GLOTTER_ENUM(TTestAlign, taNone, taTop, taBottom)
GLOTTER_ENUM(TTestStyle, tsBold, tsItalic, tsUnderline)
GLOTTER_SET(TTestStyles, TTestStyle)
GLOTTER_INTEGER_TYPE(TTestColor, int32_t)
GLOTTER_SHORTSTRING_TYPE(TTestCaption)

constexpr TTestColor tcRed = static_cast<TTestColor>(0x0000FF);
constexpr TTestColor tcWindow = static_cast<TTestColor>(-16777211);

std::vector<std::string>& FormLog();
// "[csLoading,csReading]" and the like.
std::string StatesOf(const TComponent* Component);

class TTestFont : public TPersistent {
    GLOTTER_CLASS(TTestFont, TPersistent)
public:
    AnsiString Name;
    int Size = 8;
    TTestStyles Style;
    TTestColor Color = tcWindow;
};

class TTestControl;

class TTestColumn : public TCollectionItem {
    GLOTTER_CLASS(TTestColumn, TCollectionItem)
public:
    using TCollectionItem::TCollectionItem;
    AnsiString Caption;
    int Width = 64;
    TTestControl* Link = nullptr;
    TCollection* SubColumns() const { return FSubColumns.get(); }

private:
    std::unique_ptr<TCollection> FSubColumns = std::make_unique<TCollection>(TTestColumn::StaticClass());
};

class TTestControl : public TComponent {
    GLOTTER_CLASS(TTestControl, TComponent)
public:
    explicit TTestControl(TComponent* AOwner);
    ~TTestControl() override;

    TTestControl* Parent() const { return FParent; }
    void SetParent(TTestControl* Value);
    int ControlCount() const { return static_cast<int>(FControls.size()); }

    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override { return FParent; }
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;

    int Left() const { return FLeft; }
    void SetLeft(int Value);
    TTestFont* Font() const { return FFont.get(); }
    TStrings* Items() const { return FItems.get(); }
    void SetItems(TStrings* Value) { FItems->Assign(Value); }
    TCollection* Columns() const { return FColumns.get(); }

    AnsiString Caption;
    AnsiString Hint;
    TTestAlign Align = taNone;
    bool Visible = true;
    double Ratio = 0;
    char Letter = 'A';
    TTestControl* Buddy = nullptr;
    TNotifyEvent OnClick;

    void Loaded() override;

private:
    TTestControl* FParent = nullptr;
    std::vector<TTestControl*> FControls;
    int FLeft = 0;
    std::unique_ptr<TTestFont> FFont = std::make_unique<TTestFont>();
    std::unique_ptr<TStringList> FItems = std::make_unique<TStringList>();
    std::unique_ptr<TCollection> FColumns = std::make_unique<TCollection>(TTestColumn::StaticClass());
};

class TTestPanel : public TTestControl {
    GLOTTER_CLASS(TTestPanel, TTestControl)
public:
    using TTestControl::TTestControl;
};

// A non-visual component with a binary pseudo-property that it always has, and
// a numeric one that it has only when it is not zero.
class TTestData : public TComponent {
    GLOTTER_CLASS(TTestData, TComponent)
public:
    using TComponent::TComponent;
    const AnsiString& Source() const { return FSource; }
    void SetSource(const AnsiString& Value);

    AnsiString Payload;
    int Extra = 0;

    void DefineProperties(TFiler* Filer) override;
    void Loaded() override;

private:
    void ReadPayload(TStream* Stream);
    void WritePayload(TStream* Stream);

    AnsiString FSource;
};

class TTestForm : public TTestControl {
    GLOTTER_CLASS(TTestForm, TTestControl)
public:
    using TTestControl::TTestControl;

    void ButtonClick(TObject* Sender) { FormLog().push_back("ButtonClick"); }

    TTestControl* Button1 = nullptr;
    TTestData* Data1 = nullptr;
};

// The stand-in for the platform's form class that a form of an unknown class
// derives from: it answers the class made for it at run time.
class TDynamicTestForm : public TTestForm {
public:
    TDynamicTestForm(TComponent* AOwner, TClass AClass)
        : TTestForm(AOwner)
        , FClass(AClass)
    {
    }
    TClass ClassType() const override { return FClass; }

private:
    TClass FClass;
};

// Reads the fixture file of that name from the test data folder.
std::string ReadFormFixture(const std::string& Name);
