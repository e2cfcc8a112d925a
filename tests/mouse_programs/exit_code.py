#!/usr/bin/env python3
"""Test mouse: one move, then an early exit with code 3; its last bytes have no LF."""
import sys

sys.stdout.write('moveForward\n')
sys.stdout.flush()
sys.stdin.readline()
sys.stderr.write('giving up early\n')
sys.stdout.write('turnLeft')
sys.stdout.flush()
sys.exit(3)
