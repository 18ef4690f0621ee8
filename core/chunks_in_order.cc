#include "core/chunks_in_order.h"

// Whether a helper thread may be started is the build's to say: the page's
// WebAssembly has no threads.
#ifndef TORVEX_LIST_THREADS
#error "TORVEX_LIST_THREADS comes from the build (torvex_build_flags)"
#endif

#if TORVEX_LIST_THREADS
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "numerics/base/thread_arithmetic.h"
#endif

namespace torvex {

void write_chunks_in_order_on_one_thread(TextOutput& out, std::int64_t count,
                                         const ChunkMaker& chunks) {
  std::vector<char> text;
  for (std::int64_t index = 0; index < count && !out.failed(); ++index) {
    const std::size_t size = chunks.make(index, text);
    out.write(text.data(), size);
  }
}

#if TORVEX_LIST_THREADS
namespace {

// The helper's side: the odd chunks, each made into one of two texts, so that
// it makes the next while the last waits to be written.
class OddChunks {
 public:
  OddChunks(std::int64_t count, const ChunkMaker& chunks) : count_(count), chunks_(chunks) {}

  // On the helper thread. What it throws (a chunk's text that finds no
  // memory) is handed to the writing thread, which throws it in its turn.
  void make_all(const ArithmeticSettings& settings) {
    try {
      make_every_odd_chunk(settings);
    } catch (...) {
      {
        const std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
      }
      changed_.notify_all();
    }
  }

  // Chunk 2 * taken + 1, once made; it stays as it is until release().
  // Throws what the helper threw instead.
  std::string_view next() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return made_ > taken_ || failure_ != nullptr; });
    if (made_ <= taken_) std::rethrow_exception(failure_);
    const Text& text = texts_[taken_ % 2];
    return {text.bytes.data(), text.size};
  }
  void release() {
    {
      const std::lock_guard lock(mutex_);
      ++taken_;
    }
    changed_.notify_all();
  }
  void stop() {
    {
      const std::lock_guard lock(mutex_);
      stopped_ = true;
    }
    changed_.notify_all();
  }

 private:
  struct Text {
    std::vector<char> bytes;
    std::size_t size = 0;
  };

  void make_every_odd_chunk(const ArithmeticSettings& settings) {
    settings.apply_to_this_thread();
    for (std::int64_t made = 0; 2 * made + 1 < count_; ++made) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || made - taken_ < 2; });
        if (stopped_) return;
      }
      Text& text = texts_[made % 2];
      text.size = chunks_.make(2 * made + 1, text.bytes);
      {
        const std::lock_guard lock(mutex_);
        made_ = made + 1;
      }
      changed_.notify_all();
    }
  }

  const std::int64_t count_;
  const ChunkMaker& chunks_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::int64_t made_ = 0;
  std::int64_t taken_ = 0;
  bool stopped_ = false;
  std::exception_ptr failure_;
  Text texts_[2];
};

// Stops the helper and waits for it however the writing ends, a throw on
// either thread included: nothing runs on once the list has ended.
class HelperThread {
 public:
  HelperThread(OddChunks& chunks, const ArithmeticSettings& settings)
      : chunks_(chunks), thread_([&chunks, settings] { chunks.make_all(settings); }) {}
  HelperThread(const HelperThread&) = delete;
  HelperThread& operator=(const HelperThread&) = delete;
  ~HelperThread() {
    chunks_.stop();
    thread_.join();
  }

 private:
  OddChunks& chunks_;
  std::thread thread_;
};

}  // namespace

void write_chunks_in_order(TextOutput& out, std::int64_t count, const ChunkMaker& chunks) {
  if (count < 2 || std::thread::hardware_concurrency() < 2) {
    write_chunks_in_order_on_one_thread(out, count, chunks);
    return;
  }
  OddChunks odd(count, chunks);
  std::optional<HelperThread> helper;
  try {
    helper.emplace(odd, ArithmeticSettings::of_this_thread());
  } catch (const std::system_error&) {
    // No thread to be had.
    write_chunks_in_order_on_one_thread(out, count, chunks);
    return;
  }
  std::vector<char> text;
  for (std::int64_t index = 0; index < count && !out.failed(); ++index) {
    if (index % 2 == 0) {
      const std::size_t size = chunks.make(index, text);
      out.write(text.data(), size);
    } else {
      const std::string_view chunk = odd.next();
      out.write(chunk.data(), chunk.size());
      odd.release();
    }
  }
}
#else
void write_chunks_in_order(TextOutput& out, std::int64_t count, const ChunkMaker& chunks) {
  write_chunks_in_order_on_one_thread(out, count, chunks);
}
#endif

}  // namespace torvex
