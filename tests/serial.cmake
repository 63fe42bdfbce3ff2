# Test targets of this area.
