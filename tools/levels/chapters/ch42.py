"""Level42 to Level47 (see mechanism_designs.py for the piece format)."""

FIRST = 42
LAST = 47

LEVELS = [
]
