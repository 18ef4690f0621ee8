#pragma once
// The built torvex started as a user starts it, for the few tests that run it in
// real time: through pipes, on a pseudo-terminal, or writing to a full disk.
// TORVEX_PROGRAM_UNDER_TEST in the environment names another build to start.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace torvex::testing {

using Clock = std::chrono::steady_clock;

enum class Connection {
  kPipes,                 // standard input, output and error are pipes
  kTerminal,              // all three are one pseudo-terminal
  kFullDisk,              // input and error are pipes, output is /dev/full
  kPipesIgnoringSigpipe,  // pipes, and a write to a closed one fails instead of killing
  kNonBlockingPipes,      // pipes, the program's ends of input and output non-blocking
  kClosedInput,           // output and error are pipes, standard input is closed
  kDirectoryInput,        // standard input is the root folder
  kHungUpInput,           // standard input is a pseudo-terminal whose other side has closed
  kLittleMemory,          // pipes, the address space limited to kLittleMemoryKib
};

// As `ulimit -v` gives it: room to start and to write the first screens, too
// little for a long list's text.
inline constexpr long kLittleMemoryKib = 6144;

class RunningProgram {
 public:
  explicit RunningProgram(Connection connection = Connection::kPipes);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void send(std::string_view input);
  // On a terminal, the end of input is a Ctrl-D at the start of a line.
  void close_input();
  // As a reader that stops reading, such as `head`, closes its end of the pipe.
  void close_output();

  // Reads output until it contains `text` at or after `from`; returns the moment
  // it arrived, or nothing when the timeout passed or the output ended first.
  std::optional<Clock::time_point> wait_for(std::string_view text,
                                            std::chrono::milliseconds timeout,
                                            std::size_t from = 0);
  // Reads the output to its end and waits for the exit; returns the wait status.
  int wait_for_exit(std::chrono::milliseconds timeout);

  const std::string& output() const { return output_; }
  std::string error_output();
  // The peak resident memory of the running program, from /proc, in KiB.
  long peak_memory_kib() const;

 private:
  bool read_some(Clock::time_point deadline);

  Connection connection_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_fd_ = -1;
  int error_fd_ = -1;
  std::string output_;
};

}  // namespace torvex::testing
