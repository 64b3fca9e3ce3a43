/*
 * Keeps Qt widgets in step with the platform's standard controls and turns what the user does on
 * them into actions on those controls. The update methods copy control state into the widget and
 * skip texts, items and indexes that already match, because setting them again would reset cursor,
 * selection or scroll position. The other way, Qt signals and mouse events go through UserAction,
 * SendMouse or a window message, and the signal handlers return at once while Mirroring() is true,
 * so that a mirrored change does not come back as user input. Owner drawing runs from Qt's paint
 * calls through a delegate's callbacks to the control's PaintItem.
 */
#include "widgetset/qt/QtStdCtrls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStylePainter>
#include <QTextBlock>

#include "platform/classes/Strings.h"
#include "platform/rtl/CodePage.h"
#include "platform/vcl/DialogForms.h"
#include "platform/windows/WindowManager.h"
#include "widgetset/qt/QtPainter.h"

// The combo box widget: tells its view when the user opens or closes the list,
// and lets an owner-drawn combo box draw its selection field.
class TQtComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Null until CreateWidget sets it and again after Detach; each use below tests it, and without
    // a view the widget behaves as a plain QComboBox.
    TQtComboBoxView* View = nullptr;

    void showPopup() override
    {
        // The view hears of the opening before Qt shows the list, so that the control's reaction,
        // such as new items, can be mirrored first. When UpdateState itself opens the list,
        // DroppedDown is already true and UserShowsPopup returns at once.
        if (View) View->UserShowsPopup();
        QComboBox::showPopup();
    }
    void hidePopup() override
    {
        // Qt closes the list first, so that an update caused by the notice finds it hidden and
        // does not try to hide it again.
        QComboBox::hidePopup();
        if (View) View->UserHidesPopup();
    }

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        // Without a view or owner drawing Qt paints the whole widget. Otherwise the style draws
        // the frame and arrow with text and icon emptied, and the control paints the selection
        // field over that.
        if (!View || !View->OwnerDrawn()) {
            QComboBox::paintEvent(Event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        QRect field
            = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        View->PaintField(painter, field, hasFocus());
    }
};

