/*
 * Registers benchmark runs, times them with Google Benchmark and judges the results against their
 * goals. Adding a row registers its runs under names made of a side, the row's index and a size;
 * the reporter stores seconds per iteration under those names, and the printers rebuild them to
 * look the times up. Rows have to be added before the table runs. A missing time turns the values
 * computed from it into NaN, which meets no goal.
 */
#include "bench/PeerTable.h"

#include <cmath>
#include <cstdio>
#include <map>

namespace bench {

namespace {

// A function static exists from the first call on, whichever code adds the first row. A row's
// position is part of its run names, so rows may only be appended.
std::vector<TRowSpec>& Rows()
{
    static std::vector<TRowSpec> rows;
    return rows;
}

std::vector<TStepSpec>& StepRows()
{
    static std::vector<TStepSpec> rows;
    return rows;
}

std::vector<TFigure>& Figures()
{
    static std::vector<TFigure> figures;
    return figures;
}

// Builds the key for both registration and lookup: the kit of row 1 at 10,000 entries is
// Kit/1/10000. Step rows have their own numbering, and the side name Steps keeps them from
// colliding with these.
AnsiString RunName(const AnsiString& Side, size_t Row, int Size)
{
    return Side + "/" + std::to_string(Row) + "/" + std::to_string(Size);
}

// Keeps the seconds per iteration of every run, by benchmark name.
class TCollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& Reports) override
    {
        for (const Run& run : Reports) {
            // A failed run gets no time, so its incomplete work can't pass for a fast result; the
            // message is kept for the end of the table.
            if (run.error_occurred) {
                FErrors.push_back(run.run_name.function_name + ": " + run.error_message);
                continue;
            }
            // The accumulated time covers all iterations of the run: 3 seconds over 12 iterations
            // are stored as 0.25. The check keeps a run without iterations from dividing by zero.
            if (run.iterations > 0)
                FSeconds[run.run_name.function_name] = run.real_accumulated_time / run.iterations;
        }
        ConsoleReporter::ReportRuns(Reports);
    }
    double Seconds(const AnsiString& Name) const
    {
        auto found = FSeconds.find(Name);
        // NaN fails every <= comparison, so an absent run can't meet a goal by accident, as a zero
        // would.
        return found == FSeconds.end() ? NAN : found->second;
    }
    const std::vector<AnsiString>& Errors() const { return FErrors; }

private:
    std::map<AnsiString, double> FSeconds;
    std::vector<AnsiString> FErrors;
};

