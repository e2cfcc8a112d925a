/* Kelvaro's reference firmware for the classic robot preset, or built with -DREFERENCE_HALF_SIZE
 * for the half preset, on a maze of up to 32x32 cells with the goal cells the contest announces
 * through the HAL. It calibrates its side sensors in the start cell, searches with a flood fill
 * over the walls its own sensors found (smooth 90-degree turns on the way, a stop and a turn on
 * the spot at dead ends), returns to the start, then runs the shortest route it knows for certain
 * as fast as its profiles allow, and returns from kelvaro_robot_main in the goal.
 *
 * Control: each wheel gets a voltage from the motor model's feed-forward (speed and acceleration)
 * plus a PD on the distance and angle errors against trapezoidal profiles. The pose comes from the
 * encoders; on straights the side walls pull its sideways estimate towards the wall-centred one,
 * and the steering holds the robot on the corridor's centre line.
 *
 *   gcc -std=c99 -O2 -shared -fPIC -Iinclude -o reference_mouse.so reference_mouse.c -lm
 *   gcc -std=c99 -O2 -shared -fPIC -Iinclude -DREFERENCE_HALF_SIZE \
 *       -o reference_mouse_half.so reference_mouse.c -lm */
#include <kelvaro/robot_hal.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#ifndef M_PI
#define M_PI 3.14159265358979323846
#endif

/* ---- The robot and the maze ---- */
#ifdef REFERENCE_HALF_SIZE
/* The half preset (data/robots/half.toml) in a half-size maze. */
#define CELL 90.0           /* mm, post centre to post centre */
#define WALL 6.0            /* mm thick */
#define WHEEL_RADIUS 6.5    /* mm */
#define TRACK 33.0          /* mm */
#define COUNTS_PER_TURN 1024.0
#define SUPPLY 3.7          /* V */
/* Back-EMF through the gears: 1.1 mV s/rad * 5 / 6.5 mm. */
#define KV 0.846            /* V per m/s of a wheel's speed */
/* Half the mass (16 g) and the rotor seen through the gears (0.04 g cm^2 * 5^2 / 6.5 mm^2 = 2.4 g)
 * pushed by a tyre: 18.4 g * 6.5 mm / (5 * 1.1 mNm/A) * 8 ohm. */
#define KA 0.174            /* V per m/s^2 of a wheel's acceleration */
/* Turning, a tyre pushes the body's inertia at its half track instead of half the mass:
 * (120 g cm^2 / (2 * 16.5 mm^2) + 2.4 g) * 6.5 mm / (5 * 1.1 mNm/A) * 8 ohm. */
#define KA_TURN 0.231       /* V per m/s^2 of a wheel's acceleration from turning */
#define SIDE_SENSOR_Y 16.0  /* mm left or right of the axle's centre, beams 50 degrees out */
#else
/* The classic preset (data/robots/classic.toml) in a classic maze. */
#define CELL 180.0
#define WALL 12.0
#define WHEEL_RADIUS 12.5
#define TRACK 72.0
#define COUNTS_PER_TURN 2048.0
#define SUPPLY 7.4
#define KV 1.28             /* 4.0 mV s/rad * 4 / 12.5 mm */
#define KA 0.21             /* (55 g + 6.1 g) * 12.5 mm / (4 * 4.0 mNm/A) * 4.5 ohm */
#define KA_TURN 0.171       /* (1100 g cm^2 / (2 * 36 mm^2) + 6.1 g) * 12.5 mm / 16 mNm/A * 4.5 */
#define SIDE_SENSOR_Y 34.0
#endif
#define SIDE_LEFT 0         /* IR sensor indices */
#define FRONT_LEFT 1
#define FRONT_RIGHT 2
#define SIDE_RIGHT 3
/* Sideways from a side sensor to the wall's face with the robot centred. */
#define SIDE_GAP ((CELL - WALL) / 2 - SIDE_SENSOR_Y)

