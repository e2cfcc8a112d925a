#!/usr/bin/env python3
"""Test mouse: a wall query with a word for its count, then waits for a reply that never comes."""
import sys

sys.stdout.write('wallFront\n')
sys.stdout.flush()
sys.stdin.readline()
sys.stdout.write('wallFront two\n')
sys.stdout.flush()
sys.stdin.readline()
