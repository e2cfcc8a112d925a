#!/usr/bin/env python3
"""Test mouse that thinks for a long while before every command: it waits 1.5 s, moves one cell
north, waits again and exits."""
import sys
import time


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


time.sleep(1.5)
ask('moveForward')
time.sleep(1.5)
