#!/usr/bin/env python3
"""Test mouse for the desktop program: a few marks of every kind at known cells, two lines on
stderr, one cell north, a text in the cell it left, a 45 degree turn and half a step onto a side,
then it exits 0."""
import sys


def ask(command):
    sys.stdout.write(command + '\n')
    sys.stdout.flush()
    return sys.stdin.readline().rstrip('\n')


def send(command):
    sys.stdout.write(command + '\n')


sys.stderr.write('painter: started\n')
sys.stderr.flush()
ask('mazeWidth')
send('setColor 2 3 r')
send('setColor 3 3 y')
send('setWall 1 1 n')
send('setWall 2 1 e')
send('setText 3 3 7')
send('setText 1 3 a text far too long for one cell')
send('setColor 9 9 q')
ask('moveForward')
send('setText 0 0 moved')
ask('turnRight')
ask('moveForwardHalf')
sys.stderr.write('painter: done\n')
