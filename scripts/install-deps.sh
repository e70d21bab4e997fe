#!/usr/bin/env bash
# Installs the packages of the named sections of debian-packages.txt (all sections without a name) that are missing.
# Debian 12 and later, Ubuntu; without apt-get it prints what is needed and what for.
set -euo pipefail
list="$(cd "$(dirname "$0")" && pwd)/debian-packages.txt"

# "section<TAB>packages<TAB>what for" for every package line of the list.
entries() {
  sed -n -e '/^\[\(.*\)\]$/{s//\1/;h;d}' -e '/^[[:space:]]*\(#.*\)\{0,1\}$/d' \
    -e 's/^\([^#]*[^#[:space:]]\)[[:space:]]*#[[:space:]]*\(.*\)$/\1\t\2/;G;s/^\(.*\)\n\(.*\)$/\2\t\1/;p' "$list"
}

sections=("$@")
if [ ${#sections[@]} -eq 0 ]; then
  mapfile -t sections < <(entries | cut -f1 | uniq)
fi
known="$(entries | cut -f1 | uniq)"
for section in "${sections[@]}"; do
  grep -qxF "$section" <<<"$known" || { echo "No section [$section] in $list (there are: $(echo $known))." >&2; exit 2; }
done
chosen="$(for section in "${sections[@]}"; do entries | awk -F'\t' -v s="$section" '$1 == s'; done)"

if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
  echo "No apt-get here: install these, or your system's packages of the same names, by hand." >&2
  echo "{clang} is the major version of your clang; of \"a | b\", one is enough." >&2
  while IFS=$'\t' read -r _ names purpose; do printf '  %-55s %s\n' "$names" "$purpose" >&2; done <<<"$chosen"
  exit 0
fi

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
known_to_apt() { apt-cache show --no-all-versions "$1" >/dev/null 2>&1; }
# The major version of the installed clang, else of the one the "clang" package would bring; empty if neither.
clang_major() {
  if command -v clang >/dev/null; then
    clang -dumpversion | cut -d. -f1
  else
    apt-cache depends clang 2>/dev/null | sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1
  fi
}

# One line of the list as the package to install: "" when one of its names is installed already; with
# "{clang}" unknown, the line itself.
pick() {
  local line="$1" major names name
  if [[ "$line" == *"{clang}"* ]]; then
    major="$(clang_major)"
    [ -n "$major" ] || { echo "$line"; return; }
    line="${line//\{clang\}/$major}"
  fi
  IFS='|' read -ra names <<<"$line"
  for name in "${names[@]}"; do
    name="$(echo $name)"
    if installed "$name"; then return; fi
  done
  for name in "${names[@]}"; do
    name="$(echo $name)"
    if known_to_apt "$name"; then
      echo "$name"
      return
    fi
  done
  echo "$(echo ${names[0]})"
}

missing_packages() {
  while IFS=$'\t' read -r _ names _; do
    pick "$names"
  done <<<"$chosen" | sed '/^$/d'
}

# Packages named "name:arch" (the arm64 section) need that architecture added to dpkg first.
foreign=()
for arch in $(cut -f2 <<<"$chosen" | grep -o ':[a-z0-9]*' | tr -d : | sort -u); do
  [ "$arch" = "$(dpkg --print-architecture)" ] && continue
  dpkg --print-foreign-architectures | grep -qxF "$arch" || foreign+=("$arch")
done

mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  add=""
  for arch in "${foreign[@]}"; do add+="sudo dpkg --add-architecture $arch && "; done
  echo "  ${add}sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
for arch in "${foreign[@]}"; do
  echo "install-deps: adding the $arch architecture to dpkg (dpkg --add-architecture $arch)"
  dpkg --add-architecture "$arch"
done
# Another apt-get on the machine holds the lock for a while: wait for it rather than fail.
apt_get() { apt-get -o DPkg::Lock::Timeout=900 "$@"; }
apt_get update -q
# Installed first: a new clang names the runtime package that goes with it.
mapfile -t missing < <(missing_packages | grep -v '{clang}')
[ ${#missing[@]} -eq 0 ] || apt_get install -y -q --no-install-recommends "${missing[@]}"
mapfile -t missing < <(missing_packages)
[ ${#missing[@]} -eq 0 ] || apt_get install -y -q --no-install-recommends "${missing[@]}"
