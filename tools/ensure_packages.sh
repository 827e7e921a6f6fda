#!/usr/bin/env bash
# Installs the Debian packages of the lists in tools/ that are missing.
#   tools/ensure_packages.sh                                  packages.txt (Linux)
#   tools/ensure_packages.sh packages.txt packages-windows.txt   also the Windows build's
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
lists=("$@")
[ ${#lists[@]} -gt 0 ] || lists=(packages.txt)
missing=()
for list in "${lists[@]}"; do
  while read -r name; do
    [ -z "$name" ] && continue
    case "$name" in \#*) continue ;; esac
    status=$(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$name")
  done < "$here/$list"
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
