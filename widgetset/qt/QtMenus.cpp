/*
 * Builds Qt menus from the platform's menu items and leads the user's choice back to the item.
 * Each action for an item stores the item's address, and a watch shared by the actions of one fill
 * tells whether that address may still be used. Sub-menus start empty and are filled one level at
 * a time as they open. Menus that stay open to use, such as the bar, click through connected
 * signals, while the modal pop-up takes the chosen action from exec.
 */
#include "widgetset/qt/QtMenus.h"

#include <QActionGroup>
#include <map>
#include <memory>

#include "widgetset/qt/QtControls.h"
#include "widgetset/qt/QtPainter.h"

namespace {

// Knows whether its menu still exists, for actions that outlive a fill.
class TMenuWatch : public TComponent {
public:
    explicit TMenuWatch(TMenu* AMenu)
        : TComponent(nullptr)
        , FMenu(AMenu)
    {
        // Asks the menu to report its destruction, which arrives in Notification and clears FMenu.
        FMenu->FreeNotification(this);
    }
    ~TMenuWatch() override
    {
        // A menu that outlives the watch must forget it, or it would later notify a destroyed
        // object.
        if (FMenu) FMenu->RemoveFreeNotification(this);
    }

    // The menu, when Item is still one of its items; nullptr otherwise.
    TMenu* MenuHolding(TMenuItem* Item) const
    {
        // Compares addresses only and never reads through Item, so an item already freed is simply
        // not found.
        if (!FMenu || !FMenu->FindItem([Item](TMenuItem* candidate) { return candidate == Item; }))
            return nullptr;
        return FMenu;
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove && AComponent == static_cast<TComponent*>(FMenu)) FMenu = nullptr;
    }

private:
    TMenu* FMenu;
};

using TWatch = std::shared_ptr<TMenuWatch>;

// QMenu shows the text after a tab as the shortcut column, as in "Save", a tab and "Ctrl+S". It is
// only text: the key itself is handled by the input filter.
QString ItemText(TMenuItem* Item)
{
    QString text = QtString(Item->Caption());
    if (Item->ShortCut() != scNone) text += QLatin1Char('\t') + QtString(ShortCutToText(Item->ShortCut()));
    return text;
}

// Valid only for an action that went through Decorate, which stores the address.
TMenuItem* ItemOf(QAction* Action) { return reinterpret_cast<TMenuItem*>(Action->data().value<quintptr>()); }

void ClickItem(const TWatch& Watch, TMenuItem* Item)
{
    TQtView::UserAction([&] {
        // The check stands directly before the click, since items may have been freed between the
        // fill and the choice.
        if (Watch->MenuHolding(Item)) Item->Click();
    });
}

// Removes what an earlier fill left: actions, sub-menus and groups.
void Empty(QMenu* Menu)
{
    // clear() removes the actions, but sub-menus and groups are children of the menu and would
    // pile up with each fill. They are deleted later because deleting them here would change the
    // child list during the loop.
    Menu->clear();
    for (QObject* child : Menu->children()) {
        if (qobject_cast<QMenu*>(child) || qobject_cast<QActionGroup*>(child)) child->deleteLater();
    }
}

// Fill and ConnectSubMenu call each other, one level for each sub-menu opened.
void Fill(QMenu* QtMenu, const TWatch& Watch, TMenuItem* Parent, bool Connect);

void ConnectSubMenu(QMenu* Sub, const TWatch& Watch, TMenuItem* Item, bool Connect)
{
    QObject::connect(Sub, &QMenu::aboutToShow, Sub, [Sub, Watch, Item, Connect] {
        Empty(Sub);
        if (!Watch->MenuHolding(Item)) return;
        ClickItem(Watch, Item);
        // The item's OnClick may have rebuilt the menu and freed this very item, so it is looked
        // up again before its children are read.
        if (Watch->MenuHolding(Item)) Fill(Sub, Watch, Item, Connect);
    });
}

void Decorate(QAction* Action, TMenuItem* Item)
{
    Action->setData(QVariant::fromValue(reinterpret_cast<quintptr>(Item)));
    Action->setEnabled(Item->Enabled());
    Action->setStatusTip(QtString(Item->Hint()));
    if (Item->Default()) {
        QFont font = Action->font();
        font.setBold(true);
        Action->setFont(font);
    }
}

