// SPDX-License-Identifier: MIT
// A batch allocates nothing per row on its common path: the allocations of
// a run over 2N ordinary rows are those of a run over N, for each method,
// with the results and the checks of every row written. Global operator new
// is replaced in this program to count them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "tests/support/random_inputs.h"

namespace {

std::atomic<std::uint64_t> allocations{0};

void* counted(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

}  // namespace

// Every form that allocates with malloc and every form that frees what it
// gave (the standard library's temporary buffers take the nothrow form).
void* operator new(std::size_t size) { return counted(size); }
void* operator new[](std::size_t size) { return counted(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
  return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace orvandel::cli {
namespace {

// Takes the output and keeps nothing, so that the sink allocates nothing.
class CountingSink final : public ByteSink {
 public:
  bool write(std::string_view bytes) override {
    bytes_ += bytes.size();
    return true;
  }
  std::uint64_t bytes_ = 0;
};

struct MethodRows {
  const char* name;
  const char* header;
  std::string (*row)(testing::RandomInputs&);
};

std::string typed(double x) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", x);
  return buffer;
}

// Plausible rows in the ranges of each method's worked examples; now and
// then a row outside them, so that range checks are written too.
const MethodRows kMethods[] = {
    {"hydraulics", "bridge,alpha,xi,B,V,h,sum-b",
     [](testing::RandomInputs& r) {
       const double B = r.uniform(80, 150);
       return typed(r.uniform(1.0, 1.2)) + "," + typed(r.uniform(0.85, 0.95)) + "," + typed(B) +
              "," + typed(r.uniform(0.5, 2.5)) + "," + typed(r.uniform(2, 4)) + "," +
              typed(B * r.uniform(0.8, 0.95));
     }},
    {"daubuisson", "bridge,eta,Vm,V",
     [](testing::RandomInputs& r) {
       const double Vm = r.uniform(1.8, 3.2);
       return typed(r.uniform(0.05, 0.15)) + "," + typed(Vm) + "," +
              typed(Vm * r.uniform(0.6, 0.95));
     }},
    {"cao-ruizhang", "bridge,Qp,Aj,D50,A0m",
     [](testing::RandomInputs& r) {
       const double Aj = r.uniform(50, 520);
       return typed(r.uniform(100, 3200)) + "," + typed(Aj) + "," + typed(r.uniform(0.5, 20)) +
              "," + typed(Aj * r.uniform(1.2, 1.5));
     }},
    {"li-fujun", "bridge,Q,Aj,A0m",
     [](testing::RandomInputs& r) {
       const double Aj = r.uniform(50, 300);
       return typed(r.uniform(100, 1500)) + "," + typed(Aj) + "," +
              typed(Aj * r.uniform(1.03, 1.5));
     }},
};

std::string batchFile(const MethodRows& m, int rows) {
  testing::RandomInputs random(20261221);
  std::string text = std::string(m.header) + "\n";
  for (int k = 0; k < rows; ++k) text += "桥" + std::to_string(k + 1) + "," + m.row(random) + "\n";
  return text;
}

// The allocations of one whole batch over the file, from the command line.
std::uint64_t allocationsOfBatch(const MethodRows& m, const std::string& file) {
  StringSource in(file);
  CountingSink out;
  StringSink err;
  Console console{out, err, in};
  const std::vector<std::string> args = {"batch", "-", "--method", m.name};
  const std::uint64_t before = allocations.load();
  const int status = runCommandLine(args, console);
  const std::uint64_t count = allocations.load() - before;
  EXPECT_EQ(status, 0) << m.name << ": " << err.text;
  EXPECT_GT(out.bytes_, file.size()) << m.name;
  return count;
}

TEST(BatchAllocations, DoNotGrowWithTheRows) {
  constexpr int kRows = 2000;
  for (const MethodRows& m : kMethods) {
    const std::uint64_t some = allocationsOfBatch(m, batchFile(m, kRows));
    const std::uint64_t twice = allocationsOfBatch(m, batchFile(m, 2 * kRows));
    // A buffer may grow once more for a longer line among the later rows;
    // one allocation a row would be thousands.
    EXPECT_LE(twice, some + 8) << m.name << ": " << some << " allocations for " << kRows
                               << " rows, " << twice << " for " << 2 * kRows;
  }
}

}  // namespace
}  // namespace orvandel::cli
