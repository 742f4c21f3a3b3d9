#!/bin/sh
# The engine's detail/ headers carry library types (Bullet, Detour) and are internal to the engine: a
# source outside it (game code) that includes one must fail to build, and game/ and app/ include none.
# usage: check_internal_headers.sh <c++ compiler> <source dir>
cxx=$1
src=$2
status=0
for h in $(cd "$src" && ls engine/*/detail/*.h); do
    out=$(printf '#include "%s"\n' "$h" | "$cxx" -std=c++20 -fsyntax-only -I"$src" -x c++ - 2>&1)
    if printf '%s' "$out" | grep -q "is internal to the engine"; then
        echo "ok: $h refuses code outside the engine"
    else
        echo "FAIL: including $h outside the engine does not stop the build with the internal-header error"
        status=1
    fi
done
if grep -rn --include='*.cpp' --include='*.h' -E '#include "engine/[a-z]+/detail/' "$src/game" "$src/app"; then
    echo "FAIL: game/ or app/ includes an engine detail/ header (above)"
    status=1
fi
exit $status
