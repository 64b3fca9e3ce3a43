/*
 * Gathers the texts that a form shows and sets them out as a table with one column a language. A
 * collector walks the menu and the controls recursively and gives each text a slot name that is
 * the same in every language. TTextTable joins the lists by that name, so ShownTexts must get the
 * same form name for each language. Print wraps all cells first, then measures the columns and
 * only then writes, since a width depends on every row.
 */
#include "apps/demo/FormTexts.h"

#include <algorithm>
#include <sstream>

#include "platform/classes/Strings.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace {

class TTextCollector {
public:
    explicit TTextCollector(const AnsiString& Prefix)
        : FPrefix(Prefix + ".")
    {
    }

    void AddMenu(TMenuItem* Parent, const AnsiString& ParentSlot);
    void AddControl(TControl* Control, int Index);
    // Moves the list out, so this is the last call on a collector.
    std::vector<TShownText> Take() { return std::move(FTexts); }
    void Add(const AnsiString& Slot, const AnsiString& Text)
    {
        // An empty text is dropped, so a slot can be absent in one language; the table then leaves
        // that cell empty.
        if (!Text.empty()) FTexts.push_back({FPrefix + Slot, StripAccelChars(Text)});
    }

private:
    void AddLines(const AnsiString& Slot, TStrings* Lines);
    void AddListView(TListView* View);
    void AddStatusBar(TStatusBar* Bar);
    void AddChildren(TWinControl* Parent);

    AnsiString FPrefix;
    std::vector<TShownText> FTexts;
};

AnsiString Indexed(const AnsiString& Slot, int Index) { return Slot + "[" + std::to_string(Index) + "]"; }

void TTextCollector::AddMenu(TMenuItem* Parent, const AnsiString& ParentSlot)
{
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        // A hidden item is skipped with its whole submenu. The index still counts it, so an
        // unnamed item keeps its number when a sibling is hidden.
        if (!item->Visible() || item->IsLine()) continue;
        // Unnamed items build on the parent's slot: the third item of the menu bar is "Menu[2]"
        // and its first subitem "Menu[2][0]".
        AnsiString slot = item->Name().empty() ? Indexed(ParentSlot, i) : item->Name();
        Add(slot, item->Caption());
        AddMenu(item, slot);
    }
}

void TTextCollector::AddLines(const AnsiString& Slot, TStrings* Lines)
{
    for (int i = 0; i < Lines->Count(); ++i)
        Add(Indexed(Slot, i), Lines->Strings(i));
}

void TTextCollector::AddListView(TListView* View)
{
    for (int i = 0; i < View->Columns()->Count(); ++i)
        Add(Indexed(View->Name() + ".Columns", i), View->Columns()->Items(i)->Caption());
    for (int i = 0; i < View->Items()->Count(); ++i) {
        TListItem* item = View->Items()->Item(i);
        // The row's caption takes the row's slot and the other columns add a second index:
        // "ListView1[0]", then "ListView1[0][0]" for the first subitem.
        AnsiString slot = Indexed(View->Name(), i);
        Add(slot, item->Caption());
        AddLines(slot, item->SubItems());
    }
}

void TTextCollector::AddStatusBar(TStatusBar* Bar)
{
    // In simple mode the bar shows its one text in place of the panels, so the panels are left
    // out.
    if (Bar->SimplePanel()) {
        Add(Bar->Name(), Bar->SimpleText());
        return;
    }
    for (int i = 0; i < Bar->Panels()->Count(); ++i)
        Add(Indexed(Bar->Name(), i), Bar->Panels()->Items(i)->Text());
}

void TTextCollector::AddControl(TControl* Control, int Index)
{
    // Children of a hidden control cannot be seen either, so the walk stops here for all of them.
    if (!Control->Visible()) return;
    const AnsiString name = Control->Name().empty() ? Indexed(Control->ClassName(), Index) : Control->Name();
    // Kinds of control that show more than a caption, or something else, are tried first; the
    // caption is the fallback. A combo box gives just its chosen item, and nothing when the index
    // is negative.
    if (auto* combo = dynamic_cast<TCustomComboBox*>(Control)) {
        if (combo->ItemIndex() >= 0) Add(name, combo->Items()->Strings(combo->ItemIndex()));
    } else if (auto* list = dynamic_cast<TCustomListBox*>(Control)) {
        AddLines(name, list->Items());
    } else if (auto* group = dynamic_cast<TCustomRadioGroup*>(Control)) {
        Add(name, group->Caption());
        AddLines(name, group->Items());
    } else if (auto* view = dynamic_cast<TListView*>(Control)) {
        AddListView(view);
    } else if (auto* bar = dynamic_cast<TStatusBar*>(Control)) {
        AddStatusBar(bar);
    } else {
        Add(name, Control->Caption());
    }
    Add(name + ".Hint", Control->Hint());
    // A radio group's buttons are its items, listed above.
    auto* parent = dynamic_cast<TWinControl*>(Control);
    if (parent && !dynamic_cast<TCustomRadioGroup*>(Control)) AddChildren(parent);
}

void TTextCollector::AddChildren(TWinControl* Parent)
{
    for (int i = 0; i < Parent->ControlCount(); ++i)
        AddControl(Parent->Controls(i), i);
}

