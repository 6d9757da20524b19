// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "cli/error_causes.h"
#include "cli/platform_files.h"

namespace orvandel::cli {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary file as the signal handler sees it: a fixed buffer, since
// the handler may call nothing but async-signal-safe functions.
char gTemporary[PATH_MAX + 16];
volatile sig_atomic_t gHaveTemporary = 0;
struct sigaction gPrevious[std::size(kCleanedSignals)];

extern "C" void removeTemporaryAndEnd(int signal) {
  if (gHaveTemporary != 0) ::unlink(gTemporary);
  // SA_RESETHAND gave the signal its default action back: the program ends
  // by it, and the shell sees 128 + its number.
  ::raise(signal);
}

sigset_t cleanedSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kCleanedSignals) sigaddset(&set, signal);
  return set;
}

// Holds the cleaned signals back while the temporary file and the handler
// change together.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = cleanedSignals();
    ::sigprocmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

 private:
  sigset_t previous_;
};

void watchTemporary(const std::string& path) {
  std::memcpy(gTemporary, path.c_str(), path.size() + 1);
  gHaveTemporary = 1;
  struct sigaction action {};
  action.sa_handler = removeTemporaryAndEnd;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  for (std::size_t k = 0; k < std::size(kCleanedSignals); ++k) {
    ::sigaction(kCleanedSignals[k], nullptr, &gPrevious[k]);
    // A signal the caller ignores (nohup) stays ignored.
    if (gPrevious[k].sa_handler == SIG_IGN) continue;
    ::sigaction(kCleanedSignals[k], &action, nullptr);
  }
}

void unwatchTemporary() {
  if (gHaveTemporary == 0) return;
  gHaveTemporary = 0;
  for (std::size_t k = 0; k < std::size(kCleanedSignals); ++k) {
    ::sigaction(kCleanedSignals[k], &gPrevious[k], nullptr);
  }
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  return path.substr(0, slash + 1);
}

// The path after its symbolic links; a link that points nowhere gives the
// path it points to, which is then made.
bool followLinks(std::string path, std::string& out, FileCause& cause) {
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
      if (errno != ENOENT) {
        cause = causeOfErrno(errno);
        return false;
      }
      out = path;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      out = path;
      return true;
    }
    char target[PATH_MAX];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof target) {
      cause = length < 0 ? causeOfErrno(errno) : FileCause::NameTooLong;
      return false;
    }
    const std::string next(target, static_cast<std::size_t>(length));
    path = next.starts_with('/') ? next : folderOf(path) + next;
  }
  cause = FileCause::TooManyLinks;
  return false;
}

std::string_view kindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "命名管道（FIFO）";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "设备";
  if (S_ISSOCK(mode)) return "套接字";
  return "特殊文件";
}

}  // namespace

std::FILE* openInputFile(const std::string& path, std::string& error) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = "无法打开文件 " + path + causeSuffix(causeOfErrno(errno), errno);
    return nullptr;
  }
  struct stat st {};
  if (::fstat(fileno(file), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(file);
    error = "无法打开文件 " + path + causeSuffix(FileCause::IsDirectory);
    return nullptr;
  }
  return file;
}

bool isRegularFile(std::FILE* file) {
  struct stat st {};
  return ::fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDiscardingPath(const std::string&) { return false; }

bool ReplacingFile::open(const std::string& path, std::string& error) {
  path_ = path;
  const std::string failed = "无法写入 " + path;
  FileCause cause = FileCause::Other;
  if (!followLinks(path, target_, cause)) {
    error = failed + causeSuffix(cause, errno);
    return false;
  }
  mode_t mode = 0;
  struct stat st {};
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = failed + causeSuffix(FileCause::IsDirectory);
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      error = failed + causeSuffix(FileCause::NotRegularFile) + "，而是" +
              std::string(kindOf(st.st_mode));
      return false;
    }
    // Root may write a file that has no write permission at all; a file
    // marked read-only is still not replaced.
    if ((st.st_mode & 0222) == 0) {
      error = failed + causeSuffix(FileCause::ReadOnly);
      return false;
    }
    if (::access(target_.c_str(), W_OK) != 0) {
      error = failed + causeSuffix(causeOfErrno(errno), errno);
      return false;
    }
    mode = st.st_mode & 07777;
  } else {
#ifdef __EMSCRIPTEN__
    // Emscripten's libc keeps a umask of its own (0777), not the process's:
    // the new file keeps the permissions mkstemp gave it there.
    mode = 0;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
#endif
  }

  std::string temporary = target_ + ".XXXXXX";
  if (temporary.size() >= sizeof gTemporary) {
    error = failed + causeSuffix(FileCause::NameTooLong);
    return false;
  }
  int fd = -1;
  {
    const SignalsHeld held;
    fd = ::mkstemp(temporary.data());
    if (fd >= 0) {
      temporary_ = temporary;
      watchTemporary(temporary_);
    }
  }
  if (fd < 0) {
    error = failed + causeSuffix(causeOfErrno(errno), errno);
    return false;
  }
  // mkstemp makes the file private; the result gets the target's mode.
  if (mode != 0) ::fchmod(fd, mode);
  file_ = ::fdopen(fd, "wb");
  if (file_ == nullptr) {
    ::close(fd);
    discard();
    error = failed;
    return false;
  }
  sink_ = std::make_unique<FileSink>(file_);
  return true;
}

bool ReplacingFile::commit(std::string& error) {
  bool ok = sink_->flush();
  int number = sink_->errorNumber();
  sink_.reset();
  errno = 0;
  if (std::fclose(file_) != 0) {
    ok = false;
    if (number == 0) number = errno;
  }
  file_ = nullptr;
  if (ok) {
    const SignalsHeld held;
    ok = std::rename(temporary_.c_str(), target_.c_str()) == 0;
    if (ok) {
      temporary_.clear();
      unwatchTemporary();
    } else {
      number = errno;
    }
  }
  if (!ok) {
    error = "无法写入 " + path_ + causeSuffix(causeOfErrno(number), number);
    discard();
    return false;
  }
  return true;
}

void ReplacingFile::discard() {
  sink_.reset();
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  const SignalsHeld held;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  unwatchTemporary();
}

}  // namespace orvandel::cli
