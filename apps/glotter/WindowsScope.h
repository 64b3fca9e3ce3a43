#pragma once
// The Qt widgetset for the windows of one command (edit, check --layout), unless
// one is installed already; the previous widgetset comes back afterwards.
#include <memory>

class TQtWidgetset;
class TWidgetset;

class TWindowsScope {
public:
    TWindowsScope();
    ~TWindowsScope();
    TWindowsScope(const TWindowsScope&) = delete;
    TWindowsScope& operator=(const TWindowsScope&) = delete;

    TQtWidgetset* Qt() const;

private:
    std::unique_ptr<TWidgetset> FPrevious;
    bool FInstalled = false;
};
