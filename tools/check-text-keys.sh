#!/usr/bin/env bash
# Every UI text key the game's code names as a string literal must have an
# English and a Spanish text in Strings/Strings.tsv, or a screen would show
# "????". A literal that is not a key itself counts as a key prefix when the
# code adds numbers to it ("t_conver" + 12) or words after an underscore
# ("dc_" + "carpet_name_3"): then at least one key must start with it, and
# every key that does must have both texts.
# Usage: tools/check-text-keys.sh [source root]   (exit 1 on any gap)
set -euo pipefail
ROOT=${1:-"$(dirname "$0")/.."}
TABLE="$ROOT/Strings/Strings.tsv"

# The families of UI text keys, by how their names begin.
KEY_FAMILIES='^(s|al|el|t|z|dc|item_name|item_desc|skill_name|skill_desc|level_name|world_name|zorlet_info)_'
# The folders of the game's own code (tests, benchmarks and tools excluded).
CODE_DIRS=(platform frame creatures gamedata startup dungeon battle creature_screens home online app)

[[ -r "$TABLE" ]] || { echo "check-text-keys: cannot read $TABLE" >&2; exit 1; }

dirs=()
for d in "${CODE_DIRS[@]}"; do [[ -d "$ROOT/$d" ]] && dirs+=("$ROOT/$d"); done
literals=$(find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 grep -ohP '"[A-Za-z][A-Za-z0-9_]*"' | tr -d '"' | grep -E "$KEY_FAMILIES" | sort -u || true)

# Keys whose last row lacks the English or the Spanish text ("" when none),
# and every key of the table.
read_table() {
  awk -F'\t' -v want="$1" '
    NR == 1 { for (i = 1; i <= NF; ++i) col[$i] = i; next }
    $1 != "" { en[$1] = $(col["en"]); es[$1] = $(col["es"]) }
    END {
      for (k in en) {
        if (want == "all") print k
        else if (en[k] == "" || es[k] == "") print k
      }
    }' "$TABLE" | sort -u
}
all_keys=$(read_table all)
untranslated=$(read_table untranslated)

gaps=0
report() {
  echo "check-text-keys: $1" >&2
  gaps=$((gaps + 1))
}
is_in() { grep -qxF -- "$1" <<<"$2"; }

for lit in $literals; do
  if is_in "$lit" "$all_keys"; then
    is_in "$lit" "$untranslated" && report "\"$lit\" lacks its English or Spanish text"
    continue
  fi
  # A prefix: numbers follow it, or (ending in "_") any key name does.
  if [[ "$lit" == *_ ]]; then pattern="^${lit}."; else pattern="^${lit}[0-9]"; fi
  family=$(grep -E "$pattern" <<<"$all_keys" || true)
  if [[ -z "$family" ]]; then
    report "\"$lit\" is used by the code but has no text in Strings.tsv"
    continue
  fi
  for key in $family; do
    is_in "$key" "$untranslated" && report "\"$key\" (keys \"$lit\"...) lacks its English or Spanish text"
  done
done

count=$(wc -w <<<"$literals")
if ((gaps > 0)); then
  echo "check-text-keys: $gaps gap(s) among $count text keys of the code" >&2
  exit 1
fi
echo "check-text-keys: all $count text keys of the code have English and Spanish texts"
