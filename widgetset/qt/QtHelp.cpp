/*
 * Shows a help topic as HTML in a text browser window. Show creates the window on first use, or
 * again after the user closed it, and otherwise refills the one it has.
 */
#include "widgetset/qt/QtHelp.h"

#include <QApplication>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "platform/rtl/FileNames.h"
#include "widgetset/qt/QtPainter.h"

namespace {

constexpr int WindowWidth = 520;
constexpr int WindowHeight = 420;

bool IsListItem(const AnsiString& Paragraph) { return Paragraph.compare(0, 2, "- ") == 0; }

} // namespace

// The pointer is null if the user's closing already deleted the window, and deleting null does
// nothing.
TQtHelpViewer::~TQtHelpViewer() { delete FWindow.data(); }

QString HelpTopicHtml(const THelpTopic& Topic)
{
    QString html = QStringLiteral("<h2>%1</h2>").arg(QtString(Topic.Title).toHtmlEscaped());
    bool inList = false;
    for (const AnsiString& paragraph : Topic.Paragraphs) {
        bool item = IsListItem(paragraph);
        // A list opens or closes where the kind of paragraph changes: "a", "- b", "- c" gives a p,
        // then one ul with two li, closed after the loop.
        if (item != inList) html += item ? QStringLiteral("<ul>") : QStringLiteral("</ul>");
        inList = item;
        QString text = QtString(item ? paragraph.substr(2) : paragraph).toHtmlEscaped();
        html += item ? QStringLiteral("<li>%1</li>").arg(text) : QStringLiteral("<p>%1</p>").arg(text);
    }
    if (inList) html += QStringLiteral("</ul>");
    return html;
}

void TQtHelpViewer::Show(const AnsiString& HelpFile, const THelpTopic& Topic)
{
    QWidget* owner = QApplication::activeModalWidget();
    // An application-modal window blocks windows that are not its children, so the help moves
    // under the current one to stay usable. Passing the flags keeps it a window; setParent hides
    // it until the show below.
    if (FWindow && FWindow->parentWidget() != owner) {
        FWindow->setParent(owner, FWindow->windowFlags());
    }
    if (!FWindow) MakeWindow(owner);
    FWindow->setWindowTitle(
        QStringLiteral("%1 - %2").arg(QtString(Topic.Title), QtString(ExtractFileName(HelpFile))));
    FBrowser->setHtml(HelpTopicHtml(Topic));
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

QString TQtHelpViewer::Text() const { return FBrowser ? FBrowser->toPlainText() : QString(); }

void TQtHelpViewer::MakeWindow(QWidget* Owner)
{
    auto* window = new QWidget(Owner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setObjectName(QStringLiteral("HelpWindow"));
    window->resize(WindowWidth, WindowHeight);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* browser = new QTextBrowser(window);
    // Keeps the browser from leaving the topic when a link is clicked.
    browser->setOpenLinks(false);
    layout->addWidget(browser);
    FWindow = window;
    FBrowser = browser;
}
