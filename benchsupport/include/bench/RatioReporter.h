// Benchmark support: a console reporter that keeps each benchmark's time per
// iteration, so a program can print how its own code compares with the anchor
// measured in the same run. A benchmark is named by its function, followed by
// "/<args>" when it takes arguments ("BM_Draw/2").
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Plain runs, or the median when repetitions are asked for.
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration ? r.iterations > 0 : r.aggregate_name == "median")
                seconds_[Name(r)] =
                    r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    // Seconds per iteration of the named benchmark, or 0.
    double Time(const std::string& name) const
    {
        auto it = seconds_.find(name);
        return it == seconds_.end() ? 0.0 : it->second;
    }

    // Time(ours) / Time(anchor), or 0 unless both ran.
    double Ratio(const std::string& ours, const std::string& anchor) const
    {
        double a = Time(ours), b = Time(anchor);
        return a > 0 && b > 0 ? a / b : 0.0;
    }

    // Prints "<what>: ours X, <anchorName> Y, ratio ours/anchor = R" when both ran.
    void PrintRatio(const char* what, const std::string& ours, const std::string& anchor,
                    const char* anchorName) const
    {
        double a = Time(ours), b = Time(anchor);
        if (a <= 0 || b <= 0)
            return;
        std::printf("%s: ours %.3g us, %s %.3g us per iteration, ratio ours/%s = %.2f\n", what,
                    a * 1e6, anchorName, b * 1e6, anchorName, a / b);
    }

private:
    static std::string Name(const Run& r)
    {
        return r.run_name.args.empty() ? r.run_name.function_name
                                       : r.run_name.function_name + "/" + r.run_name.args;
    }

    std::map<std::string, double> seconds_;
};

} // namespace bench
