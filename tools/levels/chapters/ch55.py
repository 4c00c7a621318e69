"""Level55 to Level60 (see mechanism_designs.py for the piece format)."""

FIRST = 55
LAST = 60

LEVELS = [
]
