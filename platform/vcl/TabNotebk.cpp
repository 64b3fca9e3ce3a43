/*
 * Keeps a notebook's pages in one vector, FPages, with one active index, FPageIndex; tabs, page
 * visibility and the Pages string list are all derived from these. Pages enter through InsertPage,
 * whether they come from a caption line, the constructor or a form being read, and leave through
 * their own destructor, which calls PageDestroyed. Outside loading, both methods keep the index in
 * step with the vector. While csLoading is set the index stays as read, and Loaded brings it into
 * range.
 */
#include "platform/vcl/TabNotebk.h"

#include <algorithm>

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

// The pages of a notebook as a list of their captions.
class TTabPageAccess : public TStrings {
    GLOTTER_CLASS(TTabPageAccess, TStrings)
public:
    explicit TTabPageAccess(TTabbedNotebook* ANotebook)
        : FNotebook(ANotebook)
    {
    }

    int Count() const override { return FNotebook->PageCount(); }
    AnsiString Get(int Index) const override { return Page(Index)->Caption(); }
    void Put(int Index, const AnsiString& S) override { Page(Index)->SetCaption(S); }
    TObject* Objects(int Index) const override { return Page(Index); }
    void Insert(int Index, const AnsiString& S) override;
    void Delete(int Index) override { delete Page(Index); }
    void Clear() override;

private:
    TTabPage* Page(int Index) const;

    TTabbedNotebook* FNotebook;
};

GLOTTER_REGISTER_CLASS(TTabPageAccess) { }

GLOTTER_REGISTER_CLASS(TTabPage)
{
    PublishCaption(c);
    c.Property("TabOrder", &TWinControl::TabOrder, &TWinControl::SetTabOrder).Default(-1);
    // For a page in a notebook this value does not last: ShowActivePage sets it again from
    // PageIndex, also at the end of loading.
    c.Property("Visible", &TControl::Visible, &TControl::SetVisible).Default(true);
}

GLOTTER_REGISTER_CLASS(TTabbedNotebook)
{
    c.Property("ActivePage", &TTabbedNotebook::ActivePage, &TTabbedNotebook::SetActivePage).Stored(false);
    c.Property("Align", &TControl::Align, &TControl::SetAlign).Default(alNone);
    PublishStateProperties(c);
    PublishFontProperties(c);
    c.Property("PageIndex", &TTabbedNotebook::PageIndex, &TTabbedNotebook::SetPageIndex).Default(0);
    c.Property("Pages", &TTabbedNotebook::Pages, &TTabbedNotebook::SetPages).Stored(false);
    c.Property("PopupMenu", &TControl::PopupMenu, &TControl::SetPopupMenu);
    PublishTabProperties(c, false);
    c.Property("TabFont", &TTabbedNotebook::TabFont, &TTabbedNotebook::SetTabFont);
    c.Property("TabsPerRow", &TTabbedNotebook::TabsPerRow, &TTabbedNotebook::SetTabsPerRow).Default(3);
    c.Property("OnClick", &TControl::OnClick);
    c.Property("OnChange", &TTabbedNotebook::OnChange).Type(PageChangeEventTypeInfo());
    PublishFocusEvents(c);
}

PTypeInfo PageChangeEventTypeInfo()
{
    // TPageChangeEvent is an alias of TTabChangeEvent, so the C++ type cannot supply the name. The
    // info is made once and shared by later calls.
    static PTypeInfo info = typinfo_detail::MakeNamed("TPageChangeEvent", tkMethod);
    return info;
}

namespace {

constexpr int NotebookTabPadding = 4;

} // namespace

// -------------------------------------------------------------- TTabPageAccess

TTabPage* TTabPageAccess::Page(int Index) const
{
    if (Index < 0 || Index >= Count()) IndexError(Index);
    return FNotebook->Page(Index);
}

void TTabPageAccess::Insert(int Index, const AnsiString& S)
{
    // Index equal to Count is valid here and appends. CreatePage does not check the index, which
    // ends up as an iterator offset.
    if (Index < 0 || Index > Count()) IndexError(Index);
    FNotebook->CreatePage(Index, S);
}

void TTabPageAccess::Clear()
{
    // Ends only because each deleted page takes itself out of FPages through PageDestroyed, which
    // lowers Count.
    while (Count() > 0)
        delete Page(Count() - 1);
}

// -------------------------------------------------------------------- TTabPage

TTabPage::TTabPage(TComponent* AOwner)
    : TWinControl(AOwner)
{
    SetControlStyle(ControlStyle() << csAcceptsControls);
}

