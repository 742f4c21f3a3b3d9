"""What the content generators share: the scene-object builders, the JSON writer and the check that a
generator is deterministic and matches the checked-in files."""
