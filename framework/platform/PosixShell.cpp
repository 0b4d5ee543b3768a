#include "framework/platform/PosixShell.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>

namespace Quor::Platform {

namespace {

// What the reaping thread learnt about one child.
struct ChildExit {
  std::mutex mutex;
  std::condition_variable changed;
  bool reaped = false;
  bool knownStatus = false;
  int status = 0;
};

// The child starts with no blocked signals, default handling of the signals a game may ignore, and
// its own process group, so a terminal's Ctrl+C for the game does not reach the browser.
pid_t Spawn(const std::string& program, const std::string& argument, int& error) {
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t signals;
  sigemptyset(&signals);
  posix_spawnattr_setsigmask(&attributes, &signals);
  for (const int signal : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGHUP, SIGTERM}) sigaddset(&signals, signal);
  posix_spawnattr_setsigdefault(&attributes, &signals);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  std::string name = program;
  std::string target = argument;
  char* arguments[] = {name.data(), target.data(), nullptr};
  pid_t pid = -1;
  error = posix_spawnp(&pid, program.c_str(), nullptr, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  return error == 0 ? pid : -1;
}

void Reap(pid_t pid, const std::shared_ptr<ChildExit>& outcome,
          const std::shared_ptr<std::atomic<int>>& running) {
  int status = 0;
  pid_t result = 0;
  while ((result = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
  }
  {
    std::lock_guard lock(outcome->mutex);
    outcome->reaped = true;
    // ECHILD: the game ignores SIGCHLD and the system reaped the child; its status is lost.
    outcome->knownStatus = result == pid;
    outcome->status = status;
  }
  outcome->changed.notify_all();
  running->fetch_sub(1);
}

std::string DescribeStatus(int status) {
  if (WIFSIGNALED(status)) return "was killed by signal " + std::to_string(WTERMSIG(status));
  if (WEXITSTATUS(status) == 127) return "could not be run (exit status 127)";
  return "failed with exit status " + std::to_string(WEXITSTATUS(status));
}

}  // namespace

PosixShell::PosixShell(std::string programName, uint32_t quickExit)
    : program(std::move(programName)), quickExitMs(quickExit) {}

bool PosixShell::Open(const std::string& target) {
  if (target.empty()) {
    lastError = "nothing to open";
    return false;
  }
  // A target starting with '-' can only be a relative file name; "./" keeps it from reading as an option.
  const std::string argument = target.front() == '-' ? "./" + target : target;
  int error = 0;
  const pid_t pid = Spawn(program, argument, error);
  if (pid < 0) {
    lastError = "cannot start " + program + ": " + std::strerror(error);
    return false;
  }
  auto outcome = std::make_shared<ChildExit>();
  running->fetch_add(1);
  try {
    std::thread(Reap, pid, outcome, running).detach();
  } catch (const std::system_error& threadError) {
    // Without a thread the child stays a zombie until the game ends; opening it still worked.
    running->fetch_sub(1);
    lastError = std::string("cannot watch ") + program + ": " + threadError.what();
    return true;
  }
  std::unique_lock lock(outcome->mutex);
  const auto quickExit = std::chrono::milliseconds(quickExitMs);
  if (!outcome->changed.wait_for(lock, quickExit, [&] { return outcome->reaped; })) return true;
  if (!outcome->knownStatus || (WIFEXITED(outcome->status) && WEXITSTATUS(outcome->status) == 0)) return true;
  lastError = program + " " + DescribeStatus(outcome->status);
  return false;
}

}  // namespace Quor::Platform
