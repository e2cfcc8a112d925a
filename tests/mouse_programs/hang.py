#!/usr/bin/env python3
"""Test mouse: one query, then it waits for ever without a word."""
import sys
import time

sys.stdout.write('mazeWidth\n')
sys.stdout.flush()
sys.stdin.readline()
while True:
    time.sleep(1)