namespace {

// Tells which button caused the event, not which ones are held: a mouse move reports no button, so
// it is not left even during a left drag.
bool IsLeft(const QMouseEvent* Event) { return Event->button() == Qt::LeftButton; }

// The row of a click into an item view's viewport; -1 elsewhere.
int ClickedRow(QAbstractItemView* View, QWidget* Receiver, QMouseEvent* Event)
{
    // indexAt expects viewport coordinates, and the event's position is relative to Receiver, so
    // the two agree only when Receiver is the viewport. A click below the last row gives an
    // invalid index and so -1 too.
    if (Receiver != View->viewport()) return -1;
    QModelIndex index = View->indexAt(Event->position().toPoint());
    return index.isValid() ? index.row() : -1;
}

// NOTE: a memo shows its lines with "\n" whatever its LineBreak, so offsets
// are counted with each break as one character.
QString MemoDisplay(const AnsiString& Text)
{
    // The pairs must be replaced before the lone "\r": in the other order "\r\n" would become two
    // line breaks.
    QString shown = QtString(Text);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

// Converts a byte offset in the control's text to a cursor position by converting the prefix and
// taking its length. In "ab\r\ncd" byte 4 gives the prefix "ab\r\n", shown as "ab\n", so position
// 3. Offsets below zero count as 0 and those past the end as the text's size.
int MemoPosition(const AnsiString& Text, int Bytes)
{
    return static_cast<int>(
        MemoDisplay(Text.substr(0, std::min<size_t>(std::max(Bytes, 0), Text.size()))).size());
}

// The way back from MemoPosition, walking the bytes until Position QChar units are passed. For
// "ab\r\ncd" and position 3 it steps over "a", "b" and the pair, which adds 2 bytes for one unit,
// and returns 4. A position past the end returns the text's size.
int MemoBytes(const AnsiString& Text, int Position)
{
    int bytes = 0;
    for (int shown = 0; bytes < static_cast<int>(Text.size()) && shown < Position; ++shown) {
        if (Text.compare(static_cast<size_t>(bytes), 2, "\r\n") == 0) {
            bytes += 2;
            continue;
        }
        char32_t code = 0;
        bytes += static_cast<int>(DecodeAnsiChar(Text, static_cast<size_t>(bytes), code));
        // A character above 0xFFFF takes two QChar units in a QString, so it counts once here and
        // once in the loop header. A position between the two halves therefore lands after the
        // whole character.
        if (code > 0xFFFF) ++shown;
    }
    return bytes;
}

} // namespace

// -------------------------------------------------------- TQtOwnerDrawDelegate

void TQtOwnerDrawDelegate::paint(
    QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    if (!OnPaint) {
        QStyledItemDelegate::paint(Painter, Option, Index);
        return;
    }
    // The callback gets the view's own painter, so the clip and whatever the drawing changes are
    // undone before Qt paints the next item. The clip keeps an item from drawing over its
    // neighbours.
    Painter->save();
    Painter->setClipRect(Option.rect);
    OnPaint(*Painter, Option.rect, Index.row(), OwnerDrawState(Option));
    Painter->restore();
}

QSize TQtOwnerDrawDelegate::sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const
{
    if (!OnMeasure) return QStyledItemDelegate::sizeHint(Option, Index);
    // A measured height of zero or less becomes 1, so that each row keeps some area to be painted
    // and hit.
    return QSize(Option.rect.width(), std::max(OnMeasure(Index.row()), 1));
}

TOwnerDrawState OwnerDrawState(const QStyleOptionViewItem& Option)
{
    TOwnerDrawState state;
    if (Option.state & QStyle::State_Selected) state << odSelected;
    if (Option.state & QStyle::State_HasFocus) state << odFocused;
    if (!(Option.state & QStyle::State_Enabled)) state << odDisabled;
    return state;
}

void MirrorListItems(QListWidget* List, TStrings* Items)
{
    // Counts are compared first, so item(i) in the loop exists whenever it is read. The loop stops
    // at the first text that differs.
    bool same = List->count() == Items->Count();
    for (int i = 0; same && i < Items->Count(); ++i)
        same = List->item(i)->text() == QtString(Items->Get(i));
    if (same) return;
    // Clearing also drops the selection and the current row, which is why the callers run
    // UpdateState after this.
    List->clear();
    for (int i = 0; i < Items->Count(); ++i)
        List->addItem(QtString(Items->Get(i)));
}

// ------------------------------------------------------------------ TQtEditView

QWidget* TQtEditView::CreateWidget(QWidget* Parent)
{
    auto* edit = new QLineEdit(Parent);
    // Both signals are needed: a caret that moves without a selection reports only its position.
    // When one gesture raises both, the second call finds the offsets equal and does nothing.
    QObject::connect(edit, &QLineEdit::selectionChanged, Context(), [this] { TakeSelection(); });
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, Context(), [this] { TakeSelection(); });
    return edit;
}

bool TQtEditView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    // The control gets the mouse message and the false result leaves the event to the line edit,
    // whose own selecting then reaches TakeSelection.
    SendMouse(Event, Receiver);
    return false;
}

void TQtEditView::UpdateState()
{
    LineEdit()->setReadOnly(Edit()->ReadOnly());
    MirrorText();
}

void TQtEditView::UpdateStyle()
{
    LineEdit()->setFrame(Edit()->BorderStyle() == bsSingle);
    LineEdit()->setEchoMode(Edit()->PasswordChar() ? QLineEdit::Password : QLineEdit::Normal);
}

void TQtEditView::MirrorText()
{
    // The text goes first, since setText moves the cursor and drops the selection. SelStart and
    // SelLength count bytes while Qt counts QChar units, so both ends are converted separately: a
    // length in bytes cannot be used as a length in units when a character takes two bytes.
    AnsiString text = Edit()->Text();
    QString shown = QtString(text);
    if (LineEdit()->text() != shown) LineEdit()->setText(shown);
    int start = QtOffset(text, Edit()->SelStart());
    int end = QtOffset(text, Edit()->SelStart() + Edit()->SelLength());
    if (end > start)
        LineEdit()->setSelection(start, end - start);
    else
        LineEdit()->setCursorPosition(start);
}