#define MAX_SIZE 32    /* the largest maze a contest runs: 32x32 */
#define CELLS (MAX_SIZE * MAX_SIZE)

/* ---- Motion ---- */
#ifdef REFERENCE_HALF_SIZE
/* The gains are the classic's: a volt speeds up either robot's wheels about alike (KA). Lengths
 * halve with the cell, and steering per mm off the line doubles. */
#define KP 0.09            /* V per mm of error */
#define KD 4.0             /* V per m/s of error */
/* A turn half the classic's length at 0.3 m/s swings the body 3.2 m/s^2 sideways at its sharpest,
 * well inside the tyres' 0.9 g; a cell takes 0.3 s, the classic's 0.45 s. */
#define SEARCH_SPEED 0.30  /* m/s (= mm/ms) */
#define SEARCH_ACCEL 2.0   /* m/s^2 */
/* Under a third of the no-load speed (3.7 V / KV = 4.4 m/s), leaving volts to steer and brake. */
#define FAST_SPEED 1.2
#define FAST_ACCEL 3.0
#define TURN_LENGTH 70.0   /* mm of path a smooth 90-degree turn takes */
/* The body's corners are 29 mm from the axle's centre, 13 short of the walls when it spins. */
#define SPIN_RATE 6.0      /* rad/s, turning on the spot */
#define SPIN_ACCEL 40.0    /* rad/s^2 */
#define STEER 0.024        /* rad of heading per mm off the centre line */
#define STEER_MOST 0.12    /* rad */
#define CATCH_UP 10.0      /* mm a straight makes up at most of being ahead of or behind the plan */
#else
#define KP 0.09
#define KD 4.0
#define SEARCH_SPEED 0.40
#define SEARCH_ACCEL 2.0
#define FAST_SPEED 1.6
#define FAST_ACCEL 3.0
#define TURN_LENGTH 140.0
#define SPIN_RATE 6.0
#define SPIN_ACCEL 40.0
#define STEER 0.012
#define STEER_MOST 0.12
#define CATCH_UP 20.0
#endif
#define CENTRING 0.01      /* share of the wall-centred estimate taken per tick */

static const double kMmPerCount = 2.0 * M_PI * WHEEL_RADIUS / COUNTS_PER_TURN;

/* Headings: 0 north, 1 east, 2 south, 3 west. */
static const int kDx[4] = {0, 1, 0, -1};
static const int kDy[4] = {1, 0, -1, 0};

/* ---- The pose, measured and wanted ---- */
static struct {
  int32_t encLeft, encRight;
  double s;              /* mm driven by the axle's centre, all moves together */
  double theta;          /* rad, counter-clockwise, 0 facing north at the start */
  double x, y;           /* mm in the maze, the world's frame */
  double speed;          /* mm/ms, filtered */
  double errPrev[2];     /* the last tick's wheel errors, mm */
  double errRate[2];     /* filtered, mm/ms */
} pose;

static struct {
  double s, v, a;        /* mm, mm/ms, mm/ms^2 along the path */
  double theta, w, alpha;
  int steer;             /* keep to the centre line of this heading (-1: no) */
} want;

/* Side sensor calibration: reflected counts with the robot centred between two walls. */
static double sideRef[2];
static double frontWallThreshold, sideWallThreshold;

static double Clamp(double v, double lo, double hi) { return v < lo ? lo : v > hi ? hi : v; }

static double Reflected(int sensor) {
  return (double)kelvaro_ir_read(sensor, 1) - (double)kelvaro_ir_read(sensor, 0);
}

static void ReadPose(void) {
  const int32_t l = kelvaro_encoder_left(), r = kelvaro_encoder_right();
  const double dl = (double)(int32_t)(l - pose.encLeft) * kMmPerCount;
  const double dr = (double)(int32_t)(r - pose.encRight) * kMmPerCount;
  pose.encLeft = l;
  pose.encRight = r;
  const double ds = (dl + dr) / 2, dth = (dr - dl) / TRACK;
  const double mid = pose.theta + dth / 2 + M_PI / 2;
  pose.x += ds * cos(mid);
  pose.y += ds * sin(mid);
  pose.s += ds;
  pose.theta += dth;
  pose.speed += 0.2 * (ds - pose.speed);
}

