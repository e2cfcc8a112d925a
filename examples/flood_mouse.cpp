// A flood-fill mouse program for Kelvaro: it speaks the line protocol on stdin/stdout, explores
// the maze cell by cell towards the centre, and exits when it stands on a centre cell.
//
// Build: c++ -O2 -o flood_mouse flood_mouse.cpp
// Run:   kelvaro-cli mouse MAZE -- ./flood_mouse
#include <array>
#include <iostream>
#include <queue>
#include <string>

namespace {

constexpr int kMax = 32;
// Headings and wall bits: north, east, south, west.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {1, 0, -1, 0};

int width = 16, height = 16;
std::array<std::array<int, kMax>, kMax> walls{};  // bit d: a wall on side d
std::array<std::array<int, kMax>, kMax> dist{};

// Commands without a reply (marks) must not wait for one.
void Send(const std::string& command) { std::cout << command << '\n'; }

std::string Ask(const std::string& command) {
  std::cout << command << std::endl;  // endl flushes: Kelvaro answers at once
  std::string reply;
  if (!std::getline(std::cin, reply)) std::exit(1);
  return reply;
}

bool IsGoal(int x, int y) {
  return (x == (width - 1) / 2 || x == width / 2) && (y == (height - 1) / 2 || y == height / 2);
}

void AddWall(int x, int y, int d) {
  walls[x][y] |= 1 << d;
  const int nx = x + kDx[d], ny = y + kDy[d];
  if (nx >= 0 && nx < width && ny >= 0 && ny < height) walls[nx][ny] |= 1 << ((d + 2) % 4);
}

// Distances to the goal through the walls seen so far (unknown sides count as open).
void Flood() {
  for (auto& column : dist) column.fill(-1);
  std::queue<std::pair<int, int>> queue;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (IsGoal(x, y)) {
        dist[x][y] = 0;
        queue.push({x, y});
      }
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop();
    for (int d = 0; d < 4; ++d) {
      const int nx = x + kDx[d], ny = y + kDy[d];
      if ((walls[x][y] >> d & 1) || nx < 0 || nx >= width || ny < 0 || ny >= height) continue;
      if (dist[nx][ny] >= 0) continue;
      dist[nx][ny] = dist[x][y] + 1;
      queue.push({nx, ny});
    }
  }
}

}  // namespace

int main() {
  width = std::stoi(Ask("mazeWidth"));
  height = std::stoi(Ask("mazeHeight"));
  for (int x = 0; x < width; ++x) AddWall(x, 0, 2), AddWall(x, height - 1, 0);
  for (int y = 0; y < height; ++y) AddWall(0, y, 3), AddWall(width - 1, y, 1);
  int x = 0, y = 0, heading = 0, moves = 0;
  while (!IsGoal(x, y)) {
    if (Ask("wallFront") == "true") AddWall(x, y, heading);
    if (Ask("wallRight") == "true") AddWall(x, y, (heading + 1) % 4);
    if (Ask("wallLeft") == "true") AddWall(x, y, (heading + 3) % 4);
    Flood();
    // The open neighbour nearest the goal; straight ahead wins a tie.
    int best = -1;
    for (int turn : {0, 1, 3, 2}) {
      const int d = (heading + turn) % 4, nx = x + kDx[d], ny = y + kDy[d];
      if ((walls[x][y] >> d & 1) || dist[nx][ny] < 0) continue;
      if (best < 0 || dist[nx][ny] < dist[x + kDx[best]][y + kDy[best]]) best = d;
    }
    if (best < 0) return 2;  // walled in: no way to the centre
    const int turn = (best - heading + 4) % 4;
    if (turn == 1) Ask("turnRight");
    if (turn == 3) Ask("turnLeft");
    if (turn == 2) Ask("turnRight"), Ask("turnRight");
    heading = best;
    if (Ask("moveForward") != "ack") return 3;
    x += kDx[heading];
    y += kDy[heading];
    ++moves;
    Send("setColor " + std::to_string(x) + " " + std::to_string(y) + " g");
  }
  std::cerr << "flood_mouse: at the centre after " << moves << " cells\n";
  return 0;
}
