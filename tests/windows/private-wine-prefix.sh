# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the scripts that run Windows programs under Wine at another DPI
# or colour scheme. `private_wine_prefix SHARED WORK DPI HIGH_CONTRAST`
# makes WORK/prefix from the shared prefix (linked, not copied; the registry
# files, which Wine rewrites, copied), sets the DPI and, when HIGH_CONTRAST
# is 1, the black high-contrast scheme in its registry, and waits for its
# server to end so that the next start reads them.
private_wine_prefix() {
  local shared=$1 work=$2 dpi=$3 contrast=$4 reg settings
  cp -al "$shared" "$work/prefix"
  for reg in "$shared"/*.reg; do cp --remove-destination "$reg" "$work/prefix/"; done
  settings=$work/settings.reg
  {
    printf '%s\r\n' 'Windows Registry Editor Version 5.00' '' \
      '[HKEY_CURRENT_USER\Control Panel\Desktop]' "\"LogPixels\"=dword:$(printf '%08x' "$dpi")" ''
    if [[ "$contrast" == 1 ]]; then
      printf '%s\r\n' '[HKEY_CURRENT_USER\Control Panel\Accessibility\HighContrast]' \
        '"Flags"="127"' '"High Contrast Scheme"="High Contrast Black"' '' \
        '[HKEY_CURRENT_USER\Control Panel\Colors]' '"ButtonFace"="0 0 0"' \
        '"ButtonText"="255 255 255"' '"Window"="0 0 0"' '"WindowText"="255 255 255"' ''
    fi
  } | iconv -f UTF-8 -t UTF-16 >"$settings"
  if ! WINEPREFIX=$work/prefix env -u DISPLAY wine regedit /S "$settings" >"$work/regedit.log" 2>&1; then
    echo "FAIL regedit could not set the DPI and colours of the private prefix:" >&2
    cat "$work/regedit.log" >&2
    return 1
  fi
  WINEPREFIX=$work/prefix wineserver -w
}
