#!/usr/bin/env python3
"""Test mouse: floods wall queries and never reads a reply."""
import sys

out = sys.stdout.buffer
while True:
    out.write(b'wallFront\n' * 1000)
    out.flush()
