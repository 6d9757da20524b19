// SPDX-License-Identifier: MIT
// orvandel-cli batch against its floor, per method: a million rows streamed
// through the whole command line (CSV reading, the rows, CSV writing) from a
// generated file to a discarding output, beside a loop over the same rows
// already split into fields in memory that calls the same parse, handler and
// format functions. Also the resident set from ten thousand to a million
// rows, and the longest guess loop known as one row.
// Usage: cli_batch_bench [ROWS]   (1 000 000 unless told)
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "cli/command_line.h"
#include "cli/row_plan.h"

namespace {

using namespace orvandel;
using namespace orvandel::cli;

struct MethodRows {
  const char* name;
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> examples;  // cycled, with a row number in front
};

const MethodRows kMethods[] = {
    {"hydraulics",
     {"bridge", "alpha", "xi", "B", "V", "h", "sum-b"},
     {{"1.1", "0.85", "100", "2", "3", "90"},
      {"1.1", "0.85", "100", "0.5", "2", "100"},
      {"1.1", "0.95", "150", "2.5", "4", "140"},
      {"1.1", "0.85", "80", "2", "3", "100"}}},
    {"daubuisson",
     {"bridge", "eta", "Vm", "V"},
     {{"0.05", "2.5", "2.0"}, {"0.07", "2.5", "2"}, {"0.1", "3.2", "2.4"}, {"0.15", "1.8", "1.2"}}},
    {"cao-ruizhang",
     {"bridge", "Qp", "Aj", "D50", "A0m"},
     {{"1500", "300", "2", "450"},
      {"850", "180", "0.5", "260"},
      {"100", "50", "1", "60"},
      {"3200", "520.5", "20", "700.25"}}},
    {"li-fujun",
     {"bridge", "Q", "Aj", "A0m"},
     {{"1500", "300", "450"}, {"850", "180", "260"}, {"100", "50", "60"}, {"1500", "300", "310"}}},
};

std::vector<std::string> rowFields(const MethodRows& m, std::uint64_t k) {
  std::vector<std::string> fields{"桥" + std::to_string(k)};
  const auto& example = m.examples[k % m.examples.size()];
  fields.insert(fields.end(), example.begin(), example.end());
  return fields;
}

std::string csvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i ? "," : "") + fields[i];
  return line + "\n";
}

// The CSV file, made as it is read from a block of rows that repeats, so
// that nothing of it is kept and making it costs next to nothing.
class GeneratedCsv final : public ByteSource {
 public:
  GeneratedCsv(const MethodRows& m, std::uint64_t rows) : rows_(rows) {
    pending_ = csvLine(m.header);
    for (std::uint64_t k = 0; k < kBlockRows; ++k) block_ += csvLine(rowFields(m, k));
  }
  std::size_t read(char* buffer, std::size_t size) override {
    std::size_t n = 0;
    while (n < size) {
      if (pos_ == pending_.size()) {
        if (next_ >= rows_) break;
        const std::uint64_t count = std::min(kBlockRows, rows_ - next_);
        pending_ = count == kBlockRows ? block_ : block_.substr(0, lineEnd(count));
        next_ += count;
        pos_ = 0;
      }
      const std::size_t chunk = std::min(size - n, pending_.size() - pos_);
      std::memcpy(buffer + n, pending_.data() + pos_, chunk);
      pos_ += chunk;
      n += chunk;
    }
    return n;
  }

