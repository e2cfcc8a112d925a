#!/usr/bin/env python3
"""Test mouse for contest rules: drives into the start cell's west wall, answers wasReset with
ackReset when it is true, then sets off north one cell and exits."""
import sys


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


ask('turnLeft')
ask('moveForward')
if ask('wasReset') == 'true':
    ask('ackReset')
else:
    ask('turnRight')
ask('moveForward')
