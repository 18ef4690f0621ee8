// Sessions replayed through the in-memory console, many in one process, so that
// the Linux and Windows builds can be compared transcript by transcript:
//
//   torvex_replay OUTPUT FOLDER...   every file of each folder, by name, as a
//                                    whole session; OUTPUT gets each file's name
//                                    and transcript
//   torvex_replay --generate FOLDER COUNT SEED
//                                    writes COUNT generated sessions to FOLDER

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogue/session.h"
#include "testing/bounded_console.h"
#include "testing/generated_sessions.h"

namespace {

namespace fs = std::filesystem;

int generate(const fs::path& folder, unsigned long count, unsigned long long seed) {
  fs::create_directories(folder);
  for (unsigned long index = 0; index < count; ++index) {
    char name[32];
    std::snprintf(name, sizeof name, "session-%04lu", index);
    std::ofstream(folder / name, std::ios::binary)
        << torvex::testing::generated_session(seed + index);
  }
  return 0;
}

int replay(const fs::path& output_path, const std::vector<fs::path>& folders) {
  std::ofstream output(output_path, std::ios::binary);
  int replayed = 0;
  for (const fs::path& folder : folders) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
        files.push_back(entry.path());
      }
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::ifstream in(file, std::ios::binary);
      torvex::BoundedConsole console(std::string(std::istreambuf_iterator<char>(in), {}));
      torvex::run_session(console);
      output << "=== " << folder.filename().string() << '/' << file.filename().string() << '\n'
             << console.transcript_view() << '\n';
      ++replayed;
    }
  }
  std::printf("%d sessions replayed\n", replayed);
  return output ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 4 && args[0] == "--generate") {
    return generate(args[1], std::stoul(args[2]), std::stoull(args[3]));
  }
  if (args.size() >= 2 && args[0] != "--generate") {
    return replay(args[0], std::vector<fs::path>(args.begin() + 1, args.end()));
  }
  std::fprintf(stderr,
               "usage: torvex_replay OUTPUT FOLDER...\n"
               "       torvex_replay --generate FOLDER COUNT SEED\n");
  return 2;
}
