"""What the content generators share: the scene-object builders, the JSON writer (jsonout: the one form of every generated file) and the check that a
generator is deterministic and matches the checked-in files."""
