// rondix-bench: runs every benchmark, then sets each budget of the design beside what was measured.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// What one benchmark reported: its real time per iteration in milliseconds and its counters.
struct Measured {
  double milliseconds = 0;
  std::map<std::string, double> counters;
};
using Results = std::map<std::string, Measured>;

// Prints as the console reporter does and also keeps each successful run for the judges, which
// read the results once everything has finished.
class KeepingReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // A failed or skipped benchmark leaves no entry, so its judge finds nothing instead of a
      // zero that could pass a budget. Aggregate rows are left out too; only the iteration runs
      // count.
      if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
      Measured m;
      // The adjusted time is per iteration in the benchmark's own unit. Dividing by that unit's
      // multiplier gives seconds, and 1e3 makes milliseconds: 500 in microseconds is 500 / 1e6 *
      // 1e3 = 0.5.
      m.milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
      for (const auto& [name, counter] : run.counters) m.counters[name] = counter.value;
      // The key is the full name with arguments and suffixes, such as "/iterations:40" or
      // "/real_time". Repetitions share a name, so the last one replaces those before it.
      results[run.benchmark_name()] = m;
    }
  }
  Results results;
};

// A figure and whether it keeps its budget.
struct Verdict {
  std::string figure;
  bool within;
};
using Judge = std::function<std::optional<Verdict>(const Results&)>;

// One row of the table. `what` and `budget` are only printed; the limits that decide are the
// arguments bound into `judge`, so a changed limit has to be changed in both places.
struct Budget {
  const char* what;
  const char* budget;
  Judge judge;
};

// Empty both when the benchmark has no entry and when it did not report this counter; the judges
// treat the two alike.
std::optional<double> Counter(const Results& r, const std::string& name, const std::string& counter) {
  auto it = r.find(name);
  if (it == r.end() || !it->second.counters.contains(counter)) return std::nullopt;
  return it->second.counters.at(counter);
}

Judge FrameTimes(const std::string& name, double median, double p99) {
  // Capturing by value copies the strings behind the reference parameters, which the stored judge
  // needs because it outlives this call. A `const char*` in the judges below is copied as a
  // pointer only, so it must point to something lasting, such as a literal.
  return [=](const Results& r) -> std::optional<Verdict> {
    auto m = Counter(r, name, "median_ms"), p = Counter(r, name, "p99_ms");
    if (!m || !p) return std::nullopt;
    // The comparison uses the unrounded values: a p99 of 8.004 against 8 prints as 8.00 ms and is
    // still missed.
    return Verdict{fmt::format("median {:.2f} ms, p99 {:.2f} ms", *m, *p), *m <= median && *p <= p99};
  };
}

// `unit` follows the number directly, so it brings its own leading space.
Judge AtLeast(const std::string& name, const std::string& counter, double least, const char* unit) {
  return [=](const Results& r) -> std::optional<Verdict> {
    auto v = Counter(r, name, counter);
    if (!v) return std::nullopt;
    return Verdict{fmt::format("{:.0f}{}", *v, unit), *v >= least};
  };
}

Judge AtMost(const std::string& name, const std::string& counter, double most, const char* format) {
  return [=](const Results& r) -> std::optional<Verdict> {
    auto v = Counter(r, name, counter);
    if (!v) return std::nullopt;
    // The format comes in as a parameter, so fmt checks it only when the judge runs; it must take
    // exactly one floating-point value.
    return Verdict{fmt::format(fmt::runtime(format), *v), *v <= most};
  };
}

Judge Ratio(const std::string& many, const std::string& few, double most) {
  return [=](const Results& r) -> std::optional<Verdict> {
    auto a = Counter(r, many, "median_ms"), b = Counter(r, few, "median_ms");
    // A zero or negative divisor gives no verdict instead of an infinite or meaningless ratio.
    if (!a || !b || *b <= 0) return std::nullopt;
    return Verdict{fmt::format("{:.2f} times", *a / *b), *a / *b <= most};
  };
}

// Ours against a peer's figure of the same counter, measured in the same run; ours alone if the peer was not.
Judge AgainstPeer(const std::string& ours, const std::string& peer, const std::string& counter, double least,
                  const char* peerName) {
  return [=](const Results& r) -> std::optional<Verdict> {
    auto a = Counter(r, ours, counter), b = Counter(r, peer, counter);
    if (!a) return std::nullopt;
    // With our figure but no usable peer figure the row is shown as missed, not as unmeasured.
    // With both, 800 against 160 gives 5.00 times, which keeps a budget of 4.
    if (!b || *b <= 0)
      return Verdict{fmt::format("{:.0f} times real time; {} not measured, no ratio", *a, peerName), false};
    return Verdict{fmt::format("{:.0f} times real time, {} {:.0f}: {:.2f} times", *a, peerName, *b, *a / *b),
                   *a / *b >= least};
  };
}