/* How far the robot is left of the centre line it drives along (heading h), from its pose. */
static double OffLine(int h) {
  const double cx = floor(pose.x / CELL) * CELL + CELL / 2;
  const double cy = floor(pose.y / CELL) * CELL + CELL / 2;
  switch (h) {
    case 0: return cx - pose.x;
    case 1: return pose.y - cy;
    case 2: return pose.x - cx;
    default: return cy - pose.y;
  }
}

static void ShiftLeft(int h, double mm) {
  switch (h) {
    case 0: pose.x -= mm; break;
    case 1: pose.y += mm; break;
    case 2: pose.x += mm; break;
    default: pose.y -= mm; break;
  }
}

/* On a straight between walls, the side sensors say how far off centre the robot is; the pose's
 * sideways estimate leans towards theirs. A gap or a post ahead reads low or odd: then the side
 * is not used. */
static void CentreOnWalls(int h) {
  double off = 0;
  int sides = 0;
  for (int k = 0; k < 2; ++k) {
    const int sensor = k == 0 ? SIDE_LEFT : SIDE_RIGHT;
    const double r = Reflected(sensor);
    if (r < 0.6 * sideRef[k] || r > 1.8 * sideRef[k]) continue;
    /* Counts fall with the distance squared: distance over the centred one is sqrt(ref / r), and
     * the beam's slant is the same at any distance, so the sideways gap scales alike. */
    const double away = SIDE_GAP * (sqrt(sideRef[k] / r) - 1.0);
    off += k == 0 ? away : -away; /* further from the left wall: right of centre */
    ++sides;
  }
  if (!sides) return;
  off /= sides;
  /* off > 0: right of centre; OffLine > 0: left of it. */
  const double error = -off - OffLine(h);
  ShiftLeft(h, CENTRING * error);
}

/* One tick: the voltages for what is wanted, then the wait, then the new readings. */
static void Tick(void) {
  const double ht = TRACK / 2;
  double thetaWant = want.theta;
  if (want.steer >= 0)
    thetaWant += Clamp(-STEER * OffLine(want.steer), -STEER_MOST, STEER_MOST);
  const double ef = want.s - pose.s, er = (thetaWant - pose.theta) * ht;
  const double err[2] = {ef - er, ef + er};
  const double v[2] = {want.v - want.w * ht, want.v + want.w * ht};
  /* Speeds in mm/ms are m/s; accelerations in mm/ms^2 are 1000 m/s^2. */
  const double push[2] = {1000.0 * (KA * want.a - KA_TURN * want.alpha * ht),
                          1000.0 * (KA * want.a + KA_TURN * want.alpha * ht)};
  double volts[2];
  for (int i = 0; i < 2; ++i) {
    const double rate = err[i] - pose.errPrev[i];
    pose.errPrev[i] = err[i];
    pose.errRate[i] += 0.3 * (rate - pose.errRate[i]);
    volts[i] = KV * v[i] + push[i] + KP * err[i] + KD * pose.errRate[i];
    volts[i] = Clamp(volts[i], -SUPPLY, SUPPLY);
  }
  kelvaro_set_motors(volts[0], volts[1]);
  kelvaro_wait_tick();
  ReadPose();
  if (want.steer >= 0 && want.w == 0) CentreOnWalls(want.steer);
}

/* The turn's shape: the heading a share u (0..1) of the way along it, as a share of the angle. */
static double TurnShape(double u) { return (1 - cos(M_PI * u)) / 2; }
static double TurnSlope(double u) { return M_PI / 2 * sin(M_PI * u); }

/* Where the moves so far should have taken the robot: the axle's path length, the point and the
 * heading (0 north, 1 east, 2 south, 3 west). */
