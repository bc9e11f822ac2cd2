#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, its metadata and contents, and the
# program unpacked from it, started through its desktop entry's Exec line in a real window.
# Usage: package.sh BUILD-DIR
build=$(cd "$1" && pwd)
. "$(dirname "$0")/xvfb_session.sh"

work=$(mktemp -d)
trap 'cleanup; rm -rf "$work"' EXIT
app_id=io.vorlan.VorlanCup

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack did not build the package"; }
deb=$(ls "$work"/vorlan-cup_*_*.deb)

# Metadata.
dpkg-deb -I "$deb" >"$work/info"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = vorlan-cup ] || fail "package name $(field Package)"
[ "$(field Section)" = games ] || fail "section $(field Section)"
depends=$(field Depends)
for needed in libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins fonts-lato libc6; do
    # Since Debian 13 some library packages carry "t64" (64-bit time) in their names.
    grep -Eq "(^|, )$needed(t64)?( |,|$)" <<<"$depends" || fail "Depends lacks $needed: $depends"
done
grep -q "^ Description: score-guessing game" "$work/info" || fail "no description"
grep -Eq "(^|, )qt6-wayland(,|$)" <<<"$(field Recommends)" ||
    fail "Recommends lacks qt6-wayland: $(field Recommends)"

# Contents: exactly these files, all under /usr.
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/files"
{
    echo ./usr/games/vorlan-cup
    echo ./usr/share/applications/$app_id.desktop
    echo ./usr/share/doc/vorlan-cup/changelog.gz
    echo ./usr/share/doc/vorlan-cup/copyright
    for size in 16 22 24 32 48 64 128 256; do
        echo "./usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
    done
    echo ./usr/share/icons/hicolor/scalable/apps/$app_id.svg
    echo ./usr/share/man/man6/vorlan-cup.6.gz
    echo ./usr/share/metainfo/$app_id.metainfo.xml
} | sort >"$work/expected"
diff -u "$work/expected" "$work/files" || fail "the package's files differ from the list"

root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
desktop-file-validate "$share/applications/$app_id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$share/metainfo/$app_id.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log"; fail "metainfo"; }
grep -Eq '^[EW]:' "$work/as.log" && { cat "$work/as.log"; fail "metainfo warnings"; }
for scheme in light dark; do
    grep -Eq "<color type=\"primary\" scheme_preference=\"$scheme\">#[0-9a-f]{6}</color>" \
        "$share/metainfo/$app_id.metainfo.xml" || fail "the metainfo has no $scheme banner colour"
done
for size in 16 22 24 32 48 64 128 256; do
    icon=$share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ "$(identify -format '%wx%h' "$icon")" = "${size}x$size" ] ||
        fail "icon at $size has the wrong size"
    # The small icons are drawn on whole pixels: a gold frame one pixel wide, the purple inside.
    if [ "$size" -le 24 ]; then
        for point in "0 5" "$((size - 1)) 5" "5 0" "5 $((size - 1))"; do
            set -- $point
            [ "$(convert "$icon" -crop "1x1+$1+$2" -format '#%[hex:u.p]' info:)" = '#F4D10BFF' ] ||
                fail "icon at $size: no sharp gold frame at ($1, $2)"
        done
        [ "$(convert "$icon" -crop 1x1+1+5 -format '#%[hex:u.p]' info:)" = '#3E3468FF' ] ||
            fail "icon at $size: the frame runs into the tile"
    fi
done
gzip -t "$share/man/man6/vorlan-cup.6.gz" "$share/doc/vorlan-cup/changelog.gz" || fail "gzip"

