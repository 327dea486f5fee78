#!/usr/bin/env bash
# Fails when a file of the core includes a header of a layer above its own (the table in
# docs/architecture.md), naming the file and the include. Run by ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

# The core's folders, lowest layer first; a folder may include its own layer and those below.
layer_of() {
  case "$1" in
    io) echo 0 ;;
    app) echo 1 ;;
    sport) echo 2 ;;
    model) echo 3 ;;
    play) echo 4 ;;
    systems) echo 5 ;;
    file) echo 6 ;;
    views | output) echo 7 ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  rel=${file#src/core/}
  folder=${rel%%/*}
  own=$(layer_of "$folder")
  if [ -z "$own" ]; then
    echo "$file: the folder '$folder' has no layer in the table" >&2
    status=1
    continue
  fi
  while IFS=: read -r line include; do
    target=${include%%/*}
    theirs=$(layer_of "$target")
    if [ "$target" = "$include" ] || [ -z "$theirs" ]; then
      echo "$file:$line: #include \"$include\" names no folder of the core" >&2
      status=1
    elif [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: #include \"$include\": $folder may not include $target" >&2
      status=1
    fi
  done < <(grep -n '^#include "' "$file" | sed -E 's/^([0-9]+):#include "([^"]+)".*/\1:\2/')
done < <(find src/core -name '*.h' -o -name '*.cpp' | sort)

# The core is the desktop program's and zelta-cli's foundation and knows neither.
if grep -rn --include='*.h' --include='*.cpp' -E '^#include <Q|^#include "(gui|cli)/' src/core >&2; then
  echo "the core includes Qt or a program built on it" >&2
  status=1
fi
exit $status
