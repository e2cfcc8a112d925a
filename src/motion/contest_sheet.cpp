// The contest clock, the runs it splits a mouse's moves into, and the sheet they make.
#include "motion/contest_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelvaro::motion {

namespace {

// The centre of cell (0, 0): on the half-cell lattice the centre of cell (x, y) is (2x + 1, 2y +
// 1).
constexpr HalfPoint kStart = {1, 1};

// Ends a run on the sheet: cut at the time limit when it took longer, scored when it counts.
void Settle(ContestSheet& sheet, SheetRun run) {
  const ContestRules& rules = sheet.rules;
  // With a limit of 600, a run started at 590 that took 15 s is kept as 10 s, late and without a
  // score. The max keeps the time from going negative should a run start past the limit.
  if (run.clockAtStart + run.time > rules.timeLimit) {
    run.overTime = true;
    run.reachedGoal = false;
    run.time = std::max(0.0, rules.timeLimit - run.clockAtStart);
  }
  // A voided run keeps its goal flag but gets no score, so it can never be the best.
  if (run.reachedGoal && !run.voided) {
    run.score = RunScore(rules, run.time, run.clockAtStart, run.touches);
    if (!sheet.bestScore || *run.score < *sheet.bestScore) sheet.bestScore = run.score;
  }
  sheet.runs.push_back(run);
}

}  // namespace

const char* RunKindName(RunKind kind) { return kind == RunKind::kFast ? "fast" : "search"; }

double RunScore(const ContestRules& rules, double time, double clockAtStart, int touches) {
  // With weight 1/30 and penalty 2, a 10 s run started at 300 s after one touch scores 10 + 10 + 2
  // = 22.
  return time + rules.clockWeight * clockAtStart + rules.touchPenalty * touches;
}

// This need not be the run with the best score. With weight 1/30, 8 s started at 300 s scores 18,
// while 10 s started at 30 s scores 11: the time returned is 8, the best score 11.
std::optional<double> ContestSheet::BestRunTime() const {
  std::optional<double> best;
  for (const SheetRun& r : runs)
    if (r.score && (!best || r.time < *best)) best = r.time;
  return best;
}

double ContestSheet::SearchTime() const {
  for (const SheetRun& r : runs)
    if (r.kind == RunKind::kFast) return r.clockAtStart;
  return clock;
}

ContestClock::ContestClock(const MotionProfile& profile, const ContestRules& rules, int width,
                           int height, std::span<const int32_t> goals, FastRoutePlanner* planner)
    : profile_(profile),
      halfStep_(profile.cellSize / profile.search.speed / 2),
      width_(std::clamp(width, 1, kColumns)),
      height_(std::clamp(height, 1, kColumns)),
      planner_(planner) {
  // Indices outside the grid are dropped, which keeps the writes to goal_ in bounds.
  for (int32_t g : goals)
    if (g >= 0 && g < kCells) goal_[g] = 1;
  // INT32_MAX means never entered. The start cell gets epoch 0, below the first run's epoch 1, so
  // it counts as known from the outset.
  entered_.fill(INT32_MAX);
  entered_[kStartCell] = 0;
  sheet_.rules = rules;
}

ContestClock::~ContestClock() = default;

std::optional<int> ContestClock::CurrentRun() const {
  if (!running_) return std::nullopt;
  return current_.number;
}

void ContestClock::Turn(int eighths) {
  // The remainder of a negative number is negative in C++, hence the second one. The result is
  // then folded to the shorter way round: 6 eighths right become -2, and -4 becomes 4.
  pending_ = ((pending_ + eighths) % kHeadings + kHeadings) % kHeadings;
  if (pending_ > kHeadings / 2) pending_ -= kHeadings;
}

// The half step that leaves a point: the pending turn is driven on it (in place from rest).
double ContestClock::LeavingCost(bool diagonal) const {
  const SearchModel& m = profile_.search;
  const double h = halfStep_;
  const int t = std::abs(pending_);
  // From rest the turn is made on the spot and its price added. Taking h off lets the next
  // straight half step, charged h, bring the pair to startFromRest. The table is indexed by
  // eighths, 0 to 4, which relies on Turn keeping pending_ in that range.
  if (rest_) {
    const double inPlace[] = {0, m.turn90 / 2, m.turn90, 1.5 * m.turn90, m.aboutTurn};
    return m.startFromRest - h + inPlace[t];
  }
  // On the move, the straight half step into the point was already charged h, so a quarter turn
  // costs turn90 - h here and the two half steps together come to turn90.
  switch (t) {
    case 0:
      return diagonal ? std::sqrt(2.0) * h : h;
    case 1:
      return (m.turn90 - h) / 2;
    case 2:
      return m.turn90 - h;
    case 3:
      return 1.5 * (m.turn90 - h);
    default:
      return m.aboutTurn - h;
  }
}