# One version everywhere: the package's (the project's), what the program says, the manual
# page's, and the newest entry of the changelog and of the metainfo's releases.
version=$(field Version)
versions=$(
    echo "program: $("$root/usr/games/vorlan-cup" --version)"
    echo "manual page: $(zcat "$share/man/man6/vorlan-cup.6.gz" | sed -n '1s/^\.TH .* "Vorlan Cup 2001 \([^"]*\)".*/\1/p')"
    echo "changelog: $(zcat "$share/doc/vorlan-cup/changelog.gz" | sed -n '1s/^vorlan-cup (\([^)]*\)).*/\1/p')"
    echo "metainfo: $(grep -m1 -o '<release version="[^"]*"' "$share/metainfo/$app_id.metainfo.xml" | cut -d'"' -f2)"
)
expected=$(printf 'program: vorlan-cup %s\nmanual page: %s\nchangelog: %s\nmetainfo: %s' \
    "$version" "$version" "$version" "$version")
[ "$versions" = "$expected" ] || fail "the versions disagree with the package's $version: $versions"

# Reproducible: nothing installed holds the path of the folders that it was built in, and every
# file carries the time of the commit (or SOURCE_DATE_EPOCH, where it is set), not of the build.
source_dir=$(cd "$(dirname "$0")/.." && pwd)
for file in "$build/vorlan-cup" $(find "$root" -type f); do
    ! grep -qaF -e "$source_dir" -e "$build" "$file" ||
        fail "$file holds the path of the source or build folder ($source_dir, $build)"
done
if epoch=${SOURCE_DATE_EPOCH:-$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null)}; then
    want=$(date -u -d "@$epoch" '+%F %T')
    times() { tar -tv --full-time --utc | awk '{print $4 " " $5}' | sort -u; }
    found=$({ dpkg-deb --fsys-tarfile "$deb" | times; dpkg-deb --ctrl-tarfile "$deb" | times; } | sort -u)
    [ "$found" = "$want" ] || fail "the package's files carry the times $found, not the commit's ($want)"
else
    echo "package: not a git checkout, so the times of the package's files are not checked"
fi

# A packager's build: with the hardening that newer Debian and Ubuntu put in the build's flags
# (the fortification at level 3), the project adds no flag of its own that redefines it, so no
# file warns.
packager=$work/packager
CXXFLAGS="-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-strong -Werror" LDFLAGS="-Wl,-z,relro -Wl,-z,now" \
    cmake -S "$source_dir" -B "$packager" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    >"$work/packager.log" 2>&1 &&
    cmake --build "$packager" --target runtime-core >>"$work/packager.log" 2>&1 ||
    { cat "$work/packager.log"; fail "a build with the distribution's hardening flags"; }

# Start the program the way the menu does: the entry's Exec line, with the unpacked games
# folder first on the path.
exec_line=$(sed -n 's/^Exec=//p' "$share/applications/$app_id.desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$share/applications/$app_id.desktop")
[ -n "$wm_class" ] || fail "the desktop entry names no StartupWMClass"
[ "$exec_line" = vorlan-cup ] || fail "Exec line '$exec_line'"
start_display
PATH="$root/usr/games:$PATH" start_game $exec_line

# Both windows carry the application icon for title and task bars. The program sets it right
# after its first frame: wait for it.
has_icon() { xprop -id "$1" _NET_WM_ICON | grep -q "Icon ($2 x $2)"; } # window size
check_icon() { # window what
    wait_until has_icon "$1" 128 || true # the sizes that it lacks are named below
    local icon
    icon=$(xprop -id "$1" _NET_WM_ICON)
    for size in 16 24 32 48 64 128; do
        grep -q "Icon ($size x $size)" <<<"$icon" || fail "$2 has no ${size}px icon"
    done
    # The class by which task bars match the window to its desktop entry.
    xprop -id "$1" WM_CLASS | grep -q ", \"$wm_class\"\$" ||
        fail "$2 class: $(xprop -id "$1" WM_CLASS), the desktop entry says '$wm_class'"
}
check_icon "$TITLE_WINDOW" "the title screen"
wait_for_pixel "$TITLE_WINDOW" 5 5 '#3E3468' # the purple panel
shoot package-title-screen
click_twips "$TITLE_WINDOW" 4000 5000
game_opened
check_icon "$GAME_WINDOW" "the game screen"
close_window "$GAME_WINDOW"
expect_exit 0 "the unpacked program"
echo "package: all checks passed"
