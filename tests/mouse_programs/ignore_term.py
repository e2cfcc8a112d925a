#!/usr/bin/env python3
"""Test mouse: ignores SIGTERM and never ends by itself; writes its pid to stderr, then two
queries without waiting for the replies."""
import os
import signal
import sys
import time

signal.signal(signal.SIGTERM, signal.SIG_IGN)
sys.stderr.write('pid %d\n' % os.getpid())
sys.stderr.flush()
sys.stdout.write('mazeWidth\nmazeWidth\n')
sys.stdout.flush()
while True:
    time.sleep(1)
