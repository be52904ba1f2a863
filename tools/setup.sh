#!/usr/bin/env bash
# Installs the Debian packages of the given groups (see packages.txt) that are missing.
set -euo pipefail

missing=()
while read -r group package; do
    if [[ " $* " == *" $group "* ]] && [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
        missing+=("$package")
    fi
done < <(grep -v '^#' "$(dirname "$0")/packages.txt")
((${#missing[@]})) || exit 0

as_root=()
if ((EUID != 0)); then
    echo "Installing through sudo: ${missing[*]}"
    as_root=(sudo)
else
    echo "Installing: ${missing[*]}"
fi

# The tests start their own nginx; this keeps its system service from being started by the installation.
policy=/usr/sbin/policy-rc.d
if [[ " ${missing[*]} " == *" nginx-light "* && ! -e $policy ]]; then
    printf '#!/bin/sh\nexit 101\n' | "${as_root[@]}" tee $policy >/dev/null
    "${as_root[@]}" chmod +x $policy
    trap '"${as_root[@]}" rm -f $policy' EXIT
fi

"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
