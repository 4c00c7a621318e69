"""Level35 to Level41 (see mechanism_designs.py for the piece format)."""

FIRST = 35
LAST = 41

LEVELS = [
]
