#!/usr/bin/env bash
# Keeps the API reference (docs/api.md) complete against the public header
# (engine/include/velmor/velmor.h): lists every method slot and every export
# of the header that the reference does not document where it belongs, and
# exits 1 when there is one, 0 when there is none (2 when a file is missing or
# the header yields nothing to check).
#   tools/check_api_doc.sh [repository root]
#
# What the header holds, read from the C text itself (comments and
# preprocessor lines removed, so members may span lines and carry a
# calling-convention macro before the '*'):
#   - a method table is a struct with function-pointer members; its type is
#     the struct's tag or typedef name without "Methods" (VelMethods -> Vel),
#     and its slots are those members, numbered from 0 in declaration order;
#   - an export is a function declared outside any struct.
# Where the reference must document them:
#   - slot N named Name: a table row "| N | `Name` ..." inside the level-2
#     section ("## ...") whose heading's first word is the type's name
#     ("## Sprite: a textured rectangle");
#   - an export: a table row holding `name` inside the level-2 section whose
#     heading's first word is "Exports".
# Headings and rows inside ``` code fences do not count.
set -uo pipefail

root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
header="$root/engine/include/velmor/velmor.h"
doc="$root/docs/api.md"
for file in "$header" "$doc"; do
    if [[ ! -f "$file" ]]; then
        echo "check_api_doc: no file $file" >&2
        exit 2
    fi
done

# C text without comments: each comment becomes one space, line breaks inside
# block comments are kept, string and character literals stay as they are.
strip_comments() {
    awk '
    BEGIN { state = "code" }
    {
        line = $0; out = ""; i = 1; n = length(line)
        while (i <= n) {
            c = substr(line, i, 1); pair = substr(line, i, 2)
            if (state == "block") {
                if (pair == "*/") { state = "code"; out = out " "; i += 2 } else i++
                continue
            }
            if (state == "string" || state == "char") {
                out = out c
                if (c == "\\") { out = out substr(line, i + 1, 1); i += 2; continue }
                if ((state == "string" && c == "\"") || (state == "char" && c == "\047")) state = "code"
                i++
                continue
            }
            if (pair == "/*") { state = "block"; i += 2; continue }
            if (pair == "//") break
            if (c == "\"") state = "string"
            else if (c == "\047") state = "char"
            out = out c
            i++
        }
        if (state != "block") state = "code"
        print out
    }'
}

# Drops preprocessor lines, continuation lines included.
strip_preprocessor() {
    awk '
    continued { continued = ($0 ~ /\\$/); next }
    /^[ \t]*#/ { continued = ($0 ~ /\\$/); next }
    { print }'
}

