#!/usr/bin/env bash
# Every screen drawn offscreen with both renderers (Mesa's GL on the processor
# and SDL's software renderer), RUNS times each, summed up as min/median/max.
#   bench/run_screen_draw_bench.sh [BENCH=build/bench/screen_draw_bench] [RUNS=3] [SIZE=1920x1080]
# Mesa's rasteriser is held to LP_NUM_THREADS threads (4 unless set), so a
# run takes a fixed share of a shared machine.
set -euo pipefail
bench=${1:-build/bench/screen_draw_bench}
runs=${2:-3}
size=${3:-1920x1080}
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
raw=$(mktemp)
trap 'rm -f "$raw"' EXIT
echo "load before: $(uptime)"
for renderer in gl software; do
  for screen in $(seq 0 13); do
    for run in $(seq 1 "$runs"); do
      if [ "$renderer" = software ]; then
        SDL_RENDER_DRIVER=software "$bench" --screen "$screen" --size "$size" >>"$raw"
      else
        "$bench" --screen "$screen" --size "$size" >>"$raw"
      fi
    done
  done
done
echo "load after: $(uptime)"
# Fields of a line: screen N RENDERER WxH: blank B ms cpu F fps | entry longest E ms |
# steady cpu C ms/frame (Rx blank) P fps longest L ms rasterised K | peak M MB |
# still S% of items | pictures at most T MB | drawn D displays/frame
awk '
function stats(list,   n, a, i, j, t) {
  n = split(list, a, " ")
  for (i = 2; i <= n; i++) for (j = i; j > 1 && a[j-1] + 0 > a[j] + 0; j--) { t = a[j]; a[j] = a[j-1]; a[j-1] = t }
  return sprintf("%s/%s/%s", a[1], a[int((n + 1) / 2)], a[n])
}
{
  key = sprintf("%-9s screen %2d", $3, $2)
  if (!(key in seen)) { seen[key] = 1; order[++count] = key }
  blank[key] = blank[key] " " $6; entry[key] = entry[key] " " $14
  cpu[key] = cpu[key] " " $19; ratio[key] = ratio[key] " " substr($21, 2) + 0
  fps[key] = fps[key] " " $23; longest[key] = longest[key] " " $26
  peak[key] = peak[key] " " $32
  still[key] = still[key] " " $36 + 0; textures[key] = textures[key] " " $43
  drawn[key] = drawn[key] " " $47
}
END {
  print "min/median/max of each figure; blank = cpu ms of a cleared, finished blank frame;"
  print "drawn = the pixels a frame writes, in displays"
  for (i = 1; i <= count; i++) {
    k = order[i]
    printf "%s  cpu %s ms (x%s blank %s)  fps %s  longest %s ms  entry %s ms  peak %s MB  still %s %%  pictures %s MB  drawn %s\n", k,
      stats(cpu[k]), stats(ratio[k]), stats(blank[k]), stats(fps[k]), stats(longest[k]),
      stats(entry[k]), stats(peak[k]), stats(still[k]), stats(textures[k]), stats(drawn[k])
  }
}' "$raw"
