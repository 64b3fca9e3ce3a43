// The shared widgetset behaviour, headless and on Qt's screen; on Qt the user's
// actions go through the widgets and what is shown is read from them.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "QtFixture.h"
#include "platform/windows/WindowManager.h"
#include "support/WidgetsetBehaviour.h"
#include "widgetset/qt/QtForms.h"
#include "widgetset/qt/QtPainter.h"

namespace {

// Asks the main menu of each form on the screen whether it holds this very item. An item that sits
// in no main menu, such as one of a pop-up menu, gives null.
TCustomForm* FormOfMenuItem(TMenuItem* Item)
{
    for (int i = 0; i < Screen->FormCount(); ++i) {
        TMainMenu* menu = Screen->Forms(i)->Menu();
        if (menu && menu->FindItem([Item](TMenuItem* candidate) { return candidate == Item; }))
            return Screen->Forms(i);
    }
    return nullptr;
}

// The action's data carries the address of its menu item as an integer. An action without data
// yields 0 and so a null item, which matches no real one.
TMenuItem* ItemOf(QAction* Action) { return reinterpret_cast<TMenuItem*>(Action->data().value<quintptr>()); }

// Matches by the item's address, not by its caption, because captions change with the language.
QAction* ActionOf(const QList<QAction*>& Actions, TMenuItem* Item)
{
    for (QAction* action : Actions)
        if (ItemOf(action) == Item) return action;
    return nullptr;
}

// The Qt menu that shows Item's sub-items, opened as the user opens it.
QMenu* OpenMenuOf(TMenuItem* Item)
{
    TCustomForm* form = FormOfMenuItem(Item);
    auto* view = form ? dynamic_cast<TQtFormView*>(ViewOf(form)) : nullptr;
    QMenuBar* bar = view ? view->MenuBar() : nullptr;
    if (!bar) return nullptr;
    // The path runs from the menu bar's entry down to Item. The climb stops at the item without a
    // parent, the root of the menu, since the bar shows the root's sub-items and has no action for
    // the root itself. For LanguageItem the path is that one item.
    std::vector<TMenuItem*> path;
    for (TMenuItem* level = Item; level && level->Parent(); level = level->Parent())
        path.insert(path.begin(), level);
    QList<QAction*> actions = bar->actions();
    QMenu* menu = nullptr;
    for (TMenuItem* level : path) {
        // Each level is looked up among the actions of the level above. An item with no action, or
        // one whose action opens no menu, ends the walk with null.
        QAction* action = ActionOf(actions, level);
        menu = action ? action->menu() : nullptr;
        if (!menu) return nullptr;
        // The menu is popped up before its actions are read, because popup() emits aboutToShow and
        // entries may be filled in at that moment. It returns at once, so the caller has to hide
        // the menu.
        menu->popup(QPoint(0, 0));
        actions = menu->actions();
    }
    return menu;
}

} // namespace

struct TQtBackend {
    using Scope = TQtScope;

    static void Settle() { QtWidgetset()->Settle(); }

