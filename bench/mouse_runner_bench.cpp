// The cost of one protocol command through the runner (poll, line buffer, interpreter, reply)
// against a raw pipe round trip with the same program: both ends blocking, nothing parsed.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <variant>

#include "mouse/interpreter.h"
#include "mouse/mouse_session.h"
#include "mouse/program_process.h"

// POSIX leaves this declaration to the program; posix_spawn gets it below so that the child
// inherits the environment.
extern char** environ;

namespace {

using namespace kelvaro;
using namespace kelvaro::mouse;

// The query program with plain blocking pipes.
void BM_RawPipeRoundTrip(benchmark::State& state) {
  // In each pair, [0] is the read end and [1] the write end.
  int toChild[2], fromChild[2];
  if (::pipe(toChild) != 0 || ::pipe(fromChild) != 0) return state.SkipWithError("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
  // If the child kept its own copy of this write end, its input would never end, even after the
  // parent closed its side.
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  char* argv[] = {const_cast<char*>(KELVARO_QUERY_MOUSE_PATH), nullptr};
  pid_t pid = -1;
  const int spawned =
      ::posix_spawn(&pid, KELVARO_QUERY_MOUSE_PATH, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(toChild[0]);
  ::close(fromChild[1]);
  // posix_spawn returns the error number itself, so anything but 0 is a failure.
  if (spawned != 0) return state.SkipWithError("cannot start the query program");
  char line[64];
  for (auto _ : state) {
    // The program speaks first and then waits for its answer, so at most one 10-byte query is in
    // the pipe and 64 bytes hold it.
    if (::read(fromChild[0], line, sizeof line) <= 0) return state.SkipWithError("read");
    if (::write(toChild[1], "false\n", 6) != 6) return state.SkipWithError("write");
  }
  state.SetItemsProcessed(state.iterations());
  ::close(toChild[1]);
  ::close(fromChild[0]);
  ::kill(pid, SIGTERM);
  ::waitpid(pid, nullptr, 0);
}
// Most of a round trip may be spent waiting for the other process, which CPU time would miss.
BENCHMARK(BM_RawPipeRoundTrip)->UseRealTime();

// The same program through ProgramProcess, MouseSession and the interpreter.
void BM_RunnerCommand(benchmark::State& state) {
  auto started = ProgramProcess::Start({{KELVARO_QUERY_MOUSE_PATH}, ""}, nullptr);
  if (!std::holds_alternative<std::unique_ptr<ProgramProcess>>(started))
    return state.SkipWithError(std::get<std::string>(started).c_str());
  // The variant still owns the process, so `started` has to outlive the session that uses this
  // reference.
  ProgramProcess& process = *std::get<std::unique_ptr<ProgramProcess>>(started);
  MouseMaze maze;
  maze.walls = NewMazeWalls(16, 16);
  maze.goals = {CellIndex(7, 7)};
  // The command limit of 2^62 and the one-hour timeout keep the session's limits from ending a
  // long measurement. The program only queries, so the move limit is not reached.
  Interpreter interpreter(maze, {.maxMoves = 20000, .maxCommands = int64_t{1} << 62});
  MouseSession session(interpreter, process, {.timeout = std::chrono::hours(1)});
  Step step;
  for (auto _ : state) {
    // Advance may return false without a step while the session still runs, so it is called again
    // until one command is handled.
    while (!session.Advance(-1, step))
      if (session.Finished()) return state.SkipWithError("the program ended");
  }
  state.SetItemsProcessed(state.iterations());
  session.Stop();
}
BENCHMARK(BM_RunnerCommand)->UseRealTime();

}  // namespace
