#!/usr/bin/env python3
"""Test mouse: starts a child that would run for ever (and holds the pipes), writes the child's
pid to stderr, makes one move and exits 0."""
import os
import sys
import time

child = os.fork()
if child == 0:
    while True:
        time.sleep(1)
sys.stderr.write('child %d\n' % child)
sys.stderr.flush()
sys.stdout.write('moveForward\n')
sys.stdout.flush()
sys.stdin.readline()
sys.exit(0)
