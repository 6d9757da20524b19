// SPDX-License-Identifier: MIT
// The real orvandel-cli in a child process: under a memory limit it ends
// with a message and status 2, never an abort, and a header as wide as the
// field bound costs little.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace orvandel::cli {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

struct ChildRun {
  bool exited = false;  // false: ended by a signal
  int status = -1;
  std::string err;
};

class MemoryLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("orvandel-cli-memory-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string file(const std::string& name, const std::string& text) const {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  static std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Runs the program with `args`, its address space limited to
  // `limitBytes` (0: no limit), standard error into a file.
  ChildRun run(const std::vector<std::string>& args, rlim_t limitBytes) const {
    const std::string errPath = (dir_ / "stderr").string();
    const pid_t child = fork();
    if (child == 0) {
      if (limitBytes != 0) {
        const rlimit limit{limitBytes, limitBytes};
        setrlimit(RLIMIT_AS, &limit);
      }
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      if (!freopen(errPath.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(120);
      std::vector<char*> argv{const_cast<char*>(ORVANDEL_CLI_PROGRAM)};
      for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(121);
    }
    ChildRun result;
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return result;
    result.exited = WIFEXITED(status);
    result.status = result.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    result.err = read(errPath);
    return result;
  }

  std::filesystem::path dir_;
};

TEST_F(MemoryLimit, AnAllocationThatFailsEndsWithAMessageAndStatusTwo) {
  if (kAddressSanitizer) {
    // The sanitizer's own operator new reports a failed allocation and
    // ends the program itself, whatever its options; the new handler is
    // never asked.
    GTEST_SKIP() << "AddressSanitizer answers a failed allocation itself";
  }
  constexpr rlim_t kLimit = rlim_t{48} << 20;
  const std::string small = file("small.csv", "Q,Aj,A0m\n1500,300,450\n");
  const ChildRun fits = run({"batch", small, "--method", "li-fujun"}, kLimit);
  ASSERT_TRUE(fits.exited);
  ASSERT_EQ(fits.status, 0) << "the limit leaves room for the program itself: " << fits.err;

  // A record within the bound, but more than the limit can hold.
  const std::string wide = file("wide.csv", "Q,Aj,A0m\n" + std::string(std::size_t{60} << 20, '1'));
  const std::string out = file("out.csv", "old");
  const ChildRun starved = run({"batch", wide, "--method", "li-fujun", "-o", out}, kLimit);
  EXPECT_TRUE(starved.exited) << "ended by signal " << -starved.status;
  EXPECT_EQ(starved.status, kFailed);
  EXPECT_EQ(starved.err, kOutOfMemoryMessage);
  EXPECT_EQ(read(out), "old");
}

// Measured as address space, which a limit bounds exactly: the least in
// which a two-line file runs, and 10 MB over it for the wide header.
TEST_F(MemoryLimit, AHeaderOfTheMostEmptyFieldsCostsUnderTenMegabytes) {
  if (kAddressSanitizer) GTEST_SKIP() << "AddressSanitizer reserves its own address space";
  const std::string small = file("small.csv", "Q,Aj,A0m\n1500,300,450\n");
  const std::string wide = file("wide.csv", "Q,Aj,A0m" + std::string(65533, ',') + "\n1\n");
  rlim_t least = 0;
  for (rlim_t mebibytes = 4; mebibytes <= 256 && least == 0; ++mebibytes) {
    const ChildRun base = run({"batch", small, "--method", "li-fujun"}, mebibytes << 20);
    if (base.exited && base.status == 0) least = mebibytes << 20;
  }
  ASSERT_NE(least, 0u) << "the two-line file runs in 256 MiB";
  const ChildRun header = run({"batch", wide, "--method", "li-fujun"}, least + 10'000'000);
  ASSERT_TRUE(header.exited);
  // Read whole, then refused for its one-field row.
  EXPECT_EQ(header.err, "orvandel-cli: " + wide + "：第 2 行有 1 个字段，表头有 65536 个\n");
}

}  // namespace
}  // namespace orvandel::cli