// Characters of UTF-8 text: every byte that does not continue a character.
size_t Characters(const AnsiString& Text)
{
    // The top two bits of a continuing byte are 10. "Français" has nine bytes, one of them
    // continuing, and counts as 8.
    return static_cast<size_t>(std::count_if(Text.begin(), Text.end(),
        [](char Byte) { return (static_cast<unsigned char>(Byte) & 0xC0) != 0x80; }));
}

// Lines of at most Width characters, broken at blanks; a longer word stays whole.
std::vector<AnsiString> Wrapped(const AnsiString& Text, size_t Width)
{
    std::vector<AnsiString> lines;
    AnsiString line;
    std::istringstream words(Text);
    AnsiString word;
    // Reading by words turns any run of blanks or line breaks in the text into a single blank.
    while (words >> word) {
        // The 1 is the blank between them: with a width of 36, a line of 30 takes a word of 5 but
        // not one of 6.
        if (!line.empty() && Characters(line) + 1 + Characters(word) > Width) {
            lines.push_back(line);
            line.clear();
        }
        if (!line.empty()) line += ' ';
        line += word;
    }
    // An empty text still gives one empty line, so each cell has a first line to print and
    // measure.
    if (!line.empty() || lines.empty()) lines.push_back(line);
    return lines;
}

void PrintCell(std::ostream& Out, const AnsiString& Text, size_t Width, bool Last)
{
    Out << Text;
    // The last column is not padded, which keeps trailing blanks off the lines.
    if (Last) return;
    // The minimum keeps the unsigned subtraction from wrapping round if the text is wider than the
    // column.
    Out << AnsiString(Width - std::min(Width, Characters(Text)), ' ') << " | ";
}

using TWrappedRow = std::vector<std::vector<AnsiString>>;

void PrintRow(std::ostream& Out, const TWrappedRow& Row, const std::vector<size_t>& Widths)
{
    // The tallest cell sets the number of lines; shorter cells are filled up with empty ones.
    size_t height = 0;
    for (const std::vector<AnsiString>& cell : Row)
        height = std::max(height, cell.size());
    for (size_t line = 0; line < height; ++line) {
        for (size_t column = 0; column < Row.size(); ++column) {
            const std::vector<AnsiString>& cell = Row[column];
            PrintCell(Out, line < cell.size() ? cell[line] : AnsiString(), Widths[column],
                column + 1 == Row.size());
        }
        Out << '\n';
    }
}

} // namespace

std::vector<TShownText> ShownTexts(TCustomForm* Form, const AnsiString& Name)
{
    TTextCollector collector(Name.empty() ? Form->Name() : Name);
    collector.Add("Caption", Form->Caption());
    if (Form->Menu()) collector.AddMenu(Form->Menu()->Items(), "Menu");
    for (int i = 0; i < Form->ControlCount(); ++i)
        collector.AddControl(Form->Controls(i), i);
    return collector.Take();
}

TTextTable::TTextTable(std::vector<AnsiString> Languages)
    : FLanguages(std::move(Languages))
{
}

void TTextTable::Add(int Language, const std::vector<TShownText>& Texts)
{
    for (const TShownText& text : Texts) {
        // A new slot gets one empty cell a language; a known slot keeps its row, and the arguments
        // go unused.
        auto [row, added] = FCells.try_emplace(text.Slot, FLanguages.size());
        // The map sorts by name, so the order of first appearance is kept separately.
        if (added) FSlots.push_back(text.Slot);
        // A language outside the table raises std::out_of_range. If a slot comes twice in one
        // language, the later text wins.
        row->second.at(static_cast<size_t>(Language)) = text.Text;
    }
}

void TTextTable::Print(std::ostream& Out) const
{
    std::vector<TWrappedRow> rows;
    auto addRow = [&](const AnsiString& First, const std::vector<AnsiString>& Cells) {
        // Each row has the slot's cell plus one a language, the number of columns that the widths
        // are made for.
        TWrappedRow row {Wrapped(First, MaxCellWidth)};
        for (const AnsiString& cell : Cells)
            row.push_back(Wrapped(cell, MaxCellWidth));
        rows.push_back(std::move(row));
    };
    addRow("Text", FLanguages);
    for (const AnsiString& slot : FSlots)
        addRow(slot, FCells.at(slot));
    std::vector<size_t> widths(FLanguages.size() + 1, 0);
    for (const TWrappedRow& row : rows) {
        for (size_t column = 0; column < row.size(); ++column) {
            // Widths are taken from the wrapped lines, so a single word longer than MaxCellWidth
            // widens its column.
            for (const AnsiString& line : row[column])
                widths[column] = std::max(widths[column], Characters(line));
        }
    }
    PrintRow(Out, rows.front(), widths);
    // The joint is as wide as the " | " between cells, which puts the plus signs under the bars.
    for (size_t column = 0; column < widths.size(); ++column)
        Out << (column ? "-+-" : "") << AnsiString(widths[column], '-');
    Out << '\n';
    for (size_t row = 1; row < rows.size(); ++row)
        PrintRow(Out, rows[row], widths);
}