# The header as pieces that each end in "{", "}" or ";", one per line; then
# "slot<TAB>Type<TAB>index<TAB>Name" for every method slot and
# "export<TAB>name" for every export.
read_header() {
    strip_comments <"$header" | strip_preprocessor | tr '\n\t\r' '   ' | sed 's/[{};]/&\n/g' | awk '
    function identifier_at_end(text) {
        sub(/[ ]+$/, "", text)
        if (match(text, /[A-Za-z_][A-Za-z0-9_]*$/)) return substr(text, RSTART, RLENGTH)
        return ""
    }
    function type_of(tag, alias) {
        if (alias ~ /Methods$/) return substr(alias, 1, length(alias) - 7)
        if (tag ~ /Methods$/) return substr(tag, 1, length(tag) - 7)
        return alias != "" ? alias : tag
    }
    function finish_struct(alias,    i) {
        if (slots > 0) {
            type = type_of(tag, alias)
            for (i = 0; i < slots; i++) printf "slot\t%s\t%d\t%s\n", type, i, slot[i]
        }
        slots = 0; pending = 0
    }
    {
        piece = $0
        sub(/^[ ]+/, "", piece)
        if (pending) {
            # The piece after a struct body: "Alias;" names a typedef.
            alias = ""
            if (piece ~ /;$/) {
                name = piece; sub(/;$/, "", name); sub(/[ ]+$/, "", name)
                if (name ~ /^[A-Za-z_][A-Za-z0-9_]*$/) alias = name
            }
            finish_struct(alias)
            if (alias != "") next
        }
        if (piece ~ /\{$/) {
            depth++
            opener = piece; sub(/\{$/, "", opener)
            if (!in_struct && match(opener, /(^|[^A-Za-z0-9_])struct([ ]+[A-Za-z_][A-Za-z0-9_]*)?[ ]*$/)) {
                in_struct = 1; struct_depth = depth; slots = 0
                tag = opener; sub(/^.*struct/, "", tag); gsub(/[ ]/, "", tag)
            }
            next
        }
        if (piece ~ /\}$/) {
            if (in_struct && depth == struct_depth) { in_struct = 0; pending = 1 }
            depth--
            next
        }
        if (piece !~ /;$/) next
        if (in_struct) {
            # A function-pointer member: "(" [words] "*" Name ")" "(".
            if (match(piece, /\([ ]*([A-Za-z_][A-Za-z0-9_]*[ ]+)*\*[ ]*[A-Za-z_][A-Za-z0-9_]*[ ]*\)[ ]*\(/)) {
                member = substr(piece, RSTART, RLENGTH)
                sub(/^.*\*[ ]*/, "", member)
                sub(/[ ]*\).*$/, "", member)
                slot[slots++] = member
            }
            next
        }
        if (piece ~ /^typedef[ ]/ || index(piece, "(") == 0) next
        name = identifier_at_end(substr(piece, 1, index(piece, "(") - 1))
        if (name != "") printf "export\t%s\n", name
    }
    END { if (pending) finish_struct("") }'
}

# The lines of the doc's level-2 sections whose heading starts with the word
# $1, code fences left out.
section_of() {
    awk -v key="$1" '
    /^[ ]*```/ { fenced = !fenced; next }
    fenced { next }
    /^## / {
        title = substr($0, 4)
        gsub(/`/, "", title)
        sub(/^[ ]+/, "", title)
        word = title
        if (match(word, /^[A-Za-z0-9_]+/)) word = substr(word, 1, RLENGTH); else word = ""
        inside = (word == key)
        next
    }
    inside { print }' "$doc"
}

entries="$(read_header)"
if ! grep -q '^slot' <<<"$entries" || ! grep -q '^export' <<<"$entries"; then
    echo "check_api_doc: found no method table or no export in $header" >&2
    exit 2
fi

missing=()
slot_count=0
declare -A sections=()
while IFS=$'\t' read -r kind type index name; do
    [[ "$kind" == slot ]] || continue
    slot_count=$((slot_count + 1))
    [[ -v "sections[$type]" ]] || sections[$type]="$(section_of "$type")"
    if [[ -z "${sections[$type]}" ]]; then
        missing+=("no section \"## $type ...\" for slot $index \`$name\` of the $type table")
    elif ! grep -Eq "^\|[[:space:]]*$index[[:space:]]*\|[[:space:]]*\`$name\`" <<<"${sections[$type]}"; then
        missing+=("section $type: no row \"| $index | \`$name\` |\" for slot $index of the $type table")
    fi
done <<<"$entries"

exports_section="$(section_of Exports)"
export_count=0
while IFS=$'\t' read -r kind name; do
    [[ "$kind" == export ]] || continue
    export_count=$((export_count + 1))
    if ! grep -Eq "^\|.*\`$name\`" <<<"$exports_section"; then
        missing+=("section Exports: no row holding \`$name\`")
    fi
done <<<"$entries"

if ((${#missing[@]})); then
    echo "${doc#"$root"/} does not document ${#missing[@]} item(s) of ${header#"$root"/}:"
    printf '  %s\n' "${missing[@]}"
    exit 1
fi
echo "${doc#"$root"/} documents all $slot_count slots of ${#sections[@]} method tables and all $export_count exports"
