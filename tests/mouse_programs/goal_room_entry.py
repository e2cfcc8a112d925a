#!/usr/bin/env python3
"""Test mouse: along the south row to x=3, then one cell north; exits 0 at the end."""
import sys


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


for command in ['turnRight', 'moveForward 3', 'turnLeft', 'moveForward']:
    ask(command)
