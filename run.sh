#!/usr/bin/env bash
# Builds one program of velmor and starts it.
#   ./run.sh [NAME]             a Linux program (default: the particle editor velpe)
#   ./run.sh --windows [NAME]   a Windows program of the cross build, under Wine
#                               (default: example_particle)
#   ./run.sh --help             this text and the program names
# Only the named program (and the examples' Data) is built. Programs start in
# <build>/run, which holds a copy of the generated Data folder. Without a
# display a private Xvfb is started, the program runs for VELMOR_RUN_SECONDS
# (default 4; 10 under Wine), a screenshot of its window is saved under
# screenshots/ and its path printed. A program that ends before the screenshot
# is reported with its exit status and makes this script fail.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

examples=(example_blurfont example_animation example_collision_x example_sprites
  example_motionblur example_collision example_particle velmor_demo)
linux_programs=(velpe "${examples[@]}")
windows_programs=(velpe "${examples[@]}")

usage() {
  sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'
  echo "Linux programs:   ${linux_programs[*]}"
  echo "Windows programs: ${windows_programs[*]}"
}

windows=false
case "${1:-}" in
  -h | --help) usage; exit 0 ;;
  --windows) windows=true; shift ;;
  -*) echo "run.sh: unknown option $1" >&2; usage >&2; exit 2 ;;
esac
if $windows; then
  program="${1:-example_particle}"
  known=("${windows_programs[@]}")
else
  program="${1:-velpe}"
  known=("${linux_programs[@]}")
fi
found=false
for name in "${known[@]}"; do [ "$name" = "$program" ] && found=true; done
if ! $found; then
  echo "run.sh: no program named $program" >&2
  usage >&2
  exit 2
fi

if $windows; then
  tools/ensure_packages.sh packages.txt packages-windows.txt
  build_dir="${VELMOR_BUILD_DIR:-build-windows}"
  tools/configure.sh windows "$build_dir"
  cmake --build "$build_dir" --target "$program" velmor_data
  # The screenshot tool is a Linux program: the native build that makes the
  # Data folder builds it too.
  cmake --build "$build_dir/host" --target velmor_screenshot
  screenshot_tool="$build_dir/host/tools/velmor_screenshot"
  data_dir="$build_dir/host/data"
  binary=$(find "$build_dir/examples" "$build_dir/editor" -type f -name "$program.exe" 2>/dev/null | head -n 1 || true)
  prefix="$(pwd)/$build_dir/wine-prefix"
  trap 'tools/wine.sh stop "$prefix"' EXIT
  # Made before the program's X server starts: a new prefix takes some
  # seconds and shows Wine's own "being updated" window while it is made.
  env -u DISPLAY tools/wine.sh prefix "$prefix"
  launcher=(tools/wine.sh run "$prefix")
  export VELMOR_RUN_CLEANUP="$(printf '%q stop %q' "$(pwd)/tools/wine.sh" "$prefix")"
  # The programs find velmor.dll in the build's engine folder (drive Z: is /).
  dll_dir="$(cd "$build_dir/engine" && pwd)"
  export WINEPATH="Z:${dll_dir//\//\\}"
  default_seconds=10
else
  tools/ensure_packages.sh
  # The same folder test.sh uses for this decoder.
  decoder="${VELMOR_IMAGE_DECODER:-devil}"
  default_dir=build
  [ "$decoder" = devil ] || default_dir="build-$decoder"
  build_dir="${VELMOR_BUILD_DIR:-$default_dir}"
  tools/configure.sh native "$build_dir"
  targets=("$program" velmor_data)
  [ -n "${DISPLAY:-}" ] || targets+=(velmor_screenshot)
  cmake --build "$build_dir" --target "${targets[@]}"
  screenshot_tool="$build_dir/tools/velmor_screenshot"
  data_dir="$build_dir/data"
  binary=$(find "$build_dir" -path "$build_dir/host" -prune -o -type f -perm -u+x -name "$program" -print | head -n 1)
  launcher=()
  default_seconds=4
fi
if [ -z "$binary" ]; then
  echo "run.sh: $program was built but not found in $build_dir" >&2
  exit 1
fi
binary="$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")"
launcher_path=()
[ ${#launcher[@]} -eq 0 ] || launcher_path=("$(pwd)/${launcher[0]}" "${launcher[@]:1}")
workdir="$(pwd)/$build_dir/run"
mkdir -p "$workdir"
if [ -d "$data_dir" ]; then cp -r "$data_dir/." "$workdir/"; fi
shot="$(pwd)/screenshots/$program.png"
$windows && shot="$(pwd)/screenshots/windows/$program.png"
export VELMOR_RUN_SECONDS="${VELMOR_RUN_SECONDS:-$default_seconds}"
status=0
tools/run_program.sh "$program" "$(pwd)/$screenshot_tool" "$shot" "$workdir" "${launcher_path[@]}" "$binary" || status=$?
exit $status
