// Expanding the batch's paths and running its work list on worker threads.
#include "cli/batch_run.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "cli/cli_common.h"

namespace kelvaro::cli {

namespace fs = std::filesystem;

namespace {

bool HasMazeExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".maz" || ext == ".txt";
}

// Every maze file below `folder`, and whatever below it that may hide one but cannot be looked at.
void FindMazes(const fs::path& folder, std::vector<MazePath>& found) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    const fs::file_status own = it->symlink_status(error);
    if (error) break;
    if (fs::is_directory(own)) {
      FindMazes(path, found);
      continue;
    }
    if (fs::is_symlink(own)) {
      std::error_code broken;
      const fs::file_status target = fs::status(path, broken);
      if (broken || !fs::exists(target)) {
        const bool loop = broken == std::errc::too_many_symbolic_link_levels;
        found.push_back({path.string(), path.string() + (loop ? ": the link leads round in a loop"
                                                              : ": the link leads to nothing")});
        continue;
      }
      if (fs::is_directory(target)) continue;
    }
    if (HasMazeExtension(path)) found.push_back({path.string(), ""});
  }
  if (error) {
    found.push_back(
        {folder.string(), folder.string() + ": the folder cannot be read: " + error.message()});
  }
}

}  // namespace

const char* RowOutcomeName(RowOutcome outcome) {
  switch (outcome) {
    case RowOutcome::kComplete:
      return OutcomeName(RunResult::kComplete);
    case RowOutcome::kNoRoute:
      return OutcomeName(RunResult::kNoRoute);
    case RowOutcome::kAborted:
      return OutcomeName(RunResult::kAborted);
    default:
      return "unreadable";  // no run was made
  }
}

std::vector<MazePath> ExpandMazePaths(const std::vector<std::string>& paths) {
  std::vector<MazePath> out;
  for (const std::string& path : paths) {
    std::error_code error;
    if (!fs::is_directory(path, error)) {
      // A missing or unreadable file is reported on its rows, not here.
      out.push_back({path, ""});
      continue;
    }
    fs::directory_iterator probe(path, error);
    if (error) throw UsageError(path + ": the folder cannot be read: " + error.message());
    std::vector<MazePath> found;
    FindMazes(path, found);
    if (found.empty()) throw UsageError(path + ": the folder holds no .maz or .txt files");
    std::sort(found.begin(), found.end(),
              [](const MazePath& a, const MazePath& b) { return a.path < b.path; });
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

BatchMaze PrepareMaze(const std::string& path) {
  BatchMaze maze;
  maze.path = path;
  try {
    const LoadedMaze loaded = LoadMaze(path);
    try {
      maze.values = ChooseMazeValues(loaded, {});
    } catch (const UsageError& e) {
      // The reader names the file itself; a refused size or goal needs it named here.
      throw UsageError(path + ": " + e.what());
    }
    maze.walls = loaded.walls;
    maze.readable = true;
  } catch (const UsageError& e) {
    maze.error = e.what();
  }
  return maze;
}

std::vector<BatchConfig> Configurations(const std::vector<int>& algorithms,
                                        const std::vector<int>& turnCosts) {
  std::vector<BatchConfig> configs;
  for (const int a : algorithms)
    for (const int t : turnCosts) configs.push_back({a, t});
  return configs;
}

WorkSlice ShardSlice(size_t total, int index, int count) {
  const auto at = [&](int k) {
    return total * static_cast<size_t>(k) / static_cast<size_t>(count);
  };
  return {at(index - 1), at(index)};
}

std::runtime_error RunFailure(const std::string& path, const BatchConfig& config,
                              const std::exception& why) {
  return std::runtime_error(path + " (algorithm " + std::to_string(config.algorithm) +
                            ", turn cost " + std::to_string(config.turnCost) +
                            "): the run failed: " + why.what());
}

size_t RunWorkers(WorkSlice slice, int jobs, const ItemWork& work,
                  const std::function<void(size_t done)>& progress,
                  const std::function<bool()>& stop) {
  const size_t count = slice.end - slice.begin;
  std::atomic<size_t> next{slice.begin};
  std::atomic<size_t> done{0};
  std::mutex mutex;
  std::condition_variable finished;
  std::exception_ptr failure;

  const auto worker = [&] {
    try {
      // One engine for all of this worker's items; each run resets it completely.
      Explorer explorer;
      for (size_t item; (!stop || !stop()) && (item = next.fetch_add(1)) < slice.end;) {
        work(explorer, item);
        if (done.fetch_add(1) + 1 == count) {
          const std::lock_guard lock(mutex);
          finished.notify_all();
        }
      }
    } catch (...) {
      // The other workers stop after their current item; the first failure is the one reported.
      next = slice.end;
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
    }
    // A worker that ends early (stopped, or failed) wakes the progress wait at once.
    const std::lock_guard lock(mutex);
    finished.notify_all();
  };
  std::vector<std::thread> workers;
  const size_t threads = std::min(count, static_cast<size_t>(std::max(jobs, 1)));
  for (size_t t = 0; t < threads; ++t) {
    try {
      workers.emplace_back(worker);
    } catch (const std::system_error&) {
      break;  // the threads already started, or this one, do the work
    }
  }
  if (workers.empty() && count > 0) worker();
  if (progress) {
    std::unique_lock lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return done == count || failure || (stop && stop()); }))
      progress(done);
  }
  for (std::thread& t : workers) t.join();
  if (failure) std::rethrow_exception(failure);
  if (progress) progress(done);
  return done;
}

}  // namespace kelvaro::cli