static struct {
  double s, x, y;
  int h;
} plan;

static double turnForward; /* how far a smooth turn's curve moves the robot forward (and across) */

static double Along(int h, double x, double y) { return x * kDx[h] + y * kDy[h]; }

/* Forward `dist` mm along the plan's heading, the speed (mm/ms) rising to at most `top` and ending
 * at `end`, with acceleration `accel` (m/s^2); steering on the centre line. With `quarter` +1
 * (left) or -1 (right) the heading follows the turn's shape through a quarter turn instead.
 * A straight first makes up how far the robot is ahead of or behind the plan along its heading. */
static void Drive(double dist, double top, double end, double accel, int quarter) {
  const double a = accel / 1000.0;
  const int h = plan.h;
  const double turn = quarter * M_PI / 2, theta0 = want.theta;
  if (quarter == 0) {
    /* How far ahead of the plan the axle will be once it has caught up with what is wanted:
     * counted as path already driven, by what is wanted and what was measured alike. */
    const double ahead =
        Clamp(Along(h, pose.x, pose.y) + (want.s - pose.s) - Along(h, plan.x, plan.y), -CATCH_UP,
              CATCH_UP);
    const double shift = plan.s + ahead - want.s;
    want.s += shift;
    pose.s += shift;
  }
  plan.s += dist;
  const double start = plan.s - dist;
  want.steer = quarter == 0 ? h : -1;
  while (want.s < plan.s) {
    const double left = plan.s - want.s;
    double v = want.v;
    const double acc = (v * v - end * end) / (2 * a) >= left ? -a : (v < top ? a : 0);
    v = Clamp(v + acc, end > 0 ? fmin(end, v) : 0.0, top);
    if (v <= 1e-6) v = fmin(a, left); /* creep the last bit */
    want.a = v - want.v;
    want.v = v;
    want.s += v;
    if (quarter != 0) {
      const double u = Clamp((want.s - start) / dist, 0, 1);
      want.theta = theta0 + turn * TurnShape(u);
      const double w = turn * TurnSlope(u) / dist * v;
      want.alpha = w - want.w;
      want.w = w;
    }
    Tick();
  }
  want.theta = theta0 + turn;
  want.w = want.alpha = want.a = 0;
  if (quarter == 0) {
    plan.x += dist * kDx[h];
    plan.y += dist * kDy[h];
  } else {
    const int to = (h + (quarter > 0 ? 3 : 1)) % 4;
    plan.x += turnForward * (kDx[h] + kDx[to]);
    plan.y += turnForward * (kDy[h] + kDy[to]);
    plan.h = to;
  }
}

/* Stops wanting to move, and lets the robot settle. */
static void Settle(int ticks) {
  want.v = want.a = want.w = want.alpha = 0;
  for (int i = 0; i < ticks; ++i) Tick();
}

/* Turns `quarters` quarter turns (left positive) on the spot from standstill, with a trapezoid
 * of angular speed. */
static void Spin(int quarters) {
  const double angle = quarters * M_PI / 2;
  const double dir = angle < 0 ? -1 : 1, total = fabs(angle);
  const double a = SPIN_ACCEL / 1e6, top = SPIN_RATE / 1000; /* per ms^2, per ms */
  const double theta0 = want.theta;
  double done = 0, w = 0;
  want.steer = -1;
  while (done < total) {
    const double left = total - done;
    const double acc = w * w / (2 * a) >= left ? -a : (w < top ? a : 0);
    w = Clamp(w + acc, 0, top);
    if (w <= 1e-9) w = fmin(a, left);
    want.alpha = dir * acc;
    want.w = dir * w;
    done += w;
    want.theta = theta0 + dir * fmin(done, total);
    Tick();
  }
  want.theta = theta0 + angle;
  plan.h = ((plan.h - quarters) % 4 + 4) % 4;
  Settle(60);
}