    static AnsiString Shown(TControl* Control)
    {
        // The texts in angle brackets match no caption, so a missing view or an unsupported widget
        // turns up as a readable mismatch in the failed comparison.
        QWidget* widget = ViewWidget(Control);
        if (!widget) return "<no view>";
        if (dynamic_cast<TCustomForm*>(Control)) return FromQtString(widget->windowTitle());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQtString(button->text());
        if (auto* combo = qobject_cast<QComboBox*>(widget)) return FromQtString(combo->currentText());
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) return FromQtString(edit->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) return FromQtString(group->title());
        return "<no text>";
    }

    // Builds the same strings as the headless backend, so the two lists can be compared directly:
    // a checked radio item reads "Deutsch (o) *" in both.
    static std::vector<AnsiString> ShownMenu(TMenuItem* Item)
    {
        std::vector<AnsiString> shown;
        QMenu* menu = OpenMenuOf(Item);
        if (!menu) return shown;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible() || action->isSeparator()) continue;
            // Qt keeps a shortcut's text in the same string behind a tab: "Open\tCtrl+O" is listed
            // as "Open".
            AnsiString text = FromQtString(action->text().section(QLatin1Char('\t'), 0, 0));
            // A QAction has no radio flag of its own; membership of an exclusive group is what
            // makes it one of a set of alternatives.
            if (action->actionGroup() && action->actionGroup()->isExclusive()) text += " (o)";
            if (action->isChecked()) text += " *";
            shown.push_back(text);
        }
        menu->hide();
        return shown;
    }

    static void Choose(TControl* Control, int Index)
    {
        QWidget* widget = ViewWidget(Control);
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // The list is opened first so that its rows are laid out. visualRect() answers in the
            // viewport's coordinates, which is why the click goes to the viewport and not to the
            // list.
            combo->showPopup();
            QAbstractItemView* list = combo->view();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                list->visualRect(list->model()->index(Index, 0)).center());
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(Index)).center());
        } else {
            // A control with no list to click is reported as a failure instead of being passed
            // over, as the checks that follow would blame the translation.
            ADD_FAILURE() << "no Qt list to choose from in " << Control->Name();
        }
    }

    static void ChooseMenuItem(TMenuItem* Item)
    {
        // An item is shown in the menu of its parent, so that is the menu to open.
        QMenu* menu = OpenMenuOf(Item->Parent());
        QAction* action = menu ? ActionOf(menu->actions(), Item) : nullptr;
        // A fatal assertion leaves only this function; the calling test goes on with its own
        // checks.
        ASSERT_NE(action, nullptr) << Item->Caption();
        menu->hide();
        action->trigger();
    }

    static bool ShownAsWindow(TCustomForm* Form)
    {
        QWidget* widget = ViewWidget(Form);
        return widget && widget->isWindow() && widget->isVisible();
    }
};

using Backends = testing::Types<THeadlessBackend, TQtBackend>;
// Every test of the shared suite runs once for each backend, so a difference between them shows as
// one failing half.
INSTANTIATE_TYPED_TEST_SUITE_P(HeadlessAndQt, WidgetsetBehaviour, Backends);

namespace {

class KitOnScreen : public QtFixture {
protected:
    TCustomForm* Show(const AnsiString& Text)
    {
        // The application owns the form, as the search for other open forms by a TGlotter
        // requires.
        TCustomForm* form = CreateFormFromText(Text, Application);
        Forms.push_back(form);
        form->Show();
        Settle();
        return form;
    }
};

} // namespace

TEST_F(KitOnScreen, ArrowKeysInTheLanguageListSwitchEveryOpenForm)
{
    TCustomForm* main = Show(behaviour::MainFormText());
    TCustomForm* second = Show(behaviour::SecondFormText());
    auto* glotter = dynamic_cast<TGlotter*>(main->FindComponent("Glotter1"));
    ASSERT_NE(glotter, nullptr);
    // Collects the languages in the order in which they were switched to, so a skipped or doubled
    // switch shows as well as a wrong end state.
    std::vector<AnsiString> translated;
    glotter->OnTranslated
        = [&](TObject*, const AnsiString& Language, bool) { translated.push_back(Language); };

    QTest::mouseClick(WidgetOf(glotter), Qt::LeftButton);
    // The click has also opened the list. It is closed again so that the arrow keys go to the
    // combo box itself.
    WidgetOf<QComboBox>(glotter)->hidePopup();
    EXPECT_EQ(GetActiveWindow(), main->Handle());
    EXPECT_TRUE(glotter->Focused());
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), WidgetOf(glotter));
    // English is the first language, so one key press leads to Deutsch and the next to Svenska.
    // The keys go to the widget that has Qt's focus, as they would for a user.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    Settle();
    EXPECT_EQ(translated, (std::vector<AnsiString> {"Deutsch", "Svenska"}));
    EXPECT_EQ(WidgetOf<QAbstractButton>(dynamic_cast<TControl*>(main->FindComponent("Button1")))->text(),
        QString::fromUtf8("Kör"));
    EXPECT_EQ(WidgetOf<QComboBox>(glotter)->currentText(), QStringLiteral("Svenska"));
    // The second form was never touched; its title shows that the switch reached it.
    EXPECT_EQ(WidgetOf(second)->windowTitle(), QStringLiteral("Alternativ"));
    auto* bar = dynamic_cast<TQtFormView*>(ViewOf(main))->MenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().at(0)->text(), QString::fromUtf8("&Språk"));
    // The handler refers to the local list, so the forms go while that list still exists.
    FreeForms();
}
