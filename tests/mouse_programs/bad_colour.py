#!/usr/bin/env python3
"""Test mouse: a colour code that does not exist (logged and ignored), then a move; exits 0."""
import sys

sys.stdout.write('setColor 0 0 Q\nmoveForward\n')
sys.stdout.flush()
sys.exit(0 if sys.stdin.readline() == 'ack\n' else 1)
