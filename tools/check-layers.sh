#!/usr/bin/env bash
# Fails on any #include that runs up the layers. From the bottom:
#
#   engine  engine/sdl  core/rules  core  persistence  ui  customization  startup  scenes  app
#
# A layer includes its own headers and those of the layers below it, with two exceptions:
# - engine/sdl (the SDL backend) is used only by app (and by tests, benchmarks and tools);
# - core/rules holds pure functions on card values and includes nothing but core/rules.
# tests/, bench/ and tools/ may include anything; no layer includes them.
#
# Usage: tools/check-layers.sh [ROOT]   (default: the repository this script is in)
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root"

layers="engine engine/sdl core/rules core persistence ui customization startup scenes app"

# shellcheck disable=SC2086 # the layer list is split on purpose
mapfile -d '' files < <(find $layers -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) \
    -print0 2>/dev/null | sort -zu)
if ((${#files[@]} == 0)); then
    echo "check-layers: no sources found under $root" >&2
    exit 1
fi

awk -v layerList="$layers" -v files="${#files[@]}" '
    BEGIN {
        n = split(layerList, layer, " ")
        for (i = 1; i <= n; ++i) rank[layer[i]] = i
    }
    # The layer of a path: the longest layer folder it starts with; "-" for tests, bench, tools and
    # fuzz; "" for anything else (system and generated headers).
    function layerOf(path,    i, best) {
        best = ""
        for (i = 1; i <= n; ++i) {
            if (index(path, layer[i] "/") == 1 && length(layer[i]) > length(best)) best = layer[i]
        }
        if (best == "" && path ~ /^(tests|bench|tools|fuzz)\//) best = "-"
        return best
    }
    function refusal(from, to) {
        if (to == "-") return "layers do not include tests, benchmarks or tools"
        if (from == "core/rules" && to != "core/rules") return "core/rules includes only core/rules"
        if (to == "engine/sdl" && from != "engine/sdl" && from != "app") return "only app uses the SDL backend"
        if (rank[to] > rank[from]) return to " is above " from
        return ""
    }
    /^[[:space:]]*#[[:space:]]*include[[:space:]]*"/ {
        inc = $0; sub(/^[^"]*"/, "", inc); sub(/".*/, "", inc)
        to = layerOf(inc)
        if (to == "") next
        why = refusal(layerOf(FILENAME), to)
        if (why != "") {
            printf "%s:%d: includes \"%s\": %s\n", FILENAME, FNR, inc, why > "/dev/stderr"
            ++failures
        }
    }
    END {
        if (failures > 0) { printf "check-layers: %d include(s) run up the layers\n", failures > "/dev/stderr"; exit 1 }
        printf "check-layers: %d files keep to the layers\n", files
    }' "${files[@]}"
