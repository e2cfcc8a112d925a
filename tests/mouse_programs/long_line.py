#!/usr/bin/env python3
"""Test mouse: a 100 KiB line, then it waits."""
import sys
import time

sys.stdout.write('mazeWidth\n')
sys.stdout.flush()
sys.stdin.readline()
sys.stdout.write('setText 0 0 ' + 'x' * (100 * 1024) + '\n')
sys.stdout.flush()
time.sleep(60)
