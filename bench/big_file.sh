# Sourced by the timing scripts: builds the program and the generator in the
# build folder $1 (build-bench by default), takes $2 as the number of runs
# (5 by default), and makes a scratch folder $work, removed at the exit, that
# holds big.rwl (50000 measurement series) and the answers of a dialogue run
# on it (one last year for all, 2020, no reversal). Gives median too.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-5}

cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DRINGMEND_BENCH=ON -DRINGMEND_TESTS=OFF >/dev/null
cmake --build "$build" --target ringmend generate_rwl -j4 >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/generate_rwl" "$work/big.rwl" 50000 1
printf 'big.rwl\n1\n1\n2020\n2\n' > "$work/answers"

# The median of the numbers on standard input, one a line.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