void Register(const AnsiString& Name, const TBenchFunction& Run, int Size)
{
    // The lambda copies Run and Size because it is called long after this function has returned.
    // Real time also decides how long a run lasts, since waiting for a disk or a child process
    // hardly shows in CPU time.
    benchmark::RegisterBenchmark(Name.c_str(), [Run, Size](benchmark::State& State) { Run(State, Size); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(0.2);
}

AnsiString Milliseconds(double Seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", Seconds * 1000);
    return text;
}

bool PrintRows(const TCollectingReporter& Reporter)
{
    bool met = true;
    std::printf("\n%-44s %12s %12s %7s %6s %4s | %s\n", "Work (kit call vs peer)", "kit ms", "peer ms",
        "ratio", "goal", "met", "kit ms at 1k / 10k / 100k, growth per entry (goal <= 2.5)");
    for (size_t i = 0; i < Rows().size(); ++i) {
        const TRowSpec& row = Rows()[i];
        double kit = Reporter.Seconds(RunName("Kit", i, row.Size));
        double peer = Reporter.Seconds(RunName("Peer", i, row.Size));
        double ratio = kit / peer;
        bool ratioMet = ratio <= row.Goal;
        std::vector<double> growth;
        for (int size : GrowthSizes)
            growth.push_back(Reporter.Seconds(RunName("Kit", i, size)));
        // Divides the time per entry at the largest size by that at the smallest. With 1 ms at
        // 1,000 and 150 ms at 100,000 this is 0.0015 / 0.001 = 1.5, within the goal; the middle
        // size is only printed.
        double perEntry = (growth.back() / GrowthSizes.back()) / (growth.front() / GrowthSizes.front());
        bool growthMet = perEntry <= GrowthGoal;
        met = met && ratioMet && growthMet;
        std::printf("%-44s %12s %12s %7.2f %6.1f %4s | %s / %s / %s, %.2f %s\n", row.Work.c_str(),
            Milliseconds(kit).c_str(), Milliseconds(peer).c_str(), ratio, row.Goal, ratioMet ? "yes" : "NO",
            Milliseconds(growth[0]).c_str(), Milliseconds(growth[1]).c_str(), Milliseconds(growth[2]).c_str(),
            perEntry, growthMet ? "yes" : "NO");
        std::printf("    %s vs %s\n", row.Kit.c_str(), row.Peer.c_str());
        if (row.LimitRun) {
            double limit = Reporter.Seconds(RunName("Limit", i, row.Size));
            std::printf("    limit, %s: %s ms, kit %.1f x that\n", row.Limit.c_str(),
                Milliseconds(limit).c_str(), kit / limit);
        }
    }
    return met;
}

bool PrintStepRows(const TCollectingReporter& Reporter)
{
    bool met = true;
    for (size_t i = 0; i < StepRows().size(); ++i) {
        const TStepSpec& row = StepRows()[i];
        // One iteration does all the steps, so its time is divided by their number. With 4 s for
        // 100 steps and 60 s for 1,000, a step takes 40 and 60 ms: growth 1.5 is met, but a limit
        // of 50 ms is not.
        double few = Reporter.Seconds(RunName("Steps", i, row.Few)) / row.Few;
        double many = Reporter.Seconds(RunName("Steps", i, row.Many)) / row.Many;
        double growth = many / few;
        bool limitMet = few * 1000 <= row.LimitMs && many * 1000 <= row.LimitMs;
        bool growthMet = growth <= GrowthGoal;
        met = met && limitMet && growthMet;
        std::printf("%-44s ms a step at %d: %s, at %d: %s (limit %.1f) %s | growth %.2f %s\n",
            row.Work.c_str(), row.Few, Milliseconds(few).c_str(), row.Many, Milliseconds(many).c_str(),
            row.LimitMs, limitMet ? "yes" : "NO", growth, growthMet ? "yes" : "NO");
        std::printf("    %s\n", row.Kit.c_str());
    }
    return met;
}

bool PrintFigures()
{
    bool met = true;
    for (const TFigure& figure : Figures()) {
        bool ok = figure.Value <= figure.Limit;
        met = met && ok;
        std::printf("%-44s %.0f %s, limit %.0f %s: %s\n", figure.Work.c_str(), figure.Value,
            figure.Unit.c_str(), figure.Limit, figure.Unit.c_str(), ok ? "met" : "NOT MET");
    }
    return met;
}

} // namespace

void AddRow(TRowSpec Row)
{
    // The index the row will have once it is appended below; PrintRows counts the same way to find
    // these runs.
    size_t index = Rows().size();
    Register(RunName("Peer", index, Row.Size), Row.PeerRun, Row.Size);
    if (Row.LimitRun) Register(RunName("Limit", index, Row.Size), Row.LimitRun, Row.Size);
    bool nominalIsGrowth = false;
    for (int size : GrowthSizes) {
        Register(RunName("Kit", index, size), Row.KitRun, size);
        nominalIsGrowth = nominalIsGrowth || size == Row.Size;
    }
    // Registers the comparison size only if the growth sizes lack it, so that no kit run is timed
    // twice under one name. A size of 100,000 is covered already, 50,000 would add a fourth kit
    // run.
    if (!nominalIsGrowth) Register(RunName("Kit", index, Row.Size), Row.KitRun, Row.Size);
    Rows().push_back(std::move(Row));
}

void AddStepRow(TStepSpec Row)
{
    size_t index = StepRows().size();
    Register(RunName("Steps", index, Row.Few), Row.Run, Row.Few);
    Register(RunName("Steps", index, Row.Many), Row.Run, Row.Many);
    StepRows().push_back(std::move(Row));
}

void AddFigure(TFigure Figure) { Figures().push_back(std::move(Figure)); }

bool RunTable(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    TCollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bool met = PrintRows(reporter);
    // The printer stands left of && so that its part is printed even after an earlier goal was
    // missed.
    met = PrintStepRows(reporter) && met;
    met = PrintFigures() && met;
    for (const AnsiString& error : reporter.Errors()) {
        std::printf("error: %s\n", error.c_str());
        met = false;
    }
    std::printf("\n%s\n", met ? "every goal met" : "a goal was missed");
    return met;
}

} // namespace bench