TTabPage::~TTabPage()
{
    if (TTabbedNotebook* notebook = Notebook()) notebook->PageDestroyed(this);
}

TTabbedNotebook* TTabPage::Notebook() const { return dynamic_cast<TTabbedNotebook*>(Parent()); }

void TTabPage::SetParentComponent(TComponent* Value)
{
    if (auto* notebook = dynamic_cast<TTabbedNotebook*>(Value))
        notebook->AddReadPage(this);
    else
        TWinControl::SetParentComponent(Value);
}

// ------------------------------------------------------------- TTabbedNotebook

TTabbedNotebook::TTabbedNotebook(TComponent* AOwner)
    : TCustomControl(AOwner)
    , FAccess(std::make_unique<TTabPageAccess>(this))
    , FTabFont(std::make_unique<TFont>())
{
    FTabFont->OnChange = [this](TObject*) {
        for (TTabPage* page : FPages)
            PlacePage(page);
        Invalidate();
    };
    SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
    SetBounds(0, 0, 300, 250);
    // Comes after the font is made, because placing a page measures text with FTabFont.
    // AddReadPage needs the pointer to replace this page.
    FDefaultPage = CreatePage(0, "Default");
}

TTabbedNotebook::~TTabbedNotebook()
{
    FTabFont->OnChange = nullptr;
    // Empties the list without deleting: CreatePage makes the notebook the owner of its pages.
    // PageDestroyed does nothing for a page it cannot find here.
    FPages.clear();
    FDefaultPage = nullptr;
}

TStrings* TTabbedNotebook::Pages() const { return FAccess.get(); }

void TTabbedNotebook::SetPages(TStrings* Value) { FAccess->Assign(Value); }

TTabPage* TTabbedNotebook::Page(int Index) const
{
    if (Index < 0 || Index >= PageCount())
        throw EListError("List index out of bounds (" + IntToStr(Index) + ")");
    return FPages[static_cast<size_t>(Index)];
}

TTabPage* TTabbedNotebook::CreatePage(int Index, const AnsiString& Caption)
{
    auto* page = new TTabPage(this);
    page->SetCaption(Caption);
    InsertPage(Index, page);
    return page;
}

void TTabbedNotebook::AddReadPage(TTabPage* Page)
{
    // The delete runs PageDestroyed, which erases the page and, as csLoading is set, leaves
    // FPageIndex alone. Outside loading the default page stays and merely stops being replaceable.
    if (FDefaultPage && HasState(csLoading)) delete FDefaultPage;
    FDefaultPage = nullptr;
    InsertPage(PageCount(), Page);
}

void TTabbedNotebook::InsertPage(int Index, TTabPage* Page)
{
    FPages.insert(FPages.begin() + Index, Page);
    Page->SetParent(this);
    if (!HasState(csLoading)) {
        // Keeps the same page active when another goes in at or before it: with B active in A, B
        // (index 1), inserting at 0 makes the index 2. The first page of an empty notebook skips
        // this, and the clamp turns -1 into 0.
        if (PageCount() > 1 && Index <= FPageIndex) ++FPageIndex;
        FPageIndex = std::clamp(FPageIndex, 0, PageCount() - 1);
    }
    PlacePage(Page);
    ShowActivePage();
    ViewChanged(vcItems);
    Invalidate();
}

void TTabbedNotebook::PageDestroyed(TTabPage* Page)
{
    auto found = std::find(FPages.begin(), FPages.end(), Page);
    if (found == FPages.end()) return;
    int index = static_cast<int>(found - FPages.begin());
    FPages.erase(found);
    if (Page == FDefaultPage) FDefaultPage = nullptr;
    if (HasState(csLoading)) return;
    // One step back covers both cases. Of three pages with 2 active, deleting page 0 or page 2
    // gives 1. Deleting an active page 0 keeps 0, now the next page; deleting the only page gives
    // -1.
    if (index < FPageIndex || FPageIndex >= PageCount()) --FPageIndex;
    if (PageCount() > 0) FPageIndex = std::max(FPageIndex, 0);
    if (HasState(csDestroying)) return;
    ShowActivePage();
    ViewChanged(vcItems);
    Invalidate();
}

void TTabbedNotebook::SetPageIndex(int Value)
{
    // The pages may not have been read yet, so the value is kept unchecked until Loaded clamps it.
    if (HasState(csLoading)) {
        FPageIndex = Value;
        return;
    }
    if (Value < 0 || Value >= PageCount() || Value == FPageIndex) return;
    FPageIndex = Value;
    ShowActivePage();
    ViewChanged(vcState);
    Invalidate();
}

