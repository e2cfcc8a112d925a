#!/usr/bin/env python3
"""Test mouse: starts a helper in a session of its own that ends soon after its parent has gone
(so it ends as Kelvaro's child), writes the helper's pid to stderr, then waits for ever."""
import os
import sys
import time

r, w = os.pipe()
first = os.fork()
if first == 0:
    os.setsid()
    parent = os.getpid()
    if os.fork() == 0:
        os.write(w, b'%d\n' % os.getpid())
        while os.getppid() == parent:
            time.sleep(0.01)
        os._exit(0)
    os._exit(0)
os.waitpid(first, 0)
helper = int(os.fdopen(r).readline())
sys.stderr.write('helper %d\n' % helper)
sys.stderr.flush()
while True:
    time.sleep(1)
