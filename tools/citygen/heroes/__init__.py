"""The city's heroes, one module each; what they share is in `common`. A hero module gives its object's
name (NAME), its assets (model, clips, state machine), the templates of its skills' effects and the
objects it brings into the scene."""