void Fill(QMenu* QtMenu, const TWatch& Watch, TMenuItem* Parent, bool Connect)
{
    // The groups live for one call, so equal GroupIndex values at different menu levels do not
    // affect each other.
    std::map<int, QActionGroup*> groups;
    for (int i = 0; i < Parent->Count(); ++i) {
        TMenuItem* item = Parent->Items(i);
        if (!item->Visible()) continue;
        if (item->IsLine()) {
            QtMenu->addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = QtMenu->addMenu(ItemText(item));
            Decorate(sub->menuAction(), item);
            ConnectSubMenu(sub, Watch, item, Connect);
            continue;
        }
        QAction* action = QtMenu->addAction(ItemText(item));
        Decorate(action, item);
        // A plain item is checkable only while checked, so Qt does not give an unchecked one a
        // mark of its own when clicked.
        action->setCheckable(item->Checked() || item->RadioItem());
        action->setChecked(item->Checked());
        if (item->RadioItem()) {
            // The reference is to the map's slot, so the first radio item of an index creates the
            // group and later ones join it: indexes 1, 1 and 2 make two groups.
            QActionGroup*& group = groups[item->GroupIndex()];
            if (!group) group = new QActionGroup(QtMenu);
            action->setActionGroup(group);
        }
        if (Connect)
            QObject::connect(action, &QAction::triggered, QtMenu, [Watch, item] { ClickItem(Watch, item); });
    }
}

} // namespace

// Each visible item adds its address, "+" or "-" for enabled, ">" when it has sub-items, and its
// caption. The address makes a replaced item count as a change even under the same caption.
std::string QtMenuBarSignature(TMenu* Menu)
{
    std::string signature;
    TMenuItem* root = Menu->Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (!item->Visible() || item->IsLine()) continue;
        signature += std::to_string(reinterpret_cast<std::uintptr_t>(item)) + (item->Enabled() ? "+" : "-")
            + (item->Count() > 0 ? ">" : "") + item->Caption() + '\n';
    }
    return signature;
}

void FillQtMenuBar(QMenuBar* Bar, TMenu* Menu)
{
    Bar->clear();
    for (QObject* child : Bar->children()) {
        if (qobject_cast<QMenu*>(child)) child->deleteLater();
    }
    // One watch serves the whole bar; the connections share it and keep it alive.
    auto watch = std::make_shared<TMenuWatch>(Menu);
    TMenuItem* root = Menu->Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* item = root->Items(i);
        if (!item->Visible() || item->IsLine()) continue;
        if (item->Count() > 0) {
            QMenu* sub = Bar->addMenu(ItemText(item));
            Decorate(sub->menuAction(), item);
            ConnectSubMenu(sub, watch, item, true);
        } else {
            QAction* action = Bar->addAction(ItemText(item));
            Decorate(action, item);
            QObject::connect(action, &QAction::triggered, Bar, [watch, item] { ClickItem(watch, item); });
        }
    }
}

void FillQtMenu(QMenu* QtMenu, TMenu* Menu, TMenuItem* Parent)
{
    Empty(QtMenu);
    Fill(QtMenu, std::make_shared<TMenuWatch>(Menu), Parent, true);
}

void ExecQtPopupMenu(TMenu* Menu, int X, int Y)
{
    auto watch = std::make_shared<TMenuWatch>(Menu);
    QMenu popup;
    Fill(&popup, watch, Menu->Items(), false);
    if (popup.isEmpty()) return;
    // exec also returns an action chosen in a sub-menu. No action is connected to a click here, so
    // the item is not clicked twice.
    QAction* chosen = popup.exec(QPoint(X, Y));
    if (chosen) ClickItem(watch, ItemOf(chosen));
}

QImage GrabQtPopupMenu(TMenu* Menu)
{
    QMenu popup;
    Fill(&popup, std::make_shared<TMenuWatch>(Menu), Menu->Items(), false);
    if (popup.isEmpty()) return QImage();
    // The pop-up is never shown, so its style must be applied by hand before its size is measured.
    // Its sub-menus are not opened and stay empty.
    popup.ensurePolished();
    popup.adjustSize();
    return popup.grab().toImage();
}