void TQtEditView::TakeSelection()
{
    if (Mirroring()) return;
    QLineEdit* edit = LineEdit();
    QString shown = edit->text();
    // Without a selection selectionStart gives -1, so the cursor position then serves as both ends
    // and the length comes out as 0.
    int from = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    int to = edit->hasSelectedText() ? from + static_cast<int>(edit->selectedText().size()) : from;
    int start = ByteOffset(shown, from);
    int length = ByteOffset(shown, to) - start;
    TCustomEdit* control = Edit();
    // Equal offsets mean that there is nothing to tell the control, which also stops a loop
    // between widget and control.
    if (start == control->SelStart() && length == control->SelLength()) return;
    // The lambda captures the control and the numbers, not this, so it does not depend on the view
    // while the control's handlers run.
    UserAction([=] {
        control->SetSelStart(start);
        control->SetSelLength(length);
    });
}

// ------------------------------------------------------------------ TQtMemoView

QWidget* TQtMemoView::CreateWidget(QWidget* Parent)
{
    auto* edit = new QPlainTextEdit(Parent);
    QObject::connect(edit, &QPlainTextEdit::selectionChanged, Context(), [this] { TakeSelection(); });
    QObject::connect(edit, &QPlainTextEdit::cursorPositionChanged, Context(), [this] { TakeSelection(); });
    return edit;
}

bool TQtMemoView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    SendMouse(Event, Receiver);
    return false;
}

void TQtMemoView::UpdateState()
{
    TextEdit()->setReadOnly(Memo()->ReadOnly());
    MirrorText();
}

