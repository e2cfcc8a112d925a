#!/usr/bin/env python3
"""Test mouse: a wrong mark (ignored), then a command word made of terminal escapes (a window title
and red text), which ends the run as invalid."""
import sys

sys.stdout.write('setColor 0 0 Q\n\x1b]0;pwned\x07\x1b[31mboom\n')
sys.stdout.flush()
sys.stdin.read()
