#!/usr/bin/env bash
# Checks that includes point only down. Between folders, a file includes
# files of its own folder and of the folders below it, never of one beside
# or above it:
#
#   web/ bench/ fuzz/            (on top)
#   tests/                       the tests' helpers, which the benchmarks and
#                                fuzz targets use; the tests are not checked
#   driver/
#   ringmend/                    the library under every front
#   decadal/ stats/ dating/      (dating holds numbers only, no file format)
#   recordio/                    (at the bottom)
#
# A folder in rooms (driver/) lists them, top down, at the head of its
# CMakeLists.txt, as lines "#   room/ [room/ ...]  what it holds"; a room
# includes only rooms listed below it, and files at the folder's top are
# below every room. No files include each other in a circle, a file and its
# header (x.h, x.cc) counted as one.
#
#   scripts/check_includes.sh [project folder]
#
# Lists every include against the rule and exits 1 when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

layers=(recordio "decadal stats dating" ringmend driver tests "web bench fuzz")
unchecked=tests

# "folder rank" for every folder of the layers.
layer_ranks() {
  local rank
  for rank in "${!layers[@]}"; do
    for folder in ${layers[$rank]}; do echo "$folder $rank"; done
  done
}

checked=()
for folder in $(layer_ranks | cut -d' ' -f1); do
  [ "$folder" != "$unchecked" ] && [ -d "$folder" ] && checked+=("$folder")
done

# "folder room rank" for the rooms a folder's CMakeLists.txt lists at its
# head, ranked from the bottom; "folder - -" for a folder in rooms that
# lists none.
room_ranks() {
  local folder
  for folder in "${checked[@]}"; do
    find "$folder" -mindepth 2 \( -name '*.h' -o -name '*.cc' \) | grep -q . || continue
    if [ ! -f "$folder/CMakeLists.txt" ]; then
      echo "$folder - -"
      continue
    fi
    awk -v folder="$folder" '
      !/^#/ { exit }
      /^#   *[A-Za-z0-9_]+\/( |$)/ {
        line = substr($0, 2); on_line = ""
        while (match(line, /^ +[A-Za-z0-9_]+\//)) {
          room = substr(line, RSTART, RLENGTH); gsub(/[ \/]/, "", room)
          on_line = on_line " " room; line = substr(line, RLENGTH + 1)
        }
        listed[++lines] = on_line
      }
      END {
        if (lines == 0) print folder " - -"
        for (k = 1; k <= lines; k++) {
          n = split(listed[k], rooms, " ")
          for (r = 1; r <= n; r++) print folder " " rooms[r] " " lines - k
        }
      }' "$folder/CMakeLists.txt"
  done
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
find "${checked[@]}" "$unchecked" -type f | sed 's/\.in$//' | sort -u > "$scratch/known"
layer_ranks > "$scratch/layers"
room_ranks > "$scratch/rooms"

# Every quoted include of the checked folders, checked against the folders'
# and the rooms' ranks; the components' includes go to tsort, which finds
# the circles.
report=$(
  find "${checked[@]}" -type f \( -name '*.h' -o -name '*.cc' \) | sort |
    xargs awk -v scratch="$scratch" '
      function top(path) { return substr(path, 1, index(path, "/") - 1) }
      function room(path,   rest) {
        rest = substr(path, index(path, "/") + 1)
        return index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : ""
      }
      function unlisted(folder, name, from) {
        print "bad " from ": the room " folder "/" name "/ is not listed at the head of " folder "/CMakeLists.txt"
      }
      function component(path) { sub(/\.(h|cc)$/, "", path); return path }
      # The names of rank_of below `limit`, from the top down.
      function below(rank_of, limit,   name, names, r) {
        names = ""
        for (r = limit - 1; r >= 0; r--) for (name in rank_of) if (rank_of[name] == r) names = names " " name "/"
        return names == "" ? " nothing" : names
      }
      BEGIN {
        while ((getline line < (scratch "/known")) > 0) known[line] = 1
        while ((getline line < (scratch "/layers")) > 0) { split(line, f, " "); layer[f[1]] = f[2] }
        while ((getline line < (scratch "/rooms")) > 0) {
          split(line, f, " ")
          in_rooms[f[1]] = 1
          if (f[2] != "-") room_rank[f[1], f[2]] = f[3]
        }
      }
      /^[ \t]*#[ \t]*include[ \t]*"/ {
        name = $0; sub(/^[^"]*"/, "", name); sub(/".*/, "", name)
        from = FILENAME; here = FILENAME; sub(/\/[^\/]*$/, "", here)
        if ((here "/" name) in known) to = here "/" name
        else if (name in known) to = name
        else if (("tests/" name) in known) to = "tests/" name
        else { print "bad " from ":" FNR ": includes \"" name "\", which is no file of the project"; next }
        a = top(from); b = top(to)
        if (a != b && !(layer[b] < layer[a])) {
          print "bad " from ":" FNR ": includes " to "; " a "/ may include only its own files and" below(layer, layer[a])
        } else if (a == b && (a in in_rooms)) {
          ra = room(from); rb = room(to)
          if (ra != "" && !((a, ra) in room_rank)) unlisted(a, ra, from)
          else if (rb != "" && !((a, rb) in room_rank)) unlisted(a, rb, from)
          else if (rb != "" && ra != rb && !(room_rank[a, rb] < (ra == "" ? -1 : room_rank[a, ra]))) {
            delete allowed
            for (key in room_rank) { split(key, f, SUBSEP); if (f[1] == a) allowed[f[2]] = room_rank[key] }
            print "bad " from ":" FNR ": includes " to "; " a "/" (ra == "" ? "" : ra "/") " may include only its own files and" \
              below(allowed, ra == "" ? -1 : room_rank[a, ra]) " of " a "/ (as " a "/CMakeLists.txt lists its rooms)"
          }
        }
        if (component(from) != component(to)) print "edge " component(from) " " component(to)
      }'
)
status=0
if grep '^bad ' <<< "$report" | sed 's/^bad //' | sort -u | grep .; then status=1; fi
if ! circles=$(grep '^edge ' <<< "$report" | cut -d' ' -f2- | tsort 2>&1 >/dev/null); then
  echo "files that include each other in a circle (x.h and x.cc counted as one):"
  sed -n 's/^tsort: -*: *input contains a loop:$/  a circle:/p; s/^tsort: \([^-].*\)$/    \1/p' <<< "$circles"
  status=1
fi
[ "$status" -eq 0 ] && echo "includes point only down: $(find "${checked[@]}" -type f \( -name '*.h' -o -name '*.cc' \) | wc -l | tr -d ' ') files checked"
exit "$status"
