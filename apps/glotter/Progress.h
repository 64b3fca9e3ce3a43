#pragma once
// A progress bar on standard error for the long operations (export, import, check),
// drawn only when standard error is a terminal, so that logs and pipes stay clean.
#include "platform/rtl/Exceptions.h"

class TProgress {
public:
    // Total steps of the operation; the bar shows nothing for fewer than two.
    TProgress(const AnsiString& Title, int Total);
    ~TProgress() { Finish(); }
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;

    // Starts the next step; What names it beside the bar.
    void Step(const AnsiString& What);
    // Erases the bar, before the operation's result is written.
    void Finish();

private:
    void Draw() const;

    AnsiString FTitle;
    AnsiString FWhat;
    int FTotal;
    int FDone = 0;
    bool FVisible;
};