AnsiString TTabbedNotebook::ActivePage() const
{
    return FPageIndex >= 0 && FPageIndex < PageCount() ? Page(FPageIndex)->Caption() : AnsiString();
}

void TTabbedNotebook::SetActivePage(const AnsiString& Value)
{
    int index = FAccess->IndexOf(Value);
    if (index >= 0) SetPageIndex(index);
}

bool TTabbedNotebook::SelectPage(int Index)
{
    Page(Index);
    bool allowChange = true;
    if (Index != FPageIndex && OnChange) OnChange(this, Index, allowChange);
    if (!allowChange) return false;
    // Click follows even if the page was already active; in that case OnChange is not asked and
    // SetPageIndex returns at once.
    SetPageIndex(Index);
    Click();
    return true;
}

bool TTabbedNotebook::UserChooseItem(int Index)
{
    SelectPage(Index);
    return true;
}

void TTabbedNotebook::SetTabFont(TFont* Value) { FTabFont->Assign(Value); }

void TTabbedNotebook::SetTabsPerRow(int Value)
{
    Value = std::max(Value, 1);
    if (FTabsPerRow == Value) return;
    FTabsPerRow = Value;
    for (TTabPage* page : FPages)
        PlacePage(page);
    Invalidate();
}

// All rows of tabs together.
int TTabbedNotebook::TabHeight() const
{
    Canvas()->Font()->Assign(FTabFont.get());
    // Rounds up: 7 pages at 3 per row give (7 + 2) / 3 = 3 rows. No pages would give 0, so one row
    // is the minimum.
    int rows = std::max((PageCount() + FTabsPerRow - 1) / FTabsPerRow, 1);
    return rows * (Canvas()->TextHeight("Wg") + 2 * NotebookTabPadding);
}

TRect TTabbedNotebook::TabRect(int Index) const
{
    Page(Index);
    int rows = std::max((PageCount() + FTabsPerRow - 1) / FTabsPerRow, 1);
    // Undoes the multiplication in TabHeight, so both must count rows the same way. With width
    // 300, 3 tabs per row and rows of 21 pixels, page 4 falls in row 1, column 1, at left 100 and
    // top 21.
    int rowHeight = TabHeight() / rows;
    int width = Width() / FTabsPerRow;
    int row = Index / FTabsPerRow;
    int col = Index % FTabsPerRow;
    return Bounds(col * width, row * rowHeight, width, rowHeight);
}

void TTabbedNotebook::PlacePage(TTabPage* Page)
{
    int top = TabHeight();
    Page->SetBounds(0, top, Width(), std::max(Height() - top, 0));
}

void TTabbedNotebook::ShowActivePage()
{
    for (int i = 0; i < PageCount(); ++i)
        FPages[static_cast<size_t>(i)]->SetVisible(i == FPageIndex);
}

void TTabbedNotebook::BoundsChanged()
{
    TCustomControl::BoundsChanged();
    for (TTabPage* page : FPages)
        PlacePage(page);
}

void TTabbedNotebook::Loaded()
{
    TCustomControl::Loaded();
    // An index read from the form can be out of range: with 2 pages, 5 becomes 1.
    FPageIndex = PageCount() == 0 ? -1 : std::clamp(FPageIndex, 0, PageCount() - 1);
    for (TTabPage* page : FPages)
        PlacePage(page);
    ShowActivePage();
}

void TTabbedNotebook::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const
{
    // The order matters: AddReadPage appends, so pages written in this order are read back in it.
    for (TTabPage* page : FPages)
        Proc(page);
}

void TTabbedNotebook::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbLeft && !Shift.Contains(ssDouble) && Y < TabHeight())
        for (int i = 0; i < PageCount(); ++i)
            if (TabRect(i).Contains(X, Y)) SelectPage(i);
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TTabbedNotebook::Paint()
{
    TCanvas* canvas = Canvas();
    canvas->Brush()->SetColor(clBtnFace);
    canvas->FillRect(Rect(0, 0, Width(), Height()));
    for (int i = 0; i < PageCount(); ++i) {
        TRect rect = TabRect(i);
        canvas->Font()->Assign(FTabFont.get());
        canvas->Brush()->SetColor(i == FPageIndex ? clBtnFace : clBtnShadow);
        canvas->FillRect(rect);
        AnsiString text = Page(i)->Caption();
        canvas->TextRect(rect, rect.Left + NotebookTabPadding, rect.Top + NotebookTabPadding, text);
    }
}
