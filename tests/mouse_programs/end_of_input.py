#!/usr/bin/env python3
"""Test mouse: holds SIGTERM back, asks the maze width twice and waits for the second reply,
which a run of one command never gets; says so on stderr if its input ends instead, as a program
that takes a closed stdin for a failure does."""
import signal
import sys

signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM})
sys.stdout.write('mazeWidth\n')
sys.stdout.flush()
sys.stdin.readline()
sys.stdout.write('mazeWidth\n')
sys.stdout.flush()
if sys.stdin.readline() == '':
    sys.stderr.write('terminate called without an active exception\n')
    sys.stderr.flush()
    sys.exit(134)
