"""Level48 to Level54 (see mechanism_designs.py for the piece format)."""

FIRST = 48
LAST = 54

LEVELS = [
]
