// The parts of the batch pipeline that do not depend on the kind of run: the terminal's progress
// bar, rows written beside it, signals, reading the slice's mazes, the chart's subtitle.
#include "cli/batch_pipeline.h"

#include <unistd.h>

#include <chrono>

#include "cli/terminal_text.h"
#include "mouse/interrupt_watch.h"

namespace kelvaro::cli::pipeline {

namespace {

// Rounds to the nearest second and does not carry minutes into hours: 89.6 becomes 90 and prints
// 1:30, while 3700 prints 61:40.
std::string Clock(double seconds) {
  const long s = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", s / 60, s % 60);
  return text;
}

// "[#####-----]  462/924  310 runs/s  0:01 left", redrawn in place.
void DrawProgress(size_t done, size_t total, double seconds) {
  constexpr size_t kBarWidth = 30;
  // Integer division rounds the bar down: 462 of 924 fills 15 of 30 places. An empty batch shows a
  // full bar instead of dividing by zero. `done` must not exceed `total`, or the unsigned
  // subtractions below would wrap.
  const size_t filled = total ? done * kBarWidth / total : kBarWidth;
  const double rate = seconds > 0 ? static_cast<double>(done) / seconds : 0;
  // The time left assumes the average rate so far: 310 runs done in one second with 462 to go
  // gives about 1.5 seconds. Before the first run is done there is no rate, hence the dashes.
  const std::string left = rate > 0 ? Clock(static_cast<double>(total - done) / rate) : "-:--";
  // The carriage return goes back to the start of the line, and the closing escape erases what a
  // longer earlier bar left behind.
  std::fprintf(stderr, "\r[%s%s]  %zu/%zu  %.0f runs/s  %s left\x1b[K",
               std::string(filled, '#').c_str(), std::string(kBarWidth - filled, '-').c_str(), done,
               total, rate, left.c_str());
  std::fflush(stderr);
}

}  // namespace

void Print(FILE* stream, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

void PrintRow(const std::string& text) {
  // Decided once, at the first row, and kept for the rest of the process.
  static const bool barBeside = ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
  if (barBeside) std::fputs("\r\x1b[K", stderr);
  Print(stdout, text);
  std::fflush(stdout);
}

std::function<void(size_t)> TerminalProgress(size_t total) {
  // The empty function doubles as the mark for "no bar": ClearProgress() tests it and then writes
  // no escape codes into a redirected stderr.
  if (::isatty(STDERR_FILENO) != 1) return {};
  const auto started = std::chrono::steady_clock::now();
  return [started, total](size_t done) {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
    DrawProgress(done, total, elapsed.count());
  };
}

void ClearProgress(const std::function<void(size_t)>& progress) {
  if (progress) std::fputs("\r\x1b[K", stderr);
}

void WatchSignals() { mouse::InterruptWatch::Install(); }

bool Interrupted() { return mouse::InterruptWatch::Received() != 0; }

void EndIfInterrupted() {
  if (!Interrupted()) return;
  // Death by a signal does not flush stdio buffers, so rows still held there have to go out first.
  std::fflush(stdout);
  mouse::InterruptWatch::ExitAsSignalled();
}

void ReadMazes(std::vector<BatchMaze>& mazes, WorkSlice slice, size_t columns) {
  // An empty slice has no last item for the `slice.end - 1` below to name.
  if (slice.end == slice.begin) return;
  // Items map to mazes by division: with 3 columns, items 4 up to but not including 8 touch mazes
  // 1 and 2. A maze with `make` is built by it; one that already carries an error keeps that
  // error; the rest are read from their path.
  for (size_t m = slice.begin / columns; m <= (slice.end - 1) / columns; ++m)
    if (mazes[m].make)
      mazes[m] = mazes[m].make();
    else if (mazes[m].error.empty())
      mazes[m] = PrepareMaze(mazes[m].path);
}

std::string MazesText(size_t mazes, std::pair<int, int> shard) {
  std::string text = std::to_string(mazes) + (mazes == 1 ? " maze" : " mazes");
  // A batch that is not split has shard 1 of 1 and gets no suffix.
  if (shard.second > 1)
    text += " (shard " + std::to_string(shard.first) + " of " + std::to_string(shard.second) + ")";
  return text;
}

int ChartFailed(const std::string& error) {
  std::fprintf(stderr, "kelvaro-cli: %s\n", TerminalText(error).c_str());
  return 1;
}

}  // namespace kelvaro::cli::pipeline