 private:
  static constexpr std::uint64_t kBlockRows = 1000;
  std::size_t lineEnd(std::uint64_t lines) const {
    std::size_t pos = 0;
    for (std::uint64_t k = 0; k < lines; ++k) pos = block_.find('\n', pos) + 1;
    return pos;
  }
  std::uint64_t rows_, next_ = 0;
  std::string pending_, block_;
  std::size_t pos_ = 0;
};

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// Discards the output, counting its lines, and notes the resident set when
// the first ten thousand rows are out.
class CountingSink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    lines_ += static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    if (early_ == 0 && lines_ > 10'000) early_ = residentMiB();
    return true;
  }
  std::uint64_t lines() const { return lines_; }
  double early() const { return early_; }

 private:
  std::uint64_t lines_ = 0;
  double early_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t rows = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1'000'000;
  using bench::printFigure;
  using bench::printSample;

  for (const MethodRows& m : kMethods) {
    const std::string speed = std::string("orvandel-cli batch, ") + m.name + ": time per row";
    const std::string memory = std::string("orvandel-cli batch, ") + m.name +
                               ": resident set growth 10 000 → " + std::to_string(rows) + " rows";
    printFigure(speed, "µs", "same rows split in memory", "ratio<=2.0");
    printFigure(memory, "MiB", "—", "max<=2");

    // The floor: the rows already split, through the same row function.
    const std::uint64_t speedRows = std::min<std::uint64_t>(rows, 200'000);
    std::vector<std::vector<std::string>> inMemory;
    inMemory.reserve(speedRows);
    for (std::uint64_t k = 0; k < speedRows; ++k) inMemory.push_back(rowFields(m, k));
    std::string error;
    const auto plan = RowPlan::make(m.header, MethodMode::Fixed, findMethod(m.name), error);
    CaseWindowSystem ui;
    RowResult result;
    std::size_t checksum = 0;
    const std::vector<std::string> args = {"batch", "-", "--method", m.name};
    // Streams `count` rows through the whole command line; the resident set
    // after the first ten thousand rows and at the end.
    const auto streamed = [&](std::uint64_t count, double& early, double& late) {
      GeneratedCsv input(m, count);
      CountingSink out;
      StringSink err;
      Console console{out, err, input};
      const auto start = bench::Clock::now();
      const int status = runCommandLine(args, console);
      const double microseconds =
          bench::millisecondsSince(start) * 1000.0 / static_cast<double>(count);
      if (status != 0 || out.lines() != count + 1) {
        std::fprintf(stderr, "%s: status %d, %llu lines: %s\n", m.name, status,
                     static_cast<unsigned long long>(out.lines()), err.text.c_str());
        std::exit(1);
      }
      early = out.early();
      late = residentMiB();
      return microseconds;
    };
    // Interleaved pairs, so that a busy machine slows both sides alike.
    for (int pair = 0; pair < 5; ++pair) {
      auto start = bench::Clock::now();
      for (const auto& fields : inMemory) {
        plan->run(fields, ui, result);
        checksum += result.cells[0].size();
      }
      printSample(speed, "floor",
                  bench::millisecondsSince(start) * 1000.0 / static_cast<double>(speedRows));
      double early = 0, late = 0;
      printSample(speed, "ours", streamed(speedRows, early, late));
    }
    inMemory.clear();
    inMemory.shrink_to_fit();
    double early = 0, late = 0;
    streamed(rows, early, late);
    printSample(memory, "ours", late - early);
    if (checksum == 0) return 1;
  }

  // The longest guess loop known (fuzz/corpus/calculator_click/hydraulics_keeping_pace)
  // as one row, the equation's root included.
  const std::string worst =
      "orvandel-cli, hydraulics row with the longest guess loop known (4949 passes)";
  printFigure(worst, "ms", "—", "max<=2");
  const std::vector<std::string> header = {"alpha", "xi", "B", "V", "h", "sum-b"};
  const std::vector<std::string> fields = {"1.40746629e+10", "1",         "100.000046",
                                           "0.599554241",    "515734208", "100.000046"};
  std::string error;
  const auto plan = RowPlan::make(header, MethodMode::Fixed, findMethod("hydraulics"), error);
  CaseWindowSystem ui;
  RowResult result;
  for (int sample = 0; sample < 5; ++sample) {
    const auto start = bench::Clock::now();
    constexpr int kRepeats = 50;
    for (int k = 0; k < kRepeats; ++k) plan->run(fields, ui, result);
    printSample(worst, "ours", bench::millisecondsSince(start) / kRepeats);
  }
  if (result.cells[1] != "4949") {
    std::fprintf(stderr, "the longest loop took %s passes\n", result.cells[1].c_str());
    return 1;
  }
  return 0;
}