/* ---- The maze as the robot knows it ---- */
static unsigned char walls[CELLS];  /* bit h: a wall on side h */
static unsigned char seen[CELLS];   /* bit h: side h was looked at (or is a border) */
static int dist[CELLS];

/* The maze's size and goal cells, as the contest announced them. */
static int width, height;
static unsigned char goal[CELLS];

static int CellOf(int x, int y) { return x * MAX_SIZE + y; }
static int InMaze(int x, int y) { return x >= 0 && y >= 0 && x < width && y < height; }

static void SetWall(int x, int y, int h, int present) {
  const int nx = x + kDx[h], ny = y + kDy[h], back = (h + 2) % 4;
  seen[CellOf(x, y)] |= (unsigned char)(1 << h);
  if (present) walls[CellOf(x, y)] |= (unsigned char)(1 << h);
  if (InMaze(nx, ny)) {
    seen[CellOf(nx, ny)] |= (unsigned char)(1 << back);
    if (present) walls[CellOf(nx, ny)] |= (unsigned char)(1 << back);
  }
}

static int IsGoal(int x, int y) { return InMaze(x, y) && goal[CellOf(x, y)]; }

/* The announced maze, clipped to what the map holds; with no goal announced, the centre cells. */
static void ReadMaze(void) {
  width = (int)Clamp(kelvaro_maze_width(), 1, MAX_SIZE);
  height = (int)Clamp(kelvaro_maze_height(), 1, MAX_SIZE);
  memset(goal, 0, sizeof goal);
  int any = 0;
  for (int i = 0; i < kelvaro_goal_count(); ++i) {
    int x, y;
    if (kelvaro_goal_cell(i, &x, &y) && InMaze(x, y)) {
      goal[CellOf(x, y)] = 1;
      any = 1;
    }
  }
  if (!any)
    for (int x = (width - 1) / 2; x <= width / 2; ++x)
      for (int y = (height - 1) / 2; y <= height / 2; ++y) goal[CellOf(x, y)] = 1;
  /* The start cell is where every run begins, never one to search for. */
  goal[CellOf(0, 0)] = 0;
}

/* Distances in cells to the targets (the goal, or the start); `known` uses only sides seen open. */
static void Flood(int toGoal, int known) {
  static int queue[CELLS];
  int head = 0, tail = 0;
  for (int c = 0; c < CELLS; ++c) dist[c] = 1 << 20;
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y)
      if (toGoal ? IsGoal(x, y) : (x == 0 && y == 0)) {
        dist[CellOf(x, y)] = 0;
        queue[tail++] = CellOf(x, y);
      }
  while (head < tail) {
    const int c = queue[head++], x = c / MAX_SIZE, y = c % MAX_SIZE;
    for (int h = 0; h < 4; ++h) {
      const int nx = x + kDx[h], ny = y + kDy[h];
      if (!InMaze(nx, ny) || (walls[c] >> h & 1)) continue;
      if (known && !(seen[c] >> h & 1)) continue;
      const int n = CellOf(nx, ny);
      if (dist[n] > dist[c] + 1) {
        dist[n] = dist[c] + 1;
        queue[tail++] = n;
      }
    }
  }
}

/* The open side of (x, y) nearest the target, going straight on when it ties. */
static int NextHeading(int x, int y, int h) {
  int best = -1, bestDist = 1 << 20;
  for (int k = 0; k < 4; ++k) {
    const int d = (h + (k == 0 ? 0 : k == 1 ? 1 : k == 2 ? 3 : 2)) % 4;
    const int nx = x + kDx[d], ny = y + kDy[d];
    if (!InMaze(nx, ny) || (walls[CellOf(x, y)] >> d & 1)) continue;
    if (dist[CellOf(nx, ny)] < bestDist) {
      bestDist = dist[CellOf(nx, ny)];
      best = d;
    }
  }
  return best;
}

