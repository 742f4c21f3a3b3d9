# Sourced by the check scripts: `check DESCRIPTION COMMAND...` runs the command and prints "ok: ..." or
# "FAILED: ..."; a failure sets fail=1, the script's exit status at its end (`exit $fail`).
fail=0
check() { # description, condition...
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
