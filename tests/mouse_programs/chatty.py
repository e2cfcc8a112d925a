#!/usr/bin/env python3
"""Test mouse that writes without end, to meet the size limits: `commands` sends long setText
lines (a mazeWidth now and then, so it waits for Kelvaro), `stderr` writes log lines; `watch DIR`
sends 2000 long setText lines, waits for the reply to mazeWidth, then tells on stderr how big the
hidden temporary files in DIR are and whether DIR holds anything else, and exits 0."""
import os
import sys

TEXT = 'x' * 60 + ' y' * 20


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


mode = sys.argv[1]
try:
    if mode == 'commands':
        while True:
            for i in range(100):
                sys.stdout.write('setText %d 0 %s\n' % (i % 16, TEXT))
            if not ask('mazeWidth'):
                break
    elif mode == 'stderr':
        ask('mazeWidth')
        while True:
            sys.stderr.write('chatty: ' + TEXT + '\n')
    elif mode == 'watch':
        for i in range(2000):
            sys.stdout.write('setText %d 0 %s\n' % (i % 16, TEXT))
        ask('mazeWidth')
        names = os.listdir(sys.argv[2])
        hidden = sum(os.path.getsize(os.path.join(sys.argv[2], n))
                     for n in names if n.startswith('.') and n.endswith('.tmp'))
        others = [n for n in names if not n.startswith('.')]
        sys.stderr.write('chatty: temporary %d bytes, others %s\n' % (hidden, others))
except (BrokenPipeError, OSError):
    pass
