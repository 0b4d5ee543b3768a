/*
 * Starts a program with posix_spawn and captures its stdout and stderr together in one unlinked
 * temporary file, then polls until the program ends or a deadline passes. RunProcess wraps a
 * RunningProcess and waits on it; the destructor kills and reaps a process that is still running.
 * ScratchFolder makes a unique temporary folder with mkdtemp, reads and writes files under it, and
 * removes it recursively when destroyed.
 */
#include "tests/e2e/ProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

// The parent's environment is copied as the base of the child's.
extern char** environ;

namespace Quor::Testing {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& extraEnvironment, int timeoutMs) {
  RunningProcess process(program, args, extraEnvironment);
  return process.Wait(timeoutMs);
}

RunningProcess::RunningProcess(const std::string& program, const std::vector<std::string>& args,
                               const std::vector<std::string>& extraEnvironment) {
  char outputTemplate[] = "/tmp/zundo-e2e-output-XXXXXX";
  // A file is used instead of a pipe, so the child's writes never wait on a reader.
  outputFd = mkstemp(outputTemplate);
  // On failure pid stays -1, so Started() is false and Wait reports "spawn failed".
  if (outputFd < 0) return;
  // Unlinking at once removes the name, but the open descriptor keeps the file readable until it
  // is closed.
  unlink(outputTemplate);

  std::vector<std::string> argStrings{program};
  argStrings.insert(argStrings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** entry = environ; *entry != nullptr; ++entry) envStrings.emplace_back(*entry);
  for (const std::string& extra : extraEnvironment) {
    // The prefix includes the '=', so "DISPLAY=" removes an inherited DISPLAY but not a variable
    // such as DISPLAY2.
    const std::string name = extra.substr(0, extra.find('=') + 1);
    std::erase_if(envStrings, [&](const std::string& existing) { return existing.rfind(name, 0) == 0; });
    envStrings.push_back(extra);
  }
  std::vector<char*> envp;
  for (std::string& entry : envStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // stdout and stderr share the file, so their output interleaves in the order it was written.
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, outputFd, STDERR_FILENO);
  pid_t spawnedPid = 0;
  // posix_spawn does not search PATH, so program must be a path to the binary.
  if (posix_spawn(&spawnedPid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) pid = spawnedPid;
  posix_spawn_file_actions_destroy(&actions);
}

RunningProcess::~RunningProcess() {
  if (Started() && !HasEnded()) {
    kill(pid, SIGKILL);
    // Reaping after the kill leaves no zombie process behind.
    waitpid(pid, &status, 0);
  }
  if (outputFd >= 0) close(outputFd);
}

bool RunningProcess::HasEnded() {
  if (!Started()) return true;
  // WNOHANG returns 0 while the child runs; ended is cached because a reaped pid cannot be waited
  // for again.
  if (!ended) ended = waitpid(pid, &status, WNOHANG) == pid;
  return ended;
}

std::string RunningProcess::OutputSoFar() const {
  std::string output;
  char buffer[4096];
  for (off_t offset = 0;;) {
    // pread reads from offset 0 without moving the file offset that the child's shared descriptors
    // write at.
    const ssize_t n = pread(outputFd, buffer, sizeof buffer, offset);
    if (n <= 0) break;
    output.append(buffer, static_cast<size_t>(n));
    offset += n;
  }
  return output;
}

ProcessResult RunningProcess::Wait(int timeoutMs) {
  ProcessResult result;
  if (!Started()) {
    result.output = "spawn failed";
    return result;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!HasEnded()) {
    // Polled every 5 ms; on timeout the child is killed and reaped, and exitCode stays -1.
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ended = true;
      result.timedOut = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Death by a signal also leaves exitCode at -1.
  if (!result.timedOut && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.output = OutputSoFar();
  return result;
}

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zundo-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place; if it fails, path stays empty and the destructor removes
  // nothing.
  if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void ScratchFolder::Write(const std::string& name, const std::string& text) const {
  std::error_code ignored;
  // Missing parent folders are created first, so names such as "config/Zundo/registry.ini" can be
  // written directly.
  std::filesystem::create_directories(std::filesystem::path(File(name)).parent_path(), ignored);
  std::ofstream(File(name), std::ios::binary) << text;
}

std::string ScratchFolder::Read(const std::string& name) const {
  std::ifstream file(File(name), std::ios::binary);
  std::ostringstream text;
  // A missing file gives an empty string.
  text << file.rdbuf();
  return text.str();
}

}  // namespace Quor::Testing
