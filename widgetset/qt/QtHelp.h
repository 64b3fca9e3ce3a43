#pragma once
// The help window: a top-level window of its own that shows one help topic, its
// title as a heading over its paragraphs (items beginning with "- " as a list).
//
// One window serves every request while it is open: the next topic replaces
// the one shown and the window comes to the front. Closing it frees it; the next
// request makes a new one. Asked for while a modal form runs, the window belongs
// to that form, so that the form's modality does not block it, and it closes
// with the form.
#include <QPointer>
#include <QWidget>

#include "platform/vcl/HelpFile.h"

class QTextBrowser;

class TQtHelpViewer {
public:
    TQtHelpViewer() = default;
    ~TQtHelpViewer();
    TQtHelpViewer(const TQtHelpViewer&) = delete;
    TQtHelpViewer& operator=(const TQtHelpViewer&) = delete;

    void Show(const AnsiString& HelpFile, const THelpTopic& Topic);

    // The open window; nullptr when none is open.
    QWidget* Window() const { return FWindow; }
    // The text shown, as plain text.
    QString Text() const;

private:
    void MakeWindow(QWidget* Owner);

    QPointer<QWidget> FWindow;
    QPointer<QTextBrowser> FBrowser;
};

// The topic as the window's HTML page.
QString HelpTopicHtml(const THelpTopic& Topic);
