#!/usr/bin/env python3
"""Test mouse: asks the maze width, starts a child, writes both pids to stderr, then waits for
ever; only a signal to their group ends them."""
import os
import sys
import time

sys.stdout.write('mazeWidth\n')
sys.stdout.flush()
sys.stdin.readline()
child = os.fork()
if child == 0:
    while True:
        time.sleep(1)
sys.stderr.write('pid %d child %d\n' % (os.getpid(), child))
sys.stderr.flush()
while True:
    time.sleep(1)
