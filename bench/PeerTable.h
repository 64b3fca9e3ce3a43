#pragma once
// The table of the benchmarks: each row runs the kit and its peer on the same data
// in the same run, and the kit again at three sizes to show how its time grows.
#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace bench {

using TBenchFunction = std::function<void(benchmark::State&, int Size)>;

struct TRowSpec {
    AnsiString Work; // what the row measures, as the table prints it
    AnsiString Kit; // the kit's call
    AnsiString Peer; // the peer's work
    double Goal; // the largest ratio of kit time to peer time that meets the goal
    int Size; // the size at which kit and peer are compared
    TBenchFunction KitRun;
    TBenchFunction PeerRun;
    // Optional: a second figure beside the peer, such as the physical limit of the
    // work; printed with its ratio, without a goal.
    AnsiString Limit = AnsiString();
    TBenchFunction LimitRun = nullptr;
};

// Sizes of the growth columns; time per entry may rise by GrowthGoal from the
// first to the last, the n log n allowance plus noise.
inline const std::vector<int> GrowthSizes = {1000, 10000, 100000};
constexpr double GrowthGoal = 2.5;

void AddRow(TRowSpec Row);

// A figure that is not a time, such as peak memory, with its own goal.
struct TFigure {
    AnsiString Work;
    double Value;
    double Limit;
    AnsiString Unit;
};
void AddFigure(TFigure Figure);

// A row of steps that a user repeats, such as moving one node: Run(State, Steps)
// does Steps of them per iteration. The time of a step at Few and at Many steps
// shows whether steps slow down as they pile up; each must stay under LimitMs.
struct TStepSpec {
    AnsiString Work;
    AnsiString Kit;
    double LimitMs;
    int Few;
    int Many;
    TBenchFunction Run;
};
void AddStepRow(TStepSpec Row);

// Runs every registered benchmark, prints the table and answers whether every goal is met.
bool RunTable(int argc, char** argv);

} // namespace bench
