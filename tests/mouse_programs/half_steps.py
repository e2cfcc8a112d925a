#!/usr/bin/env python3
"""Test mouse: half steps, 45 degree turns and N-half-steps queries; exits 0 at the end."""
import sys


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


for command in ['turnRight45', 'wallFront', 'turnLeft45', 'wallFront 4', 'wallFront 5',
                'moveForwardHalf 3', 'turnRight45', 'moveForwardHalf', 'wallFrontRight 2',
                'wallBackRight', 'getStat total-effective-distance']:
    ask(command)
