#!/usr/bin/env bash
# Screenshots of the real program on a virtual X display (Xvfb), taken with ImageMagick's
# `import` and driven with xdotool: the main window, the new-game dialog, a game in
# progress, the file dialog of "Cargar posicion", the question before "Salvar posicion"
# replaces a file, the about box and the training dialog, written to docs/capturas/. A
# window manager (openbox) runs on the display, so each picture shows the window's title
# bar as users see it. Run by hand; the pictures are committed. Windows are found by
# their whole title.
#
# The program runs in a copy of the repository's files at /home/usuario/torremanta, with
# HOME=/home/usuario and the user name "usuario" in its environment, so that no folder or
# user name of the machine that takes the pictures shows (the file dialog shows the
# folder and the home folder's name). /home/usuario must not exist: the script makes it
# for the run (with sudo when not run as root) and removes it afterwards. No user account
# is needed: only the environment names one.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --pantalla ]; then
  bash scripts/setup.sh capturas
  bash scripts/configure.sh release >/dev/null
  cmake --build build/release -j 4 --target torremanta
  exec xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" --pantalla
fi

salida=$PWD/docs/capturas
mkdir -p "$salida"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
casa=/home/usuario
if [ -e "$casa" ] || [ -L "$casa" ]; then
  echo "$casa exists; the screenshots need that name free" >&2
  exit 1
fi
marcas=$(mktemp -d)
programa_pid=
gestor_pid=
casa_creada=
trap 'if [ -n "$programa_pid" ]; then kill "$programa_pid" 2>/dev/null || true; fi
  if [ -n "$gestor_pid" ]; then kill "$gestor_pid" 2>/dev/null || true; fi
  rm -rf "$marcas"
  if [ -n "$casa_creada" ]; then $sudo rm -rf "$casa"; fi' EXIT
$sudo mkdir -p /home
$sudo mkdir "$casa"
casa_creada=1
$sudo chown "$(id -u):$(id -g)" "$casa"
# A working folder like a fresh checkout: the repository's files as they are in this
# work tree (no build, no data).
carpeta=$casa/torremanta
mkdir "$carpeta"
git ls-files -z | while IFS= read -r -d '' f; do if [ -e "$f" ]; then printf '%s\0' "$f"; fi; done |
  tar --null --no-recursion -T - -cf - | tar -xf - -C "$carpeta"
# Qt's per-user folders inside the neutral home too.
mkdir -m 700 "$casa/.runtime"
programa=$PWD/build/release/torremanta

# The program starts once the window manager is ready: a window mapped before then is
# never managed, and stays hidden.
openbox --startup "touch $marcas/gestor_listo" >/dev/null 2>&1 &
gestor_pid=$!
for _ in $(seq 100); do [ -e "$marcas/gestor_listo" ] && break; sleep 0.1; done
[ -e "$marcas/gestor_listo" ] || { echo "openbox did not start" >&2; exit 1; }

# The first visible window whose title matches $1, once there is one. Searched again
# until then: a search fails outright when a window it is looking at (a menu closing)
# is destroyed meanwhile.
ventana() {  # title regex
  local id
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    if [ -n "$id" ]; then echo "$id"; return; fi
    sleep 0.2
  done
  echo "no window '$1'" >&2
  return 1
}

captura() {  # window id, file
  sleep 1
  # With the window manager's frame: the title bar too.
  /usr/bin/import -frame -window "$1" "$salida/$2"
  echo "docs/capturas/$2"
}

(cd "$carpeta" && exec env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME -u XDG_STATE_HOME \
  HOME="$casa" USER=usuario LOGNAME=usuario XDG_RUNTIME_DIR="$casa/.runtime" "$programa" >/dev/null) &
programa_pid=$!

principal=$(ventana '^Torremanta$')
# Opens the first menu, "Acciones"; the main window is raised first, since a game
# window may cover its menu bar.
abrir_menu() {
  xdotool windowactivate --sync "$principal"
  xdotool mousemove --window "$principal" 30 12 click 1
}
xdotool getwindowgeometry "$principal"
captura "$principal" ventana_principal.png

