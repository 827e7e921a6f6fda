#!/usr/bin/env bash
# The API-reference check against a small made-up header and reference: the
# complete pair passes, and each way a slot or an export can go undocumented
# (left out, moved to another type's section, under the wrong slot number,
# only in prose or a code block, a section renamed, a slot added to the
# header) is refused with the missing name in the report.
#   check_api_doc_test.sh <tools/check_api_doc.sh>
set -uo pipefail
check="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Two tables written in the shapes a header may take: members over several
# lines, a calling-convention macro, a tagless typedef; function pointers in
# comments and macros that are no slots; exports over two lines.
read -r -d '' HEADER <<'EOF'
/* The made-up public header. int32_t (*Decoy)(Thing *self); is no slot. */
#ifndef THING_H
#define THING_H
#define VELMOR_API
#define VELMOR_CALL
#define THING_HOOK(name) int32_t (*name)(Thing *self);
#ifdef __cplusplus
extern "C" {
#endif
typedef struct Thing Thing;
typedef struct Gadget Gadget;
typedef struct ThingMethods {
    int32_t (*Init)(Thing *self);                           /* 0 */
    int32_t (VELMOR_CALL *Draw)(Thing *self, int32_t x,
                                int32_t y);                 /* 1 */
    // int32_t (*Hidden)(Thing *self);
    uint32_t
        ( * GetName )
        ( Thing * self ) ;                                  /* 2 */
    int32_t (*Free)(Thing *self);                           /* 3 */
} ThingMethods;
typedef struct {
    int32_t (*Init)(Gadget *self);
    int32_t (*Spin)(Gadget *self, float turns);
} GadgetMethods;
struct Thing { const ThingMethods *methods; };
VELMOR_API Thing *velCreateThing(void);
VELMOR_API int32_t
    velDeleteThing(Thing *thing);
VELMOR_API Gadget *VELMOR_CALL velCreateGadget(void);
#ifdef __cplusplus
}
#endif
#endif
EOF

read -r -d '' DOC <<'EOF'
# The made-up reference

## Exports: three functions

| Export | What it does |
|---|---|
| `velCreateThing` | a thing |
| `velDeleteThing` | no thing |
| `velCreateGadget` | a gadget |

## Thing: what it holds (4 slots)

| Slot | Name | Result |
|---|---|---|
| 0 | `Init` | 0 |
| 1 | `Draw` | 0 |
| 2 | `GetName` | a name |
| 3 | `Free` | 0 |

### More about a thing

## `Gadget`, the other one

| Slot | Name |
|---|---|
|  0 |`Init` |
| 1 | `Spin` (turns) |
EOF

failures=0
count=0
# check_case <name> <expectation> <sed program for the reference> [<sed program for the header>]
# The expectation is "passes", or "refused:" and the names the report must hold.
check_case() {
  local name="$1" expect="$2" doc_edit="${3:- }" header_edit="${4:- }"
  local tree="$work/tree" output status missing
  count=$((count + 1))
  rm -rf "$tree"
  mkdir -p "$tree/engine/include/velmor" "$tree/docs"
  printf '%s\n' "$HEADER" | sed -e "$header_edit" >"$tree/engine/include/velmor/velmor.h"
  printf '%s\n' "$DOC" | sed -e "$doc_edit" >"$tree/docs/api.md"
  output="$("$check" "$tree" 2>&1)"
  status=$?
  if [ "$expect" = passes ]; then
    if [ "$status" -ne 0 ]; then
      echo "FAIL: $name: refused:"; echo "$output"; failures=$((failures + 1))
    fi
    return
  fi
  if [ "$status" -ne 1 ]; then
    echo "FAIL: $name: status $status, not 1:"; echo "$output"; failures=$((failures + 1))
    return
  fi
  local names
  IFS=',' read -r -a names <<<"${expect#refused:}"
  for missing in "${names[@]}"; do
    if ! grep -q "\`$missing\`" <<<"$output"; then
      echo "FAIL: $name: the report does not name $missing:"; echo "$output"; failures=$((failures + 1))
    fi
  done
}

check_case 'complete' passes
check_case 'a row left out' refused:GetName '/`GetName`/d'
check_case 'a slot under another type' refused:Spin '/`Spin`/d; s/^| 3 | `Free` | 0 |$/&\n| 1 | `Spin` | 0 |/'
check_case 'two rows swapped' refused:GetName,Free 's/^| 2 | `GetName`/| 3 | `GetName`/; s/^| 3 | `Free`/| 2 | `Free`/'
check_case 'only in prose' refused:Draw 's/^| 1 | `Draw` | 0 |$/Draw (`Draw`) takes x and y./'
check_case 'only in a code block' refused:Spin 's/^| 1 | `Spin` (turns) |$/```\n| 1 | `Spin` |\n```/'
check_case 'a section renamed' refused:Init,Spin 's/^## `Gadget`/## Gizmo/'
check_case 'an export left out' refused:velDeleteThing '/`velDeleteThing`/d'
check_case 'an export outside Exports' refused:velCreateGadget \
  '/`velCreateGadget`/d; s/^| 3 | `Free` | 0 |$/&\n| - | `velCreateGadget` | |/'
check_case 'a slot added to the header' refused:Wobble '' 's/^} GadgetMethods;/    int32_t (*Wobble)(Gadget *self);\n&/'
check_case 'an export added to the header' refused:velDeleteGadget '' \
  's/^#ifdef __cplusplus$/VELMOR_API int32_t velDeleteGadget(Gadget *g);\n&/'

# A header with nothing to check is an error of its own, not a pass.
mkdir -p "$work/empty/engine/include/velmor" "$work/empty/docs"
echo '/* nothing */' >"$work/empty/engine/include/velmor/velmor.h"
printf '%s\n' "$DOC" >"$work/empty/docs/api.md"
"$check" "$work/empty" >/dev/null 2>&1
status=$?
if [ "$status" -ne 2 ]; then
  echo "FAIL: an empty header gave status $status, not 2"; failures=$((failures + 1))
fi

echo "$((count + 1)) cases, $failures failed"
[ "$failures" -eq 0 ]
