#!/usr/bin/env python3
"""Test mouse: asks the maze width; in a 16-cell-wide maze it makes one move and exits, in any
other it waits for ever."""
import sys
import time

sys.stdout.write('mazeWidth\n')
sys.stdout.flush()
if sys.stdin.readline().strip() == '16':
    sys.stdout.write('moveForward\n')
    sys.stdout.flush()
    sys.stdin.readline()
    sys.exit(0)
while True:
    time.sleep(1)
