// The help window: a real top-level window with the topic's title and text,
// reused while it is open.
#include <QApplication>
#include <QTest>

#include "QtFixture.h"
#include "support/TempDir.h"
#include "widgetset/qt/QtHelp.h"

namespace {

// Two topics, 5 and 6: a line starting with "=" gives the number and title, a line starting with
// "-" a list item. The angle brackets and the ampersand are there to be shown as plain text, not
// taken for markup.
const char* const HelpText = "HELP 1\n"
                             "= 5 First steps\n"
                             "Begin <here> & there.\n"
                             "\n"
                             "- one\n"
                             "- two\n"
                             "= 6 Next steps\n"
                             "Go on.\n";

class HelpWindowTest : public QtFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because the help file is set on the application it
        // prepares; TearDown goes the opposite way and takes the file away before the base cleans
        // up.
        QtFixture::SetUp();
        WriteWholeFile(Dir.File("TEST.HLP"), HelpText);
        Application->SetHelpFile(Dir.File("TEST.HLP"));
    }
    void TearDown() override
    {
        Application->SetHelpFile("");
        QtFixture::TearDown();
    }
    TQtHelpViewer* Viewer() const { return Qt->Widgetset()->HelpViewer(); }

    // As a member, the folder is removed with the fixture object, which happens after TearDown, so
    // the help file exists as long as the application refers to it.
    TempDir Dir;
};

} // namespace

TEST_F(HelpWindowTest, ShowsTheTopicInAWindowOfItsOwnAndReusesIt)
{
    // The window is made by the first request for a topic, not in advance.
    EXPECT_EQ(Viewer()->Window(), nullptr);
    ASSERT_TRUE(Application->HelpContext(5));
    QWidget* window = Viewer()->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("First steps - TEST.HLP"));
    // Blank lines between paragraphs depend on the layout and are dropped. value() returns an
    // empty string for a missing line, so a short text fails the comparison instead of reading
    // past the end.
    QStringList lines = Viewer()->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), QStringLiteral("First steps"));
    EXPECT_EQ(lines.value(1), QStringLiteral("Begin <here> & there."));
    // Only the end is compared because the list's marker or indent may stand before the words.
    EXPECT_TRUE(lines.value(2).endsWith(QStringLiteral("one"))) << lines.value(2).toStdString();
    EXPECT_TRUE(lines.value(3).endsWith(QStringLiteral("two"))) << lines.value(3).toStdString();
    EXPECT_EQ(Qt->Widgetset()->HelpContextShown(), 5);

    ASSERT_TRUE(Application->HelpContext(6));
    // The same pointer as before proves that the second topic replaced the first in place.
    EXPECT_EQ(Viewer()->Window(), window) << "the open window shows the next topic";
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Next steps - TEST.HLP"));
    EXPECT_EQ(Viewer()->Text().split(QLatin1Char('\n'), Qt::SkipEmptyParts),
        (QStringList {QStringLiteral("Next steps"), QStringLiteral("Go on.")}));

    window->close();
    // A deferred deletion waits for the event loop, which does not run here, so the pending events
    // are sent by hand. Without this the closed window would still exist at the next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Viewer()->Window(), nullptr) << "closing frees the window";
    // After the window is gone, a new request must build another one and not use the old pointer.
    ASSERT_TRUE(Application->HelpContext(5));
    ASSERT_NE(Viewer()->Window(), nullptr);
    EXPECT_TRUE(Viewer()->Window()->isVisible());
}

// A plain test without the fixture, since turning a topic into HTML needs no window. Neighbouring
// items share one list, and the next ordinary paragraph closes it.
TEST(HelpWindowHtml, EscapesTheTextAndMakesListsOfItems)
{
    THelpTopic topic {7, "A <b> title", {"Intro & more", "- first", "- second", "Outro"}};
    EXPECT_EQ(HelpTopicHtml(topic),
        QStringLiteral("<h2>A &lt;b&gt; title</h2><p>Intro &amp; more</p>"
                       "<ul><li>first</li><li>second</li></ul><p>Outro</p>"));
}
