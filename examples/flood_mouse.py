#!/usr/bin/env python3
"""A flood-fill mouse program for Kelvaro in Python: it speaks the line protocol on stdin/stdout,
explores towards the centre cell by cell, and exits when it stands on a centre cell.

Run: kelvaro-cli mouse MAZE -- python3 flood_mouse.py"""
import sys
from collections import deque

DX, DY = (0, 1, 0, -1), (1, 0, -1, 0)  # north, east, south, west


def ask(command):
    print(command, flush=True)
    return sys.stdin.readline().strip()


width, height = int(ask('mazeWidth')), int(ask('mazeHeight'))
walls = set()  # (x, y, side)


def add_wall(x, y, d):
    walls.add((x, y, d))
    walls.add((x + DX[d], y + DY[d], (d + 2) % 4))


def is_goal(x, y):
    return x in ((width - 1) // 2, width // 2) and y in ((height - 1) // 2, height // 2)


def distances():
    """Cells to the centre through the walls seen so far (unknown sides count as open)."""
    dist = {(x, y): 0 for x in range(width) for y in range(height) if is_goal(x, y)}
    queue = deque(dist)
    while queue:
        x, y = queue.popleft()
        for d in range(4):
            n = (x + DX[d], y + DY[d])
            if (x, y, d) not in walls and 0 <= n[0] < width and 0 <= n[1] < height \
                    and n not in dist:
                dist[n] = dist[(x, y)] + 1
                queue.append(n)
    return dist


x, y, heading = 0, 0, 0
while not is_goal(x, y):
    for turn, query in ((0, 'wallFront'), (1, 'wallRight'), (3, 'wallLeft')):
        if ask(query) == 'true':
            add_wall(x, y, (heading + turn) % 4)
    dist = distances()
    options = [d for d in ((heading + t) % 4 for t in (0, 1, 3, 2))
               if (x, y, d) not in walls and (x + DX[d], y + DY[d]) in dist]
    if not options:
        sys.exit(2)  # walled in: no way to the centre
    best = min(options, key=lambda d: dist[(x + DX[d], y + DY[d])])
    turn = (best - heading) % 4
    for command in {1: ['turnRight'], 2: ['turnRight', 'turnRight'], 3: ['turnLeft']}.get(turn, []):
        ask(command)
    heading = best
    if ask('moveForward') != 'ack':
        sys.exit(3)
    x, y = x + DX[heading], y + DY[heading]
    print('setColor %d %d g' % (x, y), flush=True)  # no reply: do not wait
print('flood_mouse.py: at the centre', file=sys.stderr)