# "Acciones" -> "Nueva partida": the first menu, its first item.
abrir_menu
sleep 0.5
xdotool key Down Return
dialogo=$(ventana '^Nueva partida$')
captura "$dialogo" nueva_partida.png

# The shortest time ("10 ms", the first entry), the learned evaluation ("Aprendida", the
# last entry), so that the panel shows the machine's strategy, then "Comenzar" (its panel
# starts 9 pixels in): the user on White.
xdotool mousemove --window "$dialogo" 179 172 click 1
sleep 0.5
xdotool key Home Return
sleep 0.5
xdotool mousemove --window "$dialogo" 179 206 click 1
sleep 0.5
xdotool key End Return
sleep 0.5
xdotool mousemove --window "$dialogo" 355 199 click 1
partida=$(ventana '^Partida$')

# Drags a piece from one square to another; the board starts 27 pixels in, 60 per square.
mover() {  # from column, from row, to column, to row (0..7, row 0 = rank 8)
  xdotool mousemove --window "$partida" $((27 + 60 * $1 + 30)) $((27 + 60 * $2 + 30)) mousedown 1
  xdotool mousemove --window "$partida" $((27 + 60 * $3 + 30)) $((27 + 60 * $4 + 30))
  xdotool mousemove --window "$partida" $((27 + 60 * $3 + 31)) $((27 + 60 * $4 + 31)) mouseup 1
  # The machine replies within the release; give it time to search and repaint.
  sleep 3
}
mover 4 6 4 4  # e2-e4
mover 6 7 5 5  # Ng1-f3
mover 5 7 2 4  # Bf1-c4
captura "$partida" partida.png

# Opens the n-th item of the first menu, "Acciones" (1 "Nueva partida", 2 "Cargar
# posicion", 3 "Salvar posicion").
accion() {  # item number
  abrir_menu
  sleep 0.5
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
}
# A visible window of the program whose title matches $1, other than the windows given
# after it. Searched by class and then by title: a box without a title of its own shows
# the program's name, which `search --name` does not find.
otra_ventana() {  # title regex, known windows...
  local patron=$1 id
  shift
  for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --class torremanta); do
      case " $* " in *" $id "*) continue ;; esac
      if xdotool getwindowname "$id" | grep -Eq "$patron"; then echo "$id"; return; fi
    done
    sleep 0.2
  done
  echo "no window '$patron'" >&2
  return 1
}

# "Cargar posicion": the file dialog in "tableros"; the mate in one is opened.
accion 2
abrir=$(ventana '^Abrir$')
captura "$abrir" dialogo_abrir.png
xdotool type --delay 50 mate_en_uno.txt
xdotool key Return
otra_ventana '^Partida$' "$partida" >/dev/null

# "Salvar posicion" over a file that exists: the question; "No" keeps the file, and the
# dialog, still open, is cancelled.
accion 3
guardar=$(ventana '^Guardar como$')
xdotool type --delay 50 tableros/inicial.txt
xdotool key Return
pregunta=$(otra_ventana '^Guardar como$' "$guardar")
captura "$pregunta" pregunta_reemplazar.png
xdotool windowfocus --sync "$pregunta" key Escape
sleep 0.5
xdotool windowfocus --sync "$guardar" key Escape

# "Ayuda" -> "Acerca de": from the first menu, Left goes round to the last one.
abrir_menu
sleep 0.5
xdotool key Left Return
acerca=$(otra_ventana '^Torremanta$' "$principal")
captura "$acerca" acerca_de.png
xdotool windowfocus --sync "$acerca" key Return

# "Aprendizaje" -> "Generar BD": Right opens the second menu on its first item; Esc
# closes the dialog without playing.
abrir_menu
sleep 0.5
xdotool key Right Return
entrenamiento=$(ventana '^Generación de partidas para el entrenamiento$')
captura "$entrenamiento" entrenamiento.png
xdotool windowfocus --sync "$entrenamiento" key Escape
