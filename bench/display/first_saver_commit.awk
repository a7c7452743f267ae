# Reads a Wayland client's protocol trace (WAYLAND_DEBUG=1 on stderr) and prints the time stamp of the first
# commit of a buffer to a surface with a role (a layer surface or an xdg surface: the saver's, not the
# pointer's), in the trace's own unit: the wall clock's microseconds modulo 2^32, as milliseconds.
{
  stamp = $1 == "[" ? $2 : substr($1, 2)
  sub(/\]$/, "", stamp)
}
/-> zwlr_layer_shell_v1@[0-9]+\.get_layer_surface\(|-> xdg_wm_base@[0-9]+\.get_xdg_surface\(/ {
  if (match($0, /wl_surface@[0-9]+/)) role[substr($0, RSTART, RLENGTH)] = 1
}
/-> wl_surface@[0-9]+\.attach\(wl_buffer@/ {
  match($0, /wl_surface@[0-9]+/)
  surface = substr($0, RSTART, RLENGTH)
  if (surface in role) attached[surface] = 1
}
/-> wl_surface@[0-9]+\.commit\(\)/ {
  match($0, /wl_surface@[0-9]+/)
  if (substr($0, RSTART, RLENGTH) in attached) { print stamp; exit }
}
