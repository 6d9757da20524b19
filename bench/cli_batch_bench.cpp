// SPDX-License-Identifier: MIT
// orvandel-cli batch against the cost of reading its file, per method: a
// file of a million plausible random rows (fixed seed, in the ranges of the
// method's worked examples), computed by the real program and read by
// Debian's awk (mawk) writing a line per row, both on one core, in
// interleaved runs. Also the resident set from ten thousand to a million
// rows, through the whole command line in-process, and the longest guess
// loop known as one row.
// Usage: cli_batch_bench [ROWS]   (1 000 000 unless told)
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_report.h"
#include "cli/command_line.h"
#include "cli/row_plan.h"

extern char** environ;

namespace {

using namespace orvandel;
using namespace orvandel::cli;

constexpr const char* kAwk = "/usr/bin/mawk";
constexpr const char* kAwkProgram = "{print $0\",a,b,c,d,e,f\"}";

// splitmix64: the same rows in every run.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  double uniform(double lo, double hi) {
    state_ += 0x9E3779B97F4A7C15ULL;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return lo + (hi - lo) * static_cast<double>(z >> 11) * 0x1p-53;
  }

 private:
  std::uint64_t state_;
};

// A value as an engineer types it: a few decimals.
std::string typed(double x, int decimals) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, x);
  std::string text(buffer);
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

struct MethodRows {
  const char* name;
  const char* header;
  // One row's inputs, comma-separated, in the header's order.
  std::string (*row)(Random&);
};

const MethodRows kMethods[] = {
    {"hydraulics", "bridge,alpha,xi,B,V,h,sum-b",
     [](Random& r) {
       const double B = r.uniform(80, 150);
       return typed(r.uniform(1.0, 1.2), 2) + "," + typed(r.uniform(0.85, 0.95), 2) + "," +
              typed(B, 1) + "," + typed(r.uniform(0.5, 2.5), 2) + "," + typed(r.uniform(2, 4), 2) +
              "," + typed(B * r.uniform(0.8, 0.95), 1);
     }},
    {"daubuisson", "bridge,eta,Vm,V",
     [](Random& r) {
       static const char* kEta[] = {"0.05", "0.07", "0.1", "0.15"};
       const double Vm = r.uniform(1.8, 3.2);
       return std::string(kEta[static_cast<int>(r.uniform(0, 4)) % 4]) + "," + typed(Vm, 2) + "," +
              typed(Vm * r.uniform(0.6, 0.9), 2);
     }},
    {"cao-ruizhang", "bridge,Qp,Aj,D50,A0m",
     [](Random& r) {
       const double Aj = r.uniform(50, 520);
       return typed(r.uniform(100, 3200), 0) + "," + typed(Aj, 1) + "," +
              typed(r.uniform(0.5, 20), 2) + "," + typed(Aj * r.uniform(1.2, 1.5), 2);
     }},
    {"li-fujun", "bridge,Q,Aj,A0m",
     [](Random& r) {
       const double Aj = r.uniform(50, 300);
       return typed(r.uniform(100, 1500), 0) + "," + typed(Aj, 1) + "," +
              typed(Aj * r.uniform(1.03, 1.5), 2);
     }},
};

void writeRows(const MethodRows& m, std::uint64_t rows, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  Random random(20261221);
  std::string block = std::string(m.header) + "\n";
  for (std::uint64_t k = 0; k < rows; ++k) {
    block += "桥" + std::to_string(k + 1) + "," + m.row(random) + "\n";
    if (block.size() > (1u << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

// Runs a program on one core, its output discarded; the wall time in ms.
double timed(const std::vector<std::string>& args, int core) {
  std::vector<std::string> all = {"/usr/bin/taskset", "-c", std::to_string(core)};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const auto start = bench::Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot run %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  const double ms = bench::millisecondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s ended with status %d\n", args[0].c_str(), status);
    std::exit(1);
  }
  return ms;
}

double residentMiB() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

// The rows of a file, as standard input of the command line in-process.
class FileBytes final : public ByteSource {
 public:
  explicit FileBytes(const std::filesystem::path& file) : file_(std::fopen(file.c_str(), "rb")) {}
  ~FileBytes() override { std::fclose(file_); }
  std::size_t read(char* buffer, std::size_t size) override {
    return std::fread(buffer, 1, size, file_);
  }

 private:
  std::FILE* file_;
};

// Discards the output, and notes the resident set when the first ten
// thousand rows are out.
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
  char pattern[] = "/tmp/orvandel-cli-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path folder(pattern);
  // The core the program runs on: the last one this process may use.
  cpu_set_t cpus;
  CPU_ZERO(&cpus);
  sched_getaffinity(0, sizeof cpus, &cpus);
  int core = 0;
  for (int k = 0; k < CPU_SETSIZE; ++k) {
    if (CPU_ISSET(k, &cpus)) core = k;
  }

  for (const MethodRows& m : kMethods) {
    const std::filesystem::path file = folder / (std::string(m.name) + ".csv");
    writeRows(m, rows, file);
    const std::string speed =
        std::string("orvandel-cli batch, ") + m.name + ", " + std::to_string(rows) + " rows";
    const std::string memory = std::string("orvandel-cli batch, ") + m.name +
                               ": resident set growth 10 000 → " + std::to_string(rows) + " rows";
    printFigure(speed, "s", "mawk, a line per row", "ratio<=4.0");
    printFigure(memory, "MiB", "—", "max<=1");
    // Interleaved, so that a busy machine slows both sides alike.
    for (int run = 0; run < 5; ++run) {
      const double floor = timed({kAwk, "-F,", kAwkProgram, file.string()}, core);
      const double ours =
          timed({ORVANDEL_CLI_PROGRAM, "batch", file.string(), "--method", m.name}, core);
      printSample(speed, "floor", floor / 1000.0);
      printSample(speed, "ours", ours / 1000.0);
    }
    {
      FileBytes input(file);
      CountingSink out;
      StringSink err;
      Console console{out, err, input};
      const std::vector<std::string> args = {"batch", "-", "--method", m.name};
      const int status = runCommandLine(args, console);
      if (status != 0 || out.lines() != rows + 1) {
        std::fprintf(stderr, "%s: status %d, %llu lines: %s\n", m.name, status,
                     static_cast<unsigned long long>(out.lines()), err.text.c_str());
        return 1;
      }
      printSample(memory, "ours", residentMiB() - out.early());
    }
    std::filesystem::remove(file);
  }
  std::filesystem::remove_all(folder);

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
