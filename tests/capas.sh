#!/usr/bin/env bash
# Guards the layers of src/: no file of a library includes a header of a library above it, and no
# library uses a symbol that only a library above it defines.
# Usage: capas.sh SOURCE_DIR RUTA=ARCHIVO..., the libraries lowest first: RUTA is the library's
# folder under src/, or a file's path without its extension for a library of one file beside
# another library's files; ARCHIVO is its static library. A file belongs to the library of the
# longest RUTA that holds it, and every source file of src/ must belong to one.
# The findings still to be fixed are listed in capas_pendientes.txt beside this script, one line
# each as printed here: a finding not listed fails, and so does a listed one that is gone, so the
# list only shrinks.
set -uo pipefail
export LC_ALL=C

src="$1/src"
shift
rutas=()
archivos=()
for a in "$@"; do
  rutas+=("${a%%=*}")
  archivos+=("${a#*=}")
done
fallos=0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Each source file of src/ and the rank of its library (-1: none).
printf '%s\n' "${rutas[@]}" > "$tmp/rutas"
(cd "$src" && find . -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \) | sed 's|^\./||' | sort) > "$tmp/fuentes"
awk -F'\t' 'NR == FNR { ruta[NR - 1] = $0; n = NR; next }
  {
    sinExtension = $0
    sub(/\.[^.\/]*$/, "", sinExtension)
    rango = -1; largo = 0
    for (i = 0; i < n; i++)
      if ((index($0, ruta[i] "/") == 1 || sinExtension == ruta[i]) && length(ruta[i]) > largo) {
        rango = i; largo = length(ruta[i])
      }
    print $0 "\t" rango
  }' "$tmp/rutas" "$tmp/fuentes" > "$tmp/rangos"
while IFS=$'\t' read -r f r; do
  [ "$r" -lt 0 ] && { echo "src/$f: in none of the libraries listed"; fallos=1; }
done < "$tmp/rangos"

# A file includes headers of its own library and the libraries beneath it. An include names a file
# of src/ by its path under src/ or beside the including file; any other is no library's.
(cd "$src" && grep -Ho '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]*"' $(cat "$tmp/fuentes")) > "$tmp/includes"
awk -F'\t' -v rutas="$tmp/rutas" -v rangos="$tmp/rangos" '
    FILENAME == rutas { ruta[FNR - 1] = $0; next }
    FILENAME == rangos { rango[$1] = $2; next }
    {
      archivo = $0; sub(/:.*/, "", archivo)
      nombre = $0; sub(/^[^"]*"/, "", nombre); sub(/"$/, "", nombre)
      junto = archivo; sub(/[^\/]*$/, "", junto)
      if (nombre in rango) cabecera = nombre
      else if ((junto nombre) in rango) cabecera = junto nombre
      else next
      if (rango[cabecera] > rango[archivo] && rango[archivo] >= 0)
        print "src/" archivo ": #include \"" nombre "\" reaches the library " ruta[rango[cabecera]] \
              " above the library " ruta[rango[archivo]]
    }' "$tmp/rutas" "$tmp/rangos" "$tmp/includes" > "$tmp/hallazgos"

# What each library leaves undefined must not be defined only by a library above it: a static
# library links whatever it names, so only this catches a call that runs back up.
for i in "${!archivos[@]}"; do
  if [ ! -f "${archivos[$i]}" ]; then
    echo "capas.sh: no library ${archivos[$i]} for ${rutas[$i]}"
    exit 1
  fi
  nm --defined-only "${archivos[$i]}" 2>/dev/null | awk 'NF == 3 && $2 ~ /^[TWVDBRGSCiu]$/ {print $3}' |
    sort -u > "$tmp/def$i"
  nm --undefined-only "${archivos[$i]}" 2>/dev/null | awk '$1 == "U" || $1 == "w" {print $2}' | sort -u > "$tmp/und$i"
done
: > "$tmp/abajo"
for i in "${!archivos[@]}"; do
  sort -u "$tmp/abajo" "$tmp/def$i" -o "$tmp/abajo"
  comm -23 "$tmp/und$i" "$tmp/abajo" > "$tmp/falta"
  for ((j = i + 1; j < ${#archivos[@]}; j++)); do
    comm -12 "$tmp/falta" "$tmp/def$j" | c++filt | while IFS= read -r s; do
      echo "library ${rutas[$i]} uses $s, defined in the library ${rutas[$j]} above it"
    done
  done
done >> "$tmp/hallazgos"

sort -u "$tmp/hallazgos" -o "$tmp/hallazgos"
pendientes="$(dirname "$0")/capas_pendientes.txt"
grep -v '^#' "$pendientes" | grep -v '^$' | sort -u > "$tmp/pendientes"
comm -23 "$tmp/hallazgos" "$tmp/pendientes" | sed 's/^/new upward use: /'
comm -13 "$tmp/hallazgos" "$tmp/pendientes" | sed 's/^/gone, remove it from capas_pendientes.txt: /'
if [ -n "$(comm -3 "$tmp/hallazgos" "$tmp/pendientes")" ]; then fallos=1; fi

exit "$fallos"