// The cell whose inside the half step from a to b passes: the one holding its midpoint.
void ContestClock::EnterCell(HalfPoint a, HalfPoint b) {
  // Twice the midpoint in half cells is four times it in cells, hence the 4. From (1, 1) to (1, 2)
  // gives y = 3 / 4 = 0; from (1, 2) to (1, 3) gives y = 5 / 4 = 1, the next cell north.
  const int x = (a.u + b.u) / 4, y = (a.v + b.v) / 4;
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const int cell = CellIndex(x, y);
  if (running_) {
    // Cells entered before this run hold a smaller epoch. An equal one or INT32_MAX means the run
    // is discovering the cell, which makes it a search run for good.
    if (entered_[cell] >= epoch_) allKnown_ = false;
    points_.push_back(b);
    // A diagonal step goes from side to side without touching a centre, so the centre of the cell
    // it crosses is recorded as well.
    points_.push_back({2 * x + 1, 2 * y + 1});
  }
  // Only the first entry is kept. Moves between runs are marked too, so the next run finds those
  // cells known.
  if (entered_[cell] == INT32_MAX) entered_[cell] = epoch_;
}

void ContestClock::StartRun() {
  // Raised before any step of the run is entered, so that all earlier entries compare as older.
  ++epoch_;
  running_ = true;
  allKnown_ = true;
  current_ = SheetRun{};
  current_.number = static_cast<int>(sheet_.runs.size()) + 1;
  current_.clockAtStart = clock_;
  // Taken at the start, so touches during this run are charged only to later ones.
  current_.touches = sheet_.touches;
  points_.assign(1, kStart);
}

void ContestClock::EndRun(bool reached, int32_t goalCell) {
  running_ = false;
  SheetRun run = current_;
  run.reachedGoal = reached;
  run.kind = allKnown_ ? RunKind::kFast : RunKind::kSearch;
  run.time = clock_ - run.clockAtStart;
  // A completed run over known cells is timed by the planner, not by the moves as driven. The
  // planner gets only the points of this run and the goal it reached.
  if (reached && allKnown_) {
    if (!planner_) {
      ownPlanner_ = std::make_unique<FastRoutePlanner>(profile_);
      planner_ = ownPlanner_.get();
    }
    const int32_t goals[] = {goalCell};
    const FastRoute route =
        PlanFastRuns(*planner_, OpenSides::FromPoints(points_, width_, height_), goals).diagonal;
    if (route.found) {
      run.time = route.seconds;
      // The contest clock is moved as well, so the next run starts from the planned time and not
      // from the driven one.
      clock_ = run.clockAtStart + route.seconds;
    } else {
      // Set off other than northwards: the fast model has no such route, the clock times it.
      run.kind = RunKind::kSearch;
    }
  }
  Settle(sheet_, run);
  // The time limit is tested before the run count: a late last run closes the sheet at the limit.
  if (sheet_.runs.back().overTime) return CloseSheet(sheet_.rules.timeLimit);
  if (static_cast<int>(sheet_.runs.size()) >= sheet_.rules.runs) CloseSheet(clock_);
}

void ContestClock::Touch() {
  ++sheet_.touches;
  if (running_) current_.voided = true;
}

// A search run, or the time between runs, past the limit ends the contest there. A run over
// known cells is judged when it ends, by its fast time.
void ContestClock::CheckLimit() {
  // A known-cell run is spared because its planned time may bring the clock back. Under a 600 s
  // limit, one started at 595 and driven in 8 s stands at 603, but a 4 s route ends it at 599.
  if (over_ || clock_ <= sheet_.rules.timeLimit || (running_ && allKnown_)) return;
  if (running_) {
    running_ = false;
    SheetRun run = current_;
    run.time = clock_ - run.clockAtStart;
    Settle(sheet_, run);
  }
  CloseSheet(sheet_.rules.timeLimit);
}

void ContestClock::CloseSheet(double clock) {
  over_ = true;
  running_ = false;
  // The sheet's clock stays at this value: Move and Reset update it only while the contest is not
  // over.
  sheet_.clock = std::min(clock, sheet_.rules.timeLimit);
}

