/*
 * Installs a Qt widgetset for the scope's lifetime if none is there, and otherwise changes
 * nothing.
 */
#include "apps/glotter/WindowsScope.h"

#include "widgetset/qt/QtWidgetset.h"

TWindowsScope::TWindowsScope()
{
    if (QtWidgetset()) return;
    // Static because Qt goes on referring to argc and argv after the constructor returns.
    static int argc = 1;
    static char name[] = "glotter";
    static char* argv[] = {name, nullptr};
    auto widgetset = std::make_unique<TQtWidgetset>(argc, argv);
    FPrevious = SetWidgetset(std::move(widgetset));
    FInstalled = true;
}

TWindowsScope::~TWindowsScope()
{
    if (FInstalled) SetWidgetset(std::move(FPrevious));
}

TQtWidgetset* TWindowsScope::Qt() const { return QtWidgetset(); }
