/*
 * Draws a one-line progress bar that each step redraws in place and that Finish erases for good.
 * The constructor decides once whether anything is shown; the step count runs on either way.
 */
#include "apps/glotter/Progress.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int BarWidth = 30;
constexpr size_t MaxWhat = 36;

} // namespace

TProgress::TProgress(const AnsiString& Title, int Total)
    : FTitle(Title)
    , FTotal(Total)
    , FVisible(Total > 1 && isatty(STDERR_FILENO) == 1)
{
}

void TProgress::Finish()
{
    if (!FVisible) return;
    FVisible = false;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
}

void TProgress::Step(const AnsiString& What)
{
    FWhat = What.size() > MaxWhat ? What.substr(0, MaxWhat) : What;
    if (FVisible) Draw();
    // Counted after drawing, so the bar shows the steps finished before this one: the third of
    // four steps shows 2/4 and 2 * 30 / 4 = 15 marks. The count stops at the total, which keeps
    // the dots' number in Draw from going below zero.
    if (FDone < FTotal) ++FDone;
}

void TProgress::Draw() const
{
    int filled = FTotal > 0 ? FDone * BarWidth / FTotal : 0;
    AnsiString bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(BarWidth - filled), '.');
    std::fprintf(
        stderr, "\r\033[K%s [%s] %d/%d %s", FTitle.c_str(), bar.c_str(), FDone, FTotal, FWhat.c_str());
    std::fflush(stderr);
}
