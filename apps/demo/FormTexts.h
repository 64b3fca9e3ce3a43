#pragma once
// The texts a form shows, slot by slot, and a table of them per language: what the
// screenshot run prints beside its pictures.
#include <map>
#include <ostream>
#include <vector>

#include "platform/rtl/Exceptions.h"

class TCustomForm;

struct TShownText {
    AnsiString Slot; // "MainForm.ListBox1[2]", "MainForm.ExitButton.Hint"
    AnsiString Text; // as shown, without accelerator marks
};

// The caption, the menu bar and every visible control's caption, hint, lines,
// columns, items and panels, in menu and sibling order. Slots are named after
// Name, which defaults to the form's own, and the components; an unnamed one by
// its class and its position among its siblings ("QuitQuestion.TLabel[1]").
std::vector<TShownText> ShownTexts(TCustomForm* Form, const AnsiString& Name = "");

// Rows are slots in the order they first come, columns are languages.
class TTextTable {
public:
    explicit TTextTable(std::vector<AnsiString> Languages);

    void Add(int Language, const std::vector<TShownText>& Texts);
    // A header, a rule, then one row a slot, cells separated by " | " and padded to
    // their column's width (in characters). A text longer than MaxCellWidth wraps at
    // blanks onto the lines below, whose first cell is empty.
    static constexpr size_t MaxCellWidth = 36;
    void Print(std::ostream& Out) const;

private:
    std::vector<AnsiString> FLanguages;
    std::vector<AnsiString> FSlots;
    std::map<AnsiString, std::vector<AnsiString>> FCells;
};
