#pragma once
// TTabbedNotebook: pages of controls under a row of tabs, one page shown.
//
// Rules of the module:
// - Pages is a string list of class TTabPageAccess: line i is the caption of
//   page i and its object the TTabPage. Adding a line adds a page (owned by the
//   notebook), deleting one frees the page with its controls, writing a line
//   renames the page. Pages is not stored: the pages are stored as nameless child
//   objects (`object TTabPage ... end`) inside the notebook.
// - A new notebook has one page, "Default"; the first page read from a form file
//   replaces it.
// - Exactly the page PageIndex is visible. Setting PageIndex or ActivePage from
//   code changes the page without events (an index out of range or an unknown
//   caption changes nothing); choosing a page as a user does (SelectPage,
//   UserChooseItem, a click on a tab) asks OnChange, which may refuse, and then
//   fires OnClick.
// - Tabs are TabHeight pixels high at the top; a page fills the rest.
#include <memory>
#include <vector>

#include "platform/graphics/Types.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Tabs.h"

class TFont;
class TTabbedNotebook;
class TTabPageAccess;

class TTabPage : public TWinControl {
    GLOTTER_CLASS(TTabPage, TWinControl)
public:
    explicit TTabPage(TComponent* AOwner);
    ~TTabPage() override;

    TTabbedNotebook* Notebook() const;
    // Into a notebook as its last page; anything else is as for other controls.
    void SetParentComponent(TComponent* Value) override;
};

// Same signature as TTabChangeEvent; carries its own type name (PageChangeEventTypeInfo).
using TPageChangeEvent = TTabChangeEvent;
PTypeInfo PageChangeEventTypeInfo();

class TTabbedNotebook : public TCustomControl {
    GLOTTER_CLASS(TTabbedNotebook, TCustomControl)
public:
    explicit TTabbedNotebook(TComponent* AOwner);
    ~TTabbedNotebook() override;

    TStrings* Pages() const;
    void SetPages(TStrings* Value);
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TTabPage* Page(int Index) const; // raises EListError out of range
    int PageIndex() const { return FPageIndex; }
    void SetPageIndex(int Value);
    AnsiString ActivePage() const;
    void SetActivePage(const AnsiString& Value);
    // Chooses page Index as the user does; false when OnChange refused.
    bool SelectPage(int Index);
    bool UserChooseItem(int Index) override;

    TFont* TabFont() const { return FTabFont.get(); }
    void SetTabFont(TFont* Value);
    int TabsPerRow() const { return FTabsPerRow; }
    void SetTabsPerRow(int Value);
    int TabHeight() const;
    // The tab of page Index, in client coordinates.
    TRect TabRect(int Index) const;

    void Paint() override;
    void Loaded() override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) const override;

    TPageChangeEvent OnChange;

protected:
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void BoundsChanged() override;

private:
    friend class TTabPage;
    friend class TTabPageAccess;

    TTabPage* CreatePage(int Index, const AnsiString& Caption);
    void AddReadPage(TTabPage* Page);
    void InsertPage(int Index, TTabPage* Page);
    void PageDestroyed(TTabPage* Page);
    void ShowActivePage();
    void PlacePage(TTabPage* Page);

    std::unique_ptr<TTabPageAccess> FAccess;
    std::vector<TTabPage*> FPages;
    TTabPage* FDefaultPage = nullptr; // the page made by the constructor, until replaced
    int FPageIndex = 0;
    std::unique_ptr<TFont> FTabFont;
    int FTabsPerRow = 3;
};
