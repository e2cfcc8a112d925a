#!/usr/bin/env python3
"""Test mouse for Reset: shuttles between the start cell and the one north of it, asking wasReset
before every move; once it is true it acknowledges, says so on stderr and exits."""
import sys
import time


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


ask('moveForward')
while ask('wasReset') != 'true':
    ask('turnRight')
    ask('turnRight')
    ask('moveForward')
    time.sleep(0.01)
ask('ackReset')
sys.stderr.write('reset_waiter: acknowledged\n')
sys.stderr.flush()
time.sleep(0.2)
