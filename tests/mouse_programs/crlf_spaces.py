#!/usr/bin/env python3
"""Test mouse: CR LF line ends, runs of spaces and a trailing space; exits 0 when every reply is
what the maze gives, 1 otherwise."""
import sys

out = sys.stdout.buffer
expected = [(b'  moveForward  \r\n', 'ack'), (b'wallFront   4 \r\n', 'true'),
            (b'turnRight \r\n', 'ack'), (b'   wallLeft\r\n', 'false')]
for line, reply in expected:
    out.write(line)
    out.flush()
    if sys.stdin.readline().rstrip('\n') != reply:
        sys.exit(1)
out.write(b'setText  1  1  two  words \r\n')
out.flush()
sys.exit(0)