/* The walls of the cell being entered, read at its edge. */
static void SenseCell(int x, int y, int h) {
  const double front = (Reflected(FRONT_LEFT) + Reflected(FRONT_RIGHT)) / 2;
  SetWall(x, y, h, front > frontWallThreshold);
  SetWall(x, y, (h + 3) % 4, Reflected(SIDE_LEFT) > sideWallThreshold * sideRef[0]);
  SetWall(x, y, (h + 1) % 4, Reflected(SIDE_RIGHT) > sideWallThreshold * sideRef[1]);
}

/* The pre- and post-straight of a smooth turn from one cell edge to the next: the turn's curve
 * moves the robot as far forward as sideways, and the straights make that half a cell. */
static double turnStraight;

static void MeasureTurn(void) {
  double forward = 0;
  const int steps = 1000;
  for (int i = 0; i < steps; ++i) {
    const double th = M_PI / 2 * TurnShape((i + 0.5) / steps);
    forward += cos(th) * TURN_LENGTH / steps;
  }
  turnForward = forward;
  turnStraight = CELL / 2 - forward;
}

/* From the edge of the cell (x, y) entered heading h, on to the edge of the next cell heading d;
 * at speed, or through a stop in the cell's centre to turn round. */
static void Step(int h, int d, double speed) {
  const int turn = (d - h + 4) % 4;
  if (turn == 0) {
    Drive(CELL, speed, speed, SEARCH_ACCEL, 0);
  } else if (turn == 1 || turn == 3) {
    Drive(turnStraight, speed, speed, SEARCH_ACCEL, 0);
    Drive(TURN_LENGTH, speed, speed, SEARCH_ACCEL, turn == 1 ? -1 : 1);
    Drive(turnStraight, speed, speed, SEARCH_ACCEL, 0);
  } else {
    Drive(CELL / 2, speed, 0, SEARCH_ACCEL, 0);
    Settle(50);
    Spin(2);
    Drive(CELL / 2, speed, speed, SEARCH_ACCEL, 0);
  }
}

/* Searches from the edge of (x, y), entered heading h, until it stands in the centre of a target
 * cell; returns there with *x, *y, *h updated. 0 when the target cannot be reached. */
static int Search(int* x, int* y, int* h, int toGoal) {
  for (;;) {
    SenseCell(*x, *y, *h);
    if (toGoal ? IsGoal(*x, *y) : (*x == 0 && *y == 0)) {
      Drive(CELL / 2, SEARCH_SPEED, 0, SEARCH_ACCEL, 0);
      Settle(100);
      return 1;
    }
    Flood(toGoal, 0);
    const int d = NextHeading(*x, *y, *h);
    if (d < 0 || dist[CellOf(*x, *y)] >= 1 << 20) return 0;
    Step(*h, d, SEARCH_SPEED);
    *x += kDx[d];
    *y += kDy[d];
    *h = d;
  }
}

/* Turns on the spot from heading h to d. */
static void Face(int* h, int d) {
  const int turn = (d - *h + 4) % 4;
  if (turn) Spin(turn == 1 ? -1 : turn == 3 ? 1 : 2);
  *h = d;
}

/* The fast run: the route through sides seen open only, straights merged. From the start cell's
 * centre to the goal cell's centre. 0 when no route is known. */
