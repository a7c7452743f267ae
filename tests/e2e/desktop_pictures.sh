# Sourced by the desktop scripts (kwin_display.sh, mutter_display.sh, cage_display.sh): what the runs read
# from the pictures in $desktop_shots.
# pixels_in NAME COLOUR [WxH+X+Y]: how many pixels of picture NAME (or of that part of it) have COLOUR.
pixels_in() {
  local crop=()
  [[ -n ${3:-} ]] && crop=(-crop "$3" +repage)
  # The difference from a plane of that colour is 0 in every channel exactly there.
  convert "$desktop_shots/$1.png" "${crop[@]}" -alpha off \( +clone -fill "$2" -colorize 100 \) \
    -compose difference -composite -separate -evaluate-sequence max -threshold 0 -negate -precision 16 \
    -format "%[fx:round(mean*w*h)]" info:
}
# crop_to NAME WxH+X+Y NEW: that part of picture NAME as picture NEW (and in $E2E_ARTIFACTS).
crop_to() {
  convert "$desktop_shots/$1.png" -crop "$2" +repage "$desktop_shots/$3.png" || return 1
  [[ -n ${E2E_ARTIFACTS:-} ]] && mkdir -p "$E2E_ARTIFACTS" && cp "$desktop_shots/$3.png" "$E2E_ARTIFACTS/"
  return 0
}
