/*
 * Forks a child, arranges its standard streams as the connection asks and replaces it with the
 * program, while the parent keeps the other ends. What the program writes gathers in one buffer
 * that both waiting methods fill and search, so text read by one wait stays available to the next.
 * Errors are best collected after the exit, since reading them blocks until that stream ends.
 */
#include "tests/running_program.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace torvex::testing {
namespace {

// Close-on-exec leaves the program only the copies made by dup2, which do not inherit the flag.
// Otherwise it would hold the writing end of its own input and never see that input end.
void make_pipe(int fds[2]) {
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
}

// In the child: standard input as the connection has it.
void set_up_input(Connection connection, int pipe_end) {
  switch (connection) {
    case Connection::kClosedInput:
      close(STDIN_FILENO);
      return;
    case Connection::kDirectoryInput:
      dup2(open("/", O_RDONLY | O_DIRECTORY), STDIN_FILENO);
      return;
    case Connection::kHungUpInput: {
      // Reading a terminal's master side once its other side has closed
      // fails with EIO.
      int master = -1, other_side = -1;
      // _exit skips the exit handlers and stdio buffers that the child copied from the test
      // process.
      if (openpty(&master, &other_side, nullptr, nullptr, nullptr) != 0) _exit(126);
      close(other_side);
      dup2(master, STDIN_FILENO);
      return;
    }
    case Connection::kNonBlockingPipes:
      dup2(pipe_end, STDIN_FILENO);
      // The flag belongs to the pipe's reading end, so the parent's writes into the other end
      // still block.
      fcntl(STDIN_FILENO, F_SETFL, fcntl(STDIN_FILENO, F_GETFL) | O_NONBLOCK);
      return;
    default:
      dup2(pipe_end, STDIN_FILENO);
      return;
  }
}

}  // namespace

// The default action has to be restored because the constructor ignores SIGPIPE before it forks,
// and the child inherits that.
[[noreturn]] void run_torvex(Connection connection) {
  // An ignored signal stays ignored across exec.
  signal(SIGPIPE, connection == Connection::kPipesIgnoringSigpipe ? SIG_IGN : SIG_DFL);
  // Another build of the program, such as the packaged one, can be put through
  // the same tests.
  const char* const other = std::getenv("TORVEX_PROGRAM_UNDER_TEST");
  execl(other != nullptr ? other : TORVEX_BINARY, "torvex", "--ignored-argument",
        static_cast<char*>(nullptr));
  // Reached only if execl failed; 127 is also what a shell reports for a command it cannot find.
  _exit(127);
}

RunningProgram::RunningProgram(Connection connection) : connection_(connection) {
  // A write to a program that has ended must fail here, not kill the test.
  signal(SIGPIPE, SIG_IGN);
  if (connection == Connection::kTerminal) {
    int terminal = -1;
    pid_ = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (pid_ < 0) throw std::runtime_error("forkpty failed");
    if (pid_ == 0) run_torvex(connection);
    input_ = terminal;
    // A second descriptor for the same terminal lets input and output be closed separately. There
    // is no error descriptor here, so error_output() returns an empty string.
    output_fd_ = dup(terminal);
    return;
  }
  int in[2], out[2], err[2];
  make_pipe(in);
  make_pipe(out);
  make_pipe(err);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    set_up_input(connection, in[0]);
    dup2(connection == Connection::kFullDisk ? open("/dev/full", O_WRONLY) : out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (connection == Connection::kNonBlockingPipes) {
      fcntl(STDOUT_FILENO, F_SETFL, fcntl(STDOUT_FILENO, F_GETFL) | O_NONBLOCK);
    }
    if (connection == Connection::kLittleMemory) {
      // 6144 * 1024 = 6291456 bytes. The limit survives exec, so it holds for the program itself.
      const rlimit limit{kLittleMemoryKib * 1024, kLittleMemoryKib * 1024};
      setrlimit(RLIMIT_AS, &limit);
    }
    run_torvex(connection);
  }
  // The parent must drop the child's ends: while it held out[1] open, reading the output would
  // never reach an end.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  input_ = in[1];
  output_fd_ = out[0];
  error_fd_ = err[0];
}

RunningProgram::~RunningProgram() {
  if (input_ >= 0) close(input_);
  // A result of 0 means the child is still running. The second waitpid collects it after the kill,
  // so no zombie remains.
  if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (output_fd_ >= 0) close(output_fd_);
  if (error_fd_ >= 0) close(error_fd_);
}

// A write may take only the front of the text, so the rest is offered again. After close_input()
// on a pipe the descriptor is -1 and this throws.
void RunningProgram::send(std::string_view input) {
  while (!input.empty()) {
    const ssize_t written = write(input_, input.data(), input.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("the program no longer reads its input");
    }
    input.remove_prefix(static_cast<std::size_t>(written));
  }
}

void RunningProgram::close_input() {
  if (input_ < 0) return;
  if (connection_ == Connection::kTerminal) {
    send("\x04");
    return;
  }
  close(input_);
  input_ = -1;
}

void RunningProgram::close_output() {
  if (output_fd_ < 0) return;
  close(output_fd_);
  output_fd_ = -1;
}

// False means that the deadline passed, the output ended or reading failed; callers cannot tell
// which. Less than a whole millisecond left counts as none.
bool RunningProgram::read_some(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  pollfd ready{output_fd_, POLLIN, 0};
  if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
  char chunk[1 << 16];
  const ssize_t got = read(output_fd_, chunk, sizeof chunk);
  // A terminal whose program has ended reads as an error (EIO), not as an end.
  if (got <= 0) return false;
  output_.append(chunk, static_cast<std::size_t>(got));
  return true;
}

// The buffer is searched before anything is read, so text that came earlier is found at once, with
// the time of this call. Pass `from` to wait for a repeated text.
std::optional<Clock::time_point> RunningProgram::wait_for(std::string_view text,
                                                          std::chrono::milliseconds timeout,
                                                          std::size_t from) {
  const Clock::time_point deadline = Clock::now() + timeout;
  while (output_.find(text, from) == std::string::npos) {
    if (!read_some(deadline)) return std::nullopt;
  }
  return Clock::now();
}

int RunningProgram::wait_for_exit(std::chrono::milliseconds timeout) {
  const Clock::time_point deadline = Clock::now() + timeout;
  if (output_fd_ >= 0) {
    // Draining comes first: a program blocked on a full pipe could never exit.
    while (read_some(deadline)) {
    }
  }
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) {
      // After a kill the status is that of a signal, so WIFEXITED is false for the caller.
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      return status;
    }
    usleep(10'000);
  }
  // The system may reuse a collected process number, so the destructor must not signal it.
  pid_ = -1;
  return status;
}

// Reading empties the pipe, so a later call does not return the same text again.
std::string RunningProgram::error_output() {
  std::string text;
  if (error_fd_ < 0) return text;
  char chunk[4096];
  ssize_t got;
  while ((got = read(error_fd_, chunk, sizeof chunk)) > 0)
    text.append(chunk, static_cast<std::size_t>(got));
  return text;
}

// Call it while the program runs: after wait_for_exit() has collected it, pid_ is -1 and the
// result is -1. A line "VmHWM: 3456 kB" gives 3456.
long RunningProgram::peak_memory_kib() const {
  std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return -1;
}

}  // namespace torvex::testing
