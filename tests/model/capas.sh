#!/usr/bin/env bash
# Guards the layers of the building model: no file of a layer includes a header of a layer above it,
# and no layer's library uses a symbol that only a layer above it defines.
# Usage: capas.sh SOURCE_DIR [LIBRARY...], the libraries in the order of the layers, lowest first.
# The symbol uses still to be moved are listed in capas_pendientes.txt beside this script: a use not
# listed fails, and so does a listed one that is gone, so the list only shrinks.
set -uo pipefail
export LC_ALL=C

capas=(proyecto construcciones envolvente instalaciones intercambio conjuntos)
src="$1/src/model"
shift
fallos=0

rango() {
  local i
  for i in "${!capas[@]}"; do [ "${capas[$i]}" = "$1" ] && { echo "$i"; return; }; done
  echo -1
}

# Every file of the model sits in a layer's folder.
for f in "$src"/*.cpp "$src"/*.hpp; do
  [ -e "$f" ] || continue
  echo "src/model/${f##*/}: outside the layers' folders"
  fallos=1
done

# A file includes its own layer and the layers beneath it, and only by a layer's folder.
for capa in "${capas[@]}"; do
  propio=$(rango "$capa")
  for f in "$src/$capa"/*.cpp "$src/$capa"/*.hpp; do
    [ -e "$f" ] || continue
    while IFS= read -r linea; do
      destino=${linea#*\"model/}
      destino=${destino%%/*}
      r=$(rango "$destino")
      if [ "$r" -lt 0 ] || [ "$r" -gt "$propio" ]; then
        echo "src/model/$capa/${f##*/}: ${linea} reaches above the layer $capa"
        fallos=1
      fi
    done < <(grep -o '^#include "model/[^"]*"' "$f")
  done
done

# The interface library's helpers the model calls (library hostlib) stand beneath the model: they
# include none of it (hostdbutils, above the model, may).
for f in "${src%/model}/hostlib"/{hostutils,hostlists,schedules}.{hpp,cpp}; do
  [ -e "$f" ] || continue
  while IFS= read -r linea; do
    echo "src/hostlib/${f##*/}: ${linea} reaches the model above the library hostlib"
    fallos=1
  done < <(grep -o '^#include "model/[^"]*"' "$f")
done

# The libraries: what each one leaves undefined must not be defined only by a layer above it. A
# static library links whatever it names, so only this catches a call that runs back up.
if [ "$#" -gt 0 ]; then
  libs=("$@")
  if [ "${#libs[@]}" -ne "${#capas[@]}" ]; then
    echo "capas.sh: ${#capas[@]} libraries expected, ${#libs[@]} given"
    exit 1
  fi
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  for i in "${!libs[@]}"; do
    nm --defined-only "${libs[$i]}" 2>/dev/null | awk 'NF==3 && $2 ~ /[TtWwVvDdBbRrU]/ {print $3}' | sort -u > "$tmp/def$i"
    nm --undefined-only "${libs[$i]}" 2>/dev/null | awk '$1=="U" || $1=="w" {print $2}' | sort -u > "$tmp/und$i"
  done
  for i in "${!libs[@]}"; do
    # What the layer and the layers beneath it define.
    cat $(for j in $(seq 0 "$i"); do echo "$tmp/def$j"; done) | sort -u > "$tmp/abajo"
    comm -23 "$tmp/und$i" "$tmp/abajo" > "$tmp/falta"
    for j in $(seq $((i + 1)) $((${#libs[@]} - 1))); do
      comm -12 "$tmp/falta" "$tmp/def$j" | while IFS= read -r s; do
        echo "layer ${capas[$i]} uses $(echo "$s" | c++filt), defined in the layer ${capas[$j]} above it"
      done
    done
  done | sort -u > "$tmp/arriba"
  pendientes="$(dirname "$0")/capas_pendientes.txt"
  grep -v '^#' "$pendientes" | grep -v '^$' | sort -u > "$tmp/pendientes"
  comm -23 "$tmp/arriba" "$tmp/pendientes" | sed 's/^/new upward use: /' > "$tmp/nuevos"
  comm -13 "$tmp/arriba" "$tmp/pendientes" | sed 's/^/gone, remove it from capas_pendientes.txt: /' > "$tmp/idos"
  if [ -s "$tmp/nuevos" ] || [ -s "$tmp/idos" ]; then
    cat "$tmp/nuevos" "$tmp/idos"
    fallos=1
  fi
fi

exit "$fallos"
