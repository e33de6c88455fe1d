#!/usr/bin/env bash
# Installs the Debian packages listed in deps/debian-packages.txt that are missing.
# Idempotent: does nothing when everything is present. Uses sudo when not root.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
list="$here/deps/debian-packages.txt"
missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  # A name that an installed package provides (npm by a nodejs that bundles it) counts as present.
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" &&
     ! dpkg-query -W -f='${Status}|${Provides}\n' 2>/dev/null |
       grep -E "^install ok installed\|" | grep -E "[|,] ?$pkg( |,|$)" >/dev/null; then
    missing+=("$pkg")
  fi
done < "$list"
[[ ${#missing[@]} -eq 0 ]] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[[ "$(id -u)" -ne 0 ]] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
