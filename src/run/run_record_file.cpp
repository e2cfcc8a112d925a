// Run records in JSON Lines: one JSON object per line, in the order things happened.
//
//   {"type":"header","format":"kelvaro-run-record","version":1,"run":"explore",
//    "width":32,"height":32,"goals":[528,527,496,495],"algorithm":2,"turn_cost":1,
//    "speed":8,"show_step_map":0,"walls":"dd11..."}          <- 1024 wall bytes, 2048 hex digits
//   {"type":"plan","plan":1,"step":0,"cell":0,"heading":34,"result":"route","route":"c3c2","aim":""}
//   {"type":"cell","step":1,"cell":1,"heading":34,"walls":136}  <- sensed: front 17, right 34, left
//   136
//   ...
//   {"type":"end","outcome":"complete","steps":412,"plans":97,"route_length":80,"turns":31,
//    "route":"c3...","final_cell":0,"final_heading":136,"cycle_stop":false,"report":"..."}
//
// A plan made after `step` cells follows the line of that cell. Route codes are hex bytes in
// reading order without the terminator. Nothing may follow the end line.
#include "run/run_record_file.h"

#include <array>

#include "files/record_lines.h"
#include "mazefile/maze_file.h"

namespace kelvaro {

namespace {

using namespace record;

// 17, 34 and 136 together make 187, which leaves out 68, the wall behind the mouse.
constexpr uint8_t kSensedMask = kFront | kRight | kLeft;

// Both the writer and OneOf take their spelling from here, so the two cannot drift apart. Any kind
// without a case of its own is written as "no_route".
const char* PlanName(PlanResult::Kind kind) {
  switch (kind) {
    case PlanResult::kRoute:
      return "route";
    case PlanResult::kDone:
      return "done";
    default:
      return "no_route";
  }
}

// These lists decide what can be read back: a plan kind or outcome missing here is refused by
// OneOf even if the writer can name it.
constexpr std::array kPlanKinds = {PlanResult::kRoute, PlanResult::kDone, PlanResult::kNoRoute};
constexpr std::array kOutcomes = {RunResult::kComplete, RunResult::kNoRoute, RunResult::kAborted};

// The value whose name, as the writer spells it with `name`, the line holds under `key`.
template <typename T, size_t N>
T OneOf(const json& line, const char* key, const std::array<T, N>& values, const char* (*name)(T)) {
  const std::string text = Text(line, key);
  std::string words;
  std::string list;
  for (size_t i = 0; i < N; ++i) {
    if (text == name(values[i])) return values[i];
    // Builds the choices twice, for the sentence and for the error value. For the plan kinds,
    // words becomes "route, done or no_route" and list becomes "route, done, no_route". Both are
    // complete only when no value matched, which is the one case that uses them.
    words += std::string(i == 0 ? "" : i + 1 == N ? " or " : ", ") + name(values[i]);
    list += std::string(i == 0 ? "" : ", ") + name(values[i]);
  }
  throw LineError(std::string("'") + key + "' must be " + words + ", not '" + text + "'",
                  Rule(ErrorCode::kRecordNotOneOf, key, text, list));
}

// A line's number under `key`, which must be the one due next.
int32_t Due(const json& line, const char* key, int32_t expected) {
  // Numbers below 1 fall outside the range given here, while gaps and repeats are caught by the
  // comparison: with 3 due, both 2 and 4 are refused.
  const int32_t number = Int(line, key, 1, INT32_MAX);
  if (number != expected)
    throw LineError(std::string(key) + " " + std::to_string(number) + " where " + key + " " +
                        std::to_string(expected) + " was due",
                    Rule(ErrorCode::kRecordOutOfOrder, key, "", "", number, expected));
  return number;
}

// A route code: run and turn elements, no terminator inside.
std::vector<uint8_t> Route(const json& line, const char* name) {
  // Stored routes carry no terminator, so a zero byte would make a route seem to end early to code
  // that stops at one. An empty route passes.
  std::vector<uint8_t> code = Bytes(line, name);
  for (uint8_t b : code)
    if (b == 0)
      throw LineError(std::string("'") + name + "' holds a 00 byte inside the route",
                      ErrorCode::kRecordRouteNul, name);
  return code;
}

// Accepts exactly one direction, so 0 and combinations such as 51 (17 and 34) are refused. ReadEnd
// therefore cannot use this for a stopped run, whose heading is 0.
uint8_t Heading(const json& line, const char* name) {
  const int32_t h = Int(line, name, 0, 255);
  for (uint8_t d : kDirections)
    if (h == d) return d;
  throw LineError(std::string("'") + name + "' must be 17, 34, 68 or 136 (a direction code), not " +
                      std::to_string(h),
                  Rule(ErrorCode::kRecordNotOneOf, name, std::to_string(h), "17, 34, 68, 136"));
}

void ReadHeader(const json& line, RunRecord& record) {
  record.version = CheckVersion(line, kRunRecordVersion);
  const std::string run = Text(line, "run");
  // The kind is checked before the maze fields, so a record of another kind gets a message about
  // its kind and not about some field it lacks or spells differently.
  if (run == "mouse") {
    throw LineError(
        "this records a mouse program's run, not an exploration; it cannot be replayed here",
        Rule(ErrorCode::kRecordWrongKind, "run", run));
  }
  if (run != "explore") {
    throw LineError("runs of kind '" + run + "' cannot be replayed here",
                    Rule(ErrorCode::kRecordWrongKind, "run", run));
  }
  record.values.MazeWidth = Int(line, "width", kMinMazeSize, kMaxMazeSize);
  record.values.MazeHeight = Int(line, "height", kMinMazeSize, kMaxMazeSize);
  const json& goals = Field(line, "goals");
  // Four entries from the settings (repeats included), any other number from a maze's own goals.
  if (!goals.is_array() || goals.empty() || goals.size() > size_t{kCells})
    throw LineError("'goals' must be a list of 1 to 1024 cell indices",
                    Rule(ErrorCode::kRecordGoalCount, "goals", "", "", 1, kCells));
  // Emptied first, since the goals are appended and anything already in the list would stay in
  // front of them.
  record.values.Goal.clear();
  for (const json& g : goals)
    record.values.Goal.push_back(Int(json{{"goal", g}}, "goal", 0, kCells - 1));
  // The lower bound lets through one value below kMinAlgorithm as well.
  record.settings.SearchAlgorithm = Int(line, "algorithm", kMinAlgorithm - 1, kMaxAlgorithm);
  record.settings.RunMode = Int(line, "turn_cost", kMinTurnCost, kMaxTurnCost);
  record.settings.Speed = Int(line, "speed", kMinSpeed, kMaxSpeed);
  record.settings.ShowStepMap = Int(line, "show_step_map", 0, 1);
  const std::vector<uint8_t> walls = Bytes(line, "walls");
  // The size must match exactly because the copy below writes into a fixed array: more bytes would
  // run past its end, and fewer would leave cells with their initial walls.
  if (walls.size() != static_cast<size_t>(kCells))
    throw LineError("'walls' must hold 1024 wall bytes, it holds " + std::to_string(walls.size()),
                    Rule(ErrorCode::kRecordWallCount, "walls", "", "",
                         static_cast<long long>(walls.size()), kCells));
  std::copy(walls.begin(), walls.end(), record.walls.begin());
}

void ReadPlan(const json& line, RunRecord& record) {
  RecordedPlan p;
  const int32_t expected = static_cast<int32_t>(record.plans.size()) + 1;
  p.number = Due(line, "plan", expected);
  p.step = Int(line, "step", 0, INT32_MAX);
  // Ties a plan to its place in the file: after three cell lines a plan must say step 3, and
  // before the first cell line it must say 0. WriteRunRecord produces this same order.
  if (p.step != static_cast<int32_t>(record.cells.size()))
    throw LineError("plan made at step " + std::to_string(p.step) + " after " +
                        std::to_string(record.cells.size()) + " cells",
                    Rule(ErrorCode::kRecordPlanStep, "step", "", "", p.step,
                         static_cast<long long>(record.cells.size())));
  p.cell = Int(line, "cell", 0, kCells - 1);
  p.heading = Heading(line, "heading");
  p.result = OneOf(line, "result", kPlanKinds, PlanName);
  p.route = Route(line, "route");
  // The check goes one way: a plan whose result is "route" may still hold an empty one. The aim
  // below is independent of the result.
  if (p.result != PlanResult::kRoute && !p.route.empty())
    throw LineError("a plan that gave no route has a route", ErrorCode::kRecordStrayRoute, "route");
  p.aim = Route(line, "aim");
  record.plans.push_back(std::move(p));
}

void ReadCell(const json& line, RunRecord& record) {
  RecordedCell c;
  const int32_t expected = static_cast<int32_t>(record.cells.size()) + 1;
  c.step = Due(line, "step", expected);
  c.cell = Int(line, "cell", 0, kCells - 1);
  c.heading = Heading(line, "heading");
  c.sensed = static_cast<uint8_t>(Int(line, "walls", 0, 255));
  // Front and left together, 153, pass; 68 or any other value with a bit outside the mask is
  // refused.
  if (c.sensed & ~kSensedMask)
    throw LineError("'walls' may hold only front 17, right 34 and left 136",
                    Rule(ErrorCode::kRecordSensedWalls, "walls", "", "", c.sensed));
  record.cells.push_back(c);
}

void ReadEnd(const json& line, RunRecord& record) {
  RecordedEnd& e = record.end;
  e.outcome = OneOf(line, "outcome", kOutcomes, OutcomeName);
  e.steps = Int(line, "steps", 0, INT32_MAX);
  e.plans = Int(line, "plans", 0, INT32_MAX);
  const size_t cells = record.cells.size();
  // A stopped run may count one step more than it has cells, because RunRecorder adds a cell only
  // when its walls are sensed, not when the step is counted. With 12 cell lines, an aborted end
  // may say 12 or 13, while any other outcome must say 12. The casts cannot wrap, as the range
  // above excludes negative counts.
  if (static_cast<size_t>(e.steps) != cells &&
      !(e.outcome == RunResult::kAborted && static_cast<size_t>(e.steps) == cells + 1)) {
    throw LineError("the end counts " + std::to_string(e.steps) + " steps, the record has " +
                        std::to_string(cells),
                    Rule(ErrorCode::kRecordCountDiffers, "steps", "", "", e.steps,
                         static_cast<long long>(cells)));
  }
  // No such allowance for plans: their count must match even in a stopped run.
  if (static_cast<size_t>(e.plans) != record.plans.size())
    throw LineError("the end counts " + std::to_string(e.plans) + " plans, the record has " +
                        std::to_string(record.plans.size()),
                    Rule(ErrorCode::kRecordCountDiffers, "plans", "", "", e.plans,
                         static_cast<long long>(record.plans.size())));
  e.routeLength = Int(line, "route_length", 0, INT32_MAX);
  e.turns = Int(line, "turns", 0, INT32_MAX);
  // The presence of the key is the flag, so an empty string still means there is a route, with no
  // elements.
  e.hasRoute = line.contains("route");
  if (e.hasRoute) e.routeCode = Route(line, "route");
  e.finalCell = Int(line, "final_cell", 0, kCells - 1);
  // A stopped run has no final heading and must hold 0, the default of RecordedEnd, which Heading
  // would refuse.
  e.finalHeading = e.outcome == RunResult::kAborted
                       ? static_cast<uint8_t>(Int(line, "final_heading", 0, 0))
                       : Heading(line, "final_heading");
  e.cycleStop = Bool(line, "cycle_stop");
  Text(line, "report");  // made from the figures above when written; read back, it is not used
}

}  // namespace

// With 412 steps, length 80 and 31 turns, a complete run gives the step line, a blank line and the
// route line with 80 and 31. A run that found no route gives the step line alone, and a complete
// run without a stored route gives an empty text. Changing a character here changes the bytes of
// newly written records.
std::string EndReport(const RecordedEnd& e) {
  const std::string steps = "探索歩数 " + std::to_string(e.steps) + "歩";
  if (e.outcome == RunResult::kNoRoute) return steps;
  if (e.outcome != RunResult::kComplete || !e.hasRoute) return "";
  return steps + "\n\n最短経路 " + std::to_string(e.routeLength) + "歩" + std::to_string(e.turns) +
         "折";
}

void WriteRunRecord(std::ostream& out, const RunRecord& record) {
  const MazeSetup& v = record.values;
  json header = Header("explore", record.version);
  header.update(json{{"width", v.MazeWidth},
                     {"height", v.MazeHeight},
                     {"goals", v.Goal},
                     {"algorithm", record.settings.SearchAlgorithm},
                     {"turn_cost", record.settings.RunMode},
                     {"speed", record.settings.Speed},
                     {"show_step_map", record.settings.ShowStepMap},
                     {"walls", Hex(record.walls.data(), record.walls.size())}});
  out << header.dump() << '\n';

  // The position is shared by all calls of the lambda below and only moves forward, so each plan
  // is written at most once. This needs record.plans in step order, with steps that are 0 or
  // belong to a recorded cell: the position stops at a plan that does not fit, and the plans
  // behind it would stay unwritten.
  size_t plan = 0;
  auto writePlansAt = [&](int32_t step) {
    for (; plan < record.plans.size() && record.plans[plan].step == step; ++plan) {
      const RecordedPlan& p = record.plans[plan];
      out << json{{"type", "plan"},        {"plan", p.number},     {"step", p.step},
                  {"cell", p.cell},        {"heading", p.heading}, {"result", PlanName(p.result)},
                  {"route", Hex(p.route)}, {"aim", Hex(p.aim)}}
                 .dump()
          << '\n';
    }
  };
  // Plans made before the first move have no cell line to follow, so they are written ahead of the
  // loop. With plans at steps 0, 0 and 1, this writes two and the third comes after cell 1.
  writePlansAt(0);
  for (const RecordedCell& c : record.cells) {
    out << json{{"type", "cell"},
                {"step", c.step},
                {"cell", c.cell},
                {"heading", c.heading},
                {"walls", c.sensed}}
               .dump()
        << '\n';
    writePlansAt(c.step);
  }

  const RecordedEnd& e = record.end;
  json end = {{"type", "end"},
              {"outcome", OutcomeName(e.outcome)},
              {"steps", e.steps},
              {"plans", e.plans},
              {"route_length", e.routeLength},
              {"turns", e.turns},
              {"final_cell", e.finalCell},
              {"final_heading", e.finalHeading},
              {"cycle_stop", e.cycleStop},
              {"report", EndReport(e)}};
  // Left out entirely when there is no route, since ReadEnd takes the key itself as the flag.
  if (e.hasRoute) end["route"] = Hex(e.routeCode);
  // Without an indent, dump() stays on one line and escapes the line breaks inside the report, so
  // the end remains a single line.
  out << end.dump() << '\n';
}

RecordReadResult ReadRunRecord(std::istream& in, const ReadLimits& limits) {
  RecordReadResult result;
  RunRecord record;
  // The callbacks fill the local record line by line, in file order, which the checks on numbers
  // and counts depend on. Returning true marks the end line; plan and cell lines return false.
  const FrameResult frame = ReadLines(
      in, [&](const json& line) { ReadHeader(line, record); },
      [&](const json& line) {
        const std::string type = Text(line, "type");
        if (type == "plan") {
          ReadPlan(line, record);
        } else if (type == "cell") {
          ReadCell(line, record);
        } else if (type == "end") {
          ReadEnd(line, record);
          return true;
        } else {
          throw LineError("unknown line type '" + type + "'",
                          Rule(ErrorCode::kRecordNotOneOf, "type", type, "plan, cell, end"));
        }
        return false;
      },
      limits);
  // Copied before the failure check, so the caller can learn the kind even of a record that was
  // refused, such as a mouse program's run.
  result.kind = frame.kind;
  if (!frame.ok) {
    result.line = frame.line;
    result.error = frame.error;
    result.detail = frame.detail;
    return result;
  }
  // Handed over only on success; after an error the partly filled record is dropped and
  // result.record stays empty.
  result.record = std::move(record);
  return result;
}

Result<void> SaveRunRecord(const std::string& path, const RunRecord& record) {
  return SaveLines(path, [&](std::ostream& out) { WriteRunRecord(out, record); });
}

// A default argument does not carry over to a function pointer, so LoadLines has to pass the
// limits itself.
RecordReadResult LoadRunRecord(const std::string& path) { return LoadLines(path, &ReadRunRecord); }

}  // namespace kelvaro