void TQtMemoView::UpdateStyle()
{
    TCustomMemo* memo = Memo();
    TextEdit()->setLineWrapMode(memo->WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    TScrollStyle bars = memo->ScrollBars();
    // The bars are either always on or always off, as ScrollBars says; Qt's default of showing
    // them as needed is not used.
    TextEdit()->setVerticalScrollBarPolicy(
        bars == ssVertical || bars == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    TextEdit()->setHorizontalScrollBarPolicy(
        bars == ssHorizontal || bars == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    TextEdit()->setFrameShape(memo->BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
}

void TQtMemoView::MirrorText()
{
    AnsiString text = Memo()->Text();
    QString shown = MemoDisplay(text);
    // toPlainText separates lines with "\n", so the comparison must use the MemoDisplay form.
    // Compared with the raw text, a memo holding "\r\n" would differ each time and be reset on
    // each update.
    if (TextEdit()->toPlainText() != shown) TextEdit()->setPlainText(shown);
    QTextCursor cursor = TextEdit()->textCursor();
    // The first setPosition places the anchor and the second moves the caret with the anchor kept,
    // which makes the selection. With SelLength 0 both are the same and a bare caret results.
    cursor.setPosition(MemoPosition(text, Memo()->SelStart()));
    cursor.setPosition(MemoPosition(text, Memo()->SelStart() + Memo()->SelLength()), QTextCursor::KeepAnchor);
    TextEdit()->setTextCursor(cursor);
}

void TQtMemoView::TakeSelection()
{
    if (Mirroring()) return;
    TCustomMemo* memo = Memo();
    AnsiString text = memo->Text();
    QTextCursor cursor = TextEdit()->textCursor();
    // The offsets are counted in the control's own text, not in the widget's, because only the
    // former still has its "\r\n" pairs.
    int start = MemoBytes(text, cursor.selectionStart());
    int length = MemoBytes(text, cursor.selectionEnd()) - start;
    if (start == memo->SelStart() && length == memo->SelLength()) return;
    UserAction([=] {
        memo->SetSelStart(start);
        memo->SetSelLength(length);
    });
}

// ---------------------------------------------------------------- TQtButtonView

QWidget* TQtButtonView::CreateWidget(QWidget* Parent)
{
    QAbstractButton* button = CreateButton(Parent);
    // Qt clicks a button by itself only for its mnemonic; the platform decides.
    QObject::connect(button, &QAbstractButton::clicked, Context(), [this] {
        if (Mirroring()) return;
        // The handle is taken before the action and is all the lambda holds, so the click's
        // handlers may do away with the view. Without a window the click is dropped.
        HWND window = Window();
        if (window) UserAction([window] { SendMessage(window, BM_CLICK, 0, 0); });
    });
    return button;
}

QAbstractButton* TQtButtonView::CreateButton(QWidget* Parent) { return new QPushButton(Parent); }

bool TQtButtonView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    // The true result keeps the event from Qt's button, so its pressed look is set by hand;
    // setDown raises no clicked signal. On release the button comes up before the message is sent,
    // so it does not look pressed while a click handler runs.
    if (IsLeft(Event) && Event->type() == QEvent::MouseButtonPress) Button()->setDown(true);
    if (IsLeft(Event) && Event->type() == QEvent::MouseButtonRelease) Button()->setDown(false);
    SendMouse(Event, Receiver);
    return true;
}

void TQtButtonView::UpdateCaption() { Button()->setText(QtString(Control()->Caption())); }

void TQtButtonView::UpdateStyle()
{
    // Both casts must succeed: default is a property of QPushButton alone, and only a TButton can
    // supply it.
    if (auto* push = qobject_cast<QPushButton*>(Button()))
        if (auto* button = dynamic_cast<TButton*>(Control())) push->setDefault(button->Default());
}

QAbstractButton* TQtCheckBoxView::CreateButton(QWidget* Parent)
{
    // A TDialogRadioButton is handled by the check box view but looks like a radio button.
    // UpdateState then takes its else branch, and with auto-exclusion off Qt leaves the siblings
    // to the platform.
    if (dynamic_cast<TDialogRadioButton*>(Control())) {
        auto* radio = new QRadioButton(Parent);
        radio->setAutoExclusive(false);
        return radio;
    }
    return new QCheckBox(Parent);
}

void TQtCheckBoxView::UpdateState()
{
    auto* control = static_cast<TCustomCheckBox*>(Control());
    if (auto* box = qobject_cast<QCheckBox*>(Button())) {
        // A grayed box needs the third state even when AllowGrayed is false, as the state can also
        // be set by code.
        box->setTristate(control->AllowGrayed() || control->State() == cbGrayed);
        box->setCheckState(control->State() == cbChecked ? Qt::Checked
                : control->State() == cbGrayed           ? Qt::PartiallyChecked
                                                         : Qt::Unchecked);
    } else {
        Button()->setChecked(control->Checked());
    }
}

void TQtCheckBoxView::UpdateStyle()
{
    auto* control = static_cast<TCustomCheckBox*>(Control());
    // Right-to-left layout puts the indicator to the right of the caption, which is what
    // taLeftJustify asks for.
    Button()->setLayoutDirection(control->Alignment() == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

QAbstractButton* TQtRadioButtonView::CreateButton(QWidget* Parent)
{
    auto* radio = new QRadioButton(Parent);
    // The platform unchecks the siblings; Qt would refuse to uncheck the checked one.
    radio->setAutoExclusive(false);
    return radio;
}

void TQtRadioButtonView::UpdateState()
{
    Button()->setChecked(static_cast<TRadioButton*>(Control())->Checked());
}

void TQtRadioButtonView::UpdateStyle()
{
    auto* control = static_cast<TRadioButton*>(Control());
    Button()->setLayoutDirection(control->Alignment() == taLeftJustify ? Qt::RightToLeft : Qt::LeftToRight);
}

// -------------------------------------------------------------- TQtGroupBoxView

QWidget* TQtGroupBoxView::CreateWidget(QWidget* Parent) { return new QGroupBox(Parent); }

void TQtGroupBoxView::UpdateCaption()
{
    static_cast<QGroupBox*>(Widget())->setTitle(QtString(Control()->Caption()));
}

void TQtGroupBoxView::UpdateColor()
{
    QPalette palette = Widget()->palette();
    // The palette colour alone would not show: the widget fills its background with the Window
    // colour only when autoFillBackground is on.
    palette.setColor(QPalette::Window, QtColor(Control()->Color()));
    Widget()->setPalette(palette);
    Widget()->setAutoFillBackground(true);
}

// -------------------------------------------------------------- TQtComboBoxView

QWidget* TQtComboBoxView::CreateWidget(QWidget* Parent)
{
    auto* combo = new TQtComboWidget(Parent);
    combo->View = this;
    // The combo box is the delegate's parent and deletes it; setItemDelegate does not take
    // ownership, so FDelegate is a borrowed pointer.
    FDelegate = new TQtOwnerDrawDelegate(combo);
    combo->setItemDelegate(FDelegate);
    // activated comes from a choice by the user, also of the item already chosen, and not from the
    // setCurrentIndex calls in UpdateState.
    QObject::connect(combo, &QComboBox::activated, Context(), [this](int Index) {
        if (Mirroring()) return;
        TCustomComboBox* control = ComboBox();
        UserAction([=] { control->SelectItem(Index); });
    });
    return combo;
}

TQtComboWidget* TQtComboBoxView::Combo() const { return static_cast<TQtComboWidget*>(Widget()); }

void TQtComboBoxView::Detach()
{
    // The links back to this view are cut before the base detaches: the widget's View and the
    // callbacks, which capture this. A later paint or popup then falls back to Qt's own behaviour
    // instead of reaching a view that is gone.
    if (Combo()) Combo()->View = nullptr;
    if (FDelegate) {
        FDelegate->OnPaint = nullptr;
        FDelegate->OnMeasure = nullptr;
    }
    TQtView::Detach();
}

bool TQtComboBoxView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    SendMouse(Event, Receiver);
    return false;
}

void TQtComboBoxView::UpdateItems()
{
    TStrings* items = ComboBox()->Items();
    QStringList texts;
    for (int i = 0; i < items->Count(); ++i)
        texts << QtString(items->Get(i));
    QStringList shown;
    for (int i = 0; i < Combo()->count(); ++i)
        shown << Combo()->itemText(i);
    // Refilling resets the current index and any edit text, so it is done only for a real
    // difference, and UpdateState puts both back afterwards.
    if (texts != shown) {
        Combo()->clear();
        Combo()->addItems(texts);
    }
    UpdateState();
}

void TQtComboBoxView::UpdateState()
{
    TCustomComboBox* control = ComboBox();
    TQtComboWidget* combo = Combo();
    combo->setMaxVisibleItems(std::max(control->DropDownCount(), 1));
    if (combo->currentIndex() != control->ItemIndex()) combo->setCurrentIndex(control->ItemIndex());
    if (combo->isEditable() && combo->currentText() != QtString(control->Text()))
        combo->setEditText(QtString(control->Text()));
    // Asks for a repaint even if nothing above changed, since an owner-drawn field can depend on
    // things Qt does not know of.
    combo->update();
    // While the user's own opening or closing is being reported, Qt is already carrying it out.
    // Following DroppedDown here would call showPopup a second time from inside the first.
    if (FUserPopup || !combo->isVisible()) return;
    bool shown = combo->view()->isVisible();
    if (control->DroppedDown() && !shown)
        combo->showPopup();
    else if (!control->DroppedDown() && shown)
        combo->hidePopup();
}

void TQtComboBoxView::UpdateStyle()
{
    TCustomComboBox* control = ComboBox();
    Combo()->setEditable(control->HasEditField());
    if (control->OwnerDrawn()) {
        FDelegate->OnPaint = [this](QPainter& Painter, const QRect& Rect, int Row, TOwnerDrawState State) {
            PaintItem(Painter, Rect, Row, State);
        };
        FDelegate->OnMeasure = [this](int Row) {
            // The height starts as ItemHeight, and only csOwnerDrawVariable lets MeasureItem
            // change it for the row.
            int height = ComboBox()->ItemHeight();
            if (ComboBox()->Style() == csOwnerDrawVariable) ComboBox()->MeasureItem(Row, height);
            return height;
        };
    } else {
        FDelegate->OnPaint = nullptr;
        FDelegate->OnMeasure = nullptr;
    }
}

void TQtComboBoxView::PaintItem(QPainter& Painter, const QRect& Rect, int Row, TOwnerDrawState State)
{
    TQtPainter painter(Painter);
    // Qt's paint code is the caller, and exceptions must not pass through it, so a failing draw
    // handler is reported here and painting goes on.
    try {
        ComboBox()->PaintItem(&painter, Row, FromQtRect(Rect), State);
    } catch (const std::exception& error) {
        ReportException(error.what());
    }
}

void TQtComboBoxView::PaintField(QPainter& Painter, const QRect& Field, bool Focused)
{
    // With no item chosen the field stays as the style drew it. Otherwise the chosen item is
    // painted with odComboBoxEdit, and a focused field counts as both selected and focused.
    int index = ComboBox()->ItemIndex();
    if (index < 0) return;
    TOwnerDrawState state {odComboBoxEdit};
    if (Focused) state << odSelected << odFocused;
    Painter.save();
    Painter.setClipRect(Field);
    PaintItem(Painter, Field, index, state);
    Painter.restore();
}

void TQtComboBoxView::UserShowsPopup()
{
    // Returns when the control already counts as open, which is the case when UpdateState opened
    // the list from code.
    if (Mirroring() || ComboBox()->DroppedDown()) return;
    TCustomComboBox* control = ComboBox();
    FUserPopup = true;
    UserAction([control] { control->SetDroppedDown(true); });
    // The control's handlers may have replaced or removed this view, so the member is written only
    // if the control still has this very view.
    if (ViewOf(control) == this) FUserPopup = false;
}

void TQtComboBoxView::UserHidesPopup()
{
    if (Mirroring() || !ComboBox()->DroppedDown()) return;
    TCustomComboBox* control = ComboBox();
    FUserPopup = true;
    UserAction([control] { control->SetDroppedDown(false); });
    if (ViewOf(control) == this) FUserPopup = false;
}

// ----------------------------------------------------------- TQtSimpleComboView

QWidget* TQtSimpleComboView::CreateWidget(QWidget* Parent)
{
    auto* box = new QWidget(Parent);
    // Both are children of box and are deleted with it; the QPointer members then become null by
    // themselves.
    FEdit = new QLineEdit(box);
    FList = new QListWidget(box);
    return box;
}

QWidget* TQtSimpleComboView::FocusWidget() const { return FEdit; }

bool TQtSimpleComboView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    int row = ClickedRow(FList, Receiver, Event);
    // A press on an item becomes a choice and is not sent to the control as a mouse message. Other
    // events are sent, and the result holds back those on the list while the edit still gets its
    // own.
    if (IsLeft(Event) && Event->type() == QEvent::MouseButtonPress && row >= 0) {
        TCustomComboBox* control = ComboBox();
        UserAction([=] { control->SelectItem(row); });
        return true;
    }
    SendMouse(Event, Receiver);
    return Receiver == FList->viewport();
}

void TQtSimpleComboView::UpdateBounds()
{
    TQtView::UpdateBounds();
    // CB_GETITEMHEIGHT with -1 asks for the height of the selection field, to which 6 pixels are
    // added. An answer of 15 gives an edit 21 high, and a control 100 high leaves 79 for the list;
    // a control lower than the edit gives the list height 0.
    int field = static_cast<int>(Control()->Perform(CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6;
    int width = Control()->Width();
    FEdit->setGeometry(0, 0, width, field);
    FList->setGeometry(0, field, width, std::max(Control()->Height() - field, 0));
}

void TQtSimpleComboView::UpdateItems()
{
    MirrorListItems(FList, ComboBox()->Items());
    UpdateState();
}

void TQtSimpleComboView::UpdateState()
{
    QString text = QtString(ComboBox()->Text());
    if (FEdit->text() != text) FEdit->setText(text);
    // An ItemIndex of -1 leaves the list without a current row.
    int index = ComboBox()->ItemIndex();
    if (FList->currentRow() != index) FList->setCurrentRow(index);
}

// --------------------------------------------------------------- TQtListBoxView

QWidget* TQtListBoxView::CreateWidget(QWidget* Parent)
{
    auto* list = new QListWidget(Parent);
    FDelegate = new TQtOwnerDrawDelegate(list);
    list->setItemDelegate(FDelegate);
    // Scrolling by item makes the scroll bar's value a row number, which the handler below can use
    // directly as TopIndex.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, Context(), [this](int Value) {
        if (Mirroring()) return;
        TCustomListBox* control = ListBox();
        if (control->TopIndex() == Value) return;
        // Noted before the action, so that an update it causes sees this TopIndex as already
        // mirrored and does not set the scroll bar again.
        FMirroredTopIndex = Value;
        UserAction([=] { control->SetTopIndex(Value); });
    });
    return list;
}

void TQtListBoxView::Detach()
{
    if (FDelegate) {
        FDelegate->OnPaint = nullptr;
        FDelegate->OnMeasure = nullptr;
    }
    TQtView::Detach();
}

bool TQtListBoxView::MouseInput(QMouseEvent* Event, QWidget* Receiver)
{
    if (Receiver != List()->viewport()) return false;
    // A left press chooses the row under it, and left presses and releases are not sent as
    // messages. Double clicks, other buttons and moves go on to SendMouse.
    if (IsLeft(Event) && Event->type() != QEvent::MouseButtonDblClick) {
        int row = ClickedRow(List(), Receiver, Event);
        if (Event->type() == QEvent::MouseButtonPress && row >= 0) {
            TCustomListBox* control = ListBox();
            UserAction([=] { control->SelectItem(row); });
        }
        return true;
    }
    SendMouse(Event, Receiver);
    return true;
}

void TQtListBoxView::UpdateItems()
{
    MirrorListItems(List(), ListBox()->Items());
    UpdateState();
}

void TQtListBoxView::UpdateState()
{
    TCustomListBox* control = ListBox();
    QListWidget* list = List();
    list->setSelectionMode(
        control->MultiSelect() ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
    // Bounded by both counts, because the widget and the control may hold different numbers of
    // items until UpdateItems has run.
    for (int i = 0; i < list->count() && i < control->Items()->Count(); ++i) {
        bool selected = control->Selected(i);
        if (list->item(i)->isSelected() != selected) list->item(i)->setSelected(selected);
    }
    int index = control->ItemIndex();
    if (index >= 0 && index < list->count())
        list->selectionModel()->setCurrentIndex(
            list->model()->index(index, 0), QItemSelectionModel::NoUpdate);
    if (control->TopIndex() != FMirroredTopIndex && control->TopIndex() < list->count()) {
        FMirroredTopIndex = control->TopIndex();
        list->verticalScrollBar()->setValue(control->TopIndex());
    } else if (index >= 0 && index < list->count()) {
        list->scrollToItem(list->item(index));
    }
}

void TQtListBoxView::UpdateStyle()
{
    TCustomListBox* control = ListBox();
    List()->setFrameShape(control->BorderStyle() == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame);
    if (!control->OwnerDrawn()) {
        FDelegate->OnPaint = nullptr;
        FDelegate->OnMeasure = nullptr;
        return;
    }
    // The callbacks capture this and ask for the control anew at each call, so they are valid only
    // until Detach clears them.
    FDelegate->OnPaint = [this](QPainter& Painter, const QRect& Rect, int Row, TOwnerDrawState State) {
        TQtPainter painter(Painter);
        try {
            ListBox()->PaintItem(&painter, Row, FromQtRect(Rect), State);
        } catch (const std::exception& error) {
            ReportException(error.what());
        }
    };
    FDelegate->OnMeasure = [this](int Row) {
        int height = ListBox()->ItemHeight();
        if (ListBox()->Style() == lbOwnerDrawVariable) ListBox()->MeasureItem(Row, height);
        return height;
    };
}

// ---------------------------------------------------------------------- registry

void RegisterQtStdCtrlsViews()
{
    RegisterQtView<TCustomEdit, TQtEditView>();
    RegisterQtView<TCustomMemo, TQtMemoView>();
    RegisterQtView<TButton, TQtButtonView>();
    RegisterQtView<TCustomCheckBox, TQtCheckBoxView>();
    RegisterQtView<TRadioButton, TQtRadioButtonView>();
    RegisterQtView<TCustomGroupBox, TQtGroupBoxView>();
    // The style decides the class: csSimple needs an edit and a list that stays open, which a
    // QComboBox does not offer. The choice is made when the view is created.
    RegisterQtView(TCustomComboBox::StaticClass(), [](TControl* Control) -> std::unique_ptr<TQtView> {
        if (static_cast<TCustomComboBox*>(Control)->Style() == csSimple)
            return std::make_unique<TQtSimpleComboView>(Control);
        return std::make_unique<TQtComboBoxView>(Control);
    });
    RegisterQtView<TCustomListBox, TQtListBoxView>();
}