Judge Pack(const std::string& name) {
  return [=](const Results& r) -> std::optional<Verdict> {
    auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    // This is the benchmark's own time per iteration, not a counter as in the other judges.
    const double total = it->second.milliseconds;
    auto longest = Counter(r, name, "longest_frame_ms");
    std::string figure = fmt::format("{:.0f} ms", total);
    if (longest) figure += fmt::format(", longest frame {:.1f} ms", *longest);
    // The longest frame counts only if it was reported: 240 ms without one is kept, 240 ms with a
    // frame of 60 ms is missed.
    return Verdict{figure, total <= 250 && (!longest || *longest <= 50)};
  };
}

// The first sound within the block after the finger went down, that block ready in at most 1 ms.
Judge OneShot(const std::string& name) {
  // Frame numbers count from 0, so 255 is the last that passes and 256 already lies in the
  // following block. The lower bound keeps a figure of -1, which stands for no sound, from
  // passing.
  return [=](const Results& r) -> std::optional<Verdict> {
    auto frames = Counter(r, name, "onset_frames_max"), ms = Counter(r, name, "down_to_block_ms_max");
    if (!frames || !ms) return std::nullopt;
    return Verdict{
        fmt::format("sound at frame {:.0f} of the next block, ready {:.3f} ms after the touch", *frames, *ms),
        *frames >= 0 && *frames < 256 && *ms <= 1};
  };
}

// The names must match the reported ones to the letter. Changing a benchmark's arguments, its
// `Iterations` or its `UseRealTime` changes its name, and the row here then reads as not measured
// until it follows.
const std::vector<Budget>& Budgets() {
  static const std::vector<Budget> budgets = {
      {"12 loops through all four effects and the limiter", "4 times Csound on the same chain",
       AgainstPeer("BM_TwelveLoopsThroughEveryEffect", "BM_CsoundSameChain/iterations:1", "realtime_x", 4, "Csound")},
      {"six groups on six different send sets", "at least 200 times real time",
       AtLeast("BM_SixGroupsOnSixSendSets", "realtime_x", 200, " times real time")},
      {"pointer-down on a one-shot to its first sample", "256 frames plus at most 1 ms",
       OneShot("BM_PadScreenOneShotDownToSound/iterations:40")},
      {"a loop's start against the beat", "0 frames",
       AtMost("BM_LoopStartAgainstBeat/iterations:1", "frames_off", 0, "{:.0f} frames")},
      {"drift after an hour", "0 frames",
       AtMost("BM_LoopStartAgainstBeat/iterations:1", "drift_after_hour", 0, "{:.0f} frames")},
      {"a pack of 48 samples to all playable (8 cores)", "250 ms, no frame over 50 ms",
       Pack("BM_PackOf48ToAllPlayable/iterations:5/real_time")},
      {"a frame with 12 loops playing, 540x1080", "median 3 ms, p99 8 ms",
       FrameTimes("BM_PadScreenTwelveLoopsFrame/540/1080/iterations:600", 3, 8)},
      {"a frame with 12 loops playing, 1080x2160", "median 6 ms, p99 16 ms",
       FrameTimes("BM_PadScreenTwelveLoopsFrame/1080/2160/iterations:600", 6, 16)},
      {"the catalogue flung, 540x1080", "median 3 ms, p99 8 ms", FrameTimes("BM_CatalogueFlung/540/1080", 3, 8)},
      {"the catalogue flung, 1080x2160", "median 6 ms, p99 16 ms", FrameTimes("BM_CatalogueFlung/1080/2160", 6, 16)},
      {"a frame with 10,000 entries in a list against 10", "at most 1.2 times",
       Ratio("BM_RecycledListFlung/entries:10000", "BM_RecycledListFlung/entries:10", 1.2)},
  };
  return budgets;
}

void PrintBudgets(const Results& results) {
  std::printf("\n%-52s %-30s %s\n", "Budget", "", "Measured");
  for (const Budget& b : Budgets()) {
    auto verdict = b.judge(results);
    // The formatted string is a temporary that lives until the whole `printf` statement ends, so
    // its `c_str()` is still valid while it prints.
    std::printf("%-52s %-30s %s\n", b.what, b.budget,
                verdict ? fmt::format("{} {}", verdict->figure, verdict->within ? "(kept)" : "(MISSED)").c_str()
                        : "not measured in this run");
  }
  // This row and the next are fixed text that no judge looks at.
  std::printf("%-52s %-30s %s\n", "start-up, idle, memory", "0.25 s, 1.5 s, 2 %, 150 MB",
              "measured in a real window by tools/bench/startup.sh, below");
  std::printf("%-52s %-30s %s\n", "clean build; ./dev test once built", "5 min; 2 min", "timed by .ci/run");
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // `Initialize` has already taken out the flags it knows, so whatever is left over is a mistake
  // and ends the program before any benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  // Passing a reporter replaces the default display reporter, which is why `KeepingReporter` has
  // to do the console output as well. Benchmarks left out by a filter show up as not measured.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  PrintBudgets(reporter.results);
  // A missed budget does not change the exit status; it is seen only in the table.
  return 0;
}
