#!/usr/bin/env python3
"""Test mouse: starts three helpers that leave its process group, as daemons and servers do (a
double fork with setsid, start_new_session=True, setpgid), writes their pids to stderr, makes one
move and exits 0 with the helpers still running."""
import os
import subprocess
import sys
import time


def sleep_for_ever():
    devnull = os.open(os.devnull, os.O_RDWR)
    for fd in (0, 1, 2):
        os.dup2(devnull, fd)
    while True:
        time.sleep(1)


r, w = os.pipe()
first = os.fork()
if first == 0:
    os.setsid()
    if os.fork() == 0:
        os.write(w, b'%d\n' % os.getpid())
        sleep_for_ever()
    os._exit(0)
os.waitpid(first, 0)
daemon = int(os.fdopen(r).readline())

session = subprocess.Popen([sys.executable, '-c', 'import time\nwhile True: time.sleep(1)'],
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           start_new_session=True)

group = os.fork()
if group == 0:
    os.setpgid(0, 0)
    sleep_for_ever()

sys.stderr.write('daemon %d session %d group %d\n' % (daemon, session.pid, group))
sys.stderr.flush()
sys.stdout.write('moveForward\n')
sys.stdout.flush()
sys.stdin.readline()
sys.exit(0)
