#!/usr/bin/env bash
# Structure check: fails, naming file and line, where the source tree breaks
# one of two rules that keep the engine portable and the editor on the
# engine's front door.
#
#  1. Operating-system code stays in the platform backends. No file under
#     engine/, editor/ or formats/ outside engine/platform/<backend>/ (x11/,
#     posix/, win32/) and the editor's Win32 front-end (editor/win32/) includes an operating-system header (X11/*, GL/glx.h,
#     windows.h, unistd.h, fcntl.h, sys/*, dlfcn.h, pthread.h, ...) or calls
#     one of the POSIX or Windows functions that come through a standard
#     header (clock_gettime, newlocale, strtod_l, mkstemp, ...). The one
#     exception is engine/gl/gl.h, the GL header wrapper, which may need
#     windows.h before GL/gl.h.
#  2. The editor and the examples reach the engine through its public header
#     velmor/velmor.h. An include under editor/ or examples/ that names a file
#     of the engine's tree is refused, except, for the editor, a header whose
#     path contains "host" (its named host extras). Headers of formats/ are
#     open to everyone.
# tests/, tools/, bench/ and fuzz/ run on the build machine and drive its X
# server directly; they are not checked.
#
#   tools/check_structure.sh [source root]      (default: this checkout)
set -euo pipefail
root="${1:-$(dirname "${BASH_SOURCE[0]}")/..}"
cd "$root"

# TEMPORARY: the files that broke the rules when this check was written, each
# with what it does. The branches under way move these calls into the
# platform backends and put the editor on its host-extras header; empty this
# list once they are merged. An entry that no longer breaks a rule is
# reported so that it can go.
temporary_allowed=()

# Headers only an operating system provides (extended regular expression,
# matched against the whole include path).
os_headers='X11/.*|GL/glx\.h|GL/glxext\.h|GL/wglext\.h|windows\.h|win(base|def|gdi|user|nt)\.h|commctrl\.h|commdlg\.h|shellapi\.h|shlobj\.h|objbase\.h|io\.h|direct\.h|process\.h|unistd\.h|fcntl\.h|sys/.*|dlfcn\.h|pthread\.h|semaphore\.h|sched\.h|dirent\.h|poll\.h|termios\.h|spawn\.h|xlocale\.h|fontconfig/.*|ft2build\.h'
# POSIX and Windows functions and types declared by standard headers.
os_calls='clock_gettime|CLOCK_MONOTONIC|nanosleep|localtime_r|gmtime_r|newlocale|uselocale|freelocale|duplocale|locale_t|strtod_l|strtof_l|_strtod_l|_create_locale|setenv|unsetenv|mkstemp|mkdtemp|realpath|fileno|popen|fdopen|strcasecmp|strncasecmp|_stricmp'

# Prints "line<TAB>include<TAB>path" for every #include and
# "line<TAB>call<TAB>name" for every use of a name in $os_calls, reading the
# file with comments removed (and string literals, for the names).
scan() {
  OS_CALLS="$os_calls" perl -0777 -ne '
    my $text = $_;
    my $blank = sub { my $s = shift; $s =~ s/[^\n]//g; $s };
    $text =~ s{(/\*.*?\*/)|(//[^\n]*)|("(?:\\.|[^"\\\n])*")|(\x27(?:\\.|[^\x27\\\n])*\x27)}
              { defined $1 ? $blank->($1) : defined $2 ? "" : $& }gse;
    my $n = 0;
    for my $line (split /\n/, $text, -1) {
      $n++;
      print "$n\tinclude\t$1\n" if $line =~ /^\s*#\s*include\s*[<"]([^>"]+)[>"]/;
      next if $line =~ /^\s*#/;
      (my $code = $line) =~ s/"(?:\\.|[^"\\])*"/""/g;
      while ($code =~ /\b($ENV{OS_CALLS})\b/g) { print "$n\tcall\t$1\n" }
    }' "$1"
}

# Whether an include path names a file of the engine's tree (its own
# include-root spelling, or a relative path into engine/).
names_engine_file() {
  local path="$1"
  while [[ "$path" == ../* ]]; do path="${path#../}"; done
  path="${path#engine/}"
  [[ "$path" == formats/* ]] && return 1
  [ -f "engine/$path" ] || [ -f "engine/include/$path" ]
}

failures=0
checked=0
declare -A broken=()

report() {
  local file="$1" line="$2" message="$3"
  broken["$file"]=1
  local entry
  for entry in "${temporary_allowed[@]}"; do
    [ "$entry" = "$file" ] && return 0
  done
  echo "$file:$line: $message"
  failures=$((failures + 1))
}

while IFS= read -r -d '' file; do
  file="${file#./}"
  checked=$((checked + 1))
  in_backend=0
  [[ "$file" =~ ^engine/platform/(x11|posix|win32)/ ]] && in_backend=1
  [ "$file" = engine/gl/gl.h ] && in_backend=1
  # The editor's Win32 front-end is made of the system's controls and dialogs.
  [[ "$file" == editor/win32/* ]] && in_backend=1
  while IFS=$'\t' read -r line kind value; do
    case "$kind" in
      include)
        if [ "$in_backend" = 0 ] && [[ "$file" != examples/* ]] && [[ "$value" =~ ^($os_headers)$ ]]; then
          report "$file" "$line" "includes <$value>, an operating-system header, outside engine/platform/<backend>/"
        fi
        if [[ "$file" == editor/* || "$file" == examples/* ]] && [ "$value" != velmor/velmor.h ] &&
          names_engine_file "$value"; then
          if [[ "$file" == editor/* && "$value" == *host* ]]; then continue; fi
          report "$file" "$line" "includes \"$value\" from the engine's tree; only velmor/velmor.h (and, for the editor, its host-extras header) may be used"
        fi
        ;;
      call)
        if [ "$in_backend" = 0 ] && [[ "$file" != examples/* ]]; then
          report "$file" "$line" "uses $value, which only POSIX or Windows provide, outside engine/platform/<backend>/"
        fi
        ;;
    esac
  done < <(scan "$file")
done < <(find engine editor formats examples -type f \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) -print0 2>/dev/null | sort -z)

for entry in "${temporary_allowed[@]}"; do
  if [ -z "${broken[$entry]:-}" ]; then
    echo "note: $entry no longer breaks a rule; remove it from temporary_allowed in $0"
  fi
done

if [ "$failures" -gt 0 ]; then
  echo "structure: $failures violation(s) in $checked files"
  exit 1
fi
echo "structure: $checked files follow the rules (${#temporary_allowed[@]} temporarily allowed)"
