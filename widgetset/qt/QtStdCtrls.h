#pragma once
// The views of the standard controls: edits and memos (QLineEdit,
// QPlainTextEdit), push buttons, check boxes and radio buttons (whose mouse
// input the platform's button logic decides), group boxes and radio groups
// (QGroupBox), combo boxes of every style and list boxes (QComboBox, QListWidget;
// owner-drawn ones draw each item through the control's DrawItem on a TCanvas
// over the QPainter).
//
// Rules of the module:
// - The text of an edit is the platform's: typing reaches the control as WM_CHAR
//   and the widget shows the result. Only the user's mouse selection goes back,
//   as SelStart and SelLength.
// - A button is pressed and released by the platform's mouse handling; Qt only
//   shows it down meanwhile. Qt's own clicks (a mnemonic) come back as BM_CLICK.
// - Item views leave hit testing to Qt: a click on an item chooses it as a user
//   does (SelectItem), a double click is sent as WM_LBUTTONDBLCLK.
#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <functional>

#include "platform/vcl/StdCtrls.h"
#include "widgetset/qt/QtControls.h"

// Draws the items of an item view through callbacks, which the view clears when
// it goes; without them, as Qt draws them.
class TQtOwnerDrawDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    std::function<void(QPainter& Painter, const QRect& Rect, int Row, TOwnerDrawState State)> OnPaint;
    std::function<int(int Row)> OnMeasure;

    void paint(
        QPainter* Painter, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
    QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override;
};

class TQtEditView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateCaption() override { MirrorText(); }
    void UpdateState() override;
    void UpdateStyle() override;

private:
    TCustomEdit* Edit() const { return static_cast<TCustomEdit*>(Control()); }
    QLineEdit* LineEdit() const { return static_cast<QLineEdit*>(Widget()); }
    void MirrorText();
    void TakeSelection();
};

class TQtMemoView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateCaption() override { MirrorText(); }
    void UpdateState() override;
    void UpdateStyle() override;

private:
    TCustomMemo* Memo() const { return static_cast<TCustomMemo*>(Control()); }
    QPlainTextEdit* TextEdit() const { return static_cast<QPlainTextEdit*>(Widget()); }
    void MirrorText();
    void TakeSelection();
};

// Push buttons, check boxes and radio buttons.
class TQtButtonView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    virtual QAbstractButton* CreateButton(QWidget* Parent);
    void UpdateCaption() override;
    void UpdateStyle() override;
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(Widget()); }
};

class TQtCheckBoxView : public TQtButtonView {
public:
    using TQtButtonView::TQtButtonView;

protected:
    QAbstractButton* CreateButton(QWidget* Parent) override;
    void UpdateState() override;
    void UpdateStyle() override;
};

class TQtRadioButtonView : public TQtButtonView {
public:
    using TQtButtonView::TQtButtonView;

protected:
    QAbstractButton* CreateButton(QWidget* Parent) override;
    void UpdateState() override;
    void UpdateStyle() override;
};

class TQtGroupBoxView : public TQtView {
public:
    using TQtView::TQtView;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateCaption() override;
    void UpdateColor() override;
};

class TQtComboWidget;

// Combo boxes of the styles with a drop-down list (all but csSimple).
class TQtComboBoxView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;
    void Detach() override;

    // From the widget.
    void UserShowsPopup();
    void UserHidesPopup();
    bool OwnerDrawn() const { return ComboBox()->OwnerDrawn(); }
    void PaintField(QPainter& Painter, const QRect& Field, bool Focused);

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateItems() override;
    void UpdateCaption() override { UpdateState(); }
    void UpdateState() override;
    void UpdateStyle() override;

private:
    TCustomComboBox* ComboBox() const { return static_cast<TCustomComboBox*>(Control()); }
    TQtComboWidget* Combo() const;
    void PaintItem(QPainter& Painter, const QRect& Rect, int Row, TOwnerDrawState State);

    TQtOwnerDrawDelegate* FDelegate = nullptr;
    bool FUserPopup = false;
};

// A csSimple combo box: an edit over a list that is always shown.
class TQtSimpleComboView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;
    QWidget* FocusWidget() const override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateBounds() override;
    void UpdateItems() override;
    void UpdateCaption() override { UpdateState(); }
    void UpdateState() override;

private:
    TCustomComboBox* ComboBox() const { return static_cast<TCustomComboBox*>(Control()); }

    QPointer<QLineEdit> FEdit;
    QPointer<QListWidget> FList;
};

class TQtListBoxView : public TQtView {
public:
    using TQtView::TQtView;
    bool MouseInput(QMouseEvent* Event, QWidget* Receiver) override;
    void Detach() override;

protected:
    QWidget* CreateWidget(QWidget* Parent) override;
    void UpdateItems() override;
    void UpdateState() override;
    void UpdateStyle() override;

private:
    TCustomListBox* ListBox() const { return static_cast<TCustomListBox*>(Control()); }
    QListWidget* List() const { return static_cast<QListWidget*>(Widget()); }

    TQtOwnerDrawDelegate* FDelegate = nullptr;
    int FMirroredTopIndex = -1;
};

// Mirrors Items into a list widget, leaving it alone when it already shows them.
void MirrorListItems(QListWidget* List, TStrings* Items);
// The owner-draw state of an item as Qt draws it.
TOwnerDrawState OwnerDrawState(const QStyleOptionViewItem& Option);

void RegisterQtStdCtrlsViews();
