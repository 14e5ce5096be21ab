#pragma once
// Console output as usual, plus the ratio of two benchmarks' times printed once every
// benchmark ran, so a figure is read against a baseline measured in the same run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace strike::bench {

struct Ratio {
    std::string label;      // "1000 rays"
    std::string numerator;  // benchmark names
    std::string denominator;
    std::string meaning;      // "ours / raw Bullet"
    std::string expectation;  // "should stay below 1.3", or empty
};

class RatioReporter : public benchmark::ConsoleReporter {
  public:
    explicit RatioReporter(std::vector<Ratio> ratios) : ratios_(std::move(ratios)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Iteration)
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios() const {
        for (const Ratio& r : ratios_) {
            auto a = times_.find(r.numerator), b = times_.find(r.denominator);
            if (a == times_.end() || b == times_.end() || b->second <= 0) continue;
            std::printf("%s: %s = %.2f%s%s%s\n", r.label.c_str(), r.meaning.c_str(),
                        a->second / b->second, r.expectation.empty() ? "" : " (",
                        r.expectation.c_str(), r.expectation.empty() ? "" : ")");
        }
    }

  private:
    std::vector<Ratio> ratios_;
    std::map<std::string, double> times_;
};

// The body of a benchmark program's main: runs what the command line selects, then prints
// the ratios.
inline int RunWithRatios(int argc, char** argv, std::vector<Ratio> ratios) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}

}  // namespace strike::bench