static int FastRun(int h) {
  Flood(1, 1);
  int x = 0, y = 0;
  if (dist[0] >= 1 << 20) return 0;
  int route[CELLS], n = 0;
  while (!IsGoal(x, y)) {
    int d = -1;
    for (int k = 0; k < 4 && d < 0; ++k) {
      const int c = (h + (k == 0 ? 0 : k == 1 ? 1 : k == 2 ? 3 : 2)) % 4;
      const int nx = x + kDx[c], ny = y + kDy[c];
      if (InMaze(nx, ny) && !(walls[CellOf(x, y)] >> c & 1) && (seen[CellOf(x, y)] >> c & 1) &&
          dist[CellOf(nx, ny)] == dist[CellOf(x, y)] - 1)
        d = c;
    }
    if (d < 0) return 0;
    route[n++] = d;
    x += kDx[d];
    y += kDy[d];
    h = d;
  }
  /* `straight`: from where the last move ended to the edge of the cell step i leads into. */
  double straight = CELL / 2;
  int heading = route[0];
  for (int i = 0; i < n; ++i) {
    if (i + 1 == n) {
      Drive(straight + CELL / 2, FAST_SPEED, 0, FAST_ACCEL, 0);
      break;
    }
    if (route[i + 1] == heading) {
      straight += CELL;
      continue;
    }
    /* A smooth turn in that cell, from its edge to the edge of the next. */
    Drive(straight + turnStraight, FAST_SPEED, SEARCH_SPEED, FAST_ACCEL, 0);
    const int turn = (route[i + 1] - heading + 4) % 4;
    Drive(TURN_LENGTH, SEARCH_SPEED, SEARCH_SPEED, FAST_ACCEL, turn == 1 ? -1 : 1);
    heading = route[i + 1];
    straight = turnStraight;
  }
  Settle(100);
  return 1;
}

/* Centred in the start cell between its two side walls: those readings are the reference. */
static void Calibrate(void) {
  double sum[2] = {0, 0};
  const int samples = 200;
  Settle(50);
  for (int i = 0; i < samples; ++i) {
    sum[0] += Reflected(SIDE_LEFT);
    sum[1] += Reflected(SIDE_RIGHT);
    Tick();
  }
  sideRef[0] = sum[0] / samples;
  sideRef[1] = sum[1] / samples;
  sideWallThreshold = 0.3;
  /* A wall at the far edge of the cell ahead (134 mm from the classic robot's front sensors, 67
   * from the half's) reflects about a third of what a side wall does along its slanted ray (65 mm,
   * 34); with no wall there, the next one reflects under a tenth. Both presets' gains match so. */
  frontWallThreshold = 0.12 * (sideRef[0] + sideRef[1]) / 2;
  printf("calibrated: side references %.0f and %.0f counts\n", sideRef[0], sideRef[1]);
}

void kelvaro_robot_main(void) {
  ReadMaze();
  memset(walls, 0, sizeof walls);
  memset(seen, 0, sizeof seen);
  for (int i = 0; i < width; ++i) {
    SetWall(i, 0, 2, 1);
    SetWall(i, height - 1, 0, 1);
  }
  for (int i = 0; i < height; ++i) {
    SetWall(0, i, 3, 1);
    SetWall(width - 1, i, 1, 1);
  }
  SetWall(0, 0, 1, 1); /* the start cell is closed but to the north */
  MeasureTurn();
  pose.encLeft = kelvaro_encoder_left();
  pose.encRight = kelvaro_encoder_right();
  pose.x = pose.y = plan.x = plan.y = CELL / 2;
  want.steer = -1;
  Calibrate();

  /* To the edge of (0, 1), then search. */
  int x = 0, y = 1, h = 0;
  Drive(CELL / 2, SEARCH_SPEED, SEARCH_SPEED, SEARCH_ACCEL, 0);
  if (!Search(&x, &y, &h, 1)) {
    printf("no way to the goal\n");
    return;
  }
  printf("goal reached at %.3f s\n", kelvaro_millis() / 1000.0);
  /* Back: turn round in the goal cell and leave it by the side it was entered. */
  Spin(2);
  h = (h + 2) % 4;
  Drive(CELL / 2, SEARCH_SPEED, SEARCH_SPEED, SEARCH_ACCEL, 0);
  x += kDx[h];
  y += kDy[h];
  if (!Search(&x, &y, &h, 0)) {
    printf("no way back to the start\n");
    return;
  }
  printf("back at the start at %.3f s\n", kelvaro_millis() / 1000.0);
  Face(&h, 0);
  Settle(200);
  const unsigned long startMs = kelvaro_millis();
  if (!FastRun(h)) {
    printf("no route known for certain\n");
    return;
  }
  printf("fast run: %.3f s\n", (kelvaro_millis() - startMs) / 1000.0);
}
