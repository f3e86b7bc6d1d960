"""Difficulty targets: the share of its games that the best-of-3 player (three random aims pictured each
round, the best one shot) wins, by band. A level's band is its target; calibrate.py sets ballNum to hit it and
the test suite checks the recorded rates against it. Stars follow one rule for every level (STAR_RULE)."""

# band: (lowest, highest) best-of-3 win rate
BANDS = {
    "breather": (0.85, 1.00),
    "easy": (0.65, 0.92),
    "medium": (0.45, 0.75),
    "hard": (0.25, 0.55),
}

# The star rule, one for every level: maxScore (three stars) is the STAR_PERCENTILE score of many
# best-of-3 wins, rounded up to tens; where a random player's (1 - RANDOM_THREE_STAR_LIMIT) score reaches
# it, maxScore goes just above that, so luck alone earns three stars on fewer than that share of wins.
STAR_PERCENTILE = 0.90
RANDOM_THREE_STAR_LIMIT = 0.05