void ContestClock::Move(HalfPoint from, int heading, int64_t made, bool crashed) {
  if (made >= 1) {
    crashTouchOpen_ = false;
    // Opened before the steps below, so the first half step already falls within the run.
    if (from == kStart && !running_ && !over_) StartRun();
  }
  const bool diagonal = IsDiagonal(heading);
  const double straight = diagonal ? std::sqrt(2.0) * halfStep_ : halfStep_;
  HalfPoint p = from;
  for (int64_t i = 0; i < made; ++i) {
    const HalfPoint next = {p.u + kHeadingDu[heading], p.v + kHeadingDv[heading]};
    // Only the first half step carries the pending turn; the rest of the move is straight.
    clock_ += i == 0 ? LeavingCost(diagonal) : straight;
    EnterCell(p, next);
    p = next;
  }
  // A move that made nothing keeps the pending turn, to be priced with the next real step.
  if (made >= 1) {
    rest_ = false;
    pending_ = 0;
  }
  if (crashed) rest_ = true;
  // Only the point where the move stops is tested, so a goal or the start passed midway ends
  // nothing. The goal is tested first and wins if the start cell is one.
  if (running_ && made >= 1) {
    const bool centre = IsCellCentre(p.u, p.v);
    const int32_t cell = CellIndex(p.u / 2, p.v / 2);
    if (centre && p.u / 2 < width_ && p.v / 2 < height_ && goal_[cell]) {
      EndRun(true, cell);
    } else if (p == kStart) {
      EndRun(false, -1);
    }
  }
  // The run reached its goal before the mouse hit the wall beyond it.
  if (crashed && sheet_.rules.crashIsTouch && !over_) {
    Touch();
    crashTouchOpen_ = true;
  }
  // Comes after EndRun, which may have set the clock back to a planned time.
  CheckLimit();
  if (!over_) sheet_.clock = clock_;
}

void ContestClock::Reset() {
  if (!over_) {
    if (crashTouchOpen_) {
      crashTouchOpen_ = false;  // the operator answers the crash: one touch
    } else {
      // Touch must come before EndRun: it voids the run while that is still in progress.
      Touch();
    }
    if (running_) EndRun(false, -1);
  }
  rest_ = true;
  pending_ = 0;
  if (!over_) sheet_.clock = clock_;
}

void ContestClock::End() {
  if (over_) return;
  if (running_) EndRun(false, -1);
  // EndRun may have closed the sheet itself, at the time limit or at the last run allowed.
  if (!over_) CloseSheet(clock_);
}

ContestSheet ExplorationSheet(const ContestRules& rules, const MotionProfile& profile,
                              std::span<const TrackStep> track,
                              std::optional<int32_t> firstGoalSteps, const ContestTimes& times) {
  ContestSheet sheet;
  sheet.rules = rules;
  const double whole = times.search.seconds;
  SheetRun search;
  search.number = 1;
  search.reachedGoal = firstGoalSteps.has_value();
  search.time = whole;
  if (firstGoalSteps) {
    // Clamped because first() requires a count no larger than the track.
    const size_t steps = std::min<size_t>(static_cast<size_t>(*firstGoalSteps), track.size());
    search.time = ExplorationTime(track.first(steps), profile).seconds;
  }
  Settle(sheet, search);
  sheet.clock = std::min(whole, rules.timeLimit);
  // No second run when the time is up, the rules allow one run only, or no diagonal route was
  // found.
  if (sheet.runs.back().overTime || whole > rules.timeLimit || rules.runs < 2 ||
      !times.known.diagonal.found)
    return sheet;
  SheetRun fast;
  fast.number = 2;
  fast.kind = RunKind::kFast;
  // If the goal came at 40 s, the exploration took 90 s and the fast run 6 s, the sheet holds 40 s
  // from 0 and 6 s from 90, and its clock ends at 96.
  fast.clockAtStart = whole;
  fast.time = times.known.diagonal.seconds;
  fast.reachedGoal = true;
  Settle(sheet, fast);
  sheet.clock = std::min(whole + fast.time, rules.timeLimit);
  return sheet;
}

std::string SheetText(const ContestSheet& sheet) {
  const ContestRules& r = sheet.rules;
  char line[160];
  std::snprintf(line, sizeof line, "contest: %s (%g s, %d runs)\n", r.name.c_str(), r.timeLimit,
                r.runs);
  std::string s = line;
  s += "run  kind    clock at start  time      goal  touches  score\n";
  for (const SheetRun& run : sheet.runs) {
    // Late is tested first because Settle clears the goal flag of a cut run, which would otherwise
    // read "no".
    const char* goal = run.overTime ? "late" : run.reachedGoal ? "yes" : "no";
    const std::string score = run.score ? FormatSeconds(*run.score) : run.voided ? "void" : "-";
    // The field widths follow the heading line above; change both together.
    std::snprintf(line, sizeof line, "%3d  %-6s  %-14s  %-8s  %-4s  %-7d  %s\n", run.number,
                  RunKindName(run.kind), FormatSeconds(run.clockAtStart).c_str(),
                  FormatSeconds(run.time).c_str(), goal, run.touches, score.c_str());
    s += line;
  }
  s += "best score: " + (sheet.bestScore ? FormatSeconds(*sheet.bestScore) + " s" : "-") +
       "\ncontest clock: " + FormatSeconds(sheet.clock) + " s\n";
  return s;
}

}  // namespace kelvaro::motion
